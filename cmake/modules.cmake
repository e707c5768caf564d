# Helpers that keep each folder's CMakeLists.txt to a few lines.

# Adds every listed folder (relative to the current one) that has a CMakeLists.txt.
function(fw_add_subdirectories_if_exist)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt, in name order.
function(fw_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# fw_module(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# A static library of every .cpp in the current folder (not in sub-folders).
function(fw_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC fw_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# fw_tests(<name> [DEPS <targets>...] [LABELS <labels>...] [SOURCES <files>...])
# One GoogleTest executable of every *_test.cpp in the current folder; each test case becomes a ctest
# test carrying the labels ("unit" for fast tests, "slow" for the rest).
function(fw_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE fw_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # GoogleTest's headers are most of a test file's compile time: precompile them once per target.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# fw_benchmark(<name> <sources>... [DEPS <targets>...])
function(fw_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE fw_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
