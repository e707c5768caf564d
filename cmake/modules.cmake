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

# The precompiled GoogleTest headers shared by every test target (made once).
function(_fw_test_pch)
  if(NOT TARGET fw_test_pch)
    set(source ${PROJECT_BINARY_DIR}/fw_test_pch.cpp)
    file(WRITE ${source} "// The precompiled GoogleTest headers of every test target.\n")
    add_library(fw_test_pch OBJECT ${source})
    target_link_libraries(fw_test_pch PRIVATE fw_options GTest::gmock GTest::gtest)
    target_precompile_headers(fw_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    target_compile_options(fw_test_pch PRIVATE -O0)
  endif()
endfunction()

# fw_tests(<name> [DEPS <targets>...] [LABELS <labels>...] [SOURCES <files>...])
# One GoogleTest executable of every *_test.cpp in the current folder; each test case becomes a ctest
# test carrying the labels ("unit" for fast tests, "slow" for the rest).
function(fw_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE fw_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # GoogleTest's headers are most of a test file's compile time: every test target reuses one
  # precompiled copy of them.
  _fw_test_pch()
  target_precompile_headers(${name} REUSE_FROM fw_test_pch)
  # Test code itself needs no optimisation (the code under test is built as configured); -O0 halves
  # its compile time.
  target_compile_options(${name} PRIVATE -O0)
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

# fw_java_standin(<target> <package> <class> <comment>)
# Compiles the Java stand-in sources of <package> (a folder below the current one, such as
# fw/standin) with the javac of the JDK whose jni.h and libjvm the JNI tests use, so all three always
# match. <class> is the class whose .class file marks the build as done. Users read the class path from
# the target's CLASS_PATH property.
function(fw_java_standin target package class comment)
  get_filename_component(jdk_home ${JAVA_INCLUDE_PATH} DIRECTORY)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${package}/*.java)
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/classes)
  add_custom_command(
    OUTPUT ${classes}/${package}/${class}.class
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
    COMMAND ${jdk_home}/bin/javac --release 17 -Xlint:all -Werror -d ${classes} ${sources}
    DEPENDS ${sources}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${classes}/${package}/${class}.class)
  set_target_properties(${target} PROPERTIES CLASS_PATH ${classes})
endfunction()
