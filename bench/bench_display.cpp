// SPDX-License-Identifier: GPL-3.0-or-later
// A running display with every element box ticked, as the pupil starts it with "Пуск" and stops
// it with "Стоп": how many passes a second it makes and how much of a core it takes, once with
// the program's own wait between passes and once with a wait that spins on the event queue
// until 5 ms have gone, which is what a naive wait would do.

#include "running_display.h"

#include "platform/platform.h"
#include "spectroscope/form5.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr int runMilliseconds = 3000;
constexpr qint64 spinNanoseconds = 5'000'000;

enum class WaitKind { real, spinning };

struct Figures {
    double passesPerSecond = 0;
    double cpuPercent = 0;
};
Figures g_real, g_spinning;

void spinningWait(const bool& cancel)
{
    QElapsedTimer t;
    t.start();
    while (!cancel && t.nsecsElapsed() < spinNanoseconds)
        QCoreApplication::processEvents();
}

void BM_RunningDisplay(benchmark::State& st)
{
    const auto kind = static_cast<WaitKind>(st.range(0));
    for (auto _ : st) {
        Form5 form;
        form.show();
        QCoreApplication::processEvents();
        running_display::tickEveryBox(form);
        const auto run = running_display::runFor(form, runMilliseconds, [kind](double seconds, const bool& cancel) {
            if (kind == WaitKind::real)
                running_display::designedWait(seconds, cancel);
            else
                spinningWait(cancel);
        });

        st.SetIterationTime(run.wallSeconds);
        Figures f{run.passesPerSecond(), run.cpuPercent()};
        st.counters["passes_per_s"] = f.passesPerSecond;
        st.counters["cpu_percent"] = f.cpuPercent;
        (kind == WaitKind::real ? g_real : g_spinning) = f;
    }
}

BENCHMARK(BM_RunningDisplay)
    ->ArgName("spinning")
    ->Arg(static_cast<int>(WaitKind::real))
    ->Arg(static_cast<int>(WaitKind::spinning))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_real.cpuPercent > 0 && g_spinning.passesPerSecond > 0)
        std::printf("real wait: %.0f passes/s at %.1f%% CPU; spinning wait: %.0f passes/s at %.1f%% CPU; "
                    "CPU spinning/real %.1fx, passes real/spinning %.2f\n",
                    g_real.passesPerSecond, g_real.cpuPercent, g_spinning.passesPerSecond, g_spinning.cpuPercent,
                    g_spinning.cpuPercent / g_real.cpuPercent, g_real.passesPerSecond / g_spinning.passesPerSecond);
    return 0;
}
