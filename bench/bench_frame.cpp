// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one display pass on the main canvas against the cost of restoring the picture:
// a pass repeats every few milliseconds, so drawing should stay within a small multiple of the
// unavoidable full-image copy. Two passes are measured: one that differs from the pass before
// (everything is drawn), and one that repeats it (what a running display does pass after pass,
// where the canvas finds the frame already on its image).

#include "platform/colour.h"
#include "platform/fonts.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/main_canvas.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/render.h"

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// A clear after a dot that differs every time: the whole picture is copied back.
void BM_Clear(benchmark::State& st)
{
    auto canvas = main_canvas::make();
    int i = 0;
    for (auto _ : st) {
        canvas->plot(500, 100, ++i & 0xFFFFFF);
        canvas->clear();
        benchmark::DoNotOptimize(canvas->image().constBits());
        benchmark::ClobberMemory();
    }
}

// Every element box ticked at the widest slit, outside quiz mode, then the ruler: the most a
// single pass ever draws. `changing` alternates the slit between 10 and 9, so no pass repeats
// the one before.
void heaviestPass(benchmark::State& st, bool changing)
{
    auto canvas = main_canvas::make();
    auto state = std::make_unique<SpectroscopeState>();
    state->slitWidth = 10;
    state->mixtureMode = false;
    for (auto _ : st) {
        if (changing)
            state->slitWidth = state->slitWidth == 10 ? 9 : 10;
        canvas->clear();
        for (const ElementBox& box : elementBoxes)
            drawElementLines(*box.lines, *state, *canvas);
        drawRuler(*canvas);
        benchmark::DoNotOptimize(canvas->image().constBits());
        benchmark::ClobberMemory();
    }
}

void BM_HeaviestPass(benchmark::State& st) { heaviestPass(st, true); }
void BM_RepeatedHeaviestPass(benchmark::State& st) { heaviestPass(st, false); }

BENCHMARK(BM_Clear)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeaviestPass)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_RepeatedHeaviestPass)->Repetitions(15)->ReportAggregatesOnly(true);

// Keeps the console output and picks up each run's median to print the ratio at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    // Text is drawn into a QImage, which needs a GUI application but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto clear = reporter.medians.find("BM_Clear");
    const auto pass = reporter.medians.find("BM_HeaviestPass");
    const auto repeated = reporter.medians.find("BM_RepeatedHeaviestPass");
    const auto end = reporter.medians.end();
    if (clear != end && pass != end && repeated != end && clear->second > 0)
        std::printf("median over median clear: heaviest pass drawn %.2f, repeated %.2f (target <= 3)\n",
                    pass->second / clear->second, repeated->second / clear->second);
    return 0;
}
