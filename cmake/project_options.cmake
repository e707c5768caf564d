# Compiler flags shared by every target of the project (not by third-party code).
add_library(fw_options INTERFACE)
target_compile_options(fw_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                            -Wcast-align -Woverloaded-virtual -Wnull-dereference)
if(FW_WERROR)
  target_compile_options(fw_options INTERFACE -Werror)
endif()
# Sources include each other from the repository root: #include "engine/core/log.h".
target_include_directories(fw_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(fw_options INTERFACE FW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# SDL's flags define _REENTRANT (a no-op on glibc); every target defines it, so they can all share the
# tests' precompiled headers.
target_compile_definitions(fw_options INTERFACE _REENTRANT)

if(FW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(FW_SANITIZE=1)
endif()
