#pragma once

class SpectrumCanvas;
struct SpectroscopeState;

// Draws entries 1..lineCount of the state's line set: an emission line coloured as the canvas
// shows the band at that wavelength and, outside quiz mode, a black absorption line across the
// band; pen width slitWidth, left at 1.
void Показ1(SpectroscopeState& state, SpectrumCanvas& canvas);

// The main canvas's ruler: base line, ticks every 2, 10 and 50 nm, labels 400..750.
void drawRuler(SpectrumCanvas& canvas);

// The colour-mixing canvas's ruler, one pixel wide throughout, its labels white.
void drawMixingRuler(SpectrumCanvas& canvas);
