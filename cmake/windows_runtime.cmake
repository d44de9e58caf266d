# SPDX-License-Identifier: GPL-3.0-or-later
# Install step of the Windows program (cmake/windows_install.cmake sets the lumenica_* values):
# puts beside lumenica.exe every DLL that it and its plugins import, found by CMake in the cross
# Qt and the MinGW runtime, and strips every program and DLL of the folder.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB plugins "${folder}/platforms/*.dll" "${folder}/styles/*.dll")

# CMake looks a Windows import up by its name in lower case, which on Linux misses Qt6Core.dll:
# the search goes through a folder of links named in lower case, the first folder's DLL winning.
set(by_name "${lumenica_dll_links}")
file(REMOVE_RECURSE "${by_name}")
file(MAKE_DIRECTORY "${by_name}")
foreach(dir IN LISTS lumenica_dll_dirs)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    if(NOT EXISTS "${by_name}/${name}")
      file(CREATE_LINK "${dll}" "${by_name}/${name}" SYMBOLIC)
    endif()
  endforeach()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${lumenica_objdump}")
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${folder}/lumenica.exe"
  MODULES ${plugins}
  DIRECTORIES "${by_name}"
  # Windows's API sets, which the loader maps onto its own DLLs.
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  RESOLVED_DEPENDENCIES_VAR found
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  CONFLICTING_DEPENDENCIES_PREFIX conflicting)

foreach(dll IN LISTS conflicting_FILENAMES)
  message(FATAL_ERROR "${dll} is found in more than one place: ${conflicting_${dll}}")
endforeach()
set(foreign)
foreach(dll IN LISTS unresolved)
  # An import library of MinGW-w64 (libuser32.a for user32.dll, libwinspool.a for winspool.drv)
  # stands for a DLL of Windows itself.
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.[a-z]+$" "" name "${name}")
  if(NOT EXISTS "${lumenica_import_libs}/lib${name}.a")
    list(APPEND foreign "${dll}")
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "Imported, but neither built here nor part of Windows: ${foreign}")
endif()

set(dlls)
foreach(link IN LISTS found)
  file(REAL_PATH "${link}" dll)
  list(APPEND dlls "${dll}")
endforeach()
file(INSTALL DESTINATION "${folder}" TYPE SHARED_LIBRARY FILES ${dlls})

file(GLOB_RECURSE modules "${folder}/*.exe" "${folder}/*.dll")
foreach(module IN LISTS modules)
  execute_process(COMMAND "${lumenica_strip}" --strip-unneeded "${module}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
