// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class SpectrumCanvas;

// The main canvas's ruler: base line, ticks every 2, 10 and 50 nm, labels 400..750.
void drawRuler(SpectrumCanvas& canvas);

// The colour-mixing canvas's ruler, one pixel wide throughout, its labels white.
void drawMixingRuler(SpectrumCanvas& canvas);
