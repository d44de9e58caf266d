# SPDX-License-Identifier: GPL-3.0-or-later
# Writes every character of SOURCES (the program's texts) into OUT, for cutting the web build's
# fonts down to them. Run with cmake -P.
set(text "")
foreach(source IN LISTS SOURCES)
  file(READ ${source} content)
  string(APPEND text "${content}")
endforeach()
file(WRITE ${OUT} "${text}")
