// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QGuiApplication;

// Under X11, gives every window of the program the screen's default colour map where the window
// has the screen's own visual. Qt's X11 plug-in makes one colour map of its own for all the
// program's windows, which on a true-colour screen changes no pixel but makes `xwd` (and the
// screen grabbers built the same way) draw every window that lies over another of the program
// black: a dialog over the main window was a black rectangle in every screenshot taken so.
// Does nothing on other platforms.
namespace x11_colour_map {

void useScreenDefault(QGuiApplication& app);

} // namespace x11_colour_map
