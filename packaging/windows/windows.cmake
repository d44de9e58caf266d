# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: a GUI program with its icon and Russian version information, every program
# of the build in one bin/ folder beside the fonts and translations it loads from there, and the
# tests started under Wine.

enable_language(RC)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(lumenica_windows_dir ${CMAKE_CURRENT_LIST_DIR})

# What ships beside lumenica.exe besides the DLLs, named here only: the build's bin/ folder, the
# Wine tests' font folder and the installed folder (cmake/windows_install.cmake) take them from here.
set(LUMENICA_FONT_FILES
  /usr/share/fonts/truetype/paratype/PTS55F.ttf
  /usr/share/fonts/truetype/paratype/PTS75F.ttf)
set(LUMENICA_QT_TRANSLATION /usr/share/qt6/translations/qtbase_ru.qm)
file(COPY ${LUMENICA_FONT_FILES} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)
if(EXISTS ${LUMENICA_QT_TRANSLATION})
  file(COPY ${LUMENICA_QT_TRANSLATION} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
endif()

# The icon is packed from the generator's pictures, every size it draws.
find_program(LUMENICA_ICOTOOL icotool REQUIRED)
file(GLOB lumenica_icon_pngs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon*.png)
set(lumenica_ico ${CMAKE_BINARY_DIR}/lumenica.ico)
add_custom_command(
  OUTPUT ${lumenica_ico}
  COMMAND ${CMAKE_COMMAND} -DICOTOOL=${LUMENICA_ICOTOOL} -DOUT=${lumenica_ico}
          "-DPNGS=${lumenica_icon_pngs}" -P ${lumenica_windows_dir}/make_ico.cmake
  DEPENDS ${lumenica_icon_pngs} ${lumenica_windows_dir}/make_ico.cmake
  COMMENT "Packing the icon pictures into lumenica.ico"
  VERBATIM)
set(lumenica_rc ${CMAKE_BINARY_DIR}/lumenica.rc)
configure_file(${lumenica_windows_dir}/lumenica.rc.in ${lumenica_rc} @ONLY)
set_source_files_properties(${lumenica_rc} PROPERTIES OBJECT_DEPENDS ${lumenica_ico})

# The program's target is made further down; its Windows properties follow once it exists.
function(lumenica_windows_program)
  set_target_properties(lumenica PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(lumenica PRIVATE ${lumenica_rc})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL lumenica_windows_program)

# Tests and try_run go through a wrapper that hands Wine the environment Qt needs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE lumenica_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(LUMENICA_GCC_RUNTIME_DIR ${lumenica_libgcc} DIRECTORY)
set(LUMENICA_PTHREAD_RUNTIME_DIR /usr/x86_64-w64-mingw32/lib)
set(LUMENICA_QT_BIN_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
# The offscreen platform's only fonts under Wine: the shipped ones and, as on every Windows, a face
# named "MS Sans Serif" (Wine's own), which a font substitution would never replace.
set(LUMENICA_WINE_FONT_DIR ${CMAKE_BINARY_DIR}/wine-fonts)
file(COPY ${LUMENICA_FONT_FILES} DESTINATION ${LUMENICA_WINE_FONT_DIR})
set(lumenica_wine_ms_sans_serif /usr/share/wine/fonts/ms_sans_serif.ttf)
if(EXISTS ${lumenica_wine_ms_sans_serif})
  file(COPY ${lumenica_wine_ms_sans_serif} DESTINATION ${LUMENICA_WINE_FONT_DIR})
else()
  message(WARNING "${lumenica_wine_ms_sans_serif} is missing (package fonts-wine): the Wine tests "
                  "cannot see that the program asks for its face by the name Windows does not take over")
endif()
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
