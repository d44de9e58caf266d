// SPDX-License-Identifier: GPL-3.0-or-later
// The window's run control: the steps it hands its display loop (the pass, the erase, what a
// pass would leave unchanged), start/stop, clear and the slit width.

#include "spectroscope/form5.h"

#include "platform/number_text.h"
#include "platform/platform.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas.h"
#include "spectrum/render.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <utility>

namespace T = form5_texts;

namespace {

// Captions are rewritten on every pass; an unchanged one must not cost a relayout.
void setCaption(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

void Form5::slitWidthReadout()
{
    state_.slitWidth = hScroll1_->value();
    setCaption(label2_, T::slitCaption.arg(numberText(static_cast<float>(state_.slitWidth) / 10.0f)));
}

void Form5::стирание() { canvas().clear(); }

void Form5::Показ(std::function<void()> afterLoop)
{
    loop_->enter(std::move(afterLoop));
}

DisplayLoop* Form5::makeDisplayLoop()
{
    return new DisplayLoop(
        {
            .goesOn = [this] { return state_.loopActive && !closing_; },
            .pass = [this](DisplayLoop::Level& level) { displayPass(level); },
            .waitOver = [this](DisplayLoop::Level& level) { displayWaitOver(level); },
            .nothingToRedraw = [this] { return nothingToRedraw(); },
            .waitSeconds = [this] {
                return std::chrono::duration<double>(DisplayLoop::frameWait).count() * state_.frameDelayFactor;
            },
        },
        this);
}

void Form5::displayPass(DisplayLoop::Level& level)
{
    Q_ASSERT_X(!drawingPass_, "Form5::displayPass", "a pass entered from inside a pass");
    Q_ASSERT_X(!closing_, "Form5::displayPass", "a pass drawn after the close");
    drawingPass_ = true;
    slitWidthReadout();
    if (!level.repeat && !memo_.passRepeatsOnCanvas(passInputs()))
        drawPass(level.erased);
    if (state_.mixtureMode) {
        untickAllBoxes();
        state_.started = true;
    }
    drawingPass_ = false;
    state_.frameStart = platform::timeOfDay();
}

void Form5::displayWaitOver(DisplayLoop::Level& level)
{
    level.erased = state_.started && !state_.mixtureMode && !closing_;
    // Nothing runs between this decision and the next pass, so it holds for that pass.
    level.repeat = level.erased && state_.loopActive && memo_.erasedPassRepeats(passInputs());
    if (level.erased && !level.repeat)
        стирание();
}

PassInputs Form5::passInputs()
{
    PassInputs in;
    for (const ElementBox& box : elementBoxes)
        in.ticked[box.number] = check_[box.number]->isChecked();
    in.slit = hScroll1_->value();
    in.mixtureMode = state_.mixtureMode;
    in.canvas = &canvas();
    return in;
}

void Form5::drawPass(bool onErasedCanvas)
{
    memo_.drawPass(passInputs(), onErasedCanvas, [this] {
        for (const ElementBox& box : elementBoxes)
            if (check_[box.number]->isChecked())
                drawElementLines(*box.lines, state_, canvas());
        drawRuler(canvas());
    });
}

bool Form5::nothingToRedraw()
{
    if (!state_.loopActive || closing_)
        return false; // the wait must end: the loop ends its levels
    if (state_.started && !state_.mixtureMode)
        return memo_.erasedPassRepeats(passInputs());
    if (!state_.mixtureMode || !state_.started)
        return false;
    // A quiz pass unticks the boxes, running their handlers: only one with nothing ticked
    // does nothing at all.
    for (const ElementBox& box : elementBoxes)
        if (check_[box.number]->isChecked())
            return false;
    return memo_.passRepeatsOnCanvas(passInputs());
}

void Form5::untickAllBoxes()
{
    // Each box that changes runs its handler inside setChecked, in box order.
    for (const ElementBox& box : elementBoxes)
        check_[box.number]->setChecked(false);
}

void Form5::onCommand3Click()
{
    state_.frameDelayFactor = 1;
    state_.mixtureMode = false;
    if (state_.started) {
        state_.loopActive = false;
        command3_->setText(T::start.toString());
        state_.started = false;
        // Every running level ends now, its last frame left on the canvas.
        loop_->endStopped();
        return;
    }
    state_.loopActive = true;
    command3_->setText(T::stop.toString());
    label3_->setText(T::label3Running.toString());
    label4_->setText(T::label4Running.toString());
    state_.started = true;
    // At the bound the innermost running level simply carries on with the new run.
    if (loopDepth() < maxLoopDepth)
        Показ();
    else
        loop_->changed();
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
    state_.texts[TextSlot::prompt] = T::prompt.toString();
    state_.texts[TextSlot::instructions] = T::instructionsAfterClear.toString();
    label1_->setText(state_.texts[TextSlot::prompt] + state_.texts[TextSlot::instructions]);
    // The levels end once the whole press has been handled, as they would after its return.
    loop_->endStopped();
}

void Form5::onHScroll1Change() { slitWidthReadout(); }
