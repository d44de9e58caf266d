# SPDX-License-Identifier: GPL-3.0-or-later
# The toolchain of the `windows` preset: the cross Qt's own toolchain file, which finds that Qt
# and chains to mingw-w64-x86_64.cmake for the compilers. The cross Qt lives in a cache entry
# named by what it was built from: scripts/windows/build-qt.sh builds it and prints its folder,
# which arrives here as the environment's LUMENICA_WINDOWS_QT and is kept in the build's cache.
if(DEFINED ENV{LUMENICA_WINDOWS_QT})
  set(LUMENICA_WINDOWS_QT "$ENV{LUMENICA_WINDOWS_QT}" CACHE PATH
      "The cross-built Qt for Windows (the folder scripts/windows/build-qt.sh prints)" FORCE)
endif()
if(NOT EXISTS "${LUMENICA_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
  message(FATAL_ERROR "No cross Qt for Windows: run scripts/windows/build.sh, or set "
                      "LUMENICA_WINDOWS_QT to the folder scripts/windows/build-qt.sh prints.")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMENICA_WINDOWS_QT)
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
include(${LUMENICA_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
