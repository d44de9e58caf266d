// SPDX-License-Identifier: GPL-3.0-or-later
// A running display left alone neither redraws nor wakes up, and nothing a pupil can see tells
// it from one that draws every frame anew: the frame at every wait is the one a fresh pass would
// draw, the read-outs, boxes and quiz counts are as designed, and whenever the wait decides to
// sleep, the pass it puts off would have drawn exactly the picture already shown.

#include "support/form5_fixture.h"
#include "support/test_main.h"

#include "colour_mixing/form12.h"
#include "platform/fonts.h"
#include "platform/number_text.h"
#include "support/expected_texts.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <random>

using namespace fixture;

namespace {

// Runs the event loop until every loop level has ended, for at most `timeoutMs`.
bool untilLoopEnds(Form5& form, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick; // wakes the event loop to look at the deadline while the display sleeps
    tick.start(20);
    while (form.loopDepth() > 0) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    return true;
}

struct Pass {
    QImage image;
    SpectroscopeState state;
};

// A canvas set up as the window's, showing `picture`.
std::unique_ptr<SpectrumCanvas> canvasLike(Form5& form, const QImage& picture)
{
    auto c = std::make_unique<SpectrumCanvas>(form.canvas().pixelSize(), picture, colour::black);
    c->setScale(378, -200, 770, 200);
    c->setFont(fonts::designed(13.5));
    c->setTextColour(colour::white);
    return c;
}

// What the next pass of the level now ending its wait draws, worked out on a canvas of its own
// from what the window shows: the erase (when a run erases), then the ticked boxes and the ruler.
Pass nextPass(Form5& form, const QImage& pristine)
{
    const SpectroscopeState& now = form.state();
    const bool erases = now.started && !now.mixtureMode;
    const auto canvas = canvasLike(form, erases ? pristine : form.canvas().image());
    SpectrumCanvas& c = *canvas;
    Pass p;
    p.state.slitWidth = slit(form)->value();
    p.state.mixtureMode = now.mixtureMode;
    for (const ElementBox& b : elementBoxes)
        if (box(form, b.number)->isChecked())
            drawElementLines(*b.lines, p.state, c);
    drawRuler(c);
    p.image = c.image().copy();
    return p;
}

QString slitCaption(int slit)
{
    return expected_texts::slitPrefix + numberText(static_cast<float>(slit) / 10.0f) + expected_texts::slitSuffix;
}

// The display with the program's own wait, the sleeping one: `atWait(k)` runs from the event
// loop as wait k (1-based) begins, and whatever the pupil does after that comes from timers it
// sets, handled during the wait as the pupil's events are. A run that never ends is closed by a
// watchdog. The loop's monotonic clock stands still unless the test moves it (setSteady), so a
// change made while the display sleeps finds its wait just begun and waits all of it: the
// changes a script makes within one wait meet in one pass.
class SleepingRun {
public:
    SleepingRun(Form5& form, std::function<void(int)> atWait, std::function<float()> clock = {})
        : form_(form), atWait_(std::move(atWait))
    {
        platform::Overrides hooks;
        hooks.timeOfDay = std::move(clock);
        hooks.steadySeconds = [this] { return steady_; };
        hooks.wait = [this](double seconds) {
            const int k = ++waits_;
            sleptAt_.push_back(form_.displayLoop().nothingToRedraw());
            frameStarts_.push_back(form_.state().frameStart);
            QMetaObject::invokeMethod(
                &form_,
                [this, k] {
                    if (k > 200)
                        form_.close();
                    else if (atWait_)
                        atWait_(k);
                },
                Qt::QueuedConnection);
            return platform::Wait{.seconds = seconds, .maySleep = true};
        };
        previous_ = platform::setOverrides(std::move(hooks));
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, &form_, [this] {
            ranAway_ = true;
            form_.close();
        });
        watchdog_.start(20000);
    }
    ~SleepingRun() { platform::setOverrides(std::move(previous_)); }
    SleepingRun(const SleepingRun&) = delete;
    SleepingRun& operator=(const SleepingRun&) = delete;

    // Sets the loop's monotonic clock, in seconds (it starts at 0).
    void setSteady(double seconds) { steady_ = seconds; }
    // Runs `f` during the wait, `ms` milliseconds from now.
    void later(int ms, std::function<void()> f) { QTimer::singleShot(ms, &form_, std::move(f)); }
    // After the press that started the display: until every level has ended.
    [[nodiscard]] bool finish() { return untilLoopEnds(form_); }

