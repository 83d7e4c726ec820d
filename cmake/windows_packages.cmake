# The Windows build's own GoogleTest and CLI11. Debian ships GoogleTest as sources and CLI11
# as headers only, so both serve MinGW as well; their host packages must not, as those point
# at Linux libraries and at the whole of /usr/include. find_package() in the project's
# CMakeLists files then finds these through CMake's package redirections.
include(FetchContent)

# GoogleTest compiled for Windows from the sources in /usr/src, as part of this build; its
# targets GTest::gtest and GTest::gtest_main are those of the installed package.
set(RASTREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources for the Windows build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
FetchContent_Declare(GTest SOURCE_DIR ${RASTREL_GOOGLETEST_SOURCE} OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(GTest)

# CLI11's headers through a folder that holds nothing else.
find_path(RASTREL_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT RASTREL_CLI11_HEADERS)
  message(FATAL_ERROR "CLI11's headers are missing: install libcli11-dev")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
file(CREATE_LINK ${RASTREL_CLI11_HEADERS}/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/cli11-config.cmake
  "if(NOT TARGET CLI11::CLI11)\n"
  "  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)\n"
  "  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${CMAKE_BINARY_DIR}/cli11\")\n"
  "endif()\n")
