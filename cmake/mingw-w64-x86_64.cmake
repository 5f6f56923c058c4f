# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-threads flavour (std::thread and std::mutex need it).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DGRIMVEIL_WINDOWS_LIBS=<prefix printed by scripts/windows-libs.sh>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIMVEIL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRIMVEIL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIMVEIL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIMVEIL_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${GRIMVEIL_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${GRIMVEIL_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the cross sysroot (zlib) and the static
# libraries scripts/windows-libs.sh builds, never from the host; programs
# (nasm, the host compiler) from the host.
set(GRIMVEIL_WINDOWS_LIBS "" CACHE PATH "Prefix of the cross-built static libraries")
# try_compile projects get the prefix too, or their searches would differ.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRIMVEIL_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH /usr/${GRIMVEIL_MINGW_TRIPLET})
if(GRIMVEIL_WINDOWS_LIBS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${GRIMVEIL_WINDOWS_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib comes as both a DLL import library and a static one: the static one,
# so that the program needs no zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# Programs built here run through Wine: test discovery, add_test.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
