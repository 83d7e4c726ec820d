# rastrel_add_pictures(<target> OUTPUT <header> PICTURES <file>... [<OPTION> [<value>...]]...)
#
# Generates <header> in the target's build folder from the pictures, one array per picture named
# after its file (logo.png gives `logo`, bell-icon.bmp gives `bell_icon`), and adds that folder
# to the target's include directories, so that the sources can #include "<header>". The header
# is made again whenever a picture or the converter changes. Call it in the folder that defines
# the target, as often as the target has headers. Relative picture paths are taken from the
# current source folder.
#
# Every converter option is a keyword: its name in upper case with "_" for "-", followed by its
# values, if it has any, as rastrel-cli takes them:
#
#   SIZE 128x64   THRESHOLD 2074602   INVERT   DITHER floyd-steinberg   FORMAT c
#
# so that `FIT contain` passes --fit contain, and options the converter learns later pass the
# same way. A keyword is a word of capitals, digits and "_"; values never are. FORMAT is
# `header` unless given.
include_guard(GLOBAL)

function(rastrel_add_pictures target)
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "rastrel_add_pictures: \"${target}\" is not a target")
  endif()

  set(output "")
  set(pictures "")
  set(options "")
  set(format_given FALSE)
  set(keyword "")
  foreach(word IN LISTS ARGN)
    if(word MATCHES "^[A-Z][A-Z0-9_]*$")
      set(keyword "${word}")
      if(keyword STREQUAL "FORMAT")
        set(format_given TRUE)
      endif()
      if(NOT keyword MATCHES "^(OUTPUT|PICTURES)$")
        string(TOLOWER "${keyword}" option)
        string(REPLACE "_" "-" option "${option}")
        list(APPEND options "--${option}")
      endif()
    elseif(keyword STREQUAL "")
      message(FATAL_ERROR "rastrel_add_pictures: \"${word}\" follows no keyword")
    elseif(keyword STREQUAL "OUTPUT")
      if(NOT output STREQUAL "")
        message(FATAL_ERROR "rastrel_add_pictures: OUTPUT takes one header name")
      endif()
      set(output "${word}")
    elseif(keyword STREQUAL "PICTURES")
      get_filename_component(picture "${word}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND pictures "${picture}")
    else()
      list(APPEND options "${word}")
    endif()
  endforeach()

  if(output STREQUAL "" OR IS_ABSOLUTE "${output}")
    message(FATAL_ERROR "rastrel_add_pictures: OUTPUT needs a header name relative to the build folder")
  endif()
  if(NOT pictures)
    message(FATAL_ERROR "rastrel_add_pictures: PICTURES needs at least one picture file")
  endif()
  if(NOT format_given)
    list(APPEND options --format header)
  endif()

  get_target_property(build_dir "${target}" BINARY_DIR)
  set(header "${build_dir}/${output}")
  get_filename_component(header_dir "${header}" DIRECTORY)
  # Every array is named after its file, a single picture too.
  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${header_dir}"
    COMMAND Rastrel::rastrel-cli --names-from-files ${options} --output "${header}" ${pictures}
    DEPENDS ${pictures} "$<TARGET_FILE:Rastrel::rastrel-cli>"
    COMMENT "Converting pictures into ${output}"
    VERBATIM)
  target_sources("${target}" PRIVATE "${header}")
  target_include_directories("${target}" PRIVATE "${build_dir}")
endfunction()
