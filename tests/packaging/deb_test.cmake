# The Debian package unpacked with dpkg-deb -x into SCRATCH: it holds the window, the converter,
# the desktop entry, the icons, the CMake package and the copyright file, and the converter run
# from there gives the build's own text for a picture of each kind.
cmake_minimum_required(VERSION 3.22)
file(GLOB deb "${PACKAGE_DIR}/*.deb")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND dpkg-deb -x "${deb}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${deb} failed (${result})")
endif()

set(files usr/bin/rastrel-cli usr/lib/cmake/Rastrel/RastrelConfig.cmake usr/lib/cmake/Rastrel/RastrelPictures.cmake
    usr/lib/cmake/Rastrel/RastrelTargets.cmake usr/share/doc/rastrel/copyright usr/share/doc/rastrel/changelog.gz)
if(GUI)
  list(APPEND files usr/bin/rastrel usr/share/applications/rastrel.desktop
       usr/share/icons/hicolor/16x16/apps/rastrel.png usr/share/icons/hicolor/32x32/apps/rastrel.png)
endif()
foreach(file IN LISTS files)
  if(NOT EXISTS "${SCRATCH}/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks ${missing}")
endif()

foreach(sample png/palette-trns.png jpeg/colour-422-progressive.jpg gif/interlaced-transparent.gif bmp/g/pal8.bmp)
  set(arguments --size 48x32 "${SAMPLES}/${sample}")
  execute_process(COMMAND "${SCRATCH}/usr/bin/rastrel-cli" ${arguments}
                  OUTPUT_VARIABLE packaged ERROR_VARIABLE error RESULT_VARIABLE result)
  execute_process(COMMAND "${BUILT}" ${arguments} OUTPUT_VARIABLE built)
  if(NOT result EQUAL 0 OR packaged STREQUAL "" OR NOT packaged STREQUAL built)
    message(FATAL_ERROR "the packaged converter on ${sample} (${result}, ${error}):\n${packaged}\nthe build's:\n${built}")
  endif()
endforeach()
