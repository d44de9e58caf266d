#include "spectrum/render.h"

#include "platform/colour.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

bool isMultipleOf(float x, float step) { return x == step * std::floor(x / step); }

} // namespace

void Показ1(SpectroscopeState& state, SpectrumCanvas& canvas)
{
    // The colour tables hold 50 entries; a longer set would have no place for its colours.
    const int count = std::clamp<int>(state.lineCount, 0, static_cast<int>(state.lineColours.size()));
    for (int i = 1; i <= count; ++i) {
        const float lambda = state.lineWavelengths[i];
        // Reads what the canvas shows now: an absorption line drawn earlier in this frame makes
        // this line black.
        const ColourValue c = canvas.colourAt(lambda, -100);
        state.lineColours[i] = c;
        canvas.penWidth(state.slitWidth);
        canvas.plot(lambda, 0, state.lineColours[i]);
        canvas.lineBy(0, 200, state.lineColours[i]);
        if (!state.mixtureMode) {
            canvas.plot(lambda, -40, colour::black);
            canvas.lineBy(0, -160, colour::black);
        }
    }
    canvas.penWidth(1);
}

void drawRuler(SpectrumCanvas& canvas)
{
    canvas.penWidth(1);
    canvas.plot(380, 5, colour::white);
    canvas.lineBy(400, 0, colour::white);
    for (int i = 0; i < 196; ++i) {
        const float x = 380.0f + 2.0f * static_cast<float>(i);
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
