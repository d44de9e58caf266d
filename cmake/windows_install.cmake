# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's folder and its two wrappings (`cpack --preset windows`):
# lumenica-<version>-win64.zip to unpack and run, and lumenica-<version>-win64-setup.exe, the
# installer (packaging/windows/installer.nsi). Both hold the same folder: the program, the DLLs
# it and its plugins import, the fonts, Qt's Russian texts and the licences.
set(LUMENICA_WINDOWS_PACKAGE lumenica-${PROJECT_VERSION}-win64)

install(TARGETS lumenica RUNTIME DESTINATION .)
# Loaded by Qt at run time, so no import table names them: the platform and the native style.
# The program reads and writes PNG only, which QtGui decodes itself: no image format plugin.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES ${LUMENICA_FONT_FILES} DESTINATION fonts)
install(FILES /usr/share/doc/fonts-paratype/copyright DESTINATION fonts RENAME LICENCE.txt)
install(FILES ${LUMENICA_QT_TRANSLATION} DESTINATION translations)
install(FILES /usr/share/doc/libqt6core6/copyright DESTINATION licences RENAME Qt.txt)
# The MinGW runtime: GCC's (libstdc++, libgcc) and MinGW-w64's (winpthreads).
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences RENAME GCC-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licences RENAME MinGW-w64.txt)

# Every DLL the program and its plugins import, and what those import in turn, from the cross
# Qt and the MinGW runtime; then everything is stripped. A DLL found in none of these is
# Windows's own when MinGW-w64 has an import library for it; anything else is an error.
install(CODE "
  set(lumenica_objdump [[${CMAKE_OBJDUMP}]])
  set(lumenica_strip [[${CMAKE_STRIP}]])
  set(lumenica_dll_dirs [[${LUMENICA_QT_BIN_DIR};${LUMENICA_GCC_RUNTIME_DIR};${LUMENICA_PTHREAD_RUNTIME_DIR}]])
  set(lumenica_import_libs [[${LUMENICA_PTHREAD_RUNTIME_DIR}]])
  set(lumenica_dll_links [[${CMAKE_BINARY_DIR}/dll-names]])
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/windows_runtime.cmake)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME "lumenica")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lumenica developers")
set(CPACK_PACKAGE_FILE_NAME ${LUMENICA_WINDOWS_PACKAGE})
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -V2)
# CPack's NSIS template is replaced by ours, which includes installer.nsi.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows/cpack)
set(CPACK_LUMENICA_INSTALLER_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi)
set(CPACK_LUMENICA_ICON ${CMAKE_BINARY_DIR}/lumenica.ico)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows_cpack.cmake)
include(CPack)

if(LUMENICA_BUILD_TESTS)
  # The installer end to end under Wine, in a prefix of its own: silent install, the program
  # driven with xdotool, uninstall. It needs the installer made first (cpack --preset windows).
  lumenica_wine_fixture(wine_installer_prefix)
  set(lumenica_shipped_fonts)
  foreach(font IN LISTS LUMENICA_FONT_FILES)
    get_filename_component(name ${font} NAME)
    list(APPEND lumenica_shipped_fonts fonts/${name})
  endforeach()
  list(JOIN lumenica_shipped_fonts "," lumenica_shipped_fonts)
  add_test(NAME e2e_installer
    COMMAND bash ${lumenica_wine_prefix_script} run ${wine_installer_prefix_state}
            python3 ${PROJECT_SOURCE_DIR}/tests/windows/installer_e2e.py
            ${CMAKE_BINARY_DIR}/${LUMENICA_WINDOWS_PACKAGE}-setup.exe ${CMAKE_BINARY_DIR}/e2e_installer)
  lumenica_wine_tests(wine_installer_prefix e2e_installer)
  set_tests_properties(e2e_installer PROPERTIES LABELS e2e TIMEOUT 600 RESOURCE_LOCK x_display)
  set_property(TEST e2e_installer APPEND PROPERTY ENVIRONMENT LUMENICA_SHIPPED_FONTS=${lumenica_shipped_fonts})
endif()
