// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QTime>

#include <chrono>
#include <cstring>
#include <random>

namespace platform {
namespace {

Overrides g_overrides;
std::mt19937 g_generator{0u};

} // namespace

float timeOfDay()
{
    if (g_overrides.timeOfDay)
        return g_overrides.timeOfDay();
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
}

double steadySeconds()
{
    if (g_overrides.steadySeconds)
        return g_overrides.steadySeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void initRandom(float x)
{
    if (g_overrides.initRandom) {
        g_overrides.initRandom(x);
        return;
    }
    // The seed takes every bit of the float, so two different times give two sequences.
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof bits);
    g_generator.seed(bits);
}

float randomUnit()
{
    if (g_overrides.randomUnit)
        return g_overrides.randomUnit();
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(g_generator() >> 8) / 16777216.0f;
}

Wait displayWait(double seconds)
{
    if (g_overrides.wait)
        return g_overrides.wait(seconds);
    return {.seconds = seconds, .maySleep = true};
}

Overrides setOverrides(Overrides o)
{
    Overrides previous = g_overrides;
    g_overrides = std::move(o);
    return previous;
}

} // namespace platform
