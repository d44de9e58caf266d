// SPDX-License-Identifier: GPL-3.0-or-later
// DisplayLoop by itself, with no window: a host of the test's own hands it the steps and logs
// every one, and a row's script enters levels, ends waits, stops, changes what the next pass
// would draw and moves the monotonic clock, checking the loop's state on the way.

#include "spectroscope/display_loop.h"

#include "platform/platform.h"
#include "support/test_main.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QStringList>

#include <memory>

namespace {

// The window's side of the loop, as plain flags, each step logged:
//   pN   a pass at depth N, pN' once a wait of that level has ended before it
//   wN   the end of a wait at depth N
//   a:X  what the caller of level X runs once it has ended
class Host {
public:
    enum class Waits { held, timed, sleepy };

    bool active = true;  // goesOn
    bool still = false;  // nothingToRedraw
    double seconds = 0.005;
    Waits waits = Waits::held;
    double clock = 100;  // platform::steadySeconds
    QStringList log;

    Host()
        : loop_(std::make_unique<DisplayLoop>(DisplayLoop::Steps{
              .goesOn = [this] { return active; },
              .pass =
                  [this](DisplayLoop::Level& level) {
                      log << QStringLiteral("p%1%2").arg(loop_->depth()).arg(level.erased ? "'" : "");
                  },
              .waitOver =
                  [this](DisplayLoop::Level& level) {
                      level.erased = true;
                      log << QStringLiteral("w%1").arg(loop_->depth());
                  },
              .nothingToRedraw = [this] { return still; },
              .waitSeconds = [this] { return seconds; },
          }))
    {
        platform::setOverrides({
            .steadySeconds = [this] { return clock; },
            .wait =
                [this](double s) {
                    switch (waits) {
                    case Waits::held: return platform::Wait{.seconds = s, .maySleep = false, .held = true};
                    case Waits::timed: return platform::Wait{.seconds = s, .maySleep = false};
                    case Waits::sleepy: break;
                    }
                    return platform::Wait{.seconds = s, .maySleep = true};
                },
        });
    }
    ~Host() { platform::setOverrides({}); }

    DisplayLoop& loop() { return *loop_; }

    void enter(const QString& name)
    {
        loop_->enter([this, name] { log << QStringLiteral("a:") + name; });
    }

private:
    std::unique_ptr<DisplayLoop> loop_;
};

} // namespace

class TestLoopLevels : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void depthBound();
    void waitsFollowTheDesignedLength_data();
    void waitsFollowTheDesignedLength();
};

