if(VELDAN_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Test)
endif()

set(VELDAN_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)
# Where the throw-away PostgreSQL cluster of one ctest run leaves its
# connection file; the test binaries find the cluster through it.
set(VELDAN_PGTEST_STATE ${CMAKE_BINARY_DIR}/pgtest/cluster.env)
# A suite that has not finished by then hangs: it fails under its own name
# instead of stalling the whole run. Suites that really need longer say so.
set(VELDAN_TEST_TIMEOUT 240)

# veldan_add_test(<name> SOURCES ... [LIBS ...] [INCLUDES ...] [TIMEOUT seconds] [DATABASE])
# One executable per test file group, registered as one ctest test.
# INCLUDES are folders of shared test helpers (drivers, fixtures) the sources
# include. DATABASE tests run inside the cluster fixture and get a fresh
# database. Nothing is made when the tests are not built.
function(veldan_add_test name)
  if(NOT VELDAN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DATABASE" "TIMEOUT" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${VELDAN_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELDAN_TEST_OUTPUT_DIR})
  target_include_directories(${name} PRIVATE ${T_INCLUDES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELDAN_PGTEST_STATE=${VELDAN_PGTEST_STATE}"
    TIMEOUT ${T_TIMEOUT})
  if(T_DATABASE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pgcluster)
  endif()
endfunction()
