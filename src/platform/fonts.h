// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace fonts {

// The designed face: bold, at `points` (12, 13.5 or 15). The face itself is substituted by a
// free one with full Cyrillic that the program's packages install.
QFont designed(double points);

// `font` drawn in exact colours, without antialiasing. Its hinting is the platform's own: the
// smoother hinting that the controls' text asks for on Windows is drawn by an engine that Wine
// leaves antialiased.
QFont aliased(QFont font);

// `font` shown `factor` times as large: its point size, or its pixel size to the nearest pixel.
QFont scaled(QFont font, double factor);

// The designed face, which a Linux system does not have.
inline constexpr const char* designedFamily = "MS Sans Serif";
// The face that stands in for the designed one.
inline constexpr const char* substituteFamily = "PT Sans";

// The family every text asks for: the stand-in, by name. Windows has a face of its own under the
// designed name, which a substitution never replaces; on Linux, asking for the missing designed
// face first makes every font's match longer (about 2 % of start-up's instructions, measured).
QString requestedFamily();

// Registers the substitution once; every window calls it before it builds its controls. On
// Windows it also registers the font files shipped in the "fonts" folder beside the program,
// as Windows has no PT Sans of its own; on the web, those the web build carries.
void installSubstitution();

// The folder the Windows build ships its font files in.
inline constexpr const char* shippedFontFolder = "fonts";
// The resource folder the web build carries them in (cmake/web.cmake).
inline constexpr const char* webFontFolder = ":/lumenica/fonts";

} // namespace fonts
