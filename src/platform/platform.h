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

// Seconds on a monotonic clock from an arbitrary start, in double precision: what the display
// loop measures its waits with (the time of day jumps back at midnight and is too coarse).
double steadySeconds();

// How the display's timer waits between two passes.
struct Wait {
    double seconds = 0;    // the timer's interval
    bool maySleep = true;  // while nothing a pass reads can change, the timer is not armed at all
    bool held = false;     // no timer: the wait lasts until the display loop is told it is over
};

// Asked as each wait between two display passes begins, with the designed length: the real
// wait is that long and may sleep. A test's replacement sees every wait begin (and may post the
// pupil's actions for it), shortens it or holds it until those actions have run, and keeps the
// display from sleeping so that no wait of a script is left out.
Wait displayWait(double seconds);

struct Overrides {
    std::function<float()> timeOfDay;
    std::function<double()> steadySeconds;
    std::function<void(float)> initRandom;
    std::function<float()> randomUnit;
    std::function<Wait(double seconds)> wait;
};

// Replaces the hooks that are set in `o`; returns the previous set so a test can restore it.
Overrides setOverrides(Overrides o);

} // namespace platform
