# A toolchain file as Cortex-M firmware projects write it: arm-none-eabi-gcc for a Cortex-M0
# without an operating system, libraries, headers and packages looked for only under the
# toolchain's root.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_C_FLAGS_INIT "-mcpu=cortex-m0 -mthumb")
# newlib's stubs for the system calls a board without an operating system lacks, grouped with
# the C library that calls them.
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-Wl,--start-group -lc -lnosys -Wl,--end-group")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
