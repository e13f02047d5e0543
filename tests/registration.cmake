# How tests are registered with CTest. Every test carries one label and a time limit:
#   fast     the unit and scenario tests, the quick loop (`ctest -L fast`);
#   slow     the tests that play the program for long stretches, draw many frames or start a
#            window or a virtual display;
#   browser  the browser tests (tests/web/), which need the web build too.
# The limits catch a hung test without failing a slow machine: a fast test takes a second or
# two on a busy machine with two cores, a slow one a few minutes.
include_guard(GLOBAL)
include(GoogleTest)

set(CP_FAST_TIMEOUT 300 CACHE STRING "Seconds a fast test may take")
set(CP_SLOW_TIMEOUT 1800 CACHE STRING "Seconds a slow test may take")
set(CP_BROWSER_TIMEOUT 3600 CACHE STRING "Seconds the browser tests of one file may take")
# Listing a test program's tests runs it once; under the sanitizers on a loaded machine that
# is slow too.
set(CP_DISCOVERY_TIMEOUT 300)

# cp_discover_tests(<target> [SLOW <gtest filter>] [PROPERTIES <name> <value>...]): the Google
# Test program's tests, labelled fast, and those matching the SLOW filter ("Suite.*:Other.*")
# labelled slow, each with its label's time limit.
function(cp_discover_tests target)
  cmake_parse_arguments(arg "" "SLOW" "PROPERTIES" ${ARGN})
  if(arg_SLOW)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${CP_DISCOVERY_TIMEOUT}
      TEST_FILTER "${arg_SLOW}"
      PROPERTIES LABELS slow TIMEOUT ${CP_SLOW_TIMEOUT} ${arg_PROPERTIES})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${CP_DISCOVERY_TIMEOUT}
      TEST_FILTER "-${arg_SLOW}"
      PROPERTIES LABELS fast TIMEOUT ${CP_FAST_TIMEOUT} ${arg_PROPERTIES})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${CP_DISCOVERY_TIMEOUT}
      PROPERTIES LABELS fast TIMEOUT ${CP_FAST_TIMEOUT} ${arg_PROPERTIES})
  endif()
  set_property(GLOBAL APPEND PROPERTY CP_REGISTERED_TEST_PROGRAMS ${target})
endfunction()

# cp_add_test(NAME <name> [SLOW | BROWSER] COMMAND ...): add_test with a label and its time
# limit.
function(cp_add_test)
  cmake_parse_arguments(arg "SLOW;BROWSER" "NAME" "" ${ARGN})
  add_test(NAME ${arg_NAME} ${arg_UNPARSED_ARGUMENTS})
  if(arg_BROWSER)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS browser TIMEOUT ${CP_BROWSER_TIMEOUT})
  elseif(arg_SLOW)
    set_tests_properties(${arg_NAME} PROPERTIES LABELS slow TIMEOUT ${CP_SLOW_TIMEOUT})
  else()
    set_tests_properties(${arg_NAME} PROPERTIES LABELS fast TIMEOUT ${CP_FAST_TIMEOUT})
  endif()
  set_property(GLOBAL APPEND PROPERTY CP_REGISTERED_TESTS ${arg_NAME})
endfunction()

# Called once all folders are read: a test registered without the functions above has no label
# (`ctest -L fast` leaves it out) and only the presets' default time limit; this says so.
function(cp_check_test_registration)
  get_property(programs GLOBAL PROPERTY CP_REGISTERED_TEST_PROGRAMS)
  get_property(tests GLOBAL PROPERTY CP_REGISTERED_TESTS)
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subdirs})
    get_property(dir_tests DIRECTORY ${dir} PROPERTY TESTS)
    foreach(t ${dir_tests})
      if(NOT t IN_LIST tests)
        message(WARNING "test ${t} was added without cp_add_test (tests/registration.cmake): "
                        "it has no label and no time limit of its own")
      endif()
    endforeach()
    get_property(includes DIRECTORY ${dir} PROPERTY TEST_INCLUDE_FILES)
    foreach(file ${includes})
      if(file MATCHES "/([^/]+)\\[[0-9]+\\]_include\\.cmake$" AND
         NOT CMAKE_MATCH_1 IN_LIST programs)
        message(WARNING "the tests of ${CMAKE_MATCH_1} were added without cp_discover_tests "
                        "(tests/registration.cmake): they have no label and no time limit")
      endif()
    endforeach()
  endwhile()
endfunction()