// A script is steps separated by "; ":
//   enter X, end (endWait), stop (goesOn false), endStopped, change (changed()),
//   still / moving (nothingToRedraw true / false), held / timed / sleepy (how later waits wait),
//   t+MS (the monotonic clock moves on), fire (the event loop runs until the armed timer has
//   ended its wait), and the checks depth=N, asleep, awake, armed=MS, unarmed, waits=N.
void TestLoopLevels::script_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    // Levels.
    QTest::newRow("entered while not active: no pass, its caller at once")
        << "stop; enter a; depth=0; waits=0" << "a:a";
    QTest::newRow("the first pass inside enter, one more after each wait")
        << "enter a; depth=1; waits=1; end; end; waits=3; stop; end; depth=0"
        << "p1, w1, p1', w1, p1', w1, a:a";
    QTest::newRow("a stop is seen at the end of the wait that follows it")
        << "timed; enter a; fire; stop; depth=1; fire; depth=0; unarmed" << "p1, w1, p1', w1, a:a";
    QTest::newRow("endStopped while still active leaves the levels running")
        << "enter a; endStopped; depth=1; end; stop; endStopped; depth=0" << "p1, w1, p1', w1, a:a";
    QTest::newRow("endWait and changed with no level do nothing") << "end; change; endStopped; depth=0" << "";

    // Nesting.
    QTest::newRow("only the innermost level passes; a stop ends them innermost first")
        << "enter a; end; enter b; depth=2; end; end; stop; endStopped; depth=0"
        << "p1, w1, p1', p2, w2, p2', w2, p2', w2, a:b, w1, a:a";
    QTest::newRow("a level entered stops the wait of the one beneath")
        << "timed; enter a; armed=5; held; enter b; unarmed; depth=2; end; stop; endStopped; depth=0"
        << "p1, p2, w2, p2', w2, a:b, w1, a:a";
    QTest::newRow("three levels end in one stop, each caller once")
        << "enter a; enter b; enter c; depth=3; stop; endStopped; depth=0; end"
        << "p1, p2, p3, w3, a:c, w2, a:b, w1, a:a";

    // Sleeping and waking.
    QTest::newRow("nothing to redraw: no timer at all")
        << "sleepy; still; enter a; asleep; unarmed; waits=1; stop; endStopped; depth=0" << "p1, w1, a:a";
    QTest::newRow("something to redraw: the timer runs the wait")
        << "sleepy; enter a; awake; armed=5; fire; armed=5; stop; endStopped" << "p1, w1, p1', w1, a:a";
    QTest::newRow("woken inside the wait: only what is left of it")
        << "sleepy; still; enter a; t+3; moving; change; awake; armed=2; fire; armed=5; stop; endStopped"
        << "p1, w1, p1', w1, a:a";
    QTest::newRow("woken after the wait is over: at the next turn")
        << "sleepy; still; enter a; t+9; moving; change; armed=0; fire; stop; endStopped"
        << "p1, w1, p1', w1, a:a";
    QTest::newRow("changes that cancelled out: it sleeps on without a pass")
        << "sleepy; still; enter a; t+1; change; armed=4; fire; asleep; waits=1; t+9; moving; change; armed=0; fire; "
           "waits=2; stop; endStopped"
        << "p1, w1, p1', w1, a:a";
    QTest::newRow("a change while the timer runs leaves its interval")
        << "timed; enter a; t+3; change; armed=5; stop; endStopped" << "p1, w1, a:a";
    QTest::newRow("a change during a held wait arms nothing")
        << "enter a; t+9; change; unarmed; end; stop; endStopped" << "p1, w1, p1', w1, a:a";
    QTest::newRow("a sleeping level under a new one: the new one passes, the old one never wakes")
        << "sleepy; still; enter a; asleep; held; moving; enter b; depth=2; end; stop; endStopped"
        << "p1, p2, w2, p2', w2, a:b, w1, a:a";

    // Held waits.
    QTest::newRow("a held wait has no timer and ends only when told")
        << "enter a; unarmed; awake; waits=1; end; waits=2; end; waits=3; stop; end"
        << "p1, w1, p1', w1, p1', w1, a:a";
}

