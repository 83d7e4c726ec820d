# The Qt that the Windows window links: Debian's qt6-base source built for MinGW-w64 as static
# libraries by scripts/windows-qt.sh, which keeps it (and its source) in a cache outside the
# build, so only the first configure on a machine builds it (half an hour to an hour). The
# host's own moc, rcc and uic serve it.
set(RASTREL_WINDOWS_QT "" CACHE PATH
    "Folder of a static Qt 6 for MinGW-w64; empty: build it with scripts/windows-qt.sh")
if(RASTREL_WINDOWS_QT)
  set(qt ${RASTREL_WINDOWS_QT})
else()
  include(${CMAKE_CURRENT_LIST_DIR}/windows_cached_build.cmake)
  rastrel_windows_cached_build(windows-qt.sh "Windows Qt" " (the first time, half an hour to an hour)" qt)
endif()
set(RASTREL_WINDOWS_QT_DIR ${qt})
list(APPEND CMAKE_FIND_ROOT_PATH ${qt})
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose tools serve the Windows Qt")
file(GLOB host_qt_tools LIST_DIRECTORIES true /usr/lib/*/cmake/Qt6CoreTools)
list(GET host_qt_tools 0 host_qt_tools)
get_filename_component(host_qt_cmake ${host_qt_tools} DIRECTORY)
set(QT_HOST_PATH_CMAKE_DIR ${host_qt_cmake} CACHE PATH "The host Qt's CMake packages")
# The host's rcc compresses with zstd by default, which the Windows Qt cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
