// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "both_windows/text.h"

// The colour band of a whole wavelength in nm: its name with the leading blank, or an empty
// view outside 378..772. Each band's upper bound belongs to it, its lower bound to the band
// below, but 378 is violet.
UiText colourBandName(int wavelength);

// Whether the read-out of a wavelength is written in white (beyond 440..760) or black.
bool probeTextIsWhite(int wavelength);
