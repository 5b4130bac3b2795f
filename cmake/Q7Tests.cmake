# One test program per area: under Wine every process start costs seconds,
# so each area's cases live in one GoogleTest binary registered as one test.
set(Q7_GTEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${Q7_GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The test programs' own sources are compiled for a short build, not for speed: most of
# their cost is the code of the assertion macros. The libraries they test keep the
# build's optimisation. Host tests keep line tables for the sanitizers' reports; the
# Windows ones need none (a crash under Wine names the function from the symbol table).
if(Q7_WINDOWS)
  set(Q7_TEST_COMPILE_OPTIONS -O1 -g0 CACHE STRING "Compiler options of the test programs' own sources")
else()
  set(Q7_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Compiler options of the test programs' own sources")
endif()
# windows.h stays out: its macros would rename the platform-free tests' methods
# (GetMessage, PostMessage) in those tests and not in the cores they call.
set(Q7_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <cstdint> <cstring> <functional> <memory> <string> <vector>)

# q7_test_program_options(<target>): the options above and, with Q7_PCH, the heavy
# common headers precompiled once per program; each source still includes what it uses.
function(q7_test_program_options target)
  target_compile_options(${target} PRIVATE ${Q7_TEST_COMPILE_OPTIONS})
  if(Q7_PCH)
    target_precompile_headers(${target} PRIVATE ${Q7_TEST_PCH})
  endif()
endfunction()

# q7_add_test_program(<area> SOURCES ... LIBS ...)
# Windows builds register "<area>", the host build "host_<area>"; both carry the label <area>.
function(q7_add_test_program area)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(Q7_WINDOWS)
    set(name ${area})
  else()
    set(name host_${area})
  endif()
  add_executable(${name}_tests ${T_SOURCES})
  if(Q7_WINDOWS)
    # Compiled once, linked as an object: nothing refers to it but its own initialiser.
    if(NOT TARGET q7_crash_exit)
      add_library(q7_crash_exit OBJECT ${CMAKE_SOURCE_DIR}/tests/support/CrashExit.cpp)
      target_link_libraries(q7_crash_exit PRIVATE GTest::gtest)
    endif()
    target_sources(${name}_tests PRIVATE $<TARGET_OBJECTS:q7_crash_exit>)
  endif()
  target_link_libraries(${name}_tests PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  q7_test_program_options(${name}_tests)
  # Golden pictures and other checked-in fixtures are found from here.
  target_compile_definitions(${name}_tests PRIVATE Q7_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name}_tests)
  # No test may ever show a real modal box.
  set_tests_properties(${name} PROPERTIES LABELS ${area} TIMEOUT 600 ENVIRONMENT Q7_HEADLESS=1)
endfunction()

# q7_test_locks(<test> <lock>...): ctest runs the tests side by side (-j); a test that
# shares something the machine has once (a registry tree, a COM class registration, a
# window class, a log beside the programs) names it here, and no two tests holding the
# same lock run at once. The locks in use:
#   q7daveda_registry  HKLM\SOFTWARE\Q7DAVEDA (the client's and the portal tools' keys; the
#                      update report lists the whole tree) and the portal tools' error.log
#   quorvel_client     the client's one main window per desktop
#   q7oautoupdate_class, q7ext_class  the COM classes the tests register and unregister
function(q7_test_locks test)
  set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK ${ARGN})
endfunction()

# Fuzzing. With clang (preset fuzz, whose flags add -fsanitize=fuzzer-no-link to every
# library) a target is a libFuzzer program; tests/fuzz registers its bounded run as the test
# fuzz_<name> (label fuzz). With gcc it links a replay driver (REPLAY, else the shared one in
# tools/fuzzreplay, which also mutates each input) and is registered as the test
# host_tools_<name>_replay over the writers' seeds (<build>/seeds/<name>) and the inputs
# kept in tests/fuzz/<name>.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT Q7_WINDOWS)
  set(Q7_LIBFUZZER ON)
else()
  set(Q7_LIBFUZZER OFF)
endif()

# q7_fuzz_target(<name> FUZZ <source> [REPLAY <source>] LIBS ...)   (host builds only)
function(q7_fuzz_target name)
  cmake_parse_arguments(F "" "FUZZ;REPLAY" "LIBS" ${ARGN})
  add_executable(${name}_fuzz ${F_FUZZ})
  target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
  target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tools/fuzzreplay)
  set_property(GLOBAL APPEND PROPERTY Q7_FUZZ_TARGETS ${name})
  if(Q7_LIBFUZZER)
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  else()
    if(F_REPLAY)
      target_sources(${name}_fuzz PRIVATE ${F_REPLAY})
    else()
      # The shared driver, compiled once for every target (its main comes from the archive).
      if(NOT TARGET q7_fuzz_replay_main)
        add_library(q7_fuzz_replay_main STATIC ${CMAKE_SOURCE_DIR}/tools/fuzzreplay/ReplayMain.cpp)
        target_include_directories(q7_fuzz_replay_main PRIVATE ${CMAKE_SOURCE_DIR}/tools/fuzzreplay)
      endif()
      target_link_libraries(${name}_fuzz PRIVATE q7_fuzz_replay_main)
    endif()
    add_test(NAME host_tools_${name}_replay
      COMMAND ${name}_fuzz ${CMAKE_BINARY_DIR}/seeds/${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
    set_tests_properties(host_tools_${name}_replay PROPERTIES LABELS "tools;fuzz" TIMEOUT 300)
  endif()
endfunction()
