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
# hold every letter of Qt's Russian texts in its dialogs. The few letters PT Sans lacks (the
# arrows of the key list) come from DejaVu Sans, cut to just those: Qt's wasm platform falls
# back to a face of that name for a letter the asked-for face lacks.
set(LUMENICA_WEB_FONT_DIR /usr/share/fonts/truetype/paratype)
set(LUMENICA_WEB_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(lumenica_web_fonts_dir ${CMAKE_BINARY_DIR}/web-fonts)
set(lumenica_letters ${lumenica_web_fonts_dir}/letters.txt)
find_program(LUMENICA_PYFTSUBSET pyftsubset)
if(NOT LUMENICA_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install Debian's fonttools (scripts/web/setup.sh)")
endif()
# fontTools is Debian's Python's; another python3 earlier on the PATH may lack it.
find_program(LUMENICA_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE lumenica_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/translations/*.ts)
add_custom_command(
  OUTPUT ${lumenica_letters}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lumenica_web_fonts_dir}
  COMMAND ${CMAKE_COMMAND} -DOUT=${lumenica_letters} "-DSOURCES=${lumenica_text_sources}"
          -P ${PROJECT_SOURCE_DIR}/packaging/web/letters.cmake
  DEPENDS ${lumenica_text_sources} ${PROJECT_SOURCE_DIR}/packaging/web/letters.cmake
  COMMENT "Collecting the letters of the program's texts"
  VERBATIM)
set(lumenica_web_font_files)
foreach(face PTS55F PTS75F)
  set(out ${lumenica_web_fonts_dir}/${face}.ttf)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${LUMENICA_PYFTSUBSET} ${LUMENICA_WEB_FONT_DIR}/${face}.ttf --text-file=${lumenica_letters}
            --unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+2116,U+2212
            --layout-features=* --name-IDs=* --notdef-outline --output-file=${out}
    DEPENDS ${LUMENICA_WEB_FONT_DIR}/${face}.ttf ${lumenica_letters}
    COMMENT "Cutting ${face} to the letters the program shows"
    VERBATIM)
  list(APPEND lumenica_web_font_files ${out})
endforeach()
set(lumenica_fallback_letters ${lumenica_web_fonts_dir}/fallback.txt)
set(lumenica_fallback_font ${lumenica_web_fonts_dir}/DejaVuSans.ttf)
add_custom_command(
  OUTPUT ${lumenica_fallback_font}
  COMMAND ${LUMENICA_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/web/missing_letters.py
          ${lumenica_letters} ${LUMENICA_WEB_FONT_DIR}/PTS55F.ttf ${lumenica_fallback_letters}
  COMMAND ${LUMENICA_PYFTSUBSET} ${LUMENICA_WEB_FALLBACK_FONT} --text-file=${lumenica_fallback_letters}
          --name-IDs=* --notdef-outline --output-file=${lumenica_fallback_font}
  DEPENDS ${LUMENICA_WEB_FALLBACK_FONT} ${LUMENICA_WEB_FONT_DIR}/PTS55F.ttf ${lumenica_letters}
          ${PROJECT_SOURCE_DIR}/packaging/web/missing_letters.py
  COMMENT "Cutting DejaVu Sans to the letters PT Sans lacks"
  VERBATIM)
list(APPEND lumenica_web_font_files ${lumenica_fallback_font})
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

# The pages of the program (scripts/web/site.sh: the site, its still picture taken in headless
# Chromium, the single file) are part of the build, made again whenever the program or what
# they are made of changes. They go beside this build folder (build-web/site/,
# build-web/lumenica.html), where the browser tests and scripts/web/serve.sh look.
get_filename_component(LUMENICA_WEB_OUT ${CMAKE_BINARY_DIR} DIRECTORY)
file(GLOB lumenica_site_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/* ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${LUMENICA_WEB_OUT}/site/index.html ${LUMENICA_WEB_OUT}/lumenica.html
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web/site.sh ${LUMENICA_WEB_OUT} ${CMAKE_BINARY_DIR}
  DEPENDS lumenica ${lumenica_site_inputs} ${PROJECT_SOURCE_DIR}/scripts/web/site.sh
          ${PROJECT_SOURCE_DIR}/scripts/web/still.mjs
  COMMENT "Making the site and the single file"
  VERBATIM USES_TERMINAL)
add_custom_target(lumenica_site ALL DEPENDS ${LUMENICA_WEB_OUT}/site/index.html ${LUMENICA_WEB_OUT}/lumenica.html)
