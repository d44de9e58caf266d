# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and packaging rules.
#
# `cmake --install` lays the program out the freedesktop way (binary, menu entry, hicolor icons,
# AppStream metainfo); `cpack -G DEB` in the build tree wraps the same tree into a Debian package.
include(GNUInstallDirs)

# One reverse-DNS id names the menu entry, the icon and the metainfo, so they find each other.
set(LUMENICA_APP_ID "ru.lumenica.lumenica")
set(lumenica_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS lumenica RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${lumenica_packaging_dir}/${LUMENICA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${lumenica_packaging_dir}/${LUMENICA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# A Debian package must name a maintainer with a mail address, and the project has none of its
# own yet: whoever publishes the package names themselves the Debian way (DEBFULLNAME and
# DEBEMAIL when configuring) or with -DLUMENICA_MAINTAINER="Name <address>".
set(lumenica_default_maintainer "Lumenica developers <lumenica@example.org>")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(lumenica_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(lumenica_default_maintainer "Lumenica developers <$ENV{DEBEMAIL}>")
  endif()
endif()
set(LUMENICA_MAINTAINER "${lumenica_default_maintainer}" CACHE STRING "Maintainer of the Debian package: Name <address>")
# The changelog names the same maintainer.
include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)


# Icons: every size the icon theme asks for is drawn at that size by tools/gen_pictures, and the
# same drawing as SVG serves any other size.
set(lumenica_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size IN LISTS LUMENICA_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon${size}.png
          DESTINATION ${lumenica_icon_dir}/${size}x${size}/apps RENAME ${LUMENICA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${lumenica_icon_dir}/scalable/apps RENAME ${LUMENICA_APP_ID}.svg)

# Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "lumenica")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lumenica developers")
set(CPACK_PACKAGE_CONTACT "${LUMENICA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual school spectroscope (line spectra of gases)")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # lumenica_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# CPack takes the synopsis from the summary above, indents this body and turns empty lines into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Lumenica is a virtual laboratory for the school physics course with a Russian
interface. Pupils tick gases and watch their emission and absorption line
spectra, read wavelengths with a click, guess the gases of a random mixture and
mix two colours picked from a spectrum.

Люменика — виртуальный спектроскоп для школьного курса физики. Ученики
отмечают газы и наблюдают линейчатые спектры испускания и поглощения,
определяют длину волны щелчком мыши, угадывают состав случайной смеси газов
и смешивают два цвета, выбранных из спектра.")

# None of these is a linked library, so no tool can find them: Qt loads its platform plugin
# (xcb, wayland) at run time, and the program substitutes its designed face with PT Sans.
# Qt's own dialogs take their Russian texts from Debian's Qt translations.
set(CPACK_LUMENICA_RUNTIME_DEPENDS qt6-qpa-plugins fonts-paratype qt6-translations-l10n)
set(CPACK_LUMENICA_QT_MINIMUM 6.4)
# Used when dpkg-shlibdeps is absent; with it, packaging/cpack_depends.cmake replaces this list
# by the libraries the built binary really links.
list(JOIN CPACK_LUMENICA_RUNTIME_DEPENDS ", " lumenica_runtime_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 11), libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), ${lumenica_runtime_depends}")
get_target_property(lumenica_output_dir lumenica RUNTIME_OUTPUT_DIRECTORY)
if(NOT lumenica_output_dir)
  set(lumenica_output_dir ${CMAKE_CURRENT_BINARY_DIR})
endif()
set(CPACK_LUMENICA_EXECUTABLE ${lumenica_output_dir}/lumenica)
set(CPACK_PROJECT_CONFIG_FILE ${lumenica_packaging_dir}/cpack_depends.cmake)

include(CPack)

if(LUMENICA_BUILD_TESTS)
  # Builds the package from this tree and checks what a school computer would receive.
  add_test(NAME package_contents
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package_test.sh
            ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${LUMENICA_APP_ID}
            "${LUMENICA_ICON_SIZES}")
  set_tests_properties(package_contents PROPERTIES LABELS package TIMEOUT 120 ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
