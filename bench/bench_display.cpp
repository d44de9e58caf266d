// SPDX-License-Identifier: GPL-3.0-or-later
// A running display with every element box ticked, as the pupil starts it with "Пуск" and stops
// it with "Стоп": how many passes a second it makes and how much of a core it takes, once with
// the program's own wait between passes, DisplayLoop::frameWait (the frame memo's sleep left
// out), and once with no wait at all, a pass whenever the event loop is free, which is what a
// naive display would do.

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

enum class WaitKind { real, none };

struct Figures {
    double passesPerSecond = 0;
    double cpuPercent = 0;
};
Figures g_real, g_none;

void BM_RunningDisplay(benchmark::State& st)
{
    const auto kind = static_cast<WaitKind>(st.range(0));
    for (auto _ : st) {
        Form5 form;
        form.show();
        QCoreApplication::processEvents();
        running_display::tickEveryBox(form);
        const auto run = running_display::runFor(form, runMilliseconds, [kind](double seconds) {
            if (kind == WaitKind::real)
                return running_display::designedWait(seconds);
            return platform::Wait{.seconds = 0, .maySleep = false};
        });

        st.SetIterationTime(run.wallSeconds);
        Figures f{run.passesPerSecond(), run.cpuPercent()};
        st.counters["passes_per_s"] = f.passesPerSecond;
        st.counters["cpu_percent"] = f.cpuPercent;
        (kind == WaitKind::real ? g_real : g_none) = f;
    }
}

BENCHMARK(BM_RunningDisplay)
    ->ArgName("nowait")
    ->Arg(static_cast<int>(WaitKind::real))
    ->Arg(static_cast<int>(WaitKind::none))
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
    if (g_real.cpuPercent > 0 && g_none.passesPerSecond > 0)
        std::printf("real wait: %.0f passes/s at %.1f%% CPU; no wait: %.0f passes/s at %.1f%% CPU; "
                    "CPU none/real %.1fx, passes real/none %.2f\n",
                    g_real.passesPerSecond, g_real.cpuPercent, g_none.passesPerSecond, g_none.cpuPercent,
                    g_none.cpuPercent / g_real.cpuPercent, g_real.passesPerSecond / g_none.passesPerSecond);
    return 0;
}
