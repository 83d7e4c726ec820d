# Every keyword of rastrel_add_pictures, one row each: the rows that must work are configured
# and built together in one project, each its own header, which must show that the option
# reached the converter; each row the converter refuses must stop the configure with the
# converter's own words. A row that needs an option or format this converter's --help does not
# mention is left out. Expects RASTREL_BUILD, WORK_DIR and GENERATOR.
cmake_minimum_required(VERSION 3.22)

include("${CMAKE_CURRENT_LIST_DIR}/../scripts/run_checked.cmake")

set(prefix "${WORK_DIR}/prefix")
set(pictures "${WORK_DIR}/pictures")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${pictures}")
run("${CMAKE_COMMAND}" --install "${RASTREL_BUILD}" --prefix "${prefix}" --component converter)
set(converter "${prefix}/bin/rastrel-cli${CMAKE_EXECUTABLE_SUFFIX}")
run("${converter}" --help)
set(help "${run_output}")

# Two 8 x 8 pictures and two array texts, the second holding two arrays.
file(WRITE "${pictures}/logo.c" "{ 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80 }")
file(WRITE "${pictures}/two.c" "const char first[8] = { 0 };\nconst char second[8] = { 0xFF, 0, 0, 0, 0, 0, 0, 0xFF };\n")
run("${converter}" --from-array "${pictures}/logo.c" --size 8x8 --format bmp --output "${pictures}/logo.bmp")
run("${converter}" --from-array "${pictures}/logo.c" --size 8x8 --invert --format bmp --output "${pictures}/bell.bmp")

# Rows that work: a name, what this converter's --help must mention for the row to count (or
# "" for every converter), the arguments, the pictures and a regular expression the output
# matches. Each row is a list of its own, fields separated by "|", words by spaces.
set(rows
  "size||SIZE 4x8|logo.bmp|with --size 4x8 "
  "threshold||THRESHOLD 100 SIZE 8x8|logo.bmp|--threshold 100 "
  "invert||INVERT SIZE 8x8|logo.bmp|--invert.*logo.8. RASTREL_PROGMEM =\n{ 0xFE, 0xFD,"
  "background||BACKGROUND black|logo.bmp|--background black"
  "fit||FIT contain|logo.bmp|--fit contain"
  "dither||DITHER atkinson|logo.bmp|--dither atkinson"
  "frames||FRAMES SIZE 8x8|logo.bmp|--frames.*uint8_t logo_0.8."
  "name||NAME splash SIZE 8x8|logo.bmp|uint8_t splash.8. RASTREL_PROGMEM =\n{ 0x01, 0x02,"
  "name_in_capitals||SIZE 8x8 NAME LOGO|logo.bmp|#define LOGO_WIDTH 8\n.*uint8_t LOGO.8."
  "names_from_files||NAMES_FROM_FILES SIZE 8x8|logo.bmp|uint8_t logo.8."
  "two_pictures||SIZE 8x8|logo.bmp bell.bmp|uint8_t logo.8..*uint8_t bell.8."
  "format_c||FORMAT c SIZE 8x8|logo.bmp|^static const char logo.8. =\r?\n{ 0x01, 0x02,"
  "format_header||FORMAT header SIZE 8x8|logo.bmp|^/\\* Made by rastrel-cli"
  "format_preview||FORMAT preview SIZE 8x8|logo.bmp|^[ \r\n▀▄█]+$"
  "format_bmp||FORMAT bmp SIZE 8x8|logo.bmp|^BM"
  "format_png|png|FORMAT png SIZE 8x8|logo.bmp|^.PNG"
  "format_xbm|xbm|FORMAT xbm SIZE 8x8|logo.bmp|_width 8"
  "format_pbm|pbm|FORMAT pbm SIZE 8x8|logo.bmp|^P[14]"
  "from_array||FROM_ARRAY SIZE 8x8|logo.c|--from-array --size 8x8"
  "array||FROM_ARRAY ARRAY second SIZE 8x8|two.c|--array second.*{ 0xFF, 0x00,"
  "layout|--layout|LAYOUT horizontal SIZE 8x8|logo.bmp|--layout horizontal --bit-order msb.*#define LOGO_HORIZONTAL 1\n.*{ 0x80, 0x40,"
  "bit_order|--bit-order|BIT_ORDER msb SIZE 8x8|logo.bmp|--layout vertical --bit-order msb.*#define LOGO_MSB_FIRST 1\n.*{ 0x80, 0x40,"
  "rows_lsb|--bit-order|LAYOUT horizontal BIT_ORDER lsb SIZE 8x8|logo.bmp|#define LOGO_HORIZONTAL 1\n#define LOGO_MSB_FIRST 0\n.*{ 0x01, 0x02,"
)
# Rows the converter (or the function) refuses: a name, the arguments, the pictures and a
# regular expression the configure's messages match (CMake wraps their lines).
set(refused
  "unknown_dither|DITHER sideways|logo.bmp|refuses[ \n]+the[ \n]+options:.*--dither.*sideways"
  "bad_name|NAME 9x|logo.bmp|refuses[ \n]+the[ \n]+options:.*\"9x\""
  "name_of_two|NAME logo|logo.bmp bell.bmp|refuses[ \n]+the[ \n]+options:.*--name"
  "no_such_option|WOBBLE 3|logo.bmp|refuses[ \n]+the[ \n]+options:.*--wobble"
  "bad_size|SIZE 0x9|logo.bmp|refuses[ \n]+the[ \n]+options:.*--size"
  "value_of_a_flag|INVERT yes|logo.bmp|\"yes\" follows INVERT, which takes no value"
  "check|CHECK|logo.bmp|CHECK would write no header"
)