void TestLoopLevels::script()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    Host host;
    DisplayLoop& loop = host.loop();
    for (const QString& step : script.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QString arg = step.section(QLatin1Char('='), 1);
        if (step.startsWith(QLatin1String("enter ")))
            host.enter(step.mid(6));
        else if (step == QLatin1String("end"))
            loop.endWait();
        else if (step == QLatin1String("stop"))
            host.active = false;
        else if (step == QLatin1String("endStopped"))
            loop.endStopped();
        else if (step == QLatin1String("change"))
            loop.changed();
        else if (step == QLatin1String("still") || step == QLatin1String("moving"))
            host.still = step == QLatin1String("still");
        else if (step == QLatin1String("held"))
            host.waits = Host::Waits::held;
        else if (step == QLatin1String("timed"))
            host.waits = Host::Waits::timed;
        else if (step == QLatin1String("sleepy"))
            host.waits = Host::Waits::sleepy;
        else if (step.startsWith(QLatin1String("t+")))
            host.clock += step.mid(2).toDouble() / 1000.0;
        else if (step == QLatin1String("fire")) {
            QVERIFY2(loop.armedMs() >= 0, qPrintable(step + QStringLiteral(": no timer armed")));
            const int waits = loop.waitsBegun();
            const int depth = loop.depth();
            // One timer event at a time: a wait armed again by the pass it ends is still to run.
            const QDeadlineTimer deadline(std::chrono::seconds(20));
            // Never WaitForMoreEvents: on Windows that blocks on after a posted zero timer has been
            // sent, and a pass that ends the last level leaves nothing to wake it.
            auto waiting = [&] { return loop.waitsBegun() == waits && loop.depth() == depth && loop.armedMs() >= 0; };
            while (waiting() && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                if (waiting())
                    QThread::msleep(1);
            }
            QVERIFY2(!deadline.hasExpired(), qPrintable(host.log.join(QStringLiteral(", "))));
        } else if (step.startsWith(QLatin1String("depth=")))
            QCOMPARE(loop.depth(), arg.toInt());
        else if (step.startsWith(QLatin1String("waits=")))
            QCOMPARE(loop.waitsBegun(), arg.toInt());
        else if (step.startsWith(QLatin1String("armed=")))
            QCOMPARE(loop.armedMs(), arg.toInt());
        else if (step == QLatin1String("unarmed"))
            QCOMPARE(loop.armedMs(), -1);
        else if (step == QLatin1String("asleep") || step == QLatin1String("awake"))
            QCOMPARE(loop.sleeping(), step == QLatin1String("asleep"));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
    }
    QCOMPARE(host.log.join(QStringLiteral(", ")), expected);
}

void TestLoopLevels::depthBound()
{
    Host host;
    DisplayLoop& loop = host.loop();
    for (int k = 1; k <= DisplayLoop::maxDepth; ++k)
        host.enter(QString::number(k));
    QCOMPARE(loop.depth(), DisplayLoop::maxDepth);
    // One pass for each level, as it was entered; none of a level beneath afterwards.
    QCOMPARE(host.log.size(), DisplayLoop::maxDepth);
    QCOMPARE(host.log.last(), QStringLiteral("p%1").arg(DisplayLoop::maxDepth));
    loop.endWait();
    QCOMPARE(host.log.mid(DisplayLoop::maxDepth), (QStringList{QStringLiteral("w100"), QStringLiteral("p100'")}));
#if defined(QT_NO_DEBUG) && !defined(QT_FORCE_ASSERTS)
    // Beyond the bound a level is not entered (the window keeps its starts from asking; a build
    // that keeps assertions stops there instead).
    host.enter(QStringLiteral("beyond"));
    QCOMPARE(loop.depth(), DisplayLoop::maxDepth);
#endif
    host.log.clear();
    host.active = false;
    loop.endStopped();
    QCOMPARE(loop.depth(), 0);
    // Every caller once, innermost first, each after the end of the wait of its level.
    QStringList expected;
    for (int k = DisplayLoop::maxDepth; k >= 1; --k)
        expected << QStringLiteral("w%1").arg(k) << QStringLiteral("a:%1").arg(k);
    QCOMPARE(host.log, expected);
}

void TestLoopLevels::waitsFollowTheDesignedLength_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("ms");
    QTest::newRow("the designed 5 ms") << 0.005 << 5;
    QTest::newRow("a part of a millisecond rounds up") << 0.0123 << 13;
    QTest::newRow("one millisecond") << 0.001 << 1;
    QTest::newRow("none") << 0.0 << 0;
    QTest::newRow("a negative length waits none") << -1.0 << 0;
}

void TestLoopLevels::waitsFollowTheDesignedLength()
{
    // The timer's interval is the designed wait, rounded up to whole milliseconds.
    QFETCH(double, seconds);
    QFETCH(int, ms);
    Host host;
    host.waits = Host::Waits::timed;
    host.seconds = seconds;
    host.enter(QStringLiteral("a"));
    QCOMPARE(host.loop().armedMs(), ms);
    host.active = false;
    host.loop().endStopped();
    QCOMPARE(host.log.join(QStringLiteral(", ")), QStringLiteral("p1, w1, a:a"));
}

LUMENICA_TEST_MAIN(TestLoopLevels)
#include "test_loop_levels.moc"
