// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QImage>
#include <QSize>

#include <memory>

class SpectrumCanvas;

// The main window's canvas as the window sets it up, in one place, so that a canvas made for a
// test or a benchmark draws exactly as the window's own.
namespace main_canvas {

inline constexpr QSize pixelSize{756, 233};
// Filled where the picture does not reach.
inline constexpr ColourValue background = colour::black;

// The spectrum the canvas erases back to.
QImage picture();

// The scale, the font and the text colour the window gives its canvas.
void setUp(SpectrumCanvas& canvas);

// A canvas set up as the window's, over its picture or over another one of the same size.
std::unique_ptr<SpectrumCanvas> make();
std::unique_ptr<SpectrumCanvas> make(const QImage& picture);

} // namespace main_canvas
