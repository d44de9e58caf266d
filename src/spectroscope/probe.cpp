// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelength probe: a press on the spectrum reads out the wavelength and colour under it.

#include "spectroscope/probe.h"

#include "platform/number_text.h"
#include "design/palette.h"
#include "spectroscope/form5.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas.h"
#include "spectrum/render.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>

#include <cmath>

namespace T = form5_texts;

UiText colourBandName(int wavelength)
{
    struct Band {
        int above, upTo; // above < λ <= upTo
        UiText name;
    };
    static constexpr Band bands[] = {
        {660, 772, T::red},      {630, 660, T::orange}, {580, 630, T::yellow}, {495, 580, T::green},
        {450, 495, T::lightBlue}, {410, 450, T::blue},  {377, 410, T::violet},
    };
    for (const Band& b : bands)
        if (wavelength > b.above && wavelength <= b.upTo)
            return b.name;
    return {};
}

bool probeTextIsWhite(int wavelength) { return wavelength < 440 || wavelength > 760; }

// Label1 takes the probed colour behind its read-out; the quiz and the clear set it back.
void Form5::setLabel1Colours(ColourValue back, ColourValue fore) { setLabelColours(label1_, back, fore); }

void Form5::onPicture1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, float x, float y)
{
    // Any button, any shift state: the press itself is the reading.
    const int lambda = static_cast<int>(std::floor(std::fabs(x)));
    state_.probeWavelength = static_cast<float>(lambda);
    if (const UiText name = colourBandName(lambda); name.source)
        state_.texts[TextSlot::probeColour] = name.toString();
    state_.probeColour = canvas().colourAt(x, y);
    const auto probed = static_cast<ColourValue>(state_.probeColour);
    setLabel1Colours(probed, probeTextIsWhite(lambda) ? colour::white : colour::black);
    label1_->setText(T::probeReadout.arg(state_.texts[TextSlot::prompt] + state_.texts[TextSlot::instructions],
                                         numberText(static_cast<float>(lambda)),
                                         numberText(static_cast<float>(lambda) / 1000.0f),
                                         state_.texts[TextSlot::probeColour]));
    // The read-out is the label's accessible name: a screen reader speaks it when told it changed.
    QAccessibleEvent announce(label1_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&announce);
    canvas().penWidth(hScroll1_->value());
    canvas().plot(x, 50, probed);
    canvas().lineBy(0, 150, probed);
    drawRuler(canvas());
}
