// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectroscope/frame_memo.h"

#include "spectrum/canvas.h"

#include <QImage>

void FrameMemo::drawPass(const PassInputs& in, bool onErasedCanvas, const std::function<void()>& draw)
{
    // Asked before draw runs, because the strokes move the generation and the assignments below
    // overwrite what stillShown compares with.
    const bool overItsOwnPicture = !onErasedCanvas && stillShown(in);
    QImage found;
    if (overItsOwnPicture)
        found = in.canvas->image().copy();
    draw();
    valid_ = true;
    inputs_ = in;
    // Read after draw: the pass's own strokes move the generation, so an earlier value would make
    // stillShown fail at once.
    left_ = in.canvas->generation();
    fromErased_ = onErasedCanvas;
    fixpoint_ = overItsOwnPicture && in.canvas->image() == found;
}

bool FrameMemo::stillShown(const PassInputs& now) const
{
    return valid_ && inputs_ == now && left_ == now.canvas->generation();
}

bool FrameMemo::erasedPassRepeats(const PassInputs& now) const { return fromErased_ && stillShown(now); }

bool FrameMemo::passRepeatsOnCanvas(const PassInputs& now) const { return fixpoint_ && stillShown(now); }
