# Compiles the test headers with one compiler and one language standard, -Werror, from two
# source files of one program, and checks what the target needs:
#   host  - gcc, g++, clang or clang++: the program runs and prints every picture's bytes;
#   avr   - avr-gcc or avr-g++ for the ATmega328P: the arrays lie in .progmem.data, RAM does
#           not grow with them, and simavr runs a program that reads them with pgm_read_byte and
#           sends them over the UART;
#   arm   - arm-none-eabi-gcc or -g++ for a Cortex-M0, linked with nosys.specs: the arrays lie in
#           read-only data.
# Expects KIND, COMPILER, LANGUAGE (c or c++), STANDARD, SOURCE_DIR, HEADERS (made by
# make_headers.cmake) and OUT_DIR; for avr SIZE, OBJDUMP and SIMAVR; for arm OBJDUMP and
# LINKER (the C driver, which links C++ objects without a C++ library). A tool that is missing
# skips the test.
cmake_minimum_required(VERSION 3.22)

foreach(tool COMPILER SIZE OBJDUMP SIMAVR LINKER)
  if(DEFINED ${tool} AND NOT EXISTS "${${tool}}")
    string(REGEX REPLACE "^RASTREL_TOOL_|-NOTFOUND$" "" missing "${${tool}}")
    message("Skipped: ${missing} is not installed (scripts/install-deps.sh installs the toolchains)")
    return()
  endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../scripts/run_checked.cmake")

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
file(READ "${HEADERS}/expected.txt" expected)

# The pictures and their byte counts, from the expected output's "name WxH" lines.
string(REGEX MATCHALL "[a-z_]+ [0-9]+x[0-9]+\n" picture_lines "${expected}")
set(names "")
set(total 0)
foreach(line IN LISTS picture_lines)
  string(REGEX MATCH "([a-z_]+) ([0-9]+)x([0-9]+)" _ "${line}")
  math(EXPR count "${CMAKE_MATCH_2} * ((${CMAKE_MATCH_3} + 7) / 8)")
  math(EXPR total "${total} + ${count}")
  list(APPEND names "${CMAKE_MATCH_1}")
  set(count_${CMAKE_MATCH_1} ${count})
endforeach()

set(flags -std=${STANDARD} -Wall -Wextra -pedantic -Werror -Os "-I${HEADERS}/include" "-I${SOURCE_DIR}")
if(LANGUAGE STREQUAL "c++")
  set(language -x c++)
else()
  set(language -x c)
endif()

