# Shared build settings: compiler cache, warnings, sanitizers, test helpers.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR and CCACHE_NOHASHDIR make cached objects reusable from a
  # clone in another folder (CI builds a fresh clone).
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
endif()

if(TOLV_SANITIZE)
  add_compile_options(-fsanitize=${TOLV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOLV_SANITIZE})
endif()

function(tolv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside
    # libstdc++ string and vector code at -O3.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(TOLV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tolv_library(name SOURCES ...): one static library per source folder,
# included from the source root ("platform/clock.h").
function(tolv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  tolv_target_warnings(${name})
endfunction()

# tolv_test(name SOURCES ... LIBS ...): one GoogleTest binary, its cases
# discovered when ctest runs so that they run in parallel.
function(tolv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  tolv_target_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # One variable only: the discovery script cannot carry a list here;
    # scripts/test.sh exports the rest of the headless drivers.
    PROPERTIES ENVIRONMENT "TOLV_HEADLESS=1"
    TEST_PREFIX "${name}.")
endfunction()
