# rastrel_add_pictures(<target> OUTPUT <header> PICTURES <file>... [<OPTION> [<value>]]...)
#
# Generates <header> in the target's build folder from the pictures, one array per picture named
# after its file (logo.png gives `logo`, bell-icon.bmp gives `bell_icon`) unless NAME names the
# array of a single picture, and adds that folder to the target's include directories, so that
# the sources can #include "<header>". The header is made again whenever a picture or the
# converter changes. Call it in the folder that defines the target, as often as the target has
# headers. Relative picture paths are taken from the current source folder.
#
# Every converter option is a keyword: its name in upper case with "_" for "-", followed by its
# value if it takes one, as rastrel-cli takes them:
#
#   SIZE 128x64   THRESHOLD 2074602   INVERT   DITHER floyd-steinberg   NAME LOGO   FORMAT c
#
# The options and which of them take a value are read from the converter's --help, so options it
# learns later pass the same way, and the word after an option that takes a value is that value
# even in capitals (NAME LOGO). FORMAT is `header` unless given. What the converter refuses
# stops the configure with the converter's own message: the options and pictures are tried then,
# with --check, which writes nothing.
include_guard(GLOBAL)

# The converter's options, from its --help: "--name" for each that takes a value in
# <takes_value>, every one (but --help, --version and those the function sets) in <all>.
function(_rastrel_converter_options converter all takes_value)
  get_property(known GLOBAL PROPERTY "_rastrel_options ${converter}" SET)
  if(NOT known)
    execute_process(COMMAND "${converter}" --help RESULT_VARIABLE code OUTPUT_VARIABLE help ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "rastrel_add_pictures: ${converter} --help failed (${code}): ${err}")
    endif()
    set(options "")
    set(with_value "")
    string(REGEX MATCHALL "\n  (-[a-zA-Z],)?--[a-z][a-z0-9-]*( [A-Z][^ \n]*)?" lines "${help}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "--([a-z][a-z0-9-]*)( [A-Z])?" _ "${line}")
      set(option "--${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_2}")
      if(option MATCHES "^--(help|version|output)$")
        continue()
      endif()
      list(APPEND options "${option}")
      if(value)
        list(APPEND with_value "${option}")
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY "_rastrel_options ${converter}" "${options}")
    set_property(GLOBAL PROPERTY "_rastrel_options_with_value ${converter}" "${with_value}")
  endif()
  get_property(options GLOBAL PROPERTY "_rastrel_options ${converter}")
  get_property(with_value GLOBAL PROPERTY "_rastrel_options_with_value ${converter}")
  set(${all} "${options}" PARENT_SCOPE)
  set(${takes_value} "${with_value}" PARENT_SCOPE)
endfunction()

function(rastrel_add_pictures target)
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "rastrel_add_pictures: \"${target}\" is not a target")
  endif()
  get_target_property(converter Rastrel::rastrel-cli LOCATION)
  _rastrel_converter_options("${converter}" known_options value_options)

  set(output "")
  set(pictures "")
  set(options "")
  set(format_given FALSE)
  set(named FALSE)
  set(names_from_files FALSE)
  # What the next word is: a keyword, the value of `keyword`, or (after PICTURES) a picture or a
  # keyword.
  set(expect keyword)
  set(keyword "")
  foreach(word IN LISTS ARGN)
    if(expect STREQUAL "value")
      set(expect keyword)
      if(keyword STREQUAL "OUTPUT")
        if(NOT output STREQUAL "")
          message(FATAL_ERROR "rastrel_add_pictures: OUTPUT takes one header name")
        endif()
        set(output "${word}")
      else()
        list(APPEND options "${word}")
      endif()
      continue()
    endif()
    string(TOLOWER "--${word}" option)
    string(REPLACE "_" "-" option "${option}")
    if(word STREQUAL "OUTPUT")
      set(keyword OUTPUT)
      set(expect value)
    elseif(word STREQUAL "PICTURES")
      set(keyword PICTURES)
      set(expect pictures)
    elseif(word MATCHES "^[A-Z][A-Z0-9_]*$" AND option IN_LIST known_options)
      if(option STREQUAL "--check")
        message(FATAL_ERROR "rastrel_add_pictures: CHECK would write no header; the build makes it anew "
                            "whenever a picture changes")
      endif()
      set(keyword "${word}")
      list(APPEND options "${option}")
      if(option STREQUAL "--format")
        set(format_given TRUE)
      elseif(option STREQUAL "--name")
        set(named TRUE)
      elseif(option STREQUAL "--names-from-files")
        set(names_from_files TRUE)
      endif()
      if(option IN_LIST value_options)
        set(expect value)
      else()
        set(expect keyword)
      endif()
    elseif(expect STREQUAL "pictures")
      get_filename_component(picture "${word}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND pictures "${picture}")
    elseif(word MATCHES "^[A-Z][A-Z0-9_]*$")
      # Not an option of this converter: it says so in its own words below.
      list(APPEND options "${option}")
      set(keyword "${word}")
      set(expect unknown)
    elseif(expect STREQUAL "unknown")
      list(APPEND options "${word}")
    elseif(keyword STREQUAL "")
      message(FATAL_ERROR "rastrel_add_pictures: \"${word}\" follows no keyword")
    else()
      message(FATAL_ERROR "rastrel_add_pictures: \"${word}\" follows ${keyword}, which takes no value")
    endif()
  endforeach()
  if(expect STREQUAL "value")
    message(FATAL_ERROR "rastrel_add_pictures: ${keyword} needs a value")
  endif()

  if(output STREQUAL "" OR IS_ABSOLUTE "${output}")
    message(FATAL_ERROR "rastrel_add_pictures: OUTPUT needs a header name relative to the build folder")
  endif()
  if(NOT pictures)
    message(FATAL_ERROR "rastrel_add_pictures: PICTURES needs at least one picture file")
  endif()
  if(NOT format_given)
    list(APPEND options --format header)
  endif()
  # Every array is named after its file, a single picture's too, unless NAME names it.
  if(NOT named AND NOT names_from_files)
    list(PREPEND options --names-from-files)
  endif()

  get_target_property(build_dir "${target}" BINARY_DIR)
  set(header "${build_dir}/${output}")
  get_filename_component(header_dir "${header}" DIRECTORY)

  # The options tried now: a usage error (exit 2) stops the configure in the converter's words.
  # A picture it cannot read yet (exit 1) may be one the build makes, so that waits for the build.
  execute_process(COMMAND "${converter}" ${options} --output "${header}" --check ${pictures}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 2)
    string(STRIP "${err}" err)
    message(FATAL_ERROR "rastrel_add_pictures(${target} OUTPUT ${output}): rastrel-cli refuses the options:\n${err}")
  endif()

  add_custom_command(
    OUTPUT "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${header_dir}"
    COMMAND Rastrel::rastrel-cli ${options} --output "${header}" ${pictures}
    DEPENDS ${pictures} "$<TARGET_FILE:Rastrel::rastrel-cli>"
    COMMENT "Converting pictures into ${output}"
    VERBATIM)
  target_sources("${target}" PRIVATE "${header}")
  target_include_directories("${target}" PRIVATE "${build_dir}")
endfunction()
