// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// The program's view of the clock, the random generator and the wait between display passes.
// Each can be replaced (tests put the clock before midnight, fix a quiz mixture, or script
// what happens at every wait); an empty function restores the real one.
namespace platform {

// Seconds since local midnight, single precision; restarts at 0 at midnight.
float timeOfDay();

// Seeds the generator from x (the program passes the time of day).
void initRandom(float x);

// The generator's next number r, 0 <= r < 1, uniformly distributed.
float randomUnit();

// Lets every pending event of the windows be handled for at least `seconds`, measured on a
// monotonic clock, sleeping between events instead of spinning. Returns as soon as `cancel`
// turns true (a handler run inside the wait may set it: the window is closing).
// While `unchanged` returns true, what follows the wait would leave everything as it is, so no
// deadline matters: the wait sleeps until the next event, with no timer at all. It asks again
// after every batch of events; from the first batch after which the answer is false, the wait
// runs its `seconds` once more and then ends.
void waitPumpingEvents(double seconds, const bool& cancel, const std::function<bool()>& unchanged = {});

struct Overrides {
    std::function<float()> timeOfDay;
    std::function<void(float)> initRandom;
    std::function<float()> randomUnit;
    std::function<void(double seconds, const bool& cancel)> wait;
};

// Replaces the hooks that are set in `o`; returns the previous set so a test can restore it.
Overrides setOverrides(Overrides o);

// The real wait, for an override that wants to wrap it.
void realWait(double seconds, const bool& cancel, const std::function<bool()>& unchanged = {});

// The `unchanged` test of the innermost wait in progress (empty outside a wait or when the
// caller gave none): an override that wraps the real wait passes it on to let the wait sleep.
const std::function<bool()>& unchangedTest();

} // namespace platform
