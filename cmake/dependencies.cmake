# Every third-party library the project uses, found once and exposed as an imported target (fw::name).
# scripts/setup installs all of them from Debian's packages.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(fw::sqlite3 ALIAS PkgConfig::SQLITE3)

find_package(nlohmann_json 3 REQUIRED)
add_library(fw::json ALIAS nlohmann_json::nlohmann_json)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(fw::sdl2 ALIAS PkgConfig::SDL2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
add_library(fw::sdl2_mixer ALIAS PkgConfig::SDL2_MIXER)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(fw::epoxy ALIAS PkgConfig::EPOXY)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
add_library(fw::egl ALIAS PkgConfig::EGL)

find_package(glm REQUIRED)
add_library(fw::glm INTERFACE IMPORTED)
target_link_libraries(fw::glm INTERFACE glm::glm)

# stb is header-only; Debian puts the headers in /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(fw::stb INTERFACE IMPORTED)
target_include_directories(fw::stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_package(Freetype REQUIRED)
add_library(fw::freetype ALIAS Freetype::Freetype)

find_package(box2d REQUIRED)
add_library(fw::box2d ALIAS box2d::box2d)

# The Android bridge is tested against Debian's OpenJDK 17 (scripts/setup installs it), whatever else
# the machine's default Java is.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
# fw::jni_headers is jni.h alone, for code that runs inside a JVM someone else started (the Android
# app); fw::jni adds libjvm, for programs that start a JVM themselves (the JNI tests).
add_library(fw::jni_headers INTERFACE IMPORTED)
target_include_directories(fw::jni_headers SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
add_library(fw::jni INTERFACE IMPORTED)
target_link_libraries(fw::jni INTERFACE fw::jni_headers ${JNI_LIBRARIES})

if(FW_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FW_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  pkg_check_modules(GMP IMPORTED_TARGET gmp)
endif()
