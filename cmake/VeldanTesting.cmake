enable_testing()
find_package(GTest REQUIRED)

set(VELDAN_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)
# Where the throw-away PostgreSQL cluster of one ctest run leaves its
# connection file; the test binaries find the cluster through it.
set(VELDAN_PGTEST_STATE ${CMAKE_BINARY_DIR}/pgtest/cluster.env)

# veldan_add_test(<name> SOURCES ... [LIBS ...] [DATABASE])
# One executable per test file group, registered as one ctest test.
# DATABASE tests run inside the cluster fixture and get a fresh database.
function(veldan_add_test name)
  if(NOT VELDAN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DATABASE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELDAN_TEST_OUTPUT_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELDAN_PGTEST_STATE=${VELDAN_PGTEST_STATE}"
    TIMEOUT 600)
  if(T_DATABASE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pgcluster)
  endif()
endfunction()
