# SPDX-License-Identifier: GPL-3.0-or-later
# What a Debian package carries beside the program: in /usr/share/doc/lumenica/ the
# machine-readable copyright file and the changelog, and the manual page, each compressed
# as Debian wants it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

find_program(LUMENICA_GZIP gzip)
if(LUMENICA_GZIP)
  # source in packaging/ : where it goes
  # The manual page in Russian, the program's language, where man looks first; in English where
  # man looks under an English locale.
  set(lumenica_compressed_docs changelog:${CMAKE_INSTALL_DOCDIR} lumenica.1:${CMAKE_INSTALL_MANDIR}/man1
                               lumenica.en.1:${CMAKE_INSTALL_MANDIR}/en/man1)
  set(lumenica_compressed_files)
  # The changelog's trailer names whoever builds the package (LUMENICA_MAINTAINER).
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/docs-source/changelog @ONLY)
  foreach(entry IN LISTS lumenica_compressed_docs)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 destination)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/docs/${name}.gz)
    set(source ${PROJECT_SOURCE_DIR}/packaging/${name})
    if(name STREQUAL "changelog")
      set(source ${CMAKE_CURRENT_BINARY_DIR}/docs-source/changelog)
    endif()
    # -n leaves the name and time out of the header, so the same text gives the same bytes.
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/docs
      COMMAND ${LUMENICA_GZIP} -9 -n -c ${source} > ${out}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    list(APPEND lumenica_compressed_files ${out})
    string(REPLACE ".en." "." installed ${name}.gz)
    install(FILES ${out} DESTINATION ${destination} RENAME ${installed})
  endforeach()
  add_custom_target(lumenica_docs ALL DEPENDS ${lumenica_compressed_files})
endif()
