// SPDX-License-Identifier: GPL-3.0-or-later
// The display loop as the pupil runs it: start, the frame of every pass and its erase, stop, the
// slit width, boxes changed during a run, the clear button, midnight and closing the window.

#include "support/form5_fixture.h"

#include "support/expected_texts.h"
#include "support/test_main.h"

#include <QTimer>
#include <QtTest>

using namespace fixture;
namespace E = expected_texts;

class TestDisplayLoop : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void pressReturnsAtOnce();
    void quizzesOverRunReturnAtOnce_data();
    void quizzesOverRunReturnAtOnce();
    void framePerPassAndStop_data();
    void framePerPassAndStop();
    void stopThenStartInOneWait();
    void waitIsTheDesignedOne();
    void slitWidthOnNextPass_data();
    void slitWidthOnNextPass();
    void boxesChangedDuringRun();
    void clearButton_data();
    void clearButton();
    void waitAcrossMidnight();
    void loopInactiveDrawsNothing();
    void closeDuringNestedRun_data();
    void closeDuringNestedRun();
};

void TestDisplayLoop::cleanup() { platform::setOverrides({}); }

// «Пуск» returns at once with its first frame drawn; the passes go on from the event loop with
// the program's own wait, and a later stop ends the run at once.
void TestDisplayLoop::pressReturnsAtOnce()
{
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    click(form, button(form, 3));

    QCOMPARE(form.loopDepth(), 1);
    QCOMPARE(button(form, 3)->text(), E::stop);
    QVERIFY2(form.canvas().image() == expectedFrame({1}, 3, false), "the first pass was not drawn inside the press");

    // Passes go on: a wider slit reaches the picture within a pass or two.
    clickSlitArrow(form, 1);
    clickSlitArrow(form, 1);
    QTRY_COMPARE(strokeWidth(form.canvas(), 656, emissionY), 5);
    QTRY_VERIFY(form.canvas().image() == expectedFrame({1}, 5, false));
    QCOMPARE(form.loopDepth(), 1);

    click(form, button(form, 3));
    QCOMPARE(form.loopDepth(), 0);
    QCOMPARE(button(form, 3)->text(), E::start);
    const int waits = form.displayLoop().waitsBegun();
    QTest::qWait(50);
    QCOMPARE(form.displayLoop().waitsBegun(), waits); // no pass after the stop
    QVERIFY(form.canvas().image() == expectedFrame({1}, 5, false));
}

void TestDisplayLoop::quizzesOverRunReturnAtOnce_data()
{
    QTest::addColumn<int>("stopper"); // 3: «Пуск» ends the quiz; 2: «Очистить»
    QTest::newRow("Command3") << 3;
    QTest::newRow("Command2") << 2;
}

// Quiz starts pressed over a run each return at once, one level higher each; the display keeps
// answering (a probe reads out); one stop ends every level, and each quiz start's end shows the
// newest quiz's answer.
void TestDisplayLoop::quizzesOverRunReturnAtOnce()
{
    QFETCH(int, stopper);
    Form5 form;
    QVERIFY(show(form));
    std::vector<float> draws{mixture(2), mixture(7), mixture(5)};
    std::size_t drawn = 0;
    platform::Overrides hooks;
    hooks.randomUnit = [&] { return draws[std::min(drawn++, draws.size() - 1)]; };
    platform::setOverrides(hooks);

    click(form, box(form, 4));
    click(form, button(form, 3));
    QCOMPARE(form.loopDepth(), 1);
    for (int k = 1; k <= 3; ++k) {
        click(form, button(form, 1));
        QCOMPARE(form.loopDepth(), 1 + k);
        QTest::qWait(10); // a few of the innermost level's passes
    }
    // The mixture of the newest quiz, Na Ca Kr, stands on the canvas.
    QTRY_VERIFY(form.canvas().image() == expectedFrame({3, 7, 9}, 3, true));
    clickCanvas(form, 600, bandY);
    QVERIFY(label(form, 1)->text().contains((QStringLiteral(" 600") + E::probeNm)));

    click(form, button(form, stopper));
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(!form.state().loopActive);
    QCOMPARE(button(form, 3)->text(), E::start);
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("Na Ca Kr"));
    QVERIFY(noBoxTicked(form));
    QCOMPARE(form.state().pickCount, 0);
    const QImage atStop = form.canvas().image().copy();
    QTest::qWait(50);
    QVERIFY2(form.canvas().image() == atStop, "a level drew or erased after the stop");
}

