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