    int waits() const { return waits_; }
    bool ranAway() const { return ranAway_; }
    // Whether the wait was to sleep as it began, and frameStart then.
    const std::vector<bool>& sleptAt() const { return sleptAt_; }
    const std::vector<float>& frameStarts() const { return frameStarts_; }

private:
    Form5& form_;
    std::function<void(int)> atWait_;
    platform::Overrides previous_;
    QTimer watchdog_;
    int waits_ = 0;
    bool ranAway_ = false;
    double steady_ = 0;
    std::vector<bool> sleptAt_;
    std::vector<float> frameStarts_;
};

void tick(Form5& form, const std::vector<int>& boxes)
{
    for (int n : boxes)
        if (!box(form, n)->isChecked())
            click(form, box(form, n));
}

// ---- random scripts ---------------------------------------------------------------------------

// A pupil doing random things to a running display, between passes or during the wait's sleep,
// with every frame and every decision to sleep checked against passes drawn anew.
class RandomPupil {
public:
    RandomPupil(Form5& form, unsigned seed, bool sleeping, int budget)
        : form_(form), g_(seed), sleeping_(sleeping), budget_(budget), pristine_(form.canvas().image().copy())
    {
        platform::Overrides hooks;
        hooks.randomUnit = [this] { return static_cast<float>(pick(1000)) / 1000.0f; };
        hooks.initRandom = [](float) {};
        hooks.wait = [this](double) { return atWait(); };
        previous_ = platform::setOverrides(std::move(hooks));
        waitsBefore_ = form.displayLoop().waitsBegun();
    }
    ~RandomPupil() { platform::setOverrides(std::move(previous_)); }
    RandomPupil(const RandomPupil&) = delete;
    RandomPupil& operator=(const RandomPupil&) = delete;

    // Starts runs and quizzes until the budget of actions is spent; the first broken rule.
    QString run()
    {
        while (budget_ > 0 && failure_.isEmpty()) {
            click(form_, button(form_, pick(5) == 0 ? 1 : 3));
            if (!untilLoopEnds(form_))
                fail(QStringLiteral("a loop level runs on after its stop"));
        }
        return failure_;
    }

    int held() const { return held_; }

private:
    int pick(int n) { return static_cast<int>(g_() % static_cast<unsigned>(n)); }

    // Also ends every level at once, so the failure reaches the top.
    void fail(const QString& why)
    {
        if (!failure_.isEmpty())
            return;
        failure_ = QStringLiteral("wait %1, depth %2: %3").arg(waits_).arg(form_.loopDepth()).arg(why);
        form_.close();
    }

