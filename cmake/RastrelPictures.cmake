# rastrel_add_pictures(<target> OUTPUT <header> PICTURES <file>... [SIZE WxH] [THRESHOLD n] [INVERT])
#
# Generates <header> in the target's build folder from the pictures, one array per picture named
# after its file (logo.png gives `logo`, bell-icon.bmp gives `bell_icon`), and adds that folder
# to the target's include directories, so that the sources can #include "<header>". The header
# is made again whenever a picture or the converter changes. Call it in the folder that defines
# the target. Relative picture paths are taken from the current source folder.
include_guard(GLOBAL)

function(rastrel_add_pictures target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INVERT" "OUTPUT;SIZE;THRESHOLD" "PICTURES")
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "rastrel_add_pictures: \"${target}\" is not a target")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "rastrel_add_pictures: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_OUTPUT OR IS_ABSOLUTE "${arg_OUTPUT}")
    message(FATAL_ERROR "rastrel_add_pictures: OUTPUT needs a header name relative to the build folder")
  endif()
  if(NOT arg_PICTURES)
    message(FATAL_ERROR "rastrel_add_pictures: PICTURES needs at least one picture file")
  endif()

  # Every array is named after its file, a single picture too.
  set(options --names-from-files)
  if(DEFINED arg_SIZE)
    list(APPEND options --size "${arg_SIZE}")
  endif()
  if(DEFINED arg_THRESHOLD)
    list(APPEND options --threshold "${arg_THRESHOLD}")
  endif()
  if(arg_INVERT)
    list(APPEND options --invert)
  endif()

  set(pictures "")
  foreach(picture IN LISTS arg_PICTURES)
    get_filename_component(picture "${picture}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND pictures "${picture}")
  endforeach()

  get_target_property(build_dir "${target}" BINARY_DIR)
  set(header "${build_dir}/${arg_OUTPUT}")
  get_filename_component(header_dir "${header}" DIRECTORY)
  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${header_dir}"
    COMMAND Rastrel::rastrel-cli ${options} --output "${header}" ${pictures}
    DEPENDS ${pictures} "$<TARGET_FILE:Rastrel::rastrel-cli>"
    COMMENT "Converting pictures into ${arg_OUTPUT}"
    VERBATIM)
  target_sources("${target}" PRIVATE "${header}")
  target_include_directories("${target}" PRIVATE "${build_dir}")
endfunction()