# Each array `name` of the object or program `file` must be a symbol of `count` bytes in a
# section that `section_regex` matches.
function(expect_sections objdump file section_regex)
  run("${objdump}" -t -C "${file}") # C++ names demangled
  foreach(name IN LISTS names)
    math(EXPR size_hex "${count_${name}}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX MATCH "[^\n]* ([.a-z_]+)\t0*([0-9a-f]+) ${name}\n" line "${run_output}")
    if(NOT line)
      message(FATAL_ERROR "${file}: no symbol ${name}:\n${run_output}")
    endif()
    set(section "${CMAKE_MATCH_1}")
    set(size "${CMAKE_MATCH_2}")
    string(REPLACE "0x" "" size_hex "${size_hex}")
    if(NOT section MATCHES "${section_regex}" OR NOT size STREQUAL size_hex)
      message(FATAL_ERROR "${file}: ${name} lies in ${section} with 0x${size} bytes, "
                          "not in ${section_regex} with 0x${size_hex}:\n${line}")
    endif()
  endforeach()
endfunction()

# The header of taken names compiles in this standard and in its GNU mode, whose predefined
# macros (linux, unix, AVR) take more names.
string(REPLACE "c" "gnu" gnu_standard "${STANDARD}")
set(target_flags "")
if(KIND STREQUAL "avr")
  set(target_flags -mmcu=atmega328p)
elseif(KIND STREQUAL "arm")
  set(target_flags -mcpu=cortex-m0 -mthumb)
endif()
foreach(standard ${STANDARD} ${gnu_standard})
  list(TRANSFORM flags REPLACE "^-std=.*" "-std=${standard}" OUTPUT_VARIABLE taken_flags)
  run("${COMPILER}" ${target_flags} ${taken_flags} ${language} -c "${SOURCE_DIR}/taken.c" -o "${OUT_DIR}/taken.o")
endforeach()

if(KIND STREQUAL "host")
  run("${COMPILER}" ${flags} ${language} "${SOURCE_DIR}/host_main.c" "${SOURCE_DIR}/other.c" -o "${OUT_DIR}/pictures")
  run("${OUT_DIR}/pictures")
  if(NOT run_output STREQUAL expected)
    message(FATAL_ERROR "The program printed\n${run_output}\nwhere the converter's bytes are\n${expected}")
  endif()

elseif(KIND STREQUAL "avr")
  set(mcu -mmcu=atmega328p)
  run("${COMPILER}" ${mcu} ${flags} ${language} "${SOURCE_DIR}/avr_main.c" "${SOURCE_DIR}/other.c"
      -o "${OUT_DIR}/pictures.elf")
  run("${COMPILER}" ${mcu} ${flags} ${language} -c "${SOURCE_DIR}/avr_main.c" -o "${OUT_DIR}/avr_main.o")
  expect_sections("${OBJDUMP}" "${OUT_DIR}/avr_main.o" "^\\.progmem\\.data$")
  # The same program without the pictures: RAM (.data and .bss) must not grow with them.
  run("${COMPILER}" ${mcu} ${flags} ${language} -DNO_PICTURES "${SOURCE_DIR}/avr_main.c"
      -o "${OUT_DIR}/without.elf")
  foreach(program pictures without)
    run("${SIZE}" "${OUT_DIR}/${program}.elf")
    string(REGEX MATCH "\n *([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)" _ "${run_output}")
    set(${program}_text ${CMAKE_MATCH_1})
    set(${program}_ram "${CMAKE_MATCH_2} + ${CMAKE_MATCH_3}")
    math(EXPR ${program}_ram "${${program}_ram}")
  endforeach()
  math(EXPR flash "${pictures_text} - ${without_text}")
  math(EXPR ram "${pictures_ram} - ${without_ram}")
  message("ATmega328P, ${LANGUAGE} ${STANDARD}: ${total} bytes of pictures cost ${flash} bytes of flash "
          "(with the code that sends them) and ${ram} bytes of RAM")
  if(NOT ram EQUAL 0 OR flash LESS total)
    message(FATAL_ERROR "The pictures should cost flash, not RAM (avr-size: text +${flash}, data and bss +${ram})")
  endif()
  # What the simulated ATmega reads from flash and sends: simavr shows the UART's lines on
  # standard error, each in colour with a "." for its line feed.
  run("${SIMAVR}" -m atmega328p -f 16000000 "${OUT_DIR}/pictures.elf")
  string(ASCII 27 escape)
  string(REPLACE "${escape}[32m" "" sent "${run_error}")
  string(REPLACE "${escape}[0m" "" sent "${sent}")
  string(REGEX REPLACE "\\.\n" "\n" sent "${sent}")
  if(NOT sent STREQUAL expected)
    message(FATAL_ERROR "The simulated ATmega sent\n${sent}\nwhere the converter's bytes are\n${expected}")
  endif()

elseif(KIND STREQUAL "arm")
  set(cpu -mcpu=cortex-m0 -mthumb)
  set(objects "")
  foreach(source arm_main other)
    run("${COMPILER}" ${cpu} ${flags} ${language} -c "${SOURCE_DIR}/${source}.c" -o "${OUT_DIR}/${source}.o")
    list(APPEND objects "${OUT_DIR}/${source}.o")
  endforeach()
  run("${LINKER}" ${cpu} -specs=nosys.specs ${objects} -o "${OUT_DIR}/pictures.elf")
  expect_sections("${OBJDUMP}" "${OUT_DIR}/pictures.elf" "^\\.rodata")

else()
  message(FATAL_ERROR "KIND must be host, avr or arm, not \"${KIND}\"")
endif()
