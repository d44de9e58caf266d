/*
 * Looks up a box's line set, and draws a set by loading it into the state before calling Показ1.
 */
#include "spectrum/catalogue.h"

#include "platform/colour.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/render.h"

const ElementLineSet& lineSetOfBox(int box)
{
    for (const auto& set : catalogue)
        if (set.box == box)
            return set;
    // An unmatched box gets the first set.
    return catalogue.front();
}

void drawElementLines(const ElementLineSet& set, SpectroscopeState& state, SpectrumCanvas& canvas)
{
    // Lies outside the canvas: only the current point moves.
    canvas.plot(0, 0, colour::black);
    state.lineCount = set.lineCount;
    // State slots start at 1: wavelengths[0] goes to lineWavelengths[1].
    for (int k = 1; k <= set.lineCount; ++k)
        state.lineWavelengths[k] = set.wavelengths[k - 1];
    Показ1(state, canvas);
}
