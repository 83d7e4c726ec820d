# Runs one of the scripts that build a Windows library from Debian's sources into the cache
# outside the build (scripts/windows-*.sh) and sets `result_var` to the folder it prints last.
# The first run on a machine builds (`how_long` says how long that takes); later ones find it.
function(rastrel_windows_cached_build script what how_long result_var)
  message(STATUS "${what}: scripts/${script}${how_long}")
  string(TIMESTAMP started "%s")
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/${script} ${CMAKE_BINARY_DIR}
                  OUTPUT_VARIABLE output RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(TIMESTAMP finished "%s")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} could not be built (${result}); see the messages above")
  endif()
  math(EXPR seconds "${finished} - ${started}")
  string(REGEX REPLACE ".*\n" "" folder "${output}")
  message(STATUS "${what}: ${folder} - done in ${seconds} s")
  set(${result_var} ${folder} PARENT_SCOPE)
endfunction()
