// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectroscope/element_boxes.h"
#include "spectroscope/state.h"

#include <QtGlobal>

#include <functional>

class SpectrumCanvas;

// What a pass draws from besides the canvas: the element boxes, the slit and the mode.
struct PassInputs {
    OneBased<bool, elementBoxCount> ticked; // by box number
    int slit = 0;
    bool mixtureMode = false;
    const SpectrumCanvas* canvas = nullptr;
    bool operator==(const PassInputs&) const = default;
};

// The last pass drawn on the canvas. A pass is a function of its inputs and of the picture it
// finds, so while neither has moved, drawing it again would change nothing. The canvas moves
// its generation on every stroke, text and clear: an unmoved generation means nobody drew since.
class FrameMemo {
public:
    // Runs `draw`, the drawing of one pass on `in.canvas`, and remembers it. A pass drawn over
    // the picture that the same pass left is held against the picture it found: if it leaves
    // it as it is, so will every later one, and a quiz left alone can stop redrawing its ruler.
    void drawPass(const PassInputs& in, bool onErasedCanvas, const std::function<void()>& draw);

    // The erase and the pass after it would bring back exactly the picture shown now.
    bool erasedPassRepeats(const PassInputs& now) const;
    // A pass without an erase before it would leave exactly the picture shown now.
    bool passRepeatsOnCanvas(const PassInputs& now) const;

private:
    // The picture shown now is the one the remembered pass left, drawn from these inputs.
    bool stillShown(const PassInputs& now) const;

    bool valid_ = false;
    PassInputs inputs_;
    quint64 left_ = 0;        // the canvas's generation when the pass had drawn its frame
    bool fromErased_ = false; // the pass found the canvas freshly erased
    bool fixpoint_ = false;   // the pass left the very picture it found
};
