// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/render.h"

#include "platform/colour.h"
#include "spectrum/canvas.h"

#include <cmath>

namespace {

// Draws two wavelength rulers by walking from 380 in steps of 2 and laying longer strokes over the
// short ones at multiples of 10 and 50. The exact float comparison works because these positions
// are small whole numbers: 400 / 50 is 8 and gives 400 back, while 390 / 50 floors to 7 and gives
// 350.
bool isMultipleOf(float x, float step) { return x == step * std::floor(x / step); }

} // namespace

void drawRuler(SpectrumCanvas& canvas)
{
    canvas.penWidth(1);
    canvas.plot(380, 5, colour::white);
    canvas.lineBy(400, 0, colour::white);
    for (int i = 0; i < 196; ++i) {
        const float x = 380.0f + 2.0f * static_cast<float>(i);
        // A multiple of 10 leaves the pen 2 wide, so without this reset the tick at 392 would come
        // out as thick as the one at 390.
        canvas.penWidth(1);
        canvas.plot(x, 5, colour::white);
        canvas.lineBy(0, 20, colour::white);
        if (isMultipleOf(x, 10)) {
            canvas.penWidth(2);
            canvas.plot(x, 5, colour::white);
            canvas.lineBy(0, 30, colour::white);
        }
        if (isMultipleOf(x, 50)) {
            canvas.penWidth(2);
            canvas.plot(x, 5, colour::white);
            canvas.lineBy(0, 50, colour::white);
            // The stroke ends at 5 + 50 = 55, so the colour read at 150 is not the stroke's white.
            // printText takes no position, hence the plot right before it.
            const ColourValue d = canvas.colourAt(x, 150);
            canvas.plot(x - 10, 65, d);
            canvas.printText(static_cast<int>(x));
        }
    }
    canvas.penWidth(1);
}

void drawMixingRuler(SpectrumCanvas& canvas)
{
    canvas.setTextColour(colour::white);
    // Whatever pen the last drawing left behind, this ruler is one pixel wide.
    canvas.penWidth(1);
    canvas.plot(380, 50, colour::white);
    canvas.lineBy(400, 0, colour::white);
    // The last step is 380 + 2 * 190 = 760; the main ruler's 196 steps go on to 770.
    for (int i = 0; i < 191; ++i) {
        const float x = 380.0f + 2.0f * static_cast<float>(i);
        canvas.plot(x, 50, colour::white);
        canvas.lineBy(0, 50, colour::white);
        if (isMultipleOf(x, 10)) {
            canvas.plot(x, 50, colour::white);
            canvas.lineBy(0, 80, colour::white);
        }
        if (isMultipleOf(x, 50)) {
            canvas.plot(x, 50, colour::white);
            canvas.lineBy(0, 110, colour::white);
            const ColourValue d = canvas.colourAt(x, 200);
            canvas.plot(x - 10, 150, d);
            canvas.printText(static_cast<int>(x));
        }
    }
}
