# Installs Rastrel into a fresh prefix, builds the firmware project against it, checks the
# bytes the firmware compiled in, then changes a picture and checks that the build picks it up.
# Expects RASTREL_BUILD, FIRMWARE_SOURCE, WORK_DIR, GENERATOR and GREY_PICTURE (a grey photo).
# With TOOLCHAIN_FILE and COMPILER the firmware is cross-built with that toolchain file instead
# (a missing compiler skips the test), and the headers it compiled are checked.
cmake_minimum_required(VERSION 3.22)

if(DEFINED COMPILER AND NOT EXISTS "${COMPILER}")
  message("Skipped: the cross compiler is not installed (bash scripts/install-deps.sh --tests installs it)")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../scripts/run_checked.cmake")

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
file(COPY_FILE "${GREY_PICTURE}" "${pictures}/grey.bmp")

# The dithered photo as the converter makes it by hand, in the line the firmware prints.
function(converted_line variable)
  run("${converter}" --format c --name grey --size 16x8 --threshold 2000000 ${ARGN} "${pictures}/grey.bmp")
  string(REGEX MATCHALL "0x[0-9A-F][0-9A-F]" items "${run_output}")
  string(REPLACE "0x" "" items "${items}")
  string(REPLACE ";" " " items "${items}")
  set(${variable} "grey ${items}" PARENT_SCOPE)
endfunction()
converted_line(dithered --dither floyd-steinberg)
converted_line(cut)
if(dithered STREQUAL cut)
  message(FATAL_ERROR "The grey photo dithers as it cuts: it shows nothing of DITHER")
endif()

# A cross build finds the package as the README says, from a toolchain file that looks for
# packages under the target's root only; its headers hold the pictures' bytes.
if(DEFINED TOOLCHAIN_FILE)
  run("${CMAKE_COMMAND}" -S "${FIRMWARE_SOURCE}" -B "${build}" -G "${GENERATOR}"
      "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}" "-DCMAKE_PREFIX_PATH=${prefix}" "-DPICTURE_DIR=${pictures}")
  run("${CMAKE_COMMAND}" --build "${build}")
  file(READ "${build}/pictures.h" header)
  file(READ "${build}/single/arrow.h" arrow)
  if(NOT header MATCHES "static const uint8_t logo\\[8\\] RASTREL_PROGMEM =\n{ 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}"
     OR NOT arrow MATCHES "{ 0xE7, 0xC3, 0x81, 0x00}")
    message(FATAL_ERROR "The cross build's headers do not hold the pictures:\n${header}\n${arrow}")
  endif()
  return()
endif()

run("${CMAKE_COMMAND}" -S "${FIRMWARE_SOURCE}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DPICTURE_DIR=${pictures}")
expect_firmware_output("logo 8x8
logo 01 02 04 08 10 20 40 80
bell_icon FF 81 81 81 81 81 81 FF
picture_9arrow E7 C3 81 00
grey 16x8
${dithered}
")

# FORMAT c gave the array text where the header is the default.
file(READ "${build}/single/arrow.h" arrow)
file(READ "${build}/pictures.h" header)
if(NOT arrow MATCHES "^static const char picture_9arrow\\[4\\] =" OR NOT header MATCHES "static const uint8_t logo\\[8\\]")
  message(FATAL_ERROR "FORMAT did not reach the converter:\n${arrow}\n${header}")
endif()

# A changed picture makes a new header at the next build.
make_picture(logo 8x8 "0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01")
expect_firmware_output("logo 8x8
logo 80 40 20 10 08 04 02 01
bell_icon FF 81 81 81 81 81 81 FF
picture_9arrow E7 C3 81 00
grey 16x8
${dithered}
")
