# Without a display (unset or empty) and no Qt platform asked for, the program says in one line
# on standard error that the window needs a graphical session and how to use the converter, and
# exits with 1, instead of the toolkit's abort.
cmake_minimum_required(VERSION 3.22)
foreach(display "-u;DISPLAY" "DISPLAY=")
  execute_process(COMMAND env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${display} "${PROGRAM}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT result EQUAL 1 OR NOT out STREQUAL "" OR NOT lines EQUAL 1
     OR NOT err MATCHES "graphical session" OR NOT err MATCHES "rastrel-cli --help")
    message(FATAL_ERROR "with ${display}: exit ${result}, output \"${out}\", ${lines} lines of messages:\n${err}")
  endif()
endforeach()
