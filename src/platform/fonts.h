#pragma once

#include <QFont>

namespace fonts {

// The designed face: bold, at `points` (12, 13.5 or 15). The face itself is substituted by a
// free one with full Cyrillic that the program's packages install.
QFont designed(double points);

// The face that stands in for the designed one.
inline constexpr const char* designedFamily = "MS Sans Serif";
inline constexpr const char* substituteFamily = "PT Sans";

// Registers the substitution once; every window calls it before it builds its controls.
void installSubstitution();

} // namespace fonts
