# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64.
# The plain x86_64-w64-mingw32-g++ uses win32 threads, which lack std::thread and friends
# in this GCC: name the posix variants.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-ranlib CACHE FILEPATH "")

# Host programs (moc, rcc, ninja) come from the Linux side; libraries and headers only from the
# MinGW sysroot (and from what is given through CMAKE_FIND_ROOT_PATH, such as the cross Qt).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Lets try_run and ctest start the Windows programs.
find_program(LUMENICA_WINE wine)
if(LUMENICA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMENICA_WINE})
endif()
