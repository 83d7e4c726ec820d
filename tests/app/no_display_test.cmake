# The program as started from a console or over ssh. Without a display (unset or empty) and no
# Qt platform asked for, it says in one line on standard error that the window needs a
# graphical session and how to use the converter, and exits with 1, instead of the toolkit's
# abort; so it does with a display that cannot be reached. --help and --version print on
# standard output and exit with 0, with or without a display, and open no window.
cmake_minimum_required(VERSION 3.22)

# Runs the program with `environment` (env's arguments) and `arguments`; fails unless it exits
# with `code`, prints `out_regex` on standard output and one line matching every `err_regex` on
# standard error (or nothing there when none is given).
function(expect_run name environment arguments code out_regex)
  execute_process(COMMAND env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${environment} "${PROGRAM}" ${arguments}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  set(wrong FALSE)
  if(NOT result STREQUAL "${code}" OR NOT out MATCHES "${out_regex}")
    set(wrong TRUE)
  endif()
  if(ARGN)
    if(NOT lines EQUAL 1)
      set(wrong TRUE)
    endif()
    foreach(regex IN LISTS ARGN)
      if(NOT err MATCHES "${regex}")
        set(wrong TRUE)
      endif()
    endforeach()
  elseif(NOT err STREQUAL "")
    set(wrong TRUE)
  endif()
  if(wrong)
    message(FATAL_ERROR "${name}: exit ${result}, output \"${out}\", ${lines} lines of messages:\n${err}")
  endif()
endfunction()

foreach(display "-u;DISPLAY" "DISPLAY=")
  expect_run("no display (${display})" "${display}" "" 1 "^$" "graphical session" "rastrel-cli --help")
  expect_run("--help (${display})" "${display}" "--help" 0 "^Usage: rastrel \\[PICTURE\\]\n.*--version")
  expect_run("--version (${display})" "${display}" "--version" 0 "^rastrel [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\n$")
endforeach()
# Display 199 has no X server (none listens on its socket).
if(NOT EXISTS "/tmp/.X11-unix/X199")
  expect_run("unreachable display" "DISPLAY=:199" "" 1 "^$" "^rastrel: .*DISPLAY=:199" "rastrel-cli --help")
  expect_run("--help, unreachable display" "DISPLAY=:199" "-h" 0 "^Usage: rastrel")
endif()
