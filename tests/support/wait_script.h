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
// scope, also when a check fails half-way. Each wait between two display passes is counted as
// it begins, and the pupil's actions for wait k (1-based) are posted to run from the event loop
// during that wait, as a pupil's events would; the wait ends once they have run (with
// `realWaits`, after its real 5 ms instead). The display does not sleep through a wait unless
// `sleeping` is set.
// A loop that runs past `limit` waits is ended by closing the window, so a fault that never
// stops the loop fails the test instead of hanging it.
//
// «Пуск» and «Смесь газов» return at once: after the press that starts the display, finish()
// runs the event loop until every level has ended and every posted action has run.
class Script {
public:
    struct Options {
        std::function<void(int k)> atWait;   // the pupil's actions at wait k
        std::function<float()> clock;        // empty: the real clock
        std::vector<float> randoms;          // the generator's numbers in turn, the last one repeated
        bool realWaits = false;              // each wait lasts its real length instead of none
        bool sleeping = false;               // a wait may sleep while nothing can change
        int limit = 1000;
    };

    Script(Form5& form, Options o);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs the event loop until no loop level is left and no scripted action is pending, for at
    // most `timeoutMs`; false if that time ran out first.
    [[nodiscard]] bool finish(int timeoutMs = 30000);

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
    int waitsAtStart_ = 0; // the loop's count of waits when the script began
    int pending_ = 0;
    bool ranAway_ = false;
    std::size_t drawn_ = 0;
    std::vector<int> depths_;
    std::vector<float> frameStarts_;
    std::vector<float> seeds_;
};

// The same actions, for scripts written as a function of k alone.
inline std::function<void(int)> atWait(std::function<void(int k)> actions) { return actions; }

} // namespace fixture
