// SPDX-License-Identifier: GPL-3.0-or-later
// What showing the canvas larger costs: one display pass drawn with the canvas's sharp picture
// at 100 % and at 200 %, and a running display with every element box ticked in a window zoomed
// to 100 % and to 200 % (passes a second and share of a core). The aim: a running display at
// 200 % costs at most 1.5 times what it costs at 100 %.

#include "running_display.h"

#include "platform/colour.h"
#include "platform/fonts.h"
#include "platform/platform.h"
#include "design/window_scale.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/form5.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/catalogue.h"
#include "spectrum/render.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr int runMilliseconds = 3000;

// The heaviest pass (every box, widest slit, then the ruler) after a clear, the slit changing
// every time so that nothing repeats, at a display factor of range(0) / 100.
void BM_Pass(benchmark::State& st)
{
    SpectrumCanvas canvas(QSize(756, 233), QImage(QStringLiteral(":/spectrum_main.png")), colour::black);
    canvas.setScale(378, -200, 770, 200);
    canvas.setFont(fonts::designed(13.5));
    canvas.setTextColour(colour::white);
    canvas.setDisplayFactor(static_cast<double>(st.range(0)) / 100.0);
    auto state = std::make_unique<SpectroscopeState>();
    state->slitWidth = 10;
    for (auto _ : st) {
        state->slitWidth = state->slitWidth == 10 ? 9 : 10;
        canvas.clear();
        for (const ElementBox& box : elementBoxes)
            drawElementLines(*box.lines, *state, canvas);
        drawRuler(canvas);
        benchmark::DoNotOptimize(canvas.displayImage().constBits());
        benchmark::ClobberMemory();
    }
}

struct Figures {
    double passesPerSecond = 0;
    double cpuPercent = 0;
};
std::map<int, Figures> g_running;

void BM_RunningDisplay(benchmark::State& st)
{
    const int percent = static_cast<int>(st.range(0));
    for (auto _ : st) {
        Form5 form;
        form.show();
        QCoreApplication::processEvents();
        form.windowScale().setZoom(percent / 100.0);
        if (form.windowScale().zoom() != percent / 100.0) {
            st.SkipWithError("the screen is too small for this zoom");
            return;
        }
        running_display::tickEveryBox(form);
        const auto run = running_display::runFor(form, runMilliseconds, running_display::designedWait);
        st.SetIterationTime(run.wallSeconds);
        const Figures f{run.passesPerSecond(), run.cpuPercent()};
        st.counters["passes_per_s"] = f.passesPerSecond;
        st.counters["cpu_percent"] = f.cpuPercent;
        g_running[percent] = f;
    }
}

BENCHMARK(BM_Pass)->ArgName("percent")->Arg(100)->Arg(200)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunningDisplay)
    ->ArgName("percent")
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // A screen roomy enough for the window at 200 %.
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "uhd", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_running.count(100) && g_running.count(200) && g_running[100].cpuPercent > 0)
        std::printf("running display: 100 %%: %.0f passes/s at %.1f%% CPU; 200 %%: %.0f passes/s at %.1f%% CPU; "
                    "CPU 200/100 %.2fx\n",
                    g_running[100].passesPerSecond, g_running[100].cpuPercent, g_running[200].passesPerSecond,
                    g_running[200].cpuPercent, g_running[200].cpuPercent / g_running[100].cpuPercent);
    return 0;
}