void TestDisplayLoop::framePerPassAndStop_data()
{
    QTest::addColumn<std::vector<int>>("boxes");
    QTest::newRow("none") << std::vector<int>{};
    QTest::newRow("H") << std::vector<int>{1};
    QTest::newRow("HeAr") << std::vector<int>{2, 6};
    QTest::newRow("all") << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

// Every pass draws the same frame over the bare picture: whatever else was drawn during a wait
// (here a probe marker) is erased before the next frame. A stop during a wait leaves that
// pass's frame on the canvas.
void TestDisplayLoop::framePerPassAndStop()
{
    QFETCH(std::vector<int>, boxes);
    Form5 form;
    QVERIFY(show(form));
    for (int n : boxes)
        if (!box(form, n)->isChecked()) // ticking Check10 also ticks H, He and Na
            click(form, box(form, n));
    for (int n : boxes)
        QVERIFY2(box(form, n)->isChecked(), qPrintable(QStringLiteral("Check%1").arg(n)));

    const QImage frame = expectedFrame(boxes, 3, false);

    std::vector<QImage> atWait;
    QImage marked;
    QString runCaption, label3, label4;
    Script script(form, {.atWait = [&](int k) {
        atWait.push_back(form.canvas().image().copy());
        if (k == 1) {
            runCaption = button(form, 3)->text();
            label3 = label(form, 3)->text();
            label4 = label(form, 4)->text();
            clickCanvas(form, 520, bandY); // the probe draws a marker line in the band's colour
            marked = form.canvas().image().copy();
        }
        if (k == 4)
            click(form, button(form, 3));
    }});
    click(form, button(form, 3));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 4);
    QCOMPARE(runCaption, E::stop);
    QCOMPARE(label3, E::label3Running);
    QCOMPARE(label4, E::label4Running);
    QVERIFY2(marked != frame, "the probe marker was not drawn");
    for (std::size_t i = 0; i < atWait.size(); ++i)
        QVERIFY2(atWait[i] == frame, qPrintable(QStringLiteral("wait %1 does not show the frame").arg(i + 1)));

    QVERIFY(form.canvas().image() == frame);
    QCOMPARE(button(form, 3)->text(), E::start);
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QCOMPARE(form.loopDepth(), 0);
    for (int n : boxes)
        QVERIFY(box(form, n)->isChecked()); // a stop leaves the boxes as they are
}

// "Стоп" then "Пуск" handled in one wait: the stop has ended the level before the start is
// handled, so the new run is a level of its own, and the next stop ends it.
void TestDisplayLoop::stopThenStartInOneWait()
{
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    Script script(form, {.atWait = [&](int k) {
        if (k == 2) {
            click(form, button(form, 3));
            click(form, button(form, 3));
        }
        if (k == 3)
            click(form, button(form, 3));
    }});
    click(form, button(form, 3));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 3);
    QCOMPARE(script.depths(), (std::vector<int>{1, 1, 1}));
    QCOMPARE(form.loopDepth(), 0);
    QCOMPARE(button(form, 3)->text(), E::start);
    // The new run's first pass drew over the frame the stop had frozen, without an erase: every
    // H line sampled the black of an absorption line already there and came out black.
    for (float nm : {656.f, 486.f, 434.f, 410.f, 397.f}) {
        QCOMPARE(form.canvas().colourAt(nm, emissionY), colour::black);
        QCOMPARE(form.canvas().colourAt(nm, bandY), colour::black);
    }
}

