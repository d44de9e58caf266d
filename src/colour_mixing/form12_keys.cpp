// SPDX-License-Identifier: GPL-3.0-or-later
// Keys beside the designed mouse handling of the colour-mixing window: the way back, the help,
// and the canvas's keyboard cursor.

#include "colour_mixing/form12.h"
#include "colour_mixing/texts.h"
#include "both_windows/texts.h"

#include "design/key_help.h"
#include "design/shortcuts.h"
#include "design/window_scale.h"
#include "spectrum/canvas_keyboard.h"
#include "spectrum/canvas_view.h"


namespace T = form12_texts;

void Form12::installKeys()
{
    // The band below the ruler's numbers, and the black field under the scale.
    CanvasKeyboard::of(picture1_)->setRows({600.0f, 1800.0f});
    picture1_->setAccessibleDescription(T::picture1Keys.toString());
    setAccessibleDescription(T::windowKeys.toString());

    addWindowShortcut(this, QKeySequence(Qt::Key_F1), [this] { key_help::show(this, shared_texts::keyHelpShown(), scale_->factor()); });
    addWindowShortcut(this, QKeySequence(Qt::Key_F2), [this] { emit switchBackRequested(); });
}
