// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-mixing sums, on packed colour numbers as the worksheets follow them.

#include "colour_mixing/mixing.h"

#include "colour_mixing/texts.h"
#include "platform/number_text.h"

#include <cmath>

namespace T = form12_texts;

namespace colour_mixing {

bool atDarkEnd(float x)
{
    return (378 < x && x < 450) || (660 < x && x < 772);
}

double mixValue(ColourValue second, ColourValue first)
{
    return static_cast<double>(second + first) / 255.0;
}

ColourValue mixBoxColour(ColourValue second, ColourValue first)
{
    // The sum is whole, so the quotient never ends in a half; lrint still rounds a half to even.
    return static_cast<ColourValue>(std::lrint(mixValue(second, first)));
}

long long mixCaptionNumber(double mixValue)
{
    return static_cast<long long>(std::floor(mixValue));
}

QString pickCaption(bool secondColour, ColourValue c, float x)
{
    const UiText& caption = secondColour ? T::second : (atDarkEnd(x) ? T::firstAtDarkEnd : T::first);
    return caption.arg(numberText(static_cast<long long>(c)), numberText(static_cast<long long>(std::floor(x))));
}

QString mixCaption(double mixValue)
{
    return T::mixCaption.arg(numberText(mixCaptionNumber(mixValue)));
}

} // namespace colour_mixing
