// SPDX-License-Identifier: GPL-3.0-or-later
// The author panel and the switch to the colour-mixing window.

#include "spectroscope/form5.h"

#include "colour_mixing/form12.h"
#include "design/controls.h"
#include "platform/twips.h"
#include "design/window_scale.h"

void Form5::onImage1Click() { frame1_->show(); }

void Form5::onAuthorPictureClick() { frame1_->hide(); }

void Form5::onFrame1MouseDown(int button, int, int)
{
    if (button == 1)
        state_.draggingAuthor = true;
}

void Form5::onFrame1MouseMove(int, int x, int y)
{
    // The pointer's offset inside the panel becomes the panel's place in the window: a quirk
    // of the design that makes the panel hop rather than follow, kept as pupils know it.
    if (state_.draggingAuthor)
        scale_->design().placeAt(frame1_, x, y);
}

void Form5::onFrame1MouseUp(int button, int, int)
{
    // Only the right button ends dragging.
    if (button == 2)
        state_.draggingAuthor = false;
}

QWidget* Form5::colourMixingWindow() const { return form12_; }

void Form5::onLabel5Click()
{
    if (!form12_) {
        form12_ = new Form12(this);
        connect(form12_, &Form12::backgroundClicked, this, &Form5::onForm12BackgroundClick);
        // Closing it from its title bar must not leave the pupil with no window at all.
        connect(form12_, &Form12::closeRequested, this, &Form5::onForm12BackgroundClick);
        connect(form12_, &Form12::switchBackRequested, this, &Form5::onForm12BackgroundClick);
    }
    form12_->show();
    // The keys go on where the pupil now looks, also when no window manager hands the focus over.
    form12_->activateWindow();
    hide();
}

void Form5::onForm12BackgroundClick()
{
    if (form12_)
        form12_->hide();
    show();
    activateWindow();
}
