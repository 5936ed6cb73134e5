# Project-wide helpers: one library per layer or subsystem, sharing one precompiled header of Qt.

set(VESK_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Build-speed knobs (see scripts/build-figures.sh for how each was judged).
set(VESK_TEST_FLAGS "-g0;-Og" CACHE STRING "Compile flags added after the build type's for the test programs")
option(VESK_TEST_PCH "Tests share a precompiled header that also holds GoogleTest" ON)
option(VESK_SPLIT_DWARF "Debug info of the libraries in .dwo files beside the objects" OFF)
option(VESK_UNITY "Compile each library's and test program's sources a batch at a time (CMake's unity build)" ON)
# Eight files a unit keep a one-file change cheap; CI (.ci/run) takes 0, one unit per target: a clean build
# then pays the shared header's deferred template work and the instantiations its files share once per
# target (a library of 42 files: 123 -> 74 CPU-s).
set(VESK_UNITY_BATCH 8 CACHE STRING "Source files per unity unit (0: one unit per target)")
# Folders (under the project) and files (regular expressions over the path) compiled one by one, for code being
# reworked whose helpers may repeat names of its neighbours (none now; a target of one source file needs no unit).
set(VESK_UNITY_SKIP_FOLDERS ""
    CACHE STRING "Folders whose targets are compiled file by file")
set(VESK_UNITY_SKIP_FILES "" CACHE STRING
    "Sources (regular expressions over the path) compiled on their own")
option(VESK_AUTOMOC_SCAN "Run moc only for targets whose sources declare Qt meta-objects" ON)
set(VESK_LIBRARY_FLAGS "" CACHE STRING "Compile flags added after the build type's for the libraries")
# A test program copying the libraries' debug info is 100-150 MB and links three times slower than without it
# (a hundred programs: minutes of a two-core build, gigabytes of disk); the program itself keeps it.
option(VESK_TEST_STRIP_DEBUG "Link the test programs without the libraries' debug info" ON)

if(VESK_SPLIT_DWARF)
  list(APPEND VESK_LIBRARY_FLAGS -gsplit-dwarf)
endif()

# The precompiled header is built once and reused by every library (same flags everywhere).
add_library(vesk_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(vesk_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_compile_options(vesk_pch PRIVATE ${VESK_WARNINGS} ${VESK_LIBRARY_FLAGS})
target_precompile_headers(vesk_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_target_properties(vesk_pch PROPERTIES AUTOMOC OFF)

# Qt's moc runs only where a listed source (or the header beside it) declares a meta-object: an empty
# moc unit still costs a precompiled-header load per target. A target left without moc re-runs the
# configure step when one of its files changes, so a newly added Q_OBJECT is never missed.
function(_vesk_automoc name)
  if(NOT VESK_AUTOMOC_SCAN)
    return()
  endif()
  get_target_property(sources ${name} SOURCES)
  get_target_property(source_dir ${name} SOURCE_DIR)
  set(scanned "")
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(base ${path} NAME_WE)
    foreach(file IN ITEMS ${path} ${dir}/${base}.h)
      if(EXISTS ${file} AND NOT file IN_LIST scanned)
        file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          return()
        endif()
        list(APPEND scanned ${file})
      endif()
    endforeach()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scanned})
endfunction()

# A target's sources in unity units of VESK_UNITY_BATCH files: each unit loads the precompiled header, the
# Qt and GoogleTest templates it instantiates and the debug info of the headers once for several files. The
# names a file keeps to itself (anonymous namespaces, statics) must therefore differ within its target.
function(_vesk_unity name sources)
  if(NOT VESK_UNITY)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(skip IN LISTS VESK_UNITY_SKIP_FOLDERS)
    if(folder STREQUAL skip OR folder MATCHES "^${skip}/")
      return()
    endif()
  endforeach()
  set(count 0)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${src} ABSOLUTE)
    set(alone OFF)
    foreach(pattern IN LISTS VESK_UNITY_SKIP_FILES)
      if(path MATCHES "${pattern}")
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VESK_UNITY_BATCH})
  endif()
endfunction()