    // As a wait begins, just after its pass: that pass against one drawn anew; then the pupil's
    // actions, from the event loop.
    platform::Wait atWait()
    {
        ++waits_;
        if (pending_) {
            // The pass just made against one drawn anew.
            if (form_.canvas().image() != pending_->image)
                fail(QStringLiteral("the frame differs from the one a pass draws anew"));
            if (label(form_, 2)->text() != slitCaption(pending_->state.slitWidth))
                fail(QStringLiteral("Label2 reads \"%1\"").arg(label(form_, 2)->text()));
            if (form_.state().slitWidth != pending_->state.slitWidth)
                fail(QStringLiteral("slitWidth is %1").arg(form_.state().slitWidth));
            if (pending_->state.lineCount != 0) {
                if (form_.state().lineCount != pending_->state.lineCount)
                    fail(QStringLiteral("lineCount is %1").arg(form_.state().lineCount));
                for (int i = 1; i <= pending_->state.lineCount; ++i)
                    if (form_.state().lineColours[i] != pending_->state.lineColours[i]
                        || form_.state().lineWavelengths[i] != pending_->state.lineWavelengths[i])
                        fail(QStringLiteral("line %1 of the last set differs").arg(i));
            }
            if (pending_->state.mixtureMode && (!noBoxTicked(form_) || !form_.state().started))
                fail(QStringLiteral("a quiz pass left a box ticked or the run not started"));
            if (heldOver_ && form_.canvas().generation() != heldGeneration_)
                fail(QStringLiteral("a pass redrew the frame that the wait had found unchanged"));
            pending_.reset();
        }
        if (waits_ > 20000)
            fail(QStringLiteral("the loop never stops"));
        const int k = waits_;
        if (sleeping_) {
            if (!acting_) {
                acting_ = true;
                QMetaObject::invokeMethod(&form_, [this] { later(); }, Qt::QueuedConnection);
            }
            return {.seconds = 0, .maySleep = true};
        }
        QMetaObject::invokeMethod(
            &form_,
            [this, k] {
                for (int i = 0, n = pick(3); i < n; ++i)
                    act();
                expectNextPass();
                // The wait is over once the actions' own events have been handled.
                QMetaObject::invokeMethod(
                    &form_,
                    [this, k] {
                        if (form_.displayLoop().waitsBegun() == waitsBefore_ + k)
                            form_.displayLoop().endWait();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return {.seconds = 0, .maySleep = false, .held = true};
    }

    // What the next pass must draw, worked out now that nothing else can come before it; and,
    // where the loop would leave that pass out, that it changes nothing.
    void expectNextPass()
    {
        pending_.reset();
        if (!form_.state().loopActive || !form_.isVisible() || !failure_.isEmpty())
            return;
        pending_ = nextPass(form_, pristine_);
        heldOver_ = form_.displayLoop().nothingToRedraw();
        heldGeneration_ = form_.canvas().generation();
        held_ += heldOver_;
        if (heldOver_ && pending_->image != form_.canvas().image())
            fail(QStringLiteral("the wait would sleep over a frame that the next pass changes"));
    }

    // While a display runs the pupil acts from a timer, one action at a time (a click handles
    // events itself, and must not run the next action inside it), passes coming in between as
    // the loop makes them; while the display finds nothing to redraw it sleeps on, until an
    // action wakes it.
    void later()
    {
        QTimer::singleShot(1, &form_, [this] {
            if (form_.loopDepth() == 0) {
                acting_ = false;
                return;
            }
            act();
            expectNextPass();
            if (form_.displayLoop().sleeping()) {
                ++held_;
                if (nextPass(form_, pristine_).image != form_.canvas().image())
                    fail(QStringLiteral("the wait sleeps over a frame that the next pass changes"));
            }
            later();
        });
    }

    void act()
    {
        // A click handles events itself, so a pass may come inside it, and a quiz start begins
        // a pass of its own: what was expected before it no longer applies.
        pending_.reset();
        if (!failure_.isEmpty() || !form_.isVisible())
            return;
        if (--budget_ <= 0) {
            // The end: a stop unwinds every level.
            click(form_, button(form_, form_.state().started ? 3 : 2));
            return;
        }
        switch (pick(24)) {
        case 0: case 1: case 2: click(form_, box(form_, 1 + pick(static_cast<int>(elementBoxCount)))); break;
        case 3: {
            QCheckBox* b = box(form_, 1 + pick(static_cast<int>(elementBoxCount)));
            click(form_, b);
            click(form_, b);
            break;
        }
        case 4: case 5: clickSlitArrow(form_, pick(2) ? 1 : -1); break;
        case 6: {
            const int d = pick(2) ? 1 : -1;
            clickSlitArrow(form_, d);
            clickSlitArrow(form_, -d);
            break;
        }
        case 7: case 8:
            clickCanvas(form_, 380.0f + static_cast<float>(pick(390)), -190.0f + static_cast<float>(pick(380)));
            break;
        case 9: click(form_, button(form_, 2)); break;
        case 10:
            if (form_.loopDepth() < 4)
                click(form_, button(form_, 1));
            break;
        case 11: if (button(form_, 4)->isVisible()) click(form_, button(form_, 4)); break;
        case 12: click(form_, button(form_, 3)); break;
        case 13: form_.resize(1001 + pick(3) * 40, 567 + pick(3) * 40); break;
        default: break; // most of the time the pupil only looks
        }
    }

    Form5& form_;
    std::mt19937 g_;
    bool sleeping_;
    int budget_;
    QImage pristine_;
    platform::Overrides previous_;
    int waitsBefore_ = 0; // the loop's count of waits when the pupil began
    bool acting_ = false; // a chain of actions during the sleep is under way
    QString failure_;
    int waits_ = 0;
    int held_ = 0;
    std::optional<Pass> pending_;
    bool heldOver_ = false;
    quint64 heldGeneration_ = 0;
};

} // namespace

class TestFrameMemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void randomScripts_data();
    void randomScripts();
    void untouchedRunSleeps_data();
    void untouchedRunSleeps();
    void probeMarkerThenItsErase();
    void changesInOneWait_data();
    void changesInOneWait();
    void slitChangeAndBack_data();
    void slitChangeAndBack();
    void slitStepWaitsOnlyTheRest_data();
    void slitStepWaitsOnlyTheRest();
    void quizStartDuringRun();
    void quizSameGasEveryWait();
    void everyBoxTickedIsDrawn_data();
    void everyBoxTickedIsDrawn();
    void colourMixingOverRun();
    void resizeDuringRun();
    void closeDuringSleep_data();
    void closeDuringSleep();
    void midnightDuringSleep();
};

void TestFrameMemo::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void TestFrameMemo::cleanup() { platform::setOverrides({}); }

void TestFrameMemo::randomScripts_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("sleeping"); // the pupil acts during the wait's sleep, else between passes
    for (unsigned seed = 1; seed <= 8; ++seed) {
        QTest::addRow("seed %u, between passes", seed) << seed << false;
        QTest::addRow("seed %u, during the sleep", seed) << seed << true;
    }
}

// Ticks, slit changes, probe presses, clears, quiz starts, stops and resizes at random: every
// frame equals the frame drawn anew, and whenever the wait would sleep, the pass it puts off
// would have changed nothing.
void TestFrameMemo::randomScripts()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, sleeping);
    Form5 form;
    QVERIFY(show(form));
    RandomPupil pupil(form, seed, sleeping, 160);
    const QString failure = pupil.run();
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(failure)));
    QVERIFY2(pupil.held() > 0, "the memo never held");
    QCOMPARE(form.loopDepth(), 0);
}

