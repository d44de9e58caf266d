// SPDX-License-Identifier: GPL-3.0-or-later
// A finger on a touch screen: a tap is the left button, a finger held still for the hold time is
// the right button at that point (on the colour-mixing canvas: the clear and the step of the pick
// cycle), and a drag of the author panel ends when the finger lifts. Touches go through the
// window, as a touch screen's do.

#include "support/expected_texts.h"
#include "support/form5_fixture.h"
#include "support/test_main.h"

#include "colour_mixing/form12.h"
#include "design/touch_presses.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointingDevice>

using namespace fixture;

namespace {

QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// One finger on `top`'s window at `at` (top's coordinates).
void fingerDown(QWidget& top, QPoint at) { QTest::touchEvent(top.windowHandle(), touchScreen()).press(0, at); }
void fingerMove(QWidget& top, QPoint at) { QTest::touchEvent(top.windowHandle(), touchScreen()).move(0, at); }
void fingerUp(QWidget& top, QPoint at) { QTest::touchEvent(top.windowHandle(), touchScreen()).release(0, at); }

void tap(QWidget& top, QPoint at)
{
    fingerDown(top, at);
    fingerUp(top, at);
}

// Holds the finger until `done` shows the hold was taken (or five seconds pass), then lifts it.
template <typename Done>
bool hold(QWidget& top, QPoint at, Done done)
{
    fingerDown(top, at);
    const bool held = QTest::qWaitFor(done, 5000);
    fingerUp(top, at);
    return held;
}

Form12* mixing(Form5& f) { return qobject_cast<Form12*>(f.colourMixingWindow()); }
CanvasView* mixingCanvas(Form12& w) { return w.findChild<CanvasView*>(QStringLiteral("Picture1")); }

QPoint onCanvas(QWidget& top, CanvasView* view, QPoint pixel)
{
    return view->mapTo(&top, view->widgetRectOf(QRect(pixel, QSize(1, 1))).topLeft());
}

struct Seen {
    QStringList captions;
    QList<ColourValue> colours;
    QImage canvas;
    int pickNumber;
};

Seen seenMixing(Form12& w)
{
    Seen s;
    for (const char* n : {"Label1", "Label2", "Label3"}) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(n));
        s.captions << l->text();
        s.colours << labelBack(l) << labelFore(l);
    }
    s.colours << colour::fromQRgb(w.findChild<QWidget*>(QStringLiteral("Picture2"))->palette().color(QPalette::Window).rgb());
    s.canvas = mixingCanvas(w)->canvas().image().copy();
    s.pickNumber = w.state().pickNumber;
    return s;
}

} // namespace

class TestTouch : public QObject {
    Q_OBJECT

private slots:
    void probeByTouchEqualsMouse_data();
    void probeByTouchEqualsMouse();
    void mixingTouchEqualsMouse_data();
    void mixingTouchEqualsMouse();
    void wanderingFingerIsNoHold();
    void panelDragByTouchEndsAtLift();
    void panelHoldEndsDragWhileFingerStays();
    void tapOnPanelPictureClosesIt();
};

void TestTouch::probeByTouchEqualsMouse_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QPoint>("pixel");
    QTest::newRow("tap on the band") << false << QPoint(536, 58);
    QTest::newRow("tap on the field") << false << QPoint(300, 204);
    QTest::newRow("hold on the band") << true << QPoint(536, 58);
}

void TestTouch::probeByTouchEqualsMouse()
{
    QFETCH(bool, held);
    QFETCH(QPoint, pixel);
    Form5 byTouch;
    QVERIFY(show(byTouch));
    CanvasView* view = picture(byTouch);
    int probes = 0;
    connect(view, &CanvasView::mouseDown, this, [&probes] { ++probes; });
    const QPoint at = onCanvas(byTouch, view, pixel);
    if (held) {
        QVERIFY(hold(byTouch, at, [&] { return probes > 0; }));
    } else {
        tap(byTouch, at);
    }
    // One reading, not a tap's and a hold's.
    QCOMPARE(probes, 1);

    Form5 byMouse;
    QVERIFY(show(byMouse));
    QTest::mouseClick(byMouse.windowHandle(), held ? Qt::RightButton : Qt::LeftButton, {},
                      onCanvas(byMouse, picture(byMouse), pixel), 1000);
    QCOMPARE(label(byTouch, 1)->text(), label(byMouse, 1)->text());
    QCOMPARE(labelBack(label(byTouch, 1)), labelBack(label(byMouse, 1)));
    QCOMPARE(byTouch.canvas().image(), byMouse.canvas().image());
    QVERIFY(label(byTouch, 1)->text().contains((expected_texts::probeNm + QStringLiteral("   "))));
}

void TestTouch::mixingTouchEqualsMouse_data()
{
    // Each letter a touch on the colour-mixing canvas: t a tap, h a hold; the columns in turn.
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("two taps") << "tt" << QList<int>{100, 500};
    QTest::newRow("tap, hold, tap") << "tht" << QList<int>{100, 300, 500};
    QTest::newRow("hold first") << "ht" << QList<int>{400, 200};
}