// Every wait the loop asks the platform for is the designed one, DisplayLoop::frameWait, and
// its timer is set for just that long.
void TestDisplayLoop::waitIsTheDesignedOne()
{
    QCOMPARE(DisplayLoop::frameWait, std::chrono::milliseconds(5));
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    std::vector<double> asked;
    std::vector<int> armed;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds) {
        asked.push_back(seconds);
        // Queued calls run before the timer that ends the wait, which is still armed then.
        QMetaObject::invokeMethod(
            &form,
            [&] {
                armed.push_back(form.displayLoop().armedMs());
                if (armed.size() == 4)
                    click(form, button(form, 3));
            },
            Qt::QueuedConnection);
        return platform::Wait{.seconds = seconds, .maySleep = false};
    };
    platform::setOverrides(hooks);
    click(form, button(form, 3));
    QTRY_COMPARE(form.loopDepth(), 0);

    QCOMPARE(asked.size(), std::size_t{4});
    for (double seconds : asked)
        QCOMPARE(seconds, std::chrono::duration<double>(DisplayLoop::frameWait).count());
    QCOMPARE(armed, std::vector<int>(4, static_cast<int>(DisplayLoop::frameWait.count())));
}

void TestDisplayLoop::slitWidthOnNextPass_data()
{
    QTest::addColumn<int>("steps"); // arrow clicks at wait 1: positive right, negative left
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("idleReadout"); // after one more click on the left arrow
    QTest::newRow("wider") << 2 << 5 << E::slit(QStringLiteral(" .5")) << E::slit(QStringLiteral(" .4"));
    QTest::newRow("narrower") << -1 << 2 << E::slit(QStringLiteral(" .2")) << E::slit(QStringLiteral(" .1"));
    QTest::newRow("widest") << 7 << 10 << E::slit(QStringLiteral(" 1")) << E::slit(QStringLiteral(" .9"));
}

// The scroll bar's read-out changes at once; the lines already drawn keep their width and the
// next pass draws at the new one. While idle a change touches no line.
void TestDisplayLoop::slitWidthOnNextPass()
{
    QFETCH(int, steps);
    QFETCH(int, width);
    QFETCH(QString, readout);
    QFETCH(QString, idleReadout);
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    QCOMPARE(label(form, 2)->text(), E::slit(QStringLiteral(" .3")));

    int widthBefore = 0, widthRightAfter = 0, emissionAfter = 0, absorptionAfter = 0;
    QString readoutRightAfter;
    Script script(form, {.atWait = [&](int k) {
        if (k == 1) {
            widthBefore = strokeWidth(form.canvas(), 656, emissionY);
            for (int i = 0; i < std::abs(steps); ++i)
                clickSlitArrow(form, steps);
            readoutRightAfter = label(form, 2)->text();
            widthRightAfter = strokeWidth(form.canvas(), 656, emissionY);
        } else {
            emissionAfter = strokeWidth(form.canvas(), 656, emissionY);
            absorptionAfter = strokeWidth(form.canvas(), 656, bandY);
            click(form, button(form, 3));
        }
    }});
    click(form, button(form, 3));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 2);
    QCOMPARE(widthBefore, 3);
    QCOMPARE(readoutRightAfter, readout);
    QCOMPARE(widthRightAfter, 3);
    QCOMPARE(emissionAfter, width);
    QCOMPARE(absorptionAfter, width);
    QCOMPARE(form.state().slitWidth, width);
    QVERIFY(form.canvas().image() == expectedFrame({1}, width, false));

    const QImage idle = form.canvas().image().copy();
    clickSlitArrow(form, -1);
    QCOMPARE(label(form, 2)->text(), idleReadout);
    QVERIFY(form.canvas().image() == idle);
}