function(write_project dir calls)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/main.c" "int main(void) { return 0; }\n")
  file(WRITE "${dir}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.22)\nproject(keywords LANGUAGES C)\n"
             "find_package(Rastrel REQUIRED)\nadd_executable(firmware main.c)\n${calls}")
endfunction()

function(call_text variable name arguments pictures)
  string(REPLACE " " ";" pictures "${pictures}")
  list(TRANSFORM pictures PREPEND "${pictures_dir}/")
  string(JOIN " " pictures ${pictures})
  set(${variable} "rastrel_add_pictures(firmware OUTPUT ${name}.out ${arguments} PICTURES ${pictures})\n" PARENT_SCOPE)
endfunction()
set(pictures_dir "${pictures}")

set(calls "")
set(checked "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 needs)
  list(GET fields 2 arguments)
  list(GET fields 3 row_pictures)
  if(NOT needs STREQUAL "" AND NOT help MATCHES "${needs}")
    message("Left out: ${name}, as this converter's --help does not mention ${needs}")
    continue()
  endif()
  call_text(call ${name} "${arguments}" "${row_pictures}")
  string(APPEND calls "${call}")
  list(APPEND checked "${name}")
endforeach()
write_project("${WORK_DIR}/works" "${calls}")
run("${CMAKE_COMMAND}" -S "${WORK_DIR}/works" -B "${WORK_DIR}/works/build" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/works/build")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  if(NOT name IN_LIST checked)
    continue()
  endif()
  list(SUBLIST fields 4 -1 expected)
  string(JOIN "|" expected ${expected})
  file(READ "${WORK_DIR}/works/build/${name}.out" made)
  if(NOT made MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the output does not match \"${expected}\":\n${made}")
  endif()
endforeach()

foreach(row IN LISTS refused)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  list(GET fields 2 row_pictures)
  list(SUBLIST fields 3 -1 expected)
  string(JOIN "|" expected ${expected})
  call_text(call ${name} "${arguments}" "${row_pictures}")
  write_project("${WORK_DIR}/${name}" "${call}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/${name}" -B "${WORK_DIR}/${name}/build"
                          -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${prefix}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    message(FATAL_ERROR "${name}: the configure took ${call}")
  endif()
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the configure's messages do not match \"${expected}\":\n${err}")
  endif()
endforeach()
