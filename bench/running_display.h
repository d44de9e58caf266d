// SPDX-License-Identifier: GPL-3.0-or-later
// What the display benchmarks share: every element box ticked as a pupil ticks it, and a run
// started with "Пуск" and stopped with "Стоп" from inside one of the loop's waits, timed in wall
// and process CPU time.
#pragma once

#include "platform/platform.h"
#include "spectroscope/form5.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <ctime>
#include <functional>

namespace running_display {

inline double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline void tickEveryBox(Form5& form)
{
    for (int n = 1; n <= 11; ++n)
        if (auto* box = form.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(n)); !box->isChecked())
            box->click();
}

inline QPushButton* startStop(Form5& form) { return form.findChild<QPushButton*>(QStringLiteral("Command3")); }

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long waits = 0;
    double passesPerSecond() const { return static_cast<double>(waits) / wallSeconds; }
    double cpuPercent() const { return 100.0 * cpuSeconds / wallSeconds; }
};

// Runs the display for `milliseconds` with `wait` as the wait between passes (each call counted).
inline Run runFor(Form5& form, int milliseconds, std::function<void(double, const bool&)> wait)
{
    Run run;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds, const bool& cancel) {
        ++run.waits;
        wait(seconds, cancel);
    };
    const platform::Overrides previous = platform::setOverrides(hooks);
    QPushButton* button = startStop(form);
    // The stop arrives as an event handled inside one of the loop's waits, as the pupil's does.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &form, [button] { button->click(); });
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    button->click(); // returns once the stop has ended the loop
    run.wallSeconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    platform::setOverrides(previous);
    return run;
}

// The program's own wait with the designed 5 ms between passes and no sleeping.
inline void designedWait(double seconds, const bool& cancel) { platform::realWait(seconds, cancel); }

} // namespace running_display
