# Installs Rastrel into a fresh prefix, builds the firmware project against it, checks the
# bytes the firmware compiled in, then changes a picture and checks that the build picks it up.
# Expects RASTREL_BUILD, FIRMWARE_SOURCE, WORK_DIR and GENERATOR.
cmake_minimum_required(VERSION 3.22)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${code}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(pictures "${WORK_DIR}/pictures")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${pictures}")

run("${CMAKE_COMMAND}" --install "${RASTREL_BUILD}" --prefix "${prefix}" --component converter)
set(converter "${prefix}/bin/rastrel-cli${CMAKE_EXECUTABLE_SUFFIX}")

# The pictures come from known bank bytes, through the installed converter.
function(make_picture name size bytes)
  file(WRITE "${WORK_DIR}/${name}.c" "{ ${bytes} }")
  run("${converter}" --from-array "${WORK_DIR}/${name}.c" --size ${size} --format bmp
      --output "${pictures}/${name}.bmp")
endfunction()

function(expect_firmware_output expected)
  run("${CMAKE_COMMAND}" --build "${build}")
  run("${build}/firmware")
  if(NOT run_output STREQUAL expected)
    message(FATAL_ERROR "The firmware holds\n${run_output}but should hold\n${expected}")
  endif()
endfunction()

make_picture(logo 8x8 "0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80")
make_picture(bell-icon 8x8 "0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF")
make_picture(9arrow 4x8 "0x18, 0x3C, 0x7E, 0xFF")

run("${CMAKE_COMMAND}" -S "${FIRMWARE_SOURCE}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DPICTURE_DIR=${pictures}")
expect_firmware_output("logo 01 02 04 08 10 20 40 80
bell_icon FF 81 81 81 81 81 81 FF
_9arrow E7 C3 81 00
")

# A changed picture makes a new header at the next build.
make_picture(logo 8x8 "0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01")
expect_firmware_output("logo 80 40 20 10 08 04 02 01
bell_icon FF 81 81 81 81 81 81 FF
_9arrow E7 C3 81 00
")
