// SPDX-License-Identifier: GPL-3.0-or-later
// The display as the pupil meets it while it runs: how long a press on the spectrum takes to be
// handled (the probe's read-out and marker) with every box ticked, and how many of the loop's
// passes a change of the slit needs to reach the picture.

#include "running_display.h"

#include "platform/platform.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double g_probeMedianMs = -1;
double g_passesToSlit = -1;

// Lets the display run for `ms` from the event loop.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A press on the spectrum between two passes of a running display, every box ticked.
void BM_ProbeDuringRun(benchmark::State& st)
{
    Form5 form;
    form.show();
    runEvents(200);
    running_display::tickEveryBox(form);
    running_display::startStop(form)->click();
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    std::vector<double> ms;
    int column = 100;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        view->pressPixel(QPoint(column, 60), Qt::LeftButton, {});
        ms.push_back(static_cast<double>(t.nsecsElapsed()) * 1e-6);
        column = column >= 700 ? 100 : column + 37;
        // The erase and the next pass follow before the next press.
        st.PauseTiming();
        runEvents(12);
        st.ResumeTiming();
    }
    running_display::startStop(form)->click();
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    g_probeMedianMs = ms[ms.size() / 2];
    st.counters["median_ms"] = g_probeMedianMs;
}

// From a step of the slit to the first pass whose picture shows it, counted in passes.
void BM_SlitReachesPicture(benchmark::State& st)
{
    Form5 form;
    form.show();
    runEvents(200);
    running_display::tickEveryBox(form);
    long passes = 0;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds) {
        ++passes;
        return platform::Wait{.seconds = seconds, .maySleep = true};
    };
    const platform::Overrides previous = platform::setOverrides(hooks);
    auto* slit = form.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    running_display::startStop(form)->click();
    runEvents(100); // asleep by now: the frame repeats
    std::vector<long> needed;
    for (auto _ : st) {
        const int width = slit->value() == 3 ? 4 : 3;
        const long before = passes;
        slit->setValue(width);
        QEventLoop reached;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &reached, [&] {
            if (form.state().slitWidth == width && passes > before)
                reached.quit();
        });
        poll.start(1);
        reached.exec();
        needed.push_back(passes - before);
    }
    running_display::startStop(form)->click();
    platform::setOverrides(previous);
    g_passesToSlit = static_cast<double>(*std::max_element(needed.begin(), needed.end()));
    st.counters["most_passes"] = g_passesToSlit;
}

BENCHMARK(BM_ProbeDuringRun)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlitReachesPicture)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_probeMedianMs >= 0 && g_passesToSlit >= 0)
        std::printf("a probe press during a run: median %.3f ms; a slit step reaches the picture within %.0f pass(es)\n",
                    g_probeMedianMs, g_passesToSlit);
    return 0;
}
