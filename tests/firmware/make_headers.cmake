# Makes the firmware tests' headers through the converter, as a firmware project would: pictures
# of known bank bytes (written by the converter itself from array text), then the pictures into
# headers with --format header. Also writes expected.txt, what a program that prints every
# array (name, size, then its bytes in hexadecimal, 32 a line) must print.
# Expects CONVERTER and WORK_DIR.
cmake_minimum_required(VERSION 3.22)

include("${CMAKE_CURRENT_LIST_DIR}/../scripts/run_checked.cmake")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/pictures" "${WORK_DIR}/include")
set(expected "")

# A picture of width x height whose bytes follow a pattern of `seed`; the rows of a partial last
# bank below the frame are 0, as the converter makes them.
function(make_picture name width height seed)
  math(EXPR banks "(${height} + 7) / 8")
  math(EXPR count "${width} * ${banks}")
  math(EXPR last_bank_start "${width} * (${banks} - 1)")
  math(EXPR rows_in_last "${height} - 8 * (${banks} - 1)")
  math(EXPR last_mask "(1 << ${rows_in_last}) - 1")
  set(items "")
  set(hex "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last})
    math(EXPR byte "(${i} * 37 + (${i} >> 3) * 11 + ${seed} * 53 + (${i} * ${i}) % 13) & 255")
    if(i GREATER_EQUAL last_bank_start)
      math(EXPR byte "${byte} & ${last_mask}")
    endif()
    string(APPEND items "${byte},")
    math(EXPR hi "${byte} >> 4")
    math(EXPR lo "${byte} & 15")
    string(SUBSTRING "0123456789ABCDEF" ${hi} 1 hi)
    string(SUBSTRING "0123456789ABCDEF" ${lo} 1 lo)
    string(APPEND hex "${hi}${lo}")
    math(EXPR column "(${i} + 1) % 32")
    if(column EQUAL 0 OR i EQUAL last)
      string(APPEND hex "\n")
    endif()
  endforeach()
  file(WRITE "${WORK_DIR}/pictures/${name}.c" "{ ${items} }")
  run("${CONVERTER}" --from-array "${WORK_DIR}/pictures/${name}.c" --size ${width}x${height} --format bmp
      --output "${WORK_DIR}/pictures/${name}.bmp")
  set(expected "${expected}${name} ${width}x${height}\n${hex}" PARENT_SCOPE)
endfunction()

# The PCD8544's 84 x 48, two pictures in one header; an SSD1306's 128 x 64; an odd 102 x 37,
# whose last bank holds five rows.
make_picture(logo 84 48 1)
make_picture(bell_icon 84 48 2)
make_picture(splash 128 64 3)
make_picture(odd 102 37 4)
file(WRITE "${WORK_DIR}/expected.txt" "${expected}")

run("${CONVERTER}" --size 84x48 --format header --output "${WORK_DIR}/include/nokia.h"
    "${WORK_DIR}/pictures/logo.bmp" "${WORK_DIR}/pictures/bell_icon.bmp")
run("${CONVERTER}" --size 128x64 --format header --names-from-files --output "${WORK_DIR}/include/oled.h"
    "${WORK_DIR}/pictures/splash.bmp")
run("${CONVERTER}" --size 102x37 --format header --names-from-files --output "${WORK_DIR}/include/odd.h"
    "${WORK_DIR}/pictures/odd.bmp")
# The frames of an animation with its tables of frames and delays.
run("${CONVERTER}" --size 16x16 --frames --format header --names-from-files --output "${WORK_DIR}/include/spinner.h"
    "${CMAKE_CURRENT_LIST_DIR}/../data/gif/spinner.gif")
# The odd picture again in rows, most significant bit first, which the header states in macros
# that the programs test at compile time.
run("${CONVERTER}" --size 102x37 --layout horizontal --name odd_rows --output "${WORK_DIR}/include/rows.h"
    "${WORK_DIR}/pictures/odd.bmp")

# Pictures named as the C library, <stdint.h>, the compilers or C++ already name things, with
# names C keeps for itself and in other scripts: the converter names their arrays after the
# files, in a header that taken.c compiles beside every standard header in every toolchain.
set(taken_names main linux unix AVR size int8 uint8 wchar intptr ptrdiff wint intmax sig_atomic int_fast16
                uint32_t int8_t intptr_t INT8_MAX SIZE_MAX __FILE__ std _1 _int printf time index PROGMEM
                strlen_P NULL 9arrow "логотип" "日本")
set(taken_pictures "")
foreach(name IN LISTS taken_names)
  file(COPY_FILE "${WORK_DIR}/pictures/logo.bmp" "${WORK_DIR}/pictures/${name}.bmp")
  list(APPEND taken_pictures "${WORK_DIR}/pictures/${name}.bmp")
endforeach()
run("${CONVERTER}" --size 8x8 --format header --output "${WORK_DIR}/include/taken.h" ${taken_pictures})
