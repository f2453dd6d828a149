# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Self-contained executables: no MinGW runtime DLLs to carry along.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
find_program(VERWANTIS_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(VERWANTIS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VERWANTIS_WINE})
endif()
# Debian 12's MinGW GCC 12 at -O3 reports a memcpy of 2^63 bytes that "may overlap" inside
# libstdc++'s operator+(const char*, std::string&&) (GCC bug 105329 and its kin, mended in later
# releases); the code is correct. Only this build combines that compiler with -O3 on the tests.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-restrict")
