# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DICOTOOL=... -DOUT=file.ico -DPNGS="a.png;b.png" -P make_ico.cmake
# Pictures of 256 pixels and more go in as PNG, the smaller ones as bitmaps, which every
# Windows version reads.
set(args)
foreach(png IN LISTS PNGS)
  execute_process(COMMAND file -b ${png} OUTPUT_VARIABLE what)
  if(what MATCHES "([0-9]+) x [0-9]+" AND CMAKE_MATCH_1 GREATER_EQUAL 256)
    list(APPEND args -r ${png})
  else()
    list(APPEND args ${png})
  endif()
endforeach()
execute_process(COMMAND ${ICOTOOL} -c -o ${OUT} ${args} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "icotool failed to pack ${PNGS}")
endif()
