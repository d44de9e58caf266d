// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's line drawing: a box's line set through the state's tables onto the canvas.

#include "spectroscope/element_lines.h"

#include "platform/colour.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/catalogue.h"

#include <algorithm>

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

void drawElementLines(const ElementLineSet& set, SpectroscopeState& state, SpectrumCanvas& canvas)
{
    // Lies outside the canvas: only the current point moves.
    canvas.plot(0, 0, colour::black);
    state.lineCount = set.lineCount;
    for (int k = 1; k <= set.lineCount; ++k)
        state.lineWavelengths[k] = set.wavelengths[k - 1];
    Показ1(state, canvas);
}
