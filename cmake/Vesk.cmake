# Project-wide helpers: one library per layer or subsystem, sharing one precompiled header of Qt.

set(VESK_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# The precompiled header is built once and reused by every target (same flags everywhere).
add_library(vesk_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(vesk_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_compile_options(vesk_pch PRIVATE ${VESK_WARNINGS})
target_precompile_headers(vesk_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# vesk_library(NAME SOURCES ... LIBS ...): a static library under src/, headers included as "folder/File.h".
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${VESK_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM vesk_pch)
endfunction()

# vesk_test(NAME SOURCES ... LIBS ...): one GoogleTest program, one CTest test, run headless.
function(vesk_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vesk_test_support GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${VESK_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM vesk_pch)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=America/Sao_Paulo")
endfunction()