// A box ticked during a run is drawn from the next pass on, not at the click; an unticked one
// is gone after the next erase.
void TestDisplayLoop::boxesChangedDuringRun()
{
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    std::vector<QImage> atWait;
    QImage rightAfterTick;
    Script script(form, {.atWait = [&](int k) {
        atWait.push_back(form.canvas().image().copy());
        if (k == 2) {
            click(form, box(form, 3)); // Na on
            rightAfterTick = form.canvas().image().copy();
        }
        if (k == 3)
            click(form, box(form, 1)); // H off
        if (k == 4)
            click(form, button(form, 3));
    }});
    click(form, button(form, 3));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 4);
    const QImage h = expectedFrame({1}, 3, false);
    QVERIFY(atWait[0] == h);
    QVERIFY(atWait[1] == h);
    QVERIFY2(rightAfterTick == h, "a tick drew at the click instead of on the next pass");
    QVERIFY(atWait[2] == expectedFrame({1, 3}, 3, false));
    QVERIFY(atWait[3] == expectedFrame({3}, 3, false));
    QVERIFY(!box(form, 1)->isChecked());
    QVERIFY(box(form, 3)->isChecked());
    QCOMPARE(form.state().texts[TextSlot::sodium], QStringLiteral(" Na"));
}

void TestDisplayLoop::clearButton_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("second"); // the button already reads "Ещё раз"
    QTest::newRow("idle/first") << false << false;
    QTest::newRow("idle/second") << false << true;
    QTest::newRow("run/first") << true << false;
    QTest::newRow("run/second") << true << true;
}

// The clear button in each of its states, pressed while idle or at the second wait of a run.
void TestDisplayLoop::clearButton()
{
    QFETCH(bool, running);
    QFETCH(bool, second);
    Form5 form;
    QVERIFY(show(form));
    const QImage pristine = form.canvas().image().copy();
    QPushButton* clear = button(form, 2);
    QCOMPARE(clear->text(), E::clear);

    click(form, box(form, 1));
    click(form, box(form, 7));
    if (second) {
        click(form, clear);
        QCOMPARE(clear->text(), E::clearAgain);
        click(form, box(form, 1));
        click(form, box(form, 7));
    }
    // The probe colours Label1 with the band and marks the canvas; the clear undoes the colours.
    clickCanvas(form, 520, bandY);
    QVERIFY(labelBack(label(form, 1)) != colour::white);
    const QString label3Before = label(form, 3)->text();
    const QString label4Before = label(form, 4)->text();

    QImage beforeClear;
    QString label3AtClear, label4AtClear;
    Script script(form, {.atWait = [&](int k) {
        if (k == 2) {
            beforeClear = form.canvas().image().copy();
            label3AtClear = label(form, 3)->text();
            label4AtClear = label(form, 4)->text();
            click(form, clear);
        }
    }});
    if (running) {
        click(form, button(form, 3));
        QVERIFY(script.finish());
        QCOMPARE(script.waits(), 2);
        QVERIFY(beforeClear == expectedFrame({1, 7}, 3, false));
        QCOMPARE(label4AtClear, E::label4Running);
    } else {
        beforeClear = form.canvas().image().copy();
        label3AtClear = label3Before;
        label4AtClear = label4Before;
        click(form, clear);
        QCOMPARE(script.waits(), 0);
    }

    QCOMPARE(clear->text(), second ? E::clear : E::clearAgain);
    QCOMPARE(form.state().clearPending, !second);
    QCOMPARE(button(form, 3)->text(), E::start);
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(noBoxTicked(form));
    QCOMPARE(form.state().texts[TextSlot::prompt], E::prompt);
    QCOMPARE(form.state().texts[TextSlot::instructions], E::instructionsAfterClear);
    QCOMPARE(label(form, 1)->text(), E::prompt + E::instructionsAfterClear);
    QCOMPARE(labelBack(label(form, 1)), colour::white);
    QCOMPARE(labelFore(label(form, 1)), colour::black);
    QCOMPARE(label(form, 3)->text(), label3AtClear);
    QCOMPARE(label(form, 4)->text(), second ? QString() : label4AtClear);
    if (second)
        QVERIFY2(form.canvas().image() == pristine, "the canvas is not back to its picture");
    else
        QVERIFY2(form.canvas().image() == beforeClear, "the first press changed the picture");
}

