// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <cstring>
#include <random>

namespace platform {
namespace {

Overrides g_overrides;
const std::function<bool()> g_noTest;
const std::function<bool()>* g_unchanged = nullptr;
std::mt19937 g_generator{0u};

#ifdef Q_OS_WIN
// Windows' event dispatcher sends the posted events (timers under 20 ms, zero timers, queued
// calls) before it blocks, and blocks on although one of them changed what the display shows:
// only a window message ends its wait. A wake-up message sent from the handler would not do,
// as a loop the handler runs may take it. So once anything has been handled during the sleep,
// a window timer ticks until the sleep ends, and the wait looks again at what has changed.
class WakeAfterAnyEvent : public QObject {
public:
    WakeAfterAnyEvent()
    {
        // 20 ms and more is a window timer, whose WM_TIMER messages end the dispatcher's wait.
        ticker_.setInterval(20);
        ticker_.setTimerType(Qt::CoarseTimer);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (!ticker_.isActive())
            ticker_.start();
        return false;
    }

private:
    QTimer ticker_;
};
#endif

} // namespace

float timeOfDay()
{
    if (g_overrides.timeOfDay)
        return g_overrides.timeOfDay();
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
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

void realWait(double seconds, const bool& cancel, const std::function<bool()>& unchanged)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 deadlineNs = static_cast<qint64>(seconds * 1e9);
    // The waker lives on this frame: a timer that outlives the wait dies with it and can never
    // fire into a frame that has already returned. Its firing only wakes the event loop.
    QTimer waker;
    waker.setSingleShot(true);
    waker.setTimerType(Qt::PreciseTimer);
    for (;;) {
        // Handle what is pending even when the time is already up, as every wait must.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (cancel)
            return;
        if (unchanged && unchanged()) {
            // Nothing to wake up for: only an event can change what follows, so sleep until one
            // comes. The designed wait counts from the last event that woke the sleep.
            waker.stop();
#ifdef Q_OS_WIN
            const WakeAfterAnyEvent wake;
#endif
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (cancel)
                return;
            elapsed.restart();
            continue;
        }
        const qint64 leftNs = deadlineNs - elapsed.nsecsElapsed();
        if (leftNs <= 0)
            return;
        waker.start(static_cast<int>((leftNs + 999'999) / 1'000'000));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (cancel || elapsed.nsecsElapsed() >= deadlineNs)
            return;
    }
}

const std::function<bool()>& unchangedTest()
{
    return g_unchanged ? *g_unchanged : g_noTest;
}

void waitPumpingEvents(double seconds, const bool& cancel, const std::function<bool()>& unchanged)
{
    // Waits nest (a handler inside one may start another loop); each sees its own test.
    const std::function<bool()>* outer = g_unchanged;
    g_unchanged = &unchanged;
    struct Restore {
        const std::function<bool()>* outer;
        ~Restore() { g_unchanged = outer; }
    } restore{outer};
    if (g_overrides.wait) {
        g_overrides.wait(seconds, cancel);
        return;
    }
    realWait(seconds, cancel, unchanged);
}

Overrides setOverrides(Overrides o)
{
    Overrides previous = g_overrides;
    g_overrides = std::move(o);
    return previous;
}

} // namespace platform
