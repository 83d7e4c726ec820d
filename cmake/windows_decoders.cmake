# The Windows converter's PNG, JPEG and GIF decoders: libspng, libjpeg-turbo and giflib built
# for MinGW-w64 from Debian's source packages by scripts/windows-decoders.sh, which keeps them
# (and their sources) in a cache outside the build, so only the first configure builds them.
# zlib is Debian's libz-mingw-w64-dev. The libraries' folder becomes one more root that the
# find_*() calls of core/ and tests/ search, so they find the decoders as on Linux.
if(NOT RASTREL_PICTURE_KINDS)
  return()
endif()

set(RASTREL_WINDOWS_DECODERS "" CACHE PATH
    "Folder with the Windows decoders (include/, lib/, licenses/); empty: build them with scripts/windows-decoders.sh")
if(RASTREL_WINDOWS_DECODERS)
  set(decoders ${RASTREL_WINDOWS_DECODERS})
else()
  include(${CMAKE_CURRENT_LIST_DIR}/windows_cached_build.cmake)
  rastrel_windows_cached_build(windows-decoders.sh "Windows decoders" "" decoders)
endif()
set(RASTREL_DECODER_LICENSES ${decoders}/licenses)
# Decoders of other versions are in another folder: what find_*() cached from the last one goes.
if(NOT "${decoders}" STREQUAL "${RASTREL_DECODERS_SEARCHED}")
  foreach(found SPNG_INCLUDE_DIR SPNG_LIBRARY JPEG_INCLUDE_DIR JPEG_LIBRARY JPEG_LIBRARY_RELEASE JPEG_LIBRARY_DEBUG
                GIF_INCLUDE_DIR GIF_LIBRARY)
    unset(${found} CACHE)
  endforeach()
  set(RASTREL_DECODERS_SEARCHED "${decoders}" CACHE INTERNAL "The decoders' folder that find_*() searched")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH ${decoders})
# zlib for the static libspng: the static library, not the DLL's import library beside it.
find_library(ZLIB_LIBRARY NAMES libz.a REQUIRED)
