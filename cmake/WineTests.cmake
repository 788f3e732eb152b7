# Runs every program and test of this build under Wine, in a prefix inside the build folder.
set(VEMO_WINE_TOOLS ${PROJECT_SOURCE_DIR}/tools/wine)
set(VEMO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(VEMO_WINE_READY ${CMAKE_BINARY_DIR}/wine/prefix.ready)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMO_WINE_TOOLS}/run.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR})

# Tests that are only built need no prefix.
if(VEMO_RUN_TESTS)
  add_custom_command(OUTPUT ${VEMO_WINE_READY}
    COMMAND ${VEMO_WINE_TOOLS}/prefix.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR} ${VEMO_WINE_READY}
    DEPENDS ${VEMO_WINE_TOOLS}/prefix.sh ${VEMO_WINE_TOOLS}/common.sh ${VEMO_WINE_TOOLS}/cjk_fonts.sh
    COMMENT "Making the Wine prefix")
  add_custom_target(wine_prefix ALL DEPENDS ${VEMO_WINE_READY})
endif()

# Tests that run under Wine require the fixture "wine": a warm server before them, none after.
function(vemo_wine_fixture)
  add_test(NAME wine_start COMMAND ${VEMO_WINE_TOOLS}/warm.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR})
  add_test(NAME wine_stop COMMAND ${VEMO_WINE_TOOLS}/warm.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR} stop)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 60)
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
endfunction()

# Names of the per-user state that tests serialise on with LOCKS, one lock each: the launcher's port 66,
# the uninstall key, the fixed settings files under the local application-data folder, the three
# programs' named mutexes, windows found by their caption, the one debugger-output listener a Wine
# session allows, the running "vemoqz.exe" processes, and the game page's fixed port of this build.
set(VEMO_TEST_LOCKS port66 uninstall_key local_settings mutex_launcher mutex_loader mutex_client
  caption_vemoland debug_output launcher_processes game_page_port)

# vemo_add_gtest(NAME SOURCES ... [LIBS ...] [SERVER script.py] [ENVIRONMENT VAR=value ...] [FIXTURES name ...]
#                [LOCKS name ...])
# builds a GoogleTest program with tests/support on its include path and, with VEMO_RUN_TESTS, registers
# each of its tests, listed when ctest starts (not while building). Every run of the program (its test
# listing included) gets the ENVIRONMENT values, and with SERVER happens inside
# tests/support/with_server.py, which serves that script's handler on 127.0.0.1 and tells the program
# where through environment variables. The stand-ins' fixed ports (cmake/Settings.cmake) are in the
# environment and in VemoTestPorts.h. Both are put in front of the Wine runner, because the test discovery
# of this CMake version cannot carry a list of variables through test properties. With FIXTURES the tests
# also need those ctest fixtures (a stand-in that a setup test starts), besides Wine. LOCKS (names from
# VEMO_TEST_LOCKS) keep the program's tests from running while another test holds the same per-user state.
function(vemo_add_gtest name)
  cmake_parse_arguments(T "" "SERVER" "SOURCES;LIBS;ENVIRONMENT;FIXTURES;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${T_LIBS} vemo_test_ports GTest::gmock GTest::gtest_main)
  foreach(lock IN LISTS T_LOCKS)
    if(NOT lock IN_LIST VEMO_TEST_LOCKS)
      message(FATAL_ERROR "${name}: unknown test lock \"${lock}\" (known: ${VEMO_TEST_LOCKS})")
    endif()
  endforeach()
  if(NOT VEMO_RUN_TESTS)
    return()
  endif()
  add_dependencies(${name} wine_prefix)
  set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(T_SERVER)
    set(runner python3 ${PROJECT_SOURCE_DIR}/tests/support/with_server.py ${T_SERVER} -- ${runner})
  endif()
  set(port_environment "")
  foreach(port IN LISTS VEMO_TEST_PORTS)
    list(APPEND port_environment ${port}=${${port}})
  endforeach()
  # A test program always prints something, so the runner reports one that ends silent.
  set(runner env VEMO_WINE_EXPECT_OUTPUT=1 ${port_environment} ${T_ENVIRONMENT} ${runner})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${runner}")
  # A case of a parameterised test is listed by the name its table gives it (tests/support/CaseName.h),
  # never with its printed value appended.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 TEST_LIST ${name}_TESTS
    NO_PRETTY_VALUES PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120)
  if(T_FIXTURES OR T_LOCKS)
    # A list does not survive the discovery's property lines, and the discovered tests exist only once
    # ctest has read the program's list: the further fixtures and the locks come from a file that
    # ctest reads after it.
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${file} "foreach(test IN LISTS ${name}_TESTS)\n"
      "  set_tests_properties(\${test} PROPERTIES FIXTURES_REQUIRED \"wine;${T_FIXTURES}\")\n")
    if(T_LOCKS)
      file(APPEND ${file} "  set_tests_properties(\${test} PROPERTIES RESOURCE_LOCK \"${T_LOCKS}\")\n")
    endif()
    file(APPEND ${file} "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()
