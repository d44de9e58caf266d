// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// Designed places and sizes are in twips; the screen works in logical pixels at 15 twips each
// when the design is shown as drawn. Zoom and full screen show it larger: `factor` logical
// pixels stand for one designed pixel.
constexpr int twipsPerPixel = 15;

// Logical pixels of a length in twips, shown at `factor`.
inline int twips(double t, double factor = 1.0)
{
    return static_cast<int>(std::lround(t * factor / twipsPerPixel));
}

// Twips of a length of `px` logical pixels shown at `factor`.
inline int toTwips(double px, double factor = 1.0)
{
    return static_cast<int>(std::lround(px * twipsPerPixel / factor));
}