void TestFrameMemo::untouchedRunSleeps_data()
{
    QTest::addColumn<std::vector<int>>("boxes");
    QTest::newRow("none") << std::vector<int>{};
    QTest::newRow("H") << std::vector<int>{1};
    QTest::newRow("all") << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

// The first pass draws over whatever the canvas shows, so its wait is the designed one; from
// the second pass on the frame is the one that follows, and the wait sleeps until the stop.
void TestFrameMemo::untouchedRunSleeps()
{
    QFETCH(std::vector<int>, boxes);
    Form5 form;
    QVERIFY(show(form));
    tick(form, boxes);
    QImage atStop;
    SleepingRun run(form, [&](int k) {
        if (k == 2)
            run.later(30, [&] {
                atStop = form.canvas().image().copy();
                click(form, button(form, 3));
            });
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), 2);
    QCOMPARE(run.sleptAt(), (std::vector<bool>{false, true}));
    QVERIFY(atStop == expectedFrame(boxes, 3, false));
    QVERIFY(form.canvas().image() == atStop);
    QCOMPARE(button(form, 3)->text(), expected_texts::start);
    QCOMPARE(form.loopDepth(), 0);
}

// A press on the spectrum during the sleep draws its marker, which the next erase removes; the
// read-out stays, and the frame after it sleeps again.
void TestFrameMemo::probeMarkerThenItsErase()
{
    Form5 form;
    QVERIFY(show(form));
    tick(form, {1});
    const QImage frame = expectedFrame({1}, 3, false);
    QImage marked;
    QString readout;
    QImage atWait3;
    SleepingRun run(form, [&](int k) {
        if (k == 2)
            run.later(5, [&] {
                clickCanvas(form, 520, bandY);
                marked = form.canvas().image().copy();
                readout = label(form, 1)->text();
            });
        if (k == 3) {
            atWait3 = form.canvas().image().copy();
            run.later(20, [&] { click(form, button(form, 3)); });
        }
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), 3);
    QCOMPARE(run.sleptAt(), (std::vector<bool>{false, true, true}));
    QVERIFY2(marked != frame, "the probe drew no marker");
    QCOMPARE(pixelAt(form.canvas(), marked, 520, 120), pixelAt(form.canvas(), frame, 520, bandY));
    QVERIFY2(atWait3 == frame, "the marker was not erased by the next pass");
    QVERIFY(form.canvas().image() == frame);
    QVERIFY(readout.contains(QStringLiteral(" 520")));
    QCOMPARE(label(form, 1)->text(), readout);
}

void TestFrameMemo::changesInOneWait_data()
{
    QTest::addColumn<std::vector<int>>("clicks"); // boxes clicked in one go, H ticked before
    QTest::addColumn<std::vector<int>>("after");  // what the frame shows afterwards
    QTest::addColumn<bool>("redrawn");
    QTest::newRow("He ticked and unticked") << std::vector<int>{2, 2} << std::vector<int>{1} << false;
    QTest::newRow("H unticked and ticked") << std::vector<int>{1, 1} << std::vector<int>{1} << false;
    QTest::newRow("mixture box ticked and unticked") << std::vector<int>{10, 10} << std::vector<int>{} << true;
    QTest::newRow("Xe ticked") << std::vector<int>{11} << std::vector<int>{1, 11} << true;
}

// Box changes that cancel out within one wait leave the frame and the sleep alone, though their
// handlers ran; any other change is drawn by the next pass.
void TestFrameMemo::changesInOneWait()
{
    QFETCH(std::vector<int>, clicks);
    QFETCH(std::vector<int>, after);
    QFETCH(bool, redrawn);
    Form5 form;
    QVERIFY(show(form));
    tick(form, {1});
    QImage atEnd;
    auto stop = [&] {
        atEnd = form.canvas().image().copy();
        click(form, button(form, 3));
    };
    SleepingRun run(form, [&](int k) {
        if (k == 2) {
            run.later(5, [&] {
                for (int n : clicks)
                    click(form, box(form, n));
            });
            if (!redrawn)
                run.later(40, stop);
        }
        if (k == 3)
            run.later(5, stop);
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), redrawn ? 3 : 2);
    QVERIFY(atEnd == expectedFrame(after, 3, false));
    // The handlers ran all the same.
    const int first = clicks.front();
    if (first == 10)
        QCOMPARE(form.state().texts[TextSlot::answer], QStringLiteral(" H + He + Na"));
    else
        QVERIFY(!form.state().texts[*elementBoxRow(first).slot].isEmpty());
    QCOMPARE(run.sleptAt().back(), true);
}

void TestFrameMemo::slitChangeAndBack_data()
{
    QTest::addColumn<bool>("oneWait"); // both steps in one wait, else a pass between them
    QTest::newRow("in one wait") << true;
    QTest::newRow("a pass between") << false;
}

void TestFrameMemo::slitChangeAndBack()
{
    QFETCH(bool, oneWait);
    Form5 form;
    QVERIFY(show(form));
    tick(form, {1, 3});
    QImage wide;
    QString wideCaption;
    SleepingRun run(form, [&](int k) {
        if (k == 2) {
            run.later(5, [&] {
                clickSlitArrow(form, 1);
                if (oneWait)
                    clickSlitArrow(form, -1);
            });
            if (oneWait)
                run.later(40, [&] { click(form, button(form, 3)); });
        }
        if (k == 3 && !oneWait) {
            wide = form.canvas().image().copy();
            wideCaption = label(form, 2)->text();
            run.later(5, [&] { clickSlitArrow(form, -1); });
        }
        if (k == 4)
            run.later(20, [&] { click(form, button(form, 3)); });
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), oneWait ? 2 : 4);
    if (!oneWait) {
        QVERIFY(wide == expectedFrame({1, 3}, 4, false));
        QCOMPARE(wideCaption, slitCaption(4));
    }
    QVERIFY(form.canvas().image() == expectedFrame({1, 3}, 3, false));
    QCOMPARE(label(form, 2)->text(), slitCaption(3));
    QCOMPARE(form.state().slitWidth, 3);
}

void TestFrameMemo::slitStepWaitsOnlyTheRest_data()
{
    QTest::addColumn<int>("stepAt");         // the wait in which the slit steps: 1 awake, 2 asleep
    QTest::addColumn<double>("waited");      // s of the loop's clock since that wait began
    QTest::addColumn<int>("armed");          // ms the loop's timer is set for once the step is handled
    QTest::newRow("asleep, wait long over") << 2 << 1.0 << 0;
    QTest::newRow("asleep, 2 ms into it") << 2 << 0.002 << 3;
    QTest::newRow("asleep, just begun") << 2 << 0.0 << 5;
    QTest::newRow("awake, mid-wait") << 1 << 0.002 << 5;
}

// A slit step reaches the picture with the pass that ends the wait it falls in: a sleeping
// display woken by it waits only what is left of that wait, nothing once it is over, and the
// one pass that follows draws the new width.
void TestFrameMemo::slitStepWaitsOnlyTheRest()
{
    QFETCH(int, stepAt);
    QFETCH(double, waited);
    QFETCH(int, armed);
    Form5 form;
    QVERIFY(show(form));
    tick(form, {1});
    int armedAtStep = -2;
    // Connected after the window's own connections, so the loop has handled the step.
    QObject::connect(slit(form), &QScrollBar::valueChanged, &form,
                     [&] { armedAtStep = form.displayLoop().armedMs(); });
    QImage afterStep;
    SleepingRun run(form, [&](int k) {
        if (k == stepAt) {
            run.setSteady(waited);
            clickSlitArrow(form, 1);
        }
        if (k == stepAt + 1) {
            afterStep = form.canvas().image().copy();
            run.later(5, [&] { click(form, button(form, 3)); });
        }
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.sleptAt().at(static_cast<std::size_t>(stepAt - 1)), stepAt == 2);
    QCOMPARE(armedAtStep, armed);
    // The step's own pass began wait stepAt + 1, and that pass drew the new width.
    QCOMPARE(run.waits(), stepAt + 1);
    QVERIFY2(afterStep == expectedFrame({1}, 4, false), "the pass after the step did not draw the new width");
    QCOMPARE(form.state().slitWidth, 4);
}

// A quiz started over a sleeping run nests; its first pass draws the mixture and unticks it,
// the next draws the ruler over the picture again, and once a pass leaves the picture it found
// the quiz sleeps too. A pick is counted once, drawn over the picture and unticked again.
void TestFrameMemo::quizStartDuringRun()
{
    Form5 form;
    QVERIFY(show(form));
    tick(form, {1});
    const QImage quizPicture = expectedFrame({3, 9}, 3, true); // mixture 7: Na and Kr
    QImage quizAsleep, withPick;
    std::vector<int> depths;
    bool untickedAfterFirstPass = false;
    int quizSleepsFrom = 0;
    int picks = -1;
    QString picked;
    SleepingRun run(form, [&](int k) {
        depths.push_back(form.loopDepth());
        if (k == 2)
            run.later(5, [&] { click(form, button(form, 1)); });
        if (k == 3)
            untickedAfterFirstPass = noBoxTicked(form);
        if (form.loopDepth() == 2 && run.sleptAt().back() && !quizSleepsFrom) {
            quizSleepsFrom = k;
            quizAsleep = form.canvas().image().copy();
            run.later(5, [&] {
                click(form, button(form, 4));  // arm a pick
                click(form, box(form, 1));     // H, not in the mixture
            });
        } else if (quizSleepsFrom && run.sleptAt().back() && withPick.isNull()) {
            withPick = form.canvas().image().copy();
            picks = form.state().pickCount;
            picked = form.state().pickedSymbols;
            run.later(20, [&] { click(form, button(form, 2)); });
        }
    });
    platform::Overrides o = platform::setOverrides({});
    o.randomUnit = [] { return mixture(7); };
    platform::setOverrides(o);
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(depths.front(), 1);
    QVERIFY(untickedAfterFirstPass);
    QVERIFY2(quizSleepsFrom > 0 && quizSleepsFrom <= 6, "the quiz left alone never slept");
    QVERIFY(quizAsleep == quizPicture);
    // The pick's lines over the mixture, the ruler once more on top.
    const auto expected = canvasLike(form, quizPicture);
    SpectroscopeState s;
    s.slitWidth = 3;
    s.mixtureMode = true;
    drawElementLines(*elementBoxRow(1).lines, s, *expected);
    drawRuler(*expected);
    QVERIFY(withPick == expected->image());
    QVERIFY(withPick != quizPicture);
    QVERIFY(form.canvas().image() == withPick);
    QCOMPARE(picks, 1); // the untick after the pick's pass counted nothing
    QCOMPARE(picked, QStringLiteral(" H"));
    QVERIFY(noBoxTicked(form));
    QCOMPARE(form.state().pickCount, 0); // the quiz's end clears the count
    QCOMPARE(label(form, 3)->text(), expected_texts::answerPrefix + QStringLiteral("Na Kr"));
    QCOMPARE(form.loopDepth(), 0);
}

// A pupil who ticks the same gas in every wait of a quiz: after the first two picks the passes
// draw nothing new, yet every pass still unticks the box, and an armed pick counts once.
void TestFrameMemo::quizSameGasEveryWait()
{
    Form5 form;
    QVERIFY(show(form));
    std::vector<bool> untickedAtWait;
    std::vector<quint64> generations;
    int picks = -1;
    SleepingRun run(form, [&](int k) {
        untickedAtWait.push_back(noBoxTicked(form));
        generations.push_back(form.canvas().generation());
        if (k == 3)
            click(form, button(form, 4)); // arm: the next tick is a pick
        if (k == 6)
            picks = form.state().pickCount;
        if (k < 7)
            click(form, box(form, 1));
        else
            click(form, button(form, 3));
    });
    platform::Overrides o = platform::setOverrides({});
    o.randomUnit = [] { return mixture(7); };
    platform::setOverrides(o);
    click(form, button(form, 1));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), 7);
    QCOMPARE(untickedAtWait, std::vector<bool>(7, true));
    QCOMPARE(picks, 1);
    // The third pass draws H over its own lines and finds nothing changed; later ones draw
    // nothing.
    QVERIFY(generations[1] != generations[2]);
    QCOMPARE(generations[3], generations[2]);
    QCOMPARE(generations[6], generations[2]);
    QVERIFY(form.canvas().image() != expectedFrame({3, 9}, 3, true));
    QCOMPARE(label(form, 3)->text(), expected_texts::answerPrefix + QStringLiteral("Na Kr"));
    QCOMPARE(form.state().texts[TextSlot::hydrogen], QStringLiteral(" H"));
}

