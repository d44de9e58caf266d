// SPDX-License-Identifier: GPL-3.0-or-later
// The display as the pupil meets it while it runs: how long a press on the spectrum takes to be
// handled (the probe's read-out and marker) with every box ticked, how many of the loop's passes
// a change of the slit needs to reach the picture, and how long in wall time it takes to be
// painted (under xvfb-run with QT_QPA_PLATFORM=xcb, as bench/idle_xvfb.sh runs bench_idle, in a
// real X window).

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
#include <functional>
#include <random>
#include <vector>

namespace {

double g_probeMedianMs = -1;
double g_passesToSlit = -1;
// A slit step to the paint that shows it, median and most, in ms: [0] awake, [1] sleeping.
struct Latency {
    double median = -1, most = -1;
};
Latency g_slitToPaint[2];

// Calls `f` as each paint of `view` begins.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* view, std::function<void()> f) : view_(view), f_(std::move(f)) { view_->installEventFilter(this); }
    ~PaintWatch() override { view_->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint itself follows at once; the loop it quits ends only after it.
        if (watched == view_ && event->type() == QEvent::Paint)
            f_();
        return false;
    }

private:
    QWidget* view_;
    std::function<void()> f_;
};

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

// From a step of the slit, made by a timer as a pupil's step arrives, to the pass that draws the
// new width and to the first paint of the spectrum after it, in wall time. The steps come at a
// random phase, 20 to 36 ms apart: with `sleeping` (the program's own wait) the display sleeps
// between them, since its frame repeats; without it the display makes a pass after every wait,
// so a step lands anywhere in one.
void BM_SlitStepLatency(benchmark::State& st)
{
    const bool sleeping = st.range(0) != 0;
    Form5 form;
    form.show();
    runEvents(200);
    running_display::tickEveryBox(form);
    auto* slit = form.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));

    QElapsedTimer sinceStep;
    int width = 0;      // the step's width, 0 while no step is on its way
    double passMs = -1; // the step's pass, once drawn
    QEventLoop* reached = nullptr;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds) {
        // A wait begins just after its pass.
        if (width != 0 && passMs < 0 && form.state().slitWidth == width)
            passMs = static_cast<double>(sinceStep.nsecsElapsed()) * 1e-6;
        return platform::Wait{.seconds = seconds, .maySleep = sleeping};
    };
    const platform::Overrides previous = platform::setOverrides(hooks);
    const PaintWatch watch(view, [&] {
        if (passMs >= 0 && reached)
            reached->quit();
    });
    running_display::startStop(form)->click();
    runEvents(100);
    std::mt19937 phase(7);
    std::vector<double> toPass, toPaint;
    for (auto _ : st) {
        passMs = -1;
        QEventLoop loop;
        reached = &loop;
        const int next = slit->value() == 3 ? 4 : 3;
        QTimer::singleShot(static_cast<int>(20 + phase() % 17), Qt::PreciseTimer, slit, [&] {
            width = next;
            sinceStep.start();
            slit->setValue(next);
        });
        loop.exec();
        reached = nullptr;
        toPass.push_back(passMs);
        toPaint.push_back(static_cast<double>(sinceStep.nsecsElapsed()) * 1e-6);
        width = 0;
    }
    running_display::startStop(form)->click();
    platform::setOverrides(previous);
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    st.counters["pass_median_ms"] = median(toPass);
    st.counters["paint_median_ms"] = median(toPaint);
    st.counters["paint_max_ms"] = *std::max_element(toPaint.begin(), toPaint.end());
    g_slitToPaint[sleeping ? 1 : 0] = {median(toPaint), *std::max_element(toPaint.begin(), toPaint.end())};
}

BENCHMARK(BM_ProbeDuringRun)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlitReachesPicture)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlitStepLatency)->Arg(1)->Arg(0)->Iterations(60)->Unit(benchmark::kMillisecond);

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
    for (int sleeping : {1, 0})
        if (g_slitToPaint[sleeping].median >= 0)
            std::printf("a slit step to the paint that shows it, display %s: median %.2f ms, most %.2f ms\n",
                        sleeping ? "asleep" : "awake", g_slitToPaint[sleeping].median, g_slitToPaint[sleeping].most);
    return 0;
}
