// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as a file of the spectrum layer: the windows' headers must be out of its reach.
#include "spectroscope/state.h"

int layerProbe() { return sizeof(SpectroscopeState) > 0; }
