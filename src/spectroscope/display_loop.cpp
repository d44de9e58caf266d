// SPDX-License-Identifier: GPL-3.0-or-later
// The display loop and its run control: the loop levels, the pass, start/stop, clear, slit
// width, erase.

#include "spectroscope/display_loop.h"

#include "spectroscope/form5.h"

#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/palette.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas_view.h"
#include "spectrum/render.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <cmath>
#include <utility>

namespace T = form5_texts;

namespace {

// Captions are rewritten on every pass; an unchanged one must not cost a relayout.
void setCaption(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

std::chrono::milliseconds timerInterval(double seconds)
{
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(std::max(0.0, seconds) * 1000.0 - 1e-9)));
}

} // namespace

DisplayLoop::DisplayLoop(Steps steps, QObject* parent) : QObject(parent), steps_(std::move(steps))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DisplayLoop::onTimeout);
}

DisplayLoop::~DisplayLoop() = default;

void DisplayLoop::enter(std::function<void()> afterLoop)
{
    Q_ASSERT_X(!busy_, "DisplayLoop::enter", "a level entered from inside a pass or an unwinding");
    Q_ASSERT_X(depth() < maxDepth, "DisplayLoop::enter", "nesting beyond maxDepth");
    if (busy_ || depth() >= maxDepth)
        return;
    if (!steps_.goesOn()) {
        // Entered while not active: no pass, and the caller goes straight on.
        if (afterLoop)
            afterLoop();
        return;
    }
    // The level beneath, if any, stays in its wait until this one has ended.
    timer_.stop();
    held_ = false;
    levels_.push_back({.afterLoop = std::move(afterLoop)});
    busy_ = true;
    steps_.pass(levels_.back());
    busy_ = false;
    beginWait();
}

void DisplayLoop::beginWait()
{
    ++waits_;
    woken_ = false;
    waitBegan_ = platform::steadySeconds();
    const platform::Wait wait = platform::displayWait(steps_.waitSeconds());
    interval_ = timerInterval(wait.seconds);
    held_ = wait.held;
    if (held_)
        return;
    // Asleep: only changed() lets the wait end.
    if (wait.maySleep && steps_.nothingToRedraw())
        return;
    timer_.start(interval_);
}

void DisplayLoop::changed()
{
    if (levels_.empty() || busy_ || held_ || timer_.isActive())
        return;
    woken_ = true;
    ++wakes_;
    // The wait began as the last pass ended; a display that drew every frame would show this
    // change with the pass that ends it, so only what is left of it is waited, none once it is
    // over. Arming the whole wait again from here delayed the change by up to one wait more.
    const double waited = platform::steadySeconds() - waitBegan_;
    timer_.start(timerInterval(std::chrono::duration<double>(interval_).count() - waited));
}

void DisplayLoop::endWait()
{
    if (levels_.empty() || busy_)
        return;
    held_ = false;
    timer_.stop();
    finishWait();
}

void DisplayLoop::endStopped()
{
    Q_ASSERT_X(!busy_, "DisplayLoop::endStopped", "the loop stopped from inside a pass or an unwinding");
    if (!steps_.goesOn())
        endWait();
}

void DisplayLoop::onTimeout()
{
    Q_ASSERT_X(!levels_.empty() && !busy_, "DisplayLoop::onTimeout", "a wait ended with no level waiting");
    if (levels_.empty() || busy_)
        return;
    // Woken from its sleep by changes that have cancelled out (a tick and an untick, a slit step
    // and back, the window hidden and shown): the pass would change nothing, so sleep on.
    if (std::exchange(woken_, false) && steps_.nothingToRedraw())
        return;
    finishWait();
}

void DisplayLoop::finishWait()
{
    busy_ = true;
    steps_.waitOver(levels_.back());
    while (!steps_.goesOn()) {
        Level done = std::move(levels_.back());
        levels_.pop_back();
        if (done.afterLoop)
            done.afterLoop();
        Q_ASSERT_X(!timer_.isActive(), "DisplayLoop::finishWait", "a level's caller armed the wait");
        if (levels_.empty()) {
            busy_ = false;
            return;
        }
        // The level beneath has been waiting all along; its wait is long over.
        steps_.waitOver(levels_.back());
    }
    steps_.pass(levels_.back());
    busy_ = false;
    beginWait();
}

void Form5::slitWidthReadout()
{
    state_.slitWidth = hScroll1_->value();
    setCaption(label2_, T::slitPrefix.toString() + numberText(static_cast<float>(state_.slitWidth) / 10.0f)
                            + T::slitSuffix.toString());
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
    if (!level.repeat && !passRepeatsOnCanvas())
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
    level.repeat = level.erased && state_.loopActive && erasedPassRepeats();
    if (level.erased && !level.repeat)
        стирание();
}

Form5::PassInputs Form5::passInputs()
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
        return false; // the wait must end: the loop ends its levels
    if (state_.started && !state_.mixtureMode)
        return erasedPassRepeats();
    if (!state_.mixtureMode || !state_.started)
        return false;
    // A quiz pass unticks the boxes, running their handlers: only one with nothing ticked
    // does nothing at all.
    for (const ElementBox& box : elementBoxes)
        if (check_[box.number]->isChecked())
            return false;
    return passRepeatsOnCanvas();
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

void Form5::setLabel1Colours(ColourValue back, ColourValue fore) { setLabelColours(label1_, back, fore); }