// The clock jumps from just before midnight to 0 during the first wait: the waits still end,
// passes go on, and a stop still ends the run.
void TestDisplayLoop::waitAcrossMidnight()
{
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 3));
    int readings = 0;
    Script script(form, {.atWait = [&](int k) {
                             if (k == 4)
                                 click(form, button(form, 3));
                         },
                         .clock = [&] { return readings++ == 0 ? 86399.99f : 0.0f; },
                         .realWaits = true});
    click(form, button(form, 3));
    QVERIFY(script.finish());

    QVERIFY(!script.ranAway());
    QCOMPARE(script.waits(), 4);
    QCOMPARE(script.frameStarts(), (std::vector<float>{86399.99f, 0.0f, 0.0f, 0.0f}));
    QVERIFY(!form.state().loopActive);
    QCOMPARE(button(form, 3)->text(), E::start);
    QVERIFY(form.canvas().image() == expectedFrame({3}, 3, false));
}

// With loopActive false the loop returns before its first pass, whatever is ticked.
void TestDisplayLoop::loopInactiveDrawsNothing()
{
    Form5 form;
    QVERIFY(show(form));
    click(form, box(form, 1));
    const QImage before = form.canvas().image().copy();
    Script script(form, {});
    QVERIFY(!form.state().loopActive);
    form.Показ();
    QVERIFY(script.finish());
    QCOMPARE(script.waits(), 0);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(form.canvas().image() == before);
}

void TestDisplayLoop::closeDuringNestedRun_data()
{
    QTest::addColumn<bool>("fromRun");   // the outer level is a run (else a quiz)
    QTest::addColumn<bool>("realWait"); // each wait its real frameWait, the close among its events
    QTest::newRow("quiz") << false << false;
    QTest::newRow("run") << true << false;
    QTest::newRow("quiz/real") << false << true;
}

// Closing the window three levels deep ends every level without another pass or erase, and
// each quiz start's end runs (its answer in Label3); no timer of the loop is left behind.
void TestDisplayLoop::closeDuringNestedRun()
{
    QFETCH(bool, fromRun);
    QFETCH(bool, realWait);
    Form5 form;
    QVERIFY(show(form));
    if (fromRun)
        click(form, box(form, 1));

    int closedAt = 0;
    int depthAtClose = 0;
    QImage atClose;
    Script script(form, {.atWait = [&](int k) {
                             if (k < 3) {
                                 click(form, button(form, 1));
                                 return;
                             }
                             if (closedAt)
                                 return;
                             closedAt = k;
                             depthAtClose = form.loopDepth();
                             atClose = form.canvas().image().copy();
                             form.close();
                         },
                         .randoms = {mixture(7), mixture(3), mixture(5)},
                         .realWaits = realWait});
    click(form, button(form, fromRun ? 3 : 1));
    QVERIFY(script.finish());

    QVERIFY(!script.ranAway());
    QCOMPARE(closedAt, 3);
    QCOMPARE(depthAtClose, 3);
    QCOMPARE(form.loopDepth(), 0);
    // Nothing more is to come: a wait left armed would begin another pass here.
    QTest::qWait(50);
    QCOMPARE(script.waits(), closedAt); // not one pass after the close
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QVERIFY(!form.isVisible());
    QVERIFY2(form.canvas().image() == atClose, "something was drawn or erased after the close");
    // Every quiz start on the stack shows the newest quiz's answer.
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + (fromRun ? QStringLiteral("H Ar Ca") : QStringLiteral("Na Ca Kr")));
}

LUMENICA_TEST_MAIN(TestDisplayLoop)
#include "test_display_loop.moc"
