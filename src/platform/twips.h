#pragma once

#include <cmath>

// Designed places and sizes are in twips; the screen works in logical pixels at 15 twips each.
constexpr int twipsPerPixel = 15;

inline int twips(double t) { return static_cast<int>(std::lround(t / twipsPerPixel)); }
constexpr int toTwips(int px) { return px * twipsPerPixel; }