void TestFrameMemo::everyBoxTickedIsDrawn_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("quiz");
    for (const ElementBox& row : elementBoxes)
        for (const bool quiz : {false, true})
            QTest::addRow("Check%d, %s", row.number, quiz ? "quiz" : "run") << row.number << quiz;
}

// Every row of the box table is a box the display reads: ticked by the pupil over a sleeping
// run or quiz, it wakes the display, its lines are drawn by the next pass, its symbol is stored,
// and a quiz pass unticks it again.
void TestFrameMemo::everyBoxTickedIsDrawn()
{
    QFETCH(int, n);
    QFETCH(bool, quiz);
    const ElementBox& row = elementBoxRow(n);
    Form5 form;
    QVERIFY(show(form));
    const QImage pristine = form.canvas().image().copy();
    // A mixture without the box's gas, so that its lines show.
    const int m = (n == 3 || n == 9) ? 4 : 7; // 4: Hg Ca Mg, 7: Na Kr
    QImage before, expected, after;
    bool tickedAfter = false;
    QString stored;
    SleepingRun run(form, [&](int) {
        if (!run.sleptAt().back())
            return;
        if (before.isNull()) {
            run.later(5, [&] {
                before = form.canvas().image().copy();
                click(form, box(form, n));
                stored = row.slot ? form.state().texts[*row.slot] : form.state().texts[TextSlot::answer];
                expected = nextPass(form, pristine).image;
            });
        } else if (after.isNull()) {
            after = form.canvas().image().copy();
            tickedAfter = box(form, n)->isChecked();
            run.later(5, [&] { click(form, button(form, 2)); });
        }
    });
    platform::Overrides o = platform::setOverrides({});
    o.randomUnit = [m] { return mixture(m); };
    platform::setOverrides(o);
    click(form, button(form, quiz ? 1 : 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QVERIFY2(!after.isNull(), "the display never slept again after the tick");
    QVERIFY2(expected != before, "the box's lines are already shown");
    QVERIFY2(after == expected, "the ticked box was not drawn");
    QCOMPARE(tickedAfter, !quiz);
    QCOMPARE(stored, row.slot ? row.symbol.toString() : expected_texts::mixtureBoxAnswer);
}

// The colour-mixing window used over a sleeping run: the spectroscope makes no pass while its
// picture cannot change, and shows the same frame when the pupil comes back.
void TestFrameMemo::colourMixingOverRun()
{
    Form5 form;
    QVERIFY(show(form));
    tick(form, {2, 6});
    bool mixingShown = false, backShown = false;
    SleepingRun run(form, [&](int k) {
        if (k != 2)
            return;
        // Each step sets the next going once it has finished.
        run.later(5, [&] {
            click(form, label(form, 5));
            auto* w = qobject_cast<Form12*>(form.colourMixingWindow());
            mixingShown = w && QTest::qWaitForWindowExposed(w) && !form.isVisible();
            run.later(10, [&] {
                auto* w = qobject_cast<Form12*>(form.colourMixingWindow());
                auto* pic = w->findChild<QWidget*>(QStringLiteral("Picture1"));
                QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, pic->mapTo(w, QPoint(200, 40)), 1000);
                QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, pic->mapTo(w, QPoint(400, 40)), 1000);
                run.later(10, [&] {
                    form.colourMixingWindow()->close(); // switches back
                    backShown = QTest::qWaitForWindowExposed(&form);
                    run.later(20, [&] { click(form, button(form, 3)); });
                });
            });
        });
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QVERIFY(mixingShown);
    QVERIFY(backShown);
    QCOMPARE(run.waits(), 2);
    QVERIFY(form.canvas().image() == expectedFrame({2, 6}, 3, false));
}

// Resizing the window moves its controls; the frame a pass would draw stays the one shown.
void TestFrameMemo::resizeDuringRun()
{
    Form5 form;
    QVERIFY(show(form));
    tick(form, {5});
    const QPoint startAt = button(form, 3)->pos();
    QPoint movedTo;
    SleepingRun run(form, [&](int k) {
        if (k != 2)
            return;
        run.later(5, [&] { form.resize(form.width() + 60, form.height() + 90); });
        run.later(30, [&] {
            movedTo = button(form, 3)->pos();
            click(form, button(form, 3));
        });
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QVERIFY2(movedTo != startAt, "the resize rule did not run");
    QVERIFY(form.canvas().image() == expectedFrame({5}, 3, false));
    QCOMPARE(run.sleptAt().back(), true);
}

void TestFrameMemo::closeDuringSleep_data()
{
    QTest::addColumn<bool>("nested"); // a quiz started over the run is asleep too
    QTest::newRow("run") << false;
    QTest::newRow("quiz over a run") << true;
}

// Closing the window while the wait sleeps ends every level at once: no pass, no erase, no
// timer of the wait left behind.
void TestFrameMemo::closeDuringSleep()
{
    QFETCH(bool, nested);
    Form5 form;
    QVERIFY(show(form));
    tick(form, {4});
    bool lateTimerFired = false, closed = false;
    QImage atClose;
    int closedAt = 0;
    SleepingRun run(form, [&](int k) {
        if (k == 2 && nested) {
            run.later(5, [&] { click(form, button(form, 1)); });
            return;
        }
        if (run.sleptAt().back() && form.loopDepth() == (nested ? 2 : 1) && !closed) {
            closed = true;
            closedAt = k;
            run.later(10, [&] {
                atClose = form.canvas().image().copy();
                form.close();
                QTimer::singleShot(3000, &form, [&] { lateTimerFired = true; });
            });
        }
    });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QVERIFY(closed);
    QCOMPARE(run.waits(), closedAt);
    QVERIFY(!lateTimerFired);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.state().loopActive);
    QVERIFY(form.canvas().image() == atClose);
}

// The clock passes midnight while the wait sleeps: the first event still ends the sleep, the
// next pass draws, and the run goes on to its stop.
void TestFrameMemo::midnightDuringSleep()
{
    Form5 form;
    QVERIFY(show(form));
    tick(form, {7});
    float now = 86399.99f;
    SleepingRun run(form, [&](int k) {
        if (k == 2)
            run.later(10, [&] {
                now = 0.25f;
                click(form, box(form, 8));
            });
        if (k == 3)
            run.later(10, [&] { click(form, button(form, 3)); });
    }, [&] { return now; });
    click(form, button(form, 3));
    QVERIFY(run.finish());

    QVERIFY(!run.ranAway());
    QCOMPARE(run.waits(), 3);
    QCOMPARE(run.frameStarts(), (std::vector<float>{86399.99f, 86399.99f, 0.25f}));
    QCOMPARE(run.sleptAt(), (std::vector<bool>{false, true, true}));
    QVERIFY(form.canvas().image() == expectedFrame({7, 8}, 3, false));
}

LUMENICA_TEST_MAIN(TestFrameMemo)
#include "test_frame_memo.moc"
