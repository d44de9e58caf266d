# SPDX-License-Identifier: GPL-3.0-or-later
# The interface's catalogues, as Qt programs keep them: translations/lumenica_<lang>.ts, whose
# source texts are the Russian of the sources (the design's, and the default). `lupdate` brings
# them up to date from the marked texts; every build runs the host's lrelease (Debian's
# qt6-l10n-tools: the cross-built Qts for Windows and the web have no linguist tools) and embeds
# each .qm in the windows' layer as a resource, :/lumenica/i18n/lumenica_<lang>.qm.
set(LUMENICA_LANGUAGES en)
set(LUMENICA_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/translations)
# The two marks of src/both_windows/text.h, read as QT_TRANSLATE_NOOP(context, source).
set(LUMENICA_LUPDATE_OPTIONS
  -tr-function-alias QT_TRANSLATE_NOOP+=LUMENICA_TEXT,QT_TRANSLATE_NOOP+=LUMENICA_VIEW
  -source-language ru -locations none -no-obsolete -extensions h,cpp
  CACHE INTERNAL "How lupdate reads the sources (also the catalogue test's)")

find_program(LUMENICA_LRELEASE NAMES lrelease lrelease-qt6
  HINTS /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
find_program(LUMENICA_LUPDATE NAMES lupdate lupdate-qt6
  HINTS /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMENICA_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/setup.sh)")
endif()

set(lumenica_catalogues)
set(lumenica_ts_files)
foreach(lang IN LISTS LUMENICA_LANGUAGES)
  set(ts ${LUMENICA_TRANSLATIONS_DIR}/lumenica_${lang}.ts)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/lumenica_${lang}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
    COMMAND ${LUMENICA_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "lrelease lumenica_${lang}.ts"
    VERBATIM)
  list(APPEND lumenica_catalogues ${qm})
  list(APPEND lumenica_ts_files ${ts})
endforeach()
qt_add_resources(lumenica_windows lumenica_catalogues
  PREFIX "/lumenica/i18n"
  BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
  FILES ${lumenica_catalogues})

if(LUMENICA_LUPDATE)
  set(lumenica_lupdate_commands)
  foreach(ts IN LISTS lumenica_ts_files)
    list(APPEND lumenica_lupdate_commands
      COMMAND ${LUMENICA_LUPDATE} ${LUMENICA_LUPDATE_OPTIONS} ${PROJECT_SOURCE_DIR}/src -ts ${ts})
  endforeach()
  add_custom_target(lupdate ${lumenica_lupdate_commands}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Bringing translations/*.ts up to date with the marked texts"
    VERBATIM)
endif()
