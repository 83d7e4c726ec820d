# Installs Rastrel into a fresh prefix, makes the generated picture, then configures and builds
# the SSD1306 firmware project against the installed package with avr-gcc.
# Expects RASTREL_BUILD, SOURCE_DIR, DATA_DIR (tests/data), WORK_DIR and GENERATOR.
cmake_minimum_required(VERSION 3.22)

include("${CMAKE_CURRENT_LIST_DIR}/../../scripts/run_checked.cmake")

set(prefix "${WORK_DIR}/prefix")
set(pictures "${WORK_DIR}/pictures")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${pictures}")
run("${CMAKE_COMMAND}" --install "${RASTREL_BUILD}" --prefix "${prefix}" --component converter)

# 128 x 64 bytes that differ from their neighbours in every bit position and have no symmetry,
# so that a byte sent to the wrong column or page, or with its bits in another order, shows.
set(items "")
foreach(i RANGE 0 1023)
  math(EXPR byte "(${i} * 73 + (${i} >> 7) * 29 + (${i} * ${i} >> 3)) & 255")
  string(APPEND items "${byte},")
endforeach()
file(WRITE "${WORK_DIR}/pattern.c" "{ ${items} }")
run("${prefix}/bin/rastrel-cli" --from-array "${WORK_DIR}/pattern.c" --size 128x64 --format png
    --output "${pictures}/pattern.png")
# The arrays are named after the files.
file(COPY_FILE "${pictures}/pattern.png" "${pictures}/logo.png")
file(COPY_FILE "${DATA_DIR}/png/rgb8-interlaced.png" "${pictures}/plasma.png")
file(COPY_FILE "${DATA_DIR}/gif/spinner.gif" "${pictures}/spinner.gif")

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/firmware" -B "${WORK_DIR}/build" -G "${GENERATOR}"
    "-DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/firmware/avr-atmega328p.cmake" "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DPICTURE_DIR=${pictures}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
