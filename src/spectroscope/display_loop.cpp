// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectroscope/display_loop.h"

#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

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
