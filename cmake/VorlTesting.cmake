# Registers the test suites under CTest, one naming scheme for all of them: the test folder
# tests/<area>[/qt] gives the target name vorl_<area>[_qt]_<name> and the CTest names
# <area>[.qt].<name> (Qt Test) or <area>[.qt].<Suite>.<Test> (GoogleTest). Every test gets
# a settings folder of its own, so no test can reach the user's real settings, a timeout,
# since a regression in file access can hang rather than fail, and its labels:
#   unit        the core's rules, no window
#   window      a real Qt window or dialog on the offscreen platform
#   robustness  the fault matrix and properties over real files
#   fuzz        the fuzzers' corpora replayed
#   slow        takes more than a few seconds
include_guard(GLOBAL)
include(GoogleTest)

set(VORL_TEST_TIMEOUT 120)

function(_vorl_test_names name out_target out_prefix)
  file(RELATIVE_PATH area "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" target_area "${area}")
  string(REPLACE "/" "." test_area "${area}")
  set(${out_target} "vorl_${target_area}_${name}" PARENT_SCOPE)
  set(${out_prefix} "${test_area}." PARENT_SCOPE)
endfunction()

# vorl_add_gtest(<name> [SOURCES ...] [LIBRARIES ...] [LABELS ...])
# A GoogleTest executable; SOURCES default to <name>.cpp, LABELS to unit.
function(vorl_add_gtest name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  if(NOT arg_LABELS)
    set(arg_LABELS unit)
  endif()
  _vorl_test_names(${name} target prefix)
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  if(EMSCRIPTEN)
    # Node runs it on the host's own file system, as the tests' temporary folders need, and
    # its exit status is the test's. Compiled at once from the file: a Node.js with fetch
    # would take the .wasm's path for an address. Linked at -O1: the code is compiled as the
    # page's is, and the optimisation of the whole .wasm after the link, which made each test's
    # link take five times as long, is left to the page's module.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                        -sWASM_ASYNC_COMPILATION=0 -O1)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${arg_LABELS}"
      TIMEOUT ${VORL_TEST_TIMEOUT}
      ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-${name}"
      ${VORL_TEST_RUNNER_PROPERTIES})
endfunction()

# vorl_add_qt_test(<name> [SOURCES ...] [LIBRARIES ...] [LABELS ...])
# A Qt Test executable on the offscreen platform; SOURCES default to <name>.cpp, LABELS to
# window. It links the Qt front end.
function(vorl_add_qt_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${name}.cpp)
  endif()
  if(NOT arg_LABELS)
    set(arg_LABELS window)
  endif()
  _vorl_test_names(${name} target prefix)
  add_executable(${target} ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} vorl_ui Qt6::Test)
  add_test(NAME ${prefix}${name} COMMAND ${target})
  set_tests_properties(${prefix}${name} PROPERTIES
    LABELS "${arg_LABELS}"
    TIMEOUT ${VORL_TEST_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-${name}"
    ${VORL_TEST_RUNNER_PROPERTIES})
endfunction()
