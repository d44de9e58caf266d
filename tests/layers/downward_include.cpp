// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as a file of the spectrum layer: its own headers and the platform's are in reach.
#include "platform/colour.h"
#include "spectrum/canvas.h"

int layerProbe() { return colour::white > 0; }
