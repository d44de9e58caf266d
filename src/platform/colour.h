// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

// A colour as the program stores and computes with it: R + 256·G + 65536·B, each 0..255.
using ColourValue = std::int32_t;

namespace colour {

inline constexpr ColourValue black = 0;
inline constexpr ColourValue white = 0xFFFFFF;

constexpr ColourValue fromRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int red(ColourValue c) { return c & 0xFF; }
constexpr int green(ColourValue c) { return (c >> 8) & 0xFF; }
constexpr int blue(ColourValue c) { return (c >> 16) & 0xFF; }

// Qt keeps pixels as 0xAARRGGBB; these two are the only crossings between the two packings.
constexpr ColourValue fromQRgb(QRgb p) { return fromRgb(qRed(p), qGreen(p), qBlue(p)); }
constexpr QRgb toQRgb(ColourValue c) { return qRgb(red(c), green(c), blue(c)); }
inline QColor toQColor(ColourValue c) { return QColor(red(c), green(c), blue(c)); }

} // namespace colour
