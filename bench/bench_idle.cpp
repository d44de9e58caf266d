// SPDX-License-Identifier: GPL-3.0-or-later
// What a running display costs while nobody touches it, beside the same window sitting still,
// and while its picture changes every 100 ms (the slit moved by a timer): CPU time per second of
// wall time and wake-ups (voluntary context switches of the whole process, and of the thread
// that runs the windows) per second, in one run.
//
// Runs in whatever window system QT_QPA_PLATFORM names, offscreen when there is no display;
// bench/idle_xvfb.sh runs it in a real X window under Xvfb.

#include "running_display.h"

#include "platform/platform.h"
#include "spectroscope/form5.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr int seconds = 4;
constexpr int settleMs = 500;

enum class Scene { still, running, changing, runningNoSleep };

const char* sceneName(Scene s)
{
    switch (s) {
    case Scene::still: return "still window";
    case Scene::running: return "running, untouched";
    case Scene::changing: return "running, slit moved every 100 ms";
    case Scene::runningNoSleep: return "running, untouched, designed wait without sleeping";
    }
    return "";
}

struct Sample {
    double cpu = 0;    // s, whole process
    long switches = 0; // voluntary, whole process
    long mainSwitches = 0;
};

long mainThreadSwitches()
{
    QFile f(QStringLiteral("/proc/thread-self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toLong();
    return 0;
}

Sample sample()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    Sample s;
    s.cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
            + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    s.switches = u.ru_nvcsw;
    s.mainSwitches = mainThreadSwitches();
    return s;
}

struct Figures {
    double cpuPercent = 0, wakeups = 0, mainWakeups = 0, passes = 0;
};
std::map<Scene, Figures> g_figures;

void BM_Display(benchmark::State& st)
{
    const auto scene = static_cast<Scene>(st.range(0));
    for (auto _ : st) {
        Form5 form;
        form.show();
        // Let the first show and paint settle before measuring.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QPushButton* startStop = running_display::startStop(form);
        auto* slit = form.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        if (scene != Scene::still)
            running_display::tickEveryBox(form);

        long waits = 0;
        platform::Overrides hooks;
        hooks.wait = [&](double s) {
            ++waits;
            return platform::Wait{.seconds = s, .maySleep = scene != Scene::runningNoSleep};
        };
        const platform::Overrides previous = platform::setOverrides(hooks);

        QTimer mover;
        mover.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mover, &QTimer::timeout, slit, [slit] { slit->setValue(slit->value() == 3 ? 4 : 3); });

        // Measured from half a second in, so the first passes and the start are left out; the
        // last sample is taken by the timer that ends the scene.
        QElapsedTimer wall;
        Sample before, after;
        long waitsBefore = 0;
        qint64 wallNs = 0;
        QTimer::singleShot(settleMs, Qt::PreciseTimer, &form, [&] {
            before = sample();
            waitsBefore = waits;
            wall.start();
        });
        auto end = [&] {
            after = sample();
            wallNs = wall.nsecsElapsed();
        };
        if (scene == Scene::still) {
            QEventLoop idle;
            QTimer::singleShot(settleMs + seconds * 1000, Qt::PreciseTimer, &idle, [&] {
                end();
                idle.quit();
            });
            idle.exec();
        } else {
            if (scene == Scene::changing)
                mover.start(100);
            // The stop arrives as an event while the display runs.
            QEventLoop running;
            QTimer::singleShot(settleMs + seconds * 1000, Qt::PreciseTimer, &form, [&] {
                end();
                startStop->click();
                running.quit();
            });
            startStop->click(); // returns at once; the display runs from the event loop
            running.exec();
        }
        const double wallSeconds = static_cast<double>(wallNs) * 1e-9;
        mover.stop();
        platform::setOverrides(previous);

        st.SetIterationTime(wallSeconds);
        Figures f;
        f.cpuPercent = 100.0 * (after.cpu - before.cpu) / wallSeconds;
        f.wakeups = static_cast<double>(after.switches - before.switches) / wallSeconds;
        f.mainWakeups = static_cast<double>(after.mainSwitches - before.mainSwitches) / wallSeconds;
        f.passes = static_cast<double>(waits - waitsBefore) / wallSeconds;
        st.counters["cpu_percent"] = f.cpuPercent;
        st.counters["wakeups_per_s"] = f.wakeups;
        st.counters["main_thread_wakeups_per_s"] = f.mainWakeups;
        st.counters["passes_per_s"] = f.passes;
        g_figures[scene] = f;
    }
}

BENCHMARK(BM_Display)
    ->ArgName("scene")
    ->Arg(static_cast<int>(Scene::still))
    ->Arg(static_cast<int>(Scene::running))
    ->Arg(static_cast<int>(Scene::changing))
    ->Arg(static_cast<int>(Scene::runningNoSleep))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\non %s, %d s each:\n", qPrintable(QGuiApplication::platformName()), seconds);
    for (const auto& [scene, f] : g_figures)
        std::printf("  %-48s %6.2f %% of one core, %7.1f wake-ups/s (%.1f on the window thread), %6.1f passes/s\n",
                    sceneName(scene), f.cpuPercent, f.wakeups, f.mainWakeups, f.passes);
    return 0;
}
