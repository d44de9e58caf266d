// SPDX-License-Identifier: GPL-3.0-or-later
// The display loop and its run control: start/stop, clear, slit width, erase.

#include "spectroscope/form5.h"

#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/widgets.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas_view.h"
#include "spectrum/render.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace T = form5_texts;

namespace {

// Captions are rewritten on every pass; an unchanged one must not cost a relayout.
void setCaption(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

constexpr double frameWaitSeconds = 0.005;

} // namespace

void Form5::slitWidthReadout()
{
    state_.slitWidth = hScroll1_->value();
    setCaption(label2_, T::slitPrefix.toString() + numberText(static_cast<float>(state_.slitWidth) / 10.0f)
                            + T::slitSuffix.toString());
}

void Form5::Показ1() { ::Показ1(state_, canvas()); }

void Form5::стирание() { canvas().clear(); }

void Form5::Показ()
{
    // The re-entrancy rules are told in form5.h.
    Q_ASSERT_X(!drawingPass_, "Form5::Показ", "a pass entered from inside a pass (rule 1)");
    Q_ASSERT_X(loopDepth_ < maxLoopDepth, "Form5::Показ", "nesting beyond maxLoopDepth (rule 2)");
    ++loopDepth_;
    // Whether the erase that ends the wait ran (or was found needless), and whether the pass
    // after it may leave its drawing out because the canvas already shows it.
    bool erased = false;
    bool repeat = false;
    while (state_.loopActive && !closing_) {
        drawingPass_ = true;
        slitWidthReadout();
        if (!repeat && !passRepeatsOnCanvas())
            drawPass(erased);
        if (state_.mixtureMode) {
            untickAllBoxes();
            state_.started = true;
        }
        drawingPass_ = false;
        // Drawing handles no events, so the window cannot have closed during it.
        Q_ASSERT_X(!closing_, "Form5::Показ", "a pass drawn after the close (rule 3)");
        state_.frameStart = platform::timeOfDay();
        // Measured on a monotonic clock, so a wait across midnight ends like any other; the
        // wait sleeps until the next event or the deadline instead of spinning a core, and
        // until the next event alone while the frame shown is the one that would follow.
        platform::waitPumpingEvents(frameWaitSeconds * state_.frameDelayFactor, closing_,
                                    [this] { return nothingToRedraw(); });
        erased = state_.started && !state_.mixtureMode && !closing_;
        // Nothing runs between this decision and the next pass, so it holds for that pass.
        repeat = erased && state_.loopActive && erasedPassRepeats();
        if (erased && !repeat)
            стирание();
    }
    Q_ASSERT(loopDepth_ > 0);
    --loopDepth_;
}

Form5::PassInputs Form5::passInputs()
{
    PassInputs in;
    for (int n = 1; n <= 11; ++n)
        in.ticked[n] = check_[n]->isChecked();
    in.slit = hScroll1_->value();
    in.mixtureMode = state_.mixtureMode;
    in.canvas = &canvas();
    return in;
}

void Form5::drawPass(bool onErasedCanvas)
{
    const PassInputs in = passInputs();
    // Drawn over a picture that the same pass left: if this pass leaves it as it is, so will
    // every later one, and a quiz left alone can stop redrawing its ruler.
    const bool overItsOwnPicture =
        !onErasedCanvas && memo_.valid && memo_.inputs == in && memo_.left == canvas().generation();
    QImage found;
    if (overItsOwnPicture)
        found = canvas().image().copy();
    for (const ElementBox& box : elementBoxes)
        if (check_[box.number]->isChecked())
            drawElementLines(*box.lines, state_, canvas());
    drawRuler(canvas());
    memo_ = {.valid = true,
             .inputs = in,
             .left = canvas().generation(),
             .fromErased = onErasedCanvas,
             .fixpoint = overItsOwnPicture && canvas().image() == found};
}

bool Form5::erasedPassRepeats()
{
    return memo_.valid && memo_.fromErased && memo_.left == canvas().generation() && memo_.inputs == passInputs();
}

bool Form5::passRepeatsOnCanvas()
{
    return memo_.valid && memo_.fixpoint && memo_.left == canvas().generation() && memo_.inputs == passInputs();
}

bool Form5::nothingToRedraw()
{
    if (!state_.loopActive || closing_)
        return false; // the wait must end: the loop returns
    if (state_.started && !state_.mixtureMode)
        return erasedPassRepeats();
    if (!state_.mixtureMode || !state_.started)
        return false;
    // A quiz pass unticks the boxes, running their handlers: only one with nothing ticked
    // does nothing at all.
    for (int n = 1; n <= 11; ++n)
        if (check_[n]->isChecked())
            return false;
    return passRepeatsOnCanvas();
}

void Form5::untickAllBoxes()
{
    // Each box that changes runs its handler inside setChecked, in box order.
    for (int n = 1; n <= 11; ++n)
        check_[n]->setChecked(false);
}

void Form5::onCommand3Click()
{
    state_.frameDelayFactor = 1;
    state_.mixtureMode = false;
    if (state_.started) {
        state_.loopActive = false;
        command3_->setText(T::start.toString());
        state_.started = false;
        return;
    }
    state_.loopActive = true;
    command3_->setText(T::stop.toString());
    label3_->setText(T::label3Running.toString());
    label4_->setText(T::label4Running.toString());
    state_.started = true;
    // A start handled while a loop is still unwinding nests; at the bound that loop simply
    // carries on with the new run (rule 2 in form5.h).
    if (loopDepth_ < maxLoopDepth)
        Показ();
}

void Form5::onCommand2Click()
{
    if (state_.clearPending) {
        canvas().clear();
        command2_->setText(T::clear.toString());
        label4_->setText(QString());
        state_.clearPending = false;
    } else {
        state_.clearPending = true;
        command2_->setText(T::clearAgain.toString());
        state_.countNextPick = false;
    }
    setLabel1Colours(colour::white, colour::black);
    state_.loopActive = false;
    command3_->setText(T::start.toString());
    untickAllBoxes();
    state_.started = false;
    state_.texts[2] = T::prompt.toString();
    state_.texts[1] = T::instructionsAfterClear.toString();
    label1_->setText(state_.texts[2] + state_.texts[1]);
}

void Form5::onHScroll1Change() { slitWidthReadout(); }

void Form5::setLabel1Colours(ColourValue back, ColourValue fore) { setLabelColours(label1_, back, fore); }
