# Shared build settings: compiler cache, linker, warnings, sanitizers, test
# helpers.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR and CCACHE_NOHASHDIR make cached objects reusable from a
  # clone in another folder (CI builds a fresh clone). The sloppiness lets
  # ccache cache the units that use a precompiled header.
  set(TOLV_CCACHE_ENV CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${TOLV_CCACHE_ENV} ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${TOLV_CCACHE_ENV} ${CCACHE_PROGRAM})
endif()

# The linker: the first of mold and lld that the compiler accepts (both link
# the sanitized test binaries several times faster than the default), else the
# compiler's default.
set(TOLV_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
include(CheckLinkerFlag)
set(TOLV_LINKER_FLAG "")
set(candidates "")
if(TOLV_LINKER STREQUAL "auto")
  set(candidates mold lld)
elseif(NOT TOLV_LINKER STREQUAL "default")
  set(candidates ${TOLV_LINKER})
endif()
foreach(linker IN LISTS candidates)
  string(TOUPPER "${linker}" upper)
  check_linker_flag(CXX "-fuse-ld=${linker}" TOLV_HAVE_LINKER_${upper})
  if(TOLV_HAVE_LINKER_${upper})
    set(TOLV_LINKER_FLAG "-fuse-ld=${linker}")
    break()
  endif()
endforeach()
if(NOT TOLV_LINKER MATCHES "^(auto|default)$" AND NOT TOLV_LINKER_FLAG)
  message(WARNING "The compiler cannot link with ${TOLV_LINKER}; using its default linker")
endif()
if(TOLV_LINKER_FLAG)
  add_link_options(${TOLV_LINKER_FLAG})
endif()
# Programs record only the shared libraries they call: the platform layer's
# private libraries (SDL, FFmpeg, Mesa and the rest) are not loaded by the
# programs that never reach them, which start much faster.
add_link_options(LINKER:--as-needed)

if(TOLV_SANITIZE)
  add_compile_options(-fsanitize=${TOLV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOLV_SANITIZE})
endif()

# Debug builds (the test build) keep line tables only: enough for file, line
# and inlined frames in sanitizer and crash stack traces, at a third less
# compile time than full debug information. -DTOLV_DEBUG_INFO=-g for a debugger.
set(TOLV_DEBUG_INFO "-g1" CACHE STRING "Debug information of Debug builds (-g1: line tables, -g: full)")
add_compile_options($<$<CONFIG:Debug>:${TOLV_DEBUG_INFO}>)

function(tolv_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Format strings stay literal, so the compiler checks every argument against
  # its conversion and no text from outside can become a format. A helper that
  # takes a format is declared __attribute__((format(printf, ...))).
  target_compile_options(${target} PRIVATE -Wformat=2 -Wformat-nonliteral -Wformat-security)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict and -Wstringop-overflow hits inside
    # libstdc++ string and vector code at -O3.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(TOLV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled headers: the standard headers that most units include cost a
# third of a library unit's compile time (<memory> alone pulls in the stream
# classes), GoogleTest a second more per test unit. Each library and test
# binary precompiles them with its own flags (GCC refuses a header built with
# other macros, e.g. the platform layer's feature macros or a test's
# TOLV_BUILD_DIR). On by default in Debug builds (the test build) only: at -O2
# GCC 12 reports false -Warray-bounds hits inside standard headers that come
# from a precompiled header. -DTOLV_PCH=OFF also shows a missing #include.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  option(TOLV_PCH "Precompile the standard headers (and GoogleTest for the tests)" ON)
else()
  option(TOLV_PCH "Precompile the standard headers (and GoogleTest for the tests)" OFF)
endif()
set(TOLV_PCH_STD_HEADERS
  <algorithm> <array> <cstdint> <cstring> <deque> <functional> <list> <map> <memory> <string>
  <string_view> <unordered_map> <utility> <vector>)

# tolv_precompile(target units headers...): a header costs three to six
# seconds to build, so targets of fewer than six units (compiler runs) go
# without.
function(tolv_precompile target units)
  if(TOLV_PCH AND units GREATER_EQUAL 6)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Unity builds: a library or test binary compiles its sources in batches of
# up to TOLV_UNITY_BATCH, one compiler run per batch (a generated source that
# includes them), so the headers they share are read, and the inline and
# template code they use is compiled, once per batch instead of once per
# source. Our own generator rather than CMake's UNITY_BUILD: its batches
# include the sources by their path from the source root, so the compiler
# cache hits from any clone or worktree; and it keeps apart the sources that
# define the same name at namespace scope (file-local helpers of the same
# name would clash, or an overload of one source be chosen silently over
# another's own), and puts a source whose macros or using-directives outlive
# it last in its batch (cmake/unity_batches.awk). The batches are made when
# CMake configures: after adding a file-local name that another source of its
# batch defines too, configure again. A source that must compile alone is set
# apart with
#   set_source_files_properties(x.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in the folder of its target; sources with compile definitions or options of
# their own and generated ones compile alone anyway. Sources given a group
#   set_source_files_properties(x.cpp y.cpp PROPERTIES UNITY_GROUP sound)
# are batched only with the other sources of their group: a program links a
# batch's object whole, with every shared library any of its sources calls,
# so the sources that reach heavy libraries (codecs, the sound mixer, the
# window system) stay out of the batches that every program needs.
# -DTOLV_UNITY=OFF compiles every source alone (also shows a source's missing
# #include).
option(TOLV_UNITY "Compile the sources of each library and test binary in batches" ON)
set(TOLV_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a library")
# Test binaries take larger batches: their sources share GoogleTest's
# templates and the fixtures' headers, and one batch of 16 test sources
# compiled in 70 % of the time of the same sources as two batches of 8.
set(TOLV_TEST_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of a test binary")

# The fuzz build (-DTOLV_FUZZ=ON, scripts/fuzz.sh) traces every comparison
# for the fuzzer's mutations, a call each. These sources compare resource
# names and map cells, which come from the tables and the map rather than
# from an input's bytes, thousands of times an input of the packet harnesses
# (each actor's look, each walk): they keep their edge counters but not that
# tracing, which took about a twentieth of those harnesses' time.
set(TOLV_FUZZ_UNTRACED src/resource/res_mgr.cpp src/resource/hpak_name_key.cpp src/3dlib/path_finder.cpp)

# tolv_finish_target(target headers...): batches the target's sources (all of
# them, also those added later in its folder, e.g. by a subfolder) and
# precompiles the headers; runs at the end of the target's folder.
function(tolv_finish_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(batch_size ${target} TOLV_UNITY_BATCH)
  if(NOT batch_size)
    set(batch_size ${TOLV_UNITY_BATCH})
  endif()
  set(units 0)
  set(groups "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    if(NOT path MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    math(EXPR units "${units} + 1")
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    if(TOLV_FUZZ AND relative IN_LIST TOLV_FUZZ_UNTRACED)
      set_property(SOURCE "${path}" APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
    endif()
    get_source_file_property(alone "${path}" SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated "${path}" GENERATED)
    get_source_file_property(definitions "${path}" COMPILE_DEFINITIONS)
    get_source_file_property(options "${path}" COMPILE_OPTIONS)
    if(NOT (alone OR generated OR definitions OR options OR relative MATCHES "^\\.\\."))
      get_source_file_property(group "${path}" UNITY_GROUP)
      if(NOT group)
        set(group "")
      endif()
      list(APPEND groups "group:${group}")
      list(APPEND batchable_${group} "${relative}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES groups)

  set(batches "")
  foreach(group IN LISTS groups)
    string(REGEX REPLACE "^group:" "" group "${group}")
    # A group's batches are named after it.
    set(prefix "")
    if(group)
      set(prefix "${group}_")
    endif()
    list(LENGTH batchable_${group} count)
    if(NOT TOLV_UNITY OR count LESS 2)
      continue()
    endif()
    execute_process(
      COMMAND awk -v size=${batch_size} -f ${PROJECT_SOURCE_DIR}/cmake/unity_batches.awk ${batchable_${group}}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE placed
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cmake/unity_batches.awk failed for ${target}")
    endif()
    string(REPLACE "\n" ";" placed "${placed}")
    foreach(line IN LISTS placed)
      if(line MATCHES "^([0-9]+) (.+)$")
        list(APPEND batches ${prefix}${CMAKE_MATCH_1})
        list(APPEND batch_${prefix}${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endforeach()
  if(batches)
    list(REMOVE_DUPLICATES batches)
    foreach(index IN LISTS batches)
      list(LENGTH batch_${index} size)
      if(size LESS 2)
        continue()
      endif()
      set(content "// Generated by tolv_finish_target (cmake/tolv.cmake): one compiler run for\n")
      string(APPEND content "// these sources of ${target}. The batches are made when CMake configures.\n")
      foreach(member IN LISTS batch_${index})
        string(APPEND content "#include \"${member}\"\n")
        set_source_files_properties("${PROJECT_SOURCE_DIR}/${member}" PROPERTIES HEADER_FILE_ONLY ON)
      endforeach()
      set(unity "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/${index}.cpp")
      file(CONFIGURE OUTPUT "${unity}" CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE "${unity}")
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC holds an included source to the rules of a header: a class of
        # its own with a member of a file-local type would be warned about.
        set_source_files_properties("${unity}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
      endif()
      math(EXPR units "${units} - ${size} + 1")
    endforeach()
    # The batches include the sources by their path from the source root.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
  tolv_precompile(${target} ${units} ${ARGN})
endfunction()

# A deferred call reads its arguments when it runs: they are written into it
# now.
function(tolv_finish_later target)
  string(JOIN " " headers ${ARGN})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tolv_finish_target [[${target}]] ${headers})")
endfunction()

# tolv_library(name SOURCES ...): one static library per source folder,
# included from the source root ("platform/clock.h").
function(tolv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  tolv_target_warnings(${name})
  tolv_finish_later(${name} ${TOLV_PCH_STD_HEADERS})
endfunction()

# The environment of every test: no window, no sound device, software OpenGL,
# and the leak check without the sanitizer's tracking of dynamic thread-local
# blocks. A library of the software OpenGL stack keeps thread-local data in
# such a block, and the runtime of our compiler (GCC 12) guesses the block's
# bounds from a glibc header it expects in front of it whenever its address
# lies 16 bytes into a page. The block is an ordinary heap allocation, so the
# guess reads heap bytes, and the leak check's tracer scans the made-up range
# at exit and crashes (signal 11, "DTLS 29 at 0x4c95-0x1800005d97" with
# LSAN_OPTIONS=verbosity=1). Whether the block lands there depends on the
# heap's layout, so any binary that loads the GL stack may meet it (the
# navigation windows and the client tests did, under ctest only). Untracked,
# the blocks are not scanned as roots; the binaries pass the leak check
# without them. The leak check leaves alone only what the GTK and WebKit
# libraries keep for the process's life (tests/support/lsan_toolkit.supp).
set(TOLV_TEST_ENV
  TOLV_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
  LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan_toolkit.supp)
set(TOLV_CASES_PER_SHARD 30 CACHE STRING "GoogleTest cases per ctest shard of a test binary")

# tolv_test(name [SHARDS n | CASES_PER_SHARD n] SOURCES ... LIBS ... [GMOCK]): one
# GoogleTest binary (GMOCK: it uses GoogleMock). ctest runs it as shards of
# about TOLV_CASES_PER_SHARD cases (or the binary's own count), one process
# each (GoogleTest's GTEST_TOTAL_SHARDS/GTEST_SHARD_INDEX):
# starting a sanitized binary costs far more than most cases. A shard's log
# names each case it runs; `<binary> --gtest_list_tests` lists them.
function(tolv_test name)
  cmake_parse_arguments(ARG "GMOCK" "SHARDS;CASES_PER_SHARD" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gtest_main)
  if(ARG_GMOCK)
    target_link_libraries(${name} PRIVATE GTest::gmock)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  tolv_target_warnings(${name})
  # Under the sanitizers the optimiser spends most of a test unit's compile
  # time on GoogleTest's assertion macros, while the test code itself runs for
  # milliseconds: it is built at -Og (a third of the time of -O1). The code
  # under test, in the libraries, keeps the build's level.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  set_property(TARGET ${name} PROPERTY TOLV_UNITY_BATCH ${TOLV_TEST_UNITY_BATCH})
  tolv_finish_later(${name} <gtest/gtest.h> ${TOLV_PCH_STD_HEADERS})

  # The shard count comes from the cases written in the sources; a case added
  # later only makes the shards a little longer until the next configure.
  set(cases 0)
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS ${source} found REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
    list(LENGTH found count)
    math(EXPR cases "${cases} + ${count}")
  endforeach()
  set(per_shard ${TOLV_CASES_PER_SHARD})
  if(ARG_CASES_PER_SHARD)
    set(per_shard ${ARG_CASES_PER_SHARD})
  endif()
  math(EXPR shards "(${cases} + ${per_shard} - 1) / ${per_shard}")
  # A binary whose cases run for a minute each (the whole program under a
  # virtual display) names its own count, so that no shard nears the timeout.
  if(ARG_SHARDS)
    set(shards ${ARG_SHARDS})
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  foreach(shard RANGE 1 ${shards})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}/${shard}of${shards} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}/${shard}of${shards} PROPERTIES
      ENVIRONMENT "${TOLV_TEST_ENV};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
