// SPDX-License-Identifier: GPL-3.0-or-later
// Scripting what happens at each wait between display passes: the pupil's actions, the clock,
// the quiz's random numbers, and a bound on how long a loop may run.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <vector>

class Form5;

namespace fixture {

// Replaces the platform hooks for one test and puts the previous ones back when it goes out of
// scope, also when a check fails half-way. The wait hook counts the waits, runs the pupil's
// actions for wait k (1-based; `cancel` is the wait's own cancel flag) and then lets queued
// events run, as the real wait would: once, or for the real 5 ms with `realWaits`.
// A loop that runs past `limit` waits is ended by closing the window, so a fault that never
// stops the loop fails the test instead of hanging it.
class Script {
public:
    struct Options {
        std::function<void(int k, const bool& cancel)> atWait; // the pupil's actions at wait k
        std::function<float()> clock;        // empty: the real clock
        std::vector<float> randoms;          // the generator's numbers in turn, the last one repeated
        bool realWaits = false;              // each wait lasts its real length instead of one pump
        int limit = 1000;
    };

    Script(Form5& form, Options o);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    int waits() const { return waits_; }
    bool ranAway() const { return ranAway_; }
    // loopDepth() and frameStart at each wait, in order.
    const std::vector<int>& depths() const { return depths_; }
    const std::vector<float>& frameStarts() const { return frameStarts_; }
    // The numbers the quiz seeded the generator with.
    const std::vector<float>& seeds() const { return seeds_; }

private:
    Form5& form_;
    Options o_;
    platform::Overrides previous_;
    int waits_ = 0;
    bool ranAway_ = false;
    std::size_t drawn_ = 0;
    std::vector<int> depths_;
    std::vector<float> frameStarts_;
    std::vector<float> seeds_;
};

// The pupil's actions at wait k only, for scripts that need no cancel flag.
inline std::function<void(int, const bool&)> atWait(std::function<void(int k)> actions)
{
    return [actions = std::move(actions)](int k, const bool&) { actions(k); };
}

} // namespace fixture
