# Wine for the Windows build's tests. Its first start in a new prefix (making the C: drive and
# the registry) takes several seconds, and so does bringing up its server and services; the
# first is done here at configure time, the second by the first test, wine_start, so that no
# other test's time includes either.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(WARNING "No Wine (wine64): the Windows tests will not run")
  return()
endif()
if(NOT EXISTS ${CMAKE_BINARY_DIR}/wine/system.reg)
  message(STATUS "Making the Wine prefix ${CMAKE_BINARY_DIR}/wine")
  string(TIMESTAMP started "%s")
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot -i
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  string(TIMESTAMP finished "%s")
  math(EXPR seconds "${finished} - ${started}")
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/wine/system.reg)
    message(FATAL_ERROR "Wine could not make its prefix (${result})")
  endif()
  message(STATUS "Making the Wine prefix - done in ${seconds} s")
endif()

if(RASTREL_BUILD_TESTS)
  enable_testing()
  add_test(NAME wine_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c ver)
  # Before every other test, whatever order ctest would choose from their costs.
  set_tests_properties(wine_start PROPERTIES COST 1000000 TIMEOUT 120)
endif()
