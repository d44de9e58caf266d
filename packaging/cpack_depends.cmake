# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack (CPACK_PROJECT_CONFIG_FILE) just before it makes a package.
#
# dpkg-shlibdeps names the libraries the binary links with the oldest versions whose symbols it
# uses; for Qt Gui and Widgets that is 6.1.2, yet the program is built and tested against Qt 6.4
# only. CPack can merely append its own findings to a hand list, which would name each Qt library
# twice, so the two are merged here: every library dpkg-shlibdeps finds, with Qt raised to the
# version we build against, followed by the run-time packages no tool can detect.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

find_program(LUMENICA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT LUMENICA_DPKG_SHLIBDEPS OR NOT EXISTS "${CPACK_LUMENICA_EXECUTABLE}")
  message(STATUS "dpkg-shlibdeps or the built program is missing; using the hand-written Depends")
  return()
endif()

# dpkg-shlibdeps insists on a debian/control in its working folder, though it reads nothing from it.
if(CPACK_PACKAGE_DIRECTORY)
  set(work_dir "${CPACK_PACKAGE_DIRECTORY}/_lumenica_shlibdeps")
else()
  get_filename_component(work_dir "${CPACK_OUTPUT_CONFIG_FILE}" DIRECTORY)
  set(work_dir "${work_dir}/_lumenica_shlibdeps")
endif()
file(REMOVE_RECURSE "${work_dir}")
file(MAKE_DIRECTORY "${work_dir}/debian")
file(TOUCH "${work_dir}/debian/control")
execute_process(
  COMMAND "${LUMENICA_DPKG_SHLIBDEPS}" -O "${CPACK_LUMENICA_EXECUTABLE}"
  WORKING_DIRECTORY "${work_dir}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${work_dir}")
if(NOT result EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]*)")
  message(WARNING "dpkg-shlibdeps failed (${result}): ${errors}; using the hand-written Depends")
  return()
endif()

string(REPLACE ", " ";" found "${CMAKE_MATCH_1}")
set(merged)
foreach(entry IN LISTS found)
  if(entry MATCHES "^(libqt6[a-z]+6)( \\(>= ([^)]+)\\))?$")
    set(name "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_3}")
    if(NOT version OR version VERSION_LESS CPACK_LUMENICA_QT_MINIMUM)
      set(version "${CPACK_LUMENICA_QT_MINIMUM}")
    endif()
    set(entry "${name} (>= ${version})")
  endif()
  list(APPEND merged "${entry}")
endforeach()
list(APPEND merged ${CPACK_LUMENICA_RUNTIME_DEPENDS})
list(JOIN merged ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
