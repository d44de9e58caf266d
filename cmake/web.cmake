# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build (emscripten): the program alone, with everything it would find on a
# desktop carried inside it, since a web page has no system fonts and no Qt folders.

# Qt's wasm platform plugin carries DejaVu Sans, DejaVu Sans Mono and Bitstream Vera as a
# resource of its own: about a megabyte of every first download, for faces the program never
# shows beside PT Sans. The plugin reads them only where they are, so they are left out of the link.
if(TARGET Qt6::QWasmIntegrationPlugin)
  foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS INTERFACE_SOURCES)
    get_target_property(values Qt6::QWasmIntegrationPlugin ${property})
    if(values)
      list(FILTER values EXCLUDE REGEX "QWasmIntegrationPlugin_resources")
      set_target_properties(Qt6::QWasmIntegrationPlugin PROPERTIES ${property} "${values}")
    endif()
  endforeach()
endif()

# PT Sans, regular and bold, cut to the letters the program can show: every character of its
# sources (its texts), and the printable Latin, Latin-1, Cyrillic and punctuation ranges, which
# hold every letter of Qt's Russian texts in its dialogs.
set(LUMENICA_WEB_FONT_DIR /usr/share/fonts/truetype/paratype)
set(lumenica_web_fonts_dir ${CMAKE_BINARY_DIR}/web-fonts)
find_program(LUMENICA_PYFTSUBSET pyftsubset)
file(GLOB_RECURSE lumenica_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(lumenica_web_font_files)
foreach(face PTS55F PTS75F)
  set(out ${lumenica_web_fonts_dir}/${face}.ttf)
  if(LUMENICA_PYFTSUBSET)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${lumenica_web_fonts_dir}
      COMMAND ${CMAKE_COMMAND} -DOUT=${lumenica_web_fonts_dir}/letters.txt
              "-DSOURCES=${lumenica_text_sources}" -P ${PROJECT_SOURCE_DIR}/packaging/web/letters.cmake
      COMMAND ${LUMENICA_PYFTSUBSET} ${LUMENICA_WEB_FONT_DIR}/${face}.ttf
              --text-file=${lumenica_web_fonts_dir}/letters.txt
              --unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116,U+2212
              --layout-features=* --name-IDs=* --notdef-outline --output-file=${out}
      DEPENDS ${LUMENICA_WEB_FONT_DIR}/${face}.ttf ${lumenica_text_sources}
              ${PROJECT_SOURCE_DIR}/packaging/web/letters.cmake
      COMMENT "Cutting ${face} to the letters the program shows"
      VERBATIM)
  else()
    message(STATUS "pyftsubset (package fonttools) not found: the web build carries PT Sans whole")
    configure_file(${LUMENICA_WEB_FONT_DIR}/${face}.ttf ${out} COPYONLY)
  endif()
  list(APPEND lumenica_web_font_files ${out})
endforeach()
set(LUMENICA_WEB_FONT_FILES ${lumenica_web_font_files})
set(LUMENICA_WEB_TRANSLATION /usr/share/qt6/translations/qtbase_ru.qm)

# The program's target is made further down; its web properties follow once it exists.
function(lumenica_web_program)
  qt_add_resources(lumenica lumenica_web_fonts
    PREFIX "/lumenica/fonts"
    BASE ${lumenica_web_fonts_dir}
    FILES ${LUMENICA_WEB_FONT_FILES})
  if(EXISTS ${LUMENICA_WEB_TRANSLATION})
    qt_add_resources(lumenica lumenica_web_translation
      PREFIX "/lumenica/translations"
      BASE /usr/share/qt6/translations
      FILES ${LUMENICA_WEB_TRANSLATION})
  endif()
  # The smallest download; the glue code for a browser only. The page starts the program
  # itself (packaging/web/index.html): Qt's own page and splash are not used.
  target_link_options(lumenica PRIVATE -Oz "SHELL:-s ENVIRONMENT=web"
    # What Qt's own executable helper would add: the string functions its platform plugin
    # calls from JavaScript, and room to start in (the memory grows from there).
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16"
    "SHELL:-s INITIAL_MEMORY=50MB")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL lumenica_web_program)
