// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QString>

// The colour-mixing window's arithmetic, free of widgets. It works on the packed colour numbers,
// not on their components: pupils' worksheets follow these sums.
namespace colour_mixing {

// x in nanometres exactly as the press reports it: 378 < x < 450 or 660 < x < 772.
bool atDarkEnd(float x);

// (second + first) / 255 with its fraction.
double mixValue(ColourValue second, ColourValue first);

// The colour of the mix box: the mix value brought to the nearest whole number.
ColourValue mixBoxColour(ColourValue second, ColourValue first);

// The number the mix caption shows: the whole part of the mix value.
long long mixCaptionNumber(double mixValue);

// The caption of a picked colour c at x nm (whole part shown), for the first or second colour.
QString pickCaption(bool secondColour, ColourValue c, float x);

// "Смесь " and the mix caption number.
QString mixCaption(double mixValue);

} // namespace colour_mixing
