# One test program per area: under Wine every process start costs seconds,
# so each area's cases live in one GoogleTest binary registered as one test.
set(Q7_GTEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${Q7_GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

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
  target_link_libraries(${name}_tests PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  # Golden pictures and other checked-in fixtures are found from here.
  target_compile_definitions(${name}_tests PRIVATE Q7_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name}_tests)
  # No test may ever show a real modal box.
  set_tests_properties(${name} PROPERTIES LABELS ${area} TIMEOUT 600 ENVIRONMENT Q7_HEADLESS=1)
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
    if(NOT F_REPLAY)
      set(F_REPLAY ${CMAKE_SOURCE_DIR}/tools/fuzzreplay/ReplayMain.cpp)
    endif()
    target_sources(${name}_fuzz PRIVATE ${F_REPLAY})
    add_test(NAME host_tools_${name}_replay
      COMMAND ${name}_fuzz ${CMAKE_BINARY_DIR}/seeds/${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${name})
    set_tests_properties(host_tools_${name}_replay PROPERTIES LABELS "tools;fuzz" TIMEOUT 300)
  endif()
endfunction()
