// SPDX-License-Identifier: GPL-3.0-or-later
// What the display benchmarks share: every element box ticked as a pupil ticks it, and a run
// started with "Пуск" and stopped with "Стоп" from the event loop while it runs, timed in wall
// and process CPU time.
#pragma once

#include "platform/platform.h"
#include "spectroscope/form5.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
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

// Runs the display for `milliseconds` with `wait` as the wait between passes (each one counted).
inline Run runFor(Form5& form, int milliseconds, std::function<platform::Wait(double)> wait)
{
    Run run;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds) {
        ++run.waits;
        return wait(seconds);
    };
    const platform::Overrides previous = platform::setOverrides(hooks);
    QPushButton* button = startStop(form);
    QEventLoop running;
    // The stop arrives as an event while the display runs, as the pupil's does.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &form, [button, &running] {
        button->click();
        running.quit();
    });
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    button->click(); // returns at once; the display runs from the event loop
    running.exec();
    run.wallSeconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
    run.cpuSeconds = processCpuSeconds() - cpuBefore;
    platform::setOverrides(previous);
    return run;
}

// The program's own wait with the designed wait between passes (DisplayLoop::frameWait) and no
// sleeping.
inline platform::Wait designedWait(double seconds) { return {.seconds = seconds, .maySleep = false}; }

} // namespace running_display
