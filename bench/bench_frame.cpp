// The cost of one display pass on the main canvas against the cost of the clear that starts it:
// a pass repeats every few milliseconds, so drawing should stay within a small multiple of the
// unavoidable full-image copy.

#include "platform/colour.h"
#include "platform/fonts.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/catalogue.h"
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

std::unique_ptr<SpectrumCanvas> mainCanvas()
{
    auto canvas = std::make_unique<SpectrumCanvas>(QSize(756, 233), QImage(QStringLiteral(":/spectrum_main.png")),
                                                   colour::black);
    canvas->setScale(378, -200, 770, 200);
    canvas->setFont(fonts::designed(13.5));
    canvas->setTextColour(colour::white);
    return canvas;
}

void BM_Clear(benchmark::State& st)
{
    auto canvas = mainCanvas();
    for (auto _ : st) {
        canvas->clear();
        benchmark::DoNotOptimize(canvas->image().constBits());
        benchmark::ClobberMemory();
    }
}

// Every element box ticked at the widest slit, outside quiz mode, then the ruler: the most a
// single pass ever draws.
void BM_HeaviestPass(benchmark::State& st)
{
    auto canvas = mainCanvas();
    auto state = std::make_unique<SpectroscopeState>();
    state->slitWidth = 10;
    state->mixtureMode = false;
    for (auto _ : st) {
        canvas->clear();
        for (const auto& set : catalogue)
            drawElementLines(set, *state, *canvas);
        drawRuler(*canvas);
        benchmark::DoNotOptimize(canvas->image().constBits());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Clear)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeaviestPass)->Repetitions(15)->ReportAggregatesOnly(true);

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
    if (clear != reporter.medians.end() && pass != reporter.medians.end() && clear->second > 0)
        std::printf("median heaviest pass / median clear = %.2f (target <= 3)\n", pass->second / clear->second);
    return 0;
}
