// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectroscope/main_canvas.h"

#include "platform/fonts.h"
#include "spectrum/band_picture.h"
#include "spectrum/canvas.h"

#include <QString>

namespace main_canvas {

// Drawn rather than decoded: the same pixels as assets/spectrum_main.png, for far less work.
QImage picture() { return band_picture::mainPicture(); }

void setUp(SpectrumCanvas& canvas)
{
    // x is the wavelength itself: 392 units span 756 pixels, about 0.52 per pixel, and element
    // lines plot without conversion.
    canvas.setScale(378, -200, 770, 200);
    canvas.setFont(fonts::designed(13.5));
    canvas.setTextColour(colour::white);
}

std::unique_ptr<SpectrumCanvas> make() { return make(picture()); }

std::unique_ptr<SpectrumCanvas> make(const QImage& picture)
{
    auto canvas = std::make_unique<SpectrumCanvas>(pixelSize, picture, background);
    setUp(*canvas);
    return canvas;
}

} // namespace main_canvas
