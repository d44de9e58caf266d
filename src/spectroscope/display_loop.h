// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

// The display's loop levels, held as data, and the one timer that is the wait between passes.
//
// A level is entered by «Пуск» or «Смесь газов», which return at once; a quiz started while a
// level runs enters another level above it. The levels form a stack, the newest innermost, and
// only the innermost makes passes: its first at once, inside the press, each later one when its
// wait is over. One stop, clear or close ends every level, innermost first, each level's caller
// then running what follows its call (the end of a quiz), in that order, before the handler that
// stopped them returns.
//
// The loop does not know what a pass draws: the window hands it the steps (below). While the
// window says that nothing a pass reads can change what the next one leaves, the timer is not
// armed at all, so an untouched display wakes nobody; whatever can change it calls changed(),
// and the pass that shows the change comes when the wait begun after the last pass is over: at
// once (from the event loop) if the display slept past it, otherwise for the rest of it.
class DisplayLoop : public QObject {
    Q_OBJECT
public:
    // A level's mode is the window's (a pass reads mixtureMode as it finds it), so a level holds
    // only what its caller does after it and what its last wait decided.
    struct Level {
        std::function<void()> afterLoop; // what the caller runs once this level has ended
        bool erased = false;  // the erase after the last wait ran (or was found needless)
        bool repeat = false;  // the next pass may leave its drawing out: the canvas shows it already
    };

    // The window's side of each step; all of them are set before the first level is entered.
    struct Steps {
        std::function<bool()> goesOn;              // another pass follows (loopActive, not closing)
        std::function<void(Level&)> pass;          // one pass of the innermost level
        std::function<void(Level&)> waitOver;      // what ends a wait: the erase of a run
        std::function<bool()> nothingToRedraw;     // the next pass would change nothing at all
        std::function<double()> waitSeconds;       // the designed length of a wait
    };

    explicit DisplayLoop(Steps steps, QObject* parent = nullptr);
    ~DisplayLoop() override;

    // Enters a new level (at once, with its first pass) while goesOn(); otherwise runs
    // afterLoop at once, as a loop entered while it is not active returns before any pass.
    void enter(std::function<void()> afterLoop = {});

    // Something a pass reads may have changed: a sleeping wait goes on to its end, measured from
    // when it began (platform::steadySeconds), and the next pass follows; a wait already over
    // ends at the next turn of the event loop.
    void changed();
    // Once goesOn() no longer holds, ends every level, innermost first, running what each
    // level's caller runs after it. Called at the end of the handlers that stop the loop.
    void endStopped();

    // Ends the innermost level's wait now, as its timer would: a held wait (platform::Wait) ends
    // only so.
    void endWait();

    int depth() const { return static_cast<int>(levels_.size()); }
    // The innermost level is waiting with no timer armed: nothing it reads has changed.
    bool sleeping() const { return !levels_.empty() && !busy_ && !held_ && !timer_.isActive(); }
    // What the loop asks before it arms its timer: the next pass would change nothing at all.
    bool nothingToRedraw() const { return !levels_.empty() && steps_.nothingToRedraw(); }
    // Waits begun since the loop was made (one after every pass).
    int waitsBegun() const { return waits_; }
    // Sleeping waits that changed() woke (whether or not a pass followed).
    int wakes() const { return wakes_; }
    // The timer's interval while it is armed, in milliseconds; -1 while it is not.
    int armedMs() const { return timer_.isActive() ? timer_.interval() : -1; }

    // The designed wait between two passes (state's frameDelayFactor multiplies it).
    static constexpr std::chrono::milliseconds frameWait{5};

    // Levels beyond this depth are not entered; the window decides what a start does there.
    static constexpr int maxDepth = 100;

private:
    void beginWait();
    void onTimeout();
    // The innermost level's wait is over: its erase, then its next pass, or, once goesOn() is
    // false, the end of every level from the innermost out.
    void finishWait();

    Steps steps_;
    std::vector<Level> levels_;
    QTimer timer_;
    std::chrono::milliseconds interval_{frameWait}; // the current wait's length, for a wait woken from its sleep
    double waitBegan_ = 0; // platform::steadySeconds() as the current wait began
    bool busy_ = false;    // a pass, or the end of a wait, is in progress
    bool held_ = false;    // the innermost level's wait lasts until endWait()
    bool woken_ = false;   // the timer was armed by changed() while the display slept
    int waits_ = 0;
    int wakes_ = 0;
};