# Programs made with plain add_executable (benchmarks, the test tree's previews, workers and sample-folder tools,
# build-time generators) under FOLDER load the shared header precompiled as the libraries do: parsing it as text
# costs each of them ~5 CPU-s more. Called once at the end, after every folder is added.
function(vesk_share_precompiled_header folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(type STREQUAL "EXECUTABLE" AND NOT own AND NOT reused)
      target_compile_options(${target} PRIVATE ${VESK_WARNINGS} ${VESK_LIBRARY_FLAGS})
      target_precompile_headers(${target} REUSE_FROM vesk_pch)
      _vesk_automoc(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    vesk_share_precompiled_header(${sub})
  endforeach()
endfunction()

# vesk_library(NAME SOURCES ... LIBS ...): a static library under src/, headers included as "folder/File.h".
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${VESK_WARNINGS} ${VESK_LIBRARY_FLAGS})
  target_precompile_headers(${name} REUSE_FROM vesk_pch)
  _vesk_unity(${name} "${ARG_SOURCES}")
  _vesk_automoc(${name})
endfunction()

# Tests need no debug info of their own (the libraries keep theirs) and share a header with GoogleTest.
# Called once, after GoogleTest is found.
function(vesk_test_precompiled_header)
  if(NOT VESK_TEST_PCH)
    return()
  endif()
  add_library(vesk_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(vesk_test_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql GTest::gtest)
  target_compile_options(vesk_test_pch PRIVATE ${VESK_WARNINGS} ${VESK_TEST_FLAGS})
  target_precompile_headers(vesk_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/test_pch.h)
  set_target_properties(vesk_test_pch PROPERTIES AUTOMOC OFF)
endfunction()

# vesk_test(NAME SOURCES ... LIBS ... [TIMEOUT seconds] [PROGRAM program]): one GoogleTest program, run headless
# by CTest. Small programs of a folder name a shared PROGRAM: their sources and libraries are built into that one
# executable (each program costs a clean build its precompiled header's load and a link, ~4 CPU-s), and NAME stays
# a CTest test of its own running only the cases its sources define (VESK_TEST_SOURCES, tests/support/TestMain.cpp),
# labelled with the program. A program named in VESK_TEST_SHARDS ("name=count", tests/CMakeLists.txt) is that many
# CTest tests, NAME/0 to NAME/<count-1>, each running every count-th case through GoogleTest's sharding: ctest
# spreads a long program over the cores, and a shard's failure fails the run as the whole program's would. The
# timeout is per shard.
# In a test run (scripts/test.sh) a data folder's database is a copy of VESK_TEST_PGTEMPLATE on the server, of
# VESK_TEST_SQLITETEMPLATE on SQLite, which hold the program's schema; the data layer's own tests
# (tests/platform) declare schemas of their own and check how an empty database is set up, so theirs start
# empty.
function(vesk_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;PROGRAM;SCREEN" "SOURCES;LIBS" ${ARGN})
  set(program ${name})
  if(ARG_PROGRAM)
    set(program ${ARG_PROGRAM})
  endif()
  if(NOT TARGET ${program})
    add_executable(${program} ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE vesk_test_support GTest::gtest)
    if(VESK_TEST_STRIP_DEBUG)
      target_link_options(${program} PRIVATE -Wl,--strip-debug)
    endif()
    if(ARG_PROGRAM)
      # A fixture in a test file's anonymous namespace is warned about once the file shares a unity unit (GCC
      # takes the unit as the one main file), though its names stay private to the program.
      target_compile_options(${program} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VESK_TEST_PCH)
      target_compile_options(${program} PRIVATE ${VESK_WARNINGS} ${VESK_TEST_FLAGS})
      target_precompile_headers(${program} REUSE_FROM vesk_test_pch)
    else()
      target_compile_options(${program} PRIVATE ${VESK_WARNINGS} ${VESK_LIBRARY_FLAGS})
      target_precompile_headers(${program} REUSE_FROM vesk_pch)
    endif()
  else()
    # A source two programs of the group share (a fixture's .cpp) is built once.
    get_target_property(built ${program} SOURCES)
    foreach(src IN LISTS ARG_SOURCES)
      if(NOT src IN_LIST built)
        target_sources(${program} PRIVATE ${src})
      endif()
    endforeach()
    set_target_properties(${program} PROPERTIES AUTOMOC ON)  # scanned again with the new sources
  endif()
  target_link_libraries(${program} PRIVATE ${ARG_LIBS})
  get_target_property(all_sources ${program} SOURCES)
  _vesk_automoc(${program})
  _vesk_unity(${program} "${all_sources}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=America/Sao_Paulo")
  set(modification "")
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/platform(/|$)")
    set(modification "VESK_TEST_PGTEMPLATE=unset:;VESK_TEST_SQLITETEMPLATE=unset:")
  endif()
  set(own_sources "")
  foreach(src IN LISTS ARG_SOURCES)
    if(src MATCHES "\\.cpp$")
      get_filename_component(file ${src} NAME)
      list(APPEND own_sources ${file})
    endif()
  endforeach()
  string(JOIN "," own_sources ${own_sources})
  set(shards 1)
  foreach(entry IN LISTS VESK_TEST_SHARDS)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test ${name})
    set(test_environment ${environment})
    if(shards GREATER 1)
      set(test ${name}/${index})
      list(APPEND test_environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index})
    endif()
    if(ARG_PROGRAM)
      list(APPEND test_environment "VESK_TEST_SOURCES=${own_sources}")
    endif()
    # The offscreen screen's size ("1024x768") for tests of how windows fit it (tests/support/TestMain.cpp).
    if(ARG_SCREEN)
      list(APPEND test_environment "VESK_TEST_SCREEN=${ARG_SCREEN}")
    endif()
    add_test(NAME ${test} COMMAND ${program})
    set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${test_environment}"
      ENVIRONMENT_MODIFICATION "${modification}" LABELS ${program})
  endforeach()
endfunction()
