// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ElementLineSet;
class SpectrumCanvas;
struct SpectroscopeState;

// Draws entries 1..lineCount of the state's line set: an emission line coloured as the canvas
// shows the band at that wavelength and, outside quiz mode, a black absorption line across the
// band; pen width slitWidth, left at 1.
void Показ1(SpectroscopeState& state, SpectrumCanvas& canvas);

// Loads the set into the state's line tables and draws it with Показ1.
void drawElementLines(const ElementLineSet& set, SpectroscopeState& state, SpectrumCanvas& canvas);
