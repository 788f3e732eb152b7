# Runs every program and test of this build under Wine, in a prefix inside the build folder.
set(VEMO_WINE_TOOLS ${PROJECT_SOURCE_DIR}/tools/wine)
set(VEMO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(VEMO_WINE_READY ${CMAKE_BINARY_DIR}/wine/prefix.ready)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMO_WINE_TOOLS}/run.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR})

add_custom_command(OUTPUT ${VEMO_WINE_READY}
  COMMAND ${VEMO_WINE_TOOLS}/prefix.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR} ${VEMO_WINE_READY}
  DEPENDS ${VEMO_WINE_TOOLS}/prefix.sh ${VEMO_WINE_TOOLS}/common.sh ${VEMO_WINE_TOOLS}/cjk_fonts.sh
  COMMENT "Making the Wine prefix")
add_custom_target(wine_prefix ALL DEPENDS ${VEMO_WINE_READY})

# Tests that run under Wine require the fixture "wine": a warm server before them, none after.
function(vemo_wine_fixture)
  add_test(NAME wine_start COMMAND ${VEMO_WINE_TOOLS}/warm.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR})
  add_test(NAME wine_stop COMMAND ${VEMO_WINE_TOOLS}/warm.sh ${VEMO_WINE_PREFIX} ${CMAKE_SYSTEM_PROCESSOR} stop)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 60)
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
endfunction()

# vemo_add_gtest(NAME SOURCES ... [LIBS ...] [SERVER script.py] [ENVIRONMENT VAR=value ...] [FIXTURES name ...]
#                [LOCKS name ...])
# builds a GoogleTest program with tests/support on its include path and registers each of its tests. Every run of the program (its test
# listing included) gets the ENVIRONMENT values, and with SERVER happens inside
# tests/support/with_server.py, which serves that script's handler on 127.0.0.1 and tells the program
# where through environment variables. Both are put in front of the Wine runner, because the test
# discovery of this CMake version cannot carry a list of variables through test properties. With
# FIXTURES the tests also need those ctest fixtures (a stand-in that a setup test starts), besides Wine.
# With LOCKS no two tests holding one of those resource locks run at once (per-user state such as a
# named mutex, a fixed settings file, a registry key or windows found by their caption).
function(vemo_add_gtest name)
  cmake_parse_arguments(T "" "SERVER" "SOURCES;LIBS;ENVIRONMENT;FIXTURES;LOCKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  add_dependencies(${name} wine_prefix)
  set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(T_SERVER)
    set(runner python3 ${PROJECT_SOURCE_DIR}/tests/support/with_server.py ${T_SERVER} -- ${runner})
  endif()
  if(T_ENVIRONMENT)
    set(runner env ${T_ENVIRONMENT} ${runner})
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${runner}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 120)
  if(T_FIXTURES)
    # A list does not survive the discovery's property lines; the program's tests get their further
    # fixtures from a file that ctest reads after them.
    set(fixtures_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_fixtures.cmake)
    file(WRITE ${fixtures_file} "foreach(test IN LISTS ${name}_TESTS)\n"
      "  set_tests_properties(\${test} PROPERTIES FIXTURES_REQUIRED \"wine;${T_FIXTURES}\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${fixtures_file})
  endif()
  if(T_LOCKS)
    set(locks_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_locks.cmake)
    file(WRITE ${locks_file} "foreach(test IN LISTS ${name}_TESTS)\n"
      "  set_tests_properties(\${test} PROPERTIES RESOURCE_LOCK \"${T_LOCKS}\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${locks_file})
  endif()
endfunction()