void TestTouch::mixingTouchEqualsMouse()
{
    QFETCH(QString, touches);
    QFETCH(QList<int>, columns);
    QWidget owner1, owner2;
    Form12 byTouch(&owner1), byMouse(&owner2);
    byTouch.show();
    byMouse.show();
    QVERIFY(QTest::qWaitForWindowExposed(&byTouch) && QTest::qWaitForWindowExposed(&byMouse));
    int presses = 0;
    connect(mixingCanvas(byTouch), &CanvasView::mouseDown, this, [&presses] { ++presses; });
    for (int i = 0; i < touches.size(); ++i) {
        const QPoint pixel(columns[i], 60);
        const bool held = touches[i] == u'h';
        const int before = presses;
        const QPoint at = onCanvas(byTouch, mixingCanvas(byTouch), pixel);
        if (held)
            QVERIFY(hold(byTouch, at, [&] { return presses > before; }));
        else
            tap(byTouch, at);
        QCOMPARE(presses, before + 1);
        QTest::mouseClick(byMouse.windowHandle(), held ? Qt::RightButton : Qt::LeftButton, {},
                          onCanvas(byMouse, mixingCanvas(byMouse), pixel), 1000 * (i + 1));
        const Seen t = seenMixing(byTouch), m = seenMixing(byMouse);
        QCOMPARE(t.pickNumber, m.pickNumber);
        QCOMPARE(t.captions, m.captions);
        QCOMPARE(t.colours, m.colours);
        QCOMPARE(t.canvas, m.canvas);
        if (held) { // the right button's clear: the picture alone again
            QWidget owner3;
            Form12 fresh(&owner3);
            QCOMPARE(t.canvas, mixingCanvas(fresh)->canvas().image());
        }
    }
}

void TestTouch::wanderingFingerIsNoHold()
{
    // A finger that moves away from where it touched is not held still: when it lifts, it is a
    // tap where it began, however long it stayed.
    TouchPresses::setHoldTime(50);
    QWidget owner;
    Form12 w(&owner);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CanvasView* view = mixingCanvas(w);
    const QPoint at = onCanvas(w, view, QPoint(300, 60));
    fingerDown(w, at);
    fingerMove(w, at + QPoint(40, 0));
    QTest::qWait(150);
    fingerUp(w, at + QPoint(40, 0));
    TouchPresses::setHoldTime(0);
    QCOMPARE(w.state().pickNumber, 1);
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label1"))->text().contains(expected_texts::firstPick));
    QCOMPARE(view->canvas().colourAt(view->canvas().userX(300), view->canvas().userY(60)),
             colour::fromQRgb(view->canvas().image().pixel(300, 60)));
}

void TestTouch::panelDragByTouchEndsAtLift()
{
    Form5 form;
    QVERIFY(show(form));
    auto* panel = control<QGroupBox>(form, QStringLiteral("Frame1"));
    click(form, control(form, QStringLiteral("Image1")));
    QVERIFY(panel->isVisible());
    const QRect image2 = control(form, QStringLiteral("Image2"))->geometry();
    const QPoint bare(image2.center().x(), (image2.bottom() + panel->height()) / 2);
    const QPoint start = panel->pos();

    fingerDown(form, panel->mapTo(&form, bare));
    QVERIFY(form.state().draggingAuthor);
    // The finger moves: the panel goes to its offset inside the panel, as the design moves it.
    const QPoint offset = bare + QPoint(30, -20);
    fingerMove(form, panel->mapTo(&form, offset));
    QCOMPARE(panel->pos(), offset);
    QVERIFY(panel->pos() != start);
    fingerUp(form, panel->mapTo(&form, offset));
    QVERIFY(!form.state().draggingAuthor);
    // The mouse no longer moves it.
    const QPoint place = panel->pos();
    QTest::mouseMove(form.windowHandle(), panel->mapTo(&form, bare), 1000);
    QCOMPARE(panel->pos(), place);
    // The mouse's own drag still chases the pointer after the button is released.
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, bare), 1000);
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, bare), 1000);
    QVERIFY(form.state().draggingAuthor);
}

void TestTouch::panelHoldEndsDragWhileFingerStays()
{
    // A held finger is the right button: the design's end of a drag, before the finger lifts.
    Form5 form;
    QVERIFY(show(form));
    auto* panel = control<QGroupBox>(form, QStringLiteral("Frame1"));
    click(form, control(form, QStringLiteral("Image1")));
    const QRect image2 = control(form, QStringLiteral("Image2"))->geometry();
    const QPoint bare(image2.center().x(), (image2.bottom() + panel->height()) / 2);
    fingerDown(form, panel->mapTo(&form, bare));
    QVERIFY(form.state().draggingAuthor);
    QVERIFY(QTest::qWaitFor([&] { return !form.state().draggingAuthor; }, 5000));
    QVERIFY(panel->isVisible());
    fingerUp(form, panel->mapTo(&form, bare));
    QVERIFY(!form.state().draggingAuthor);
}

void TestTouch::tapOnPanelPictureClosesIt()
{
    Form5 form;
    QVERIFY(show(form));
    QWidget* image1 = control(form, QStringLiteral("Image1"));
    tap(form, image1->mapTo(&form, image1->rect().center()));
    auto* panel = control<QGroupBox>(form, QStringLiteral("Frame1"));
    QVERIFY(panel->isVisible());
    QWidget* image3 = control(form, QStringLiteral("Image3"));
    tap(form, image3->mapTo(&form, image3->rect().center()));
    QVERIFY(!panel->isVisible());
}

LUMENICA_TEST_MAIN(TestTouch)
#include "test_touch.moc"
