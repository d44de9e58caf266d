// SPDX-License-Identifier: GPL-3.0-or-later
// The author panel on the main window (shown, hidden, dragged about) and the switch between the
// main window and the colour-mixing window, every press delivered through the window so that it
// reaches whatever lies under the pointer.

#include "colour_mixing/form12.h"
#include "platform/colour.h"
#include "platform/platform.h"
#include "design/window_scale.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/controls.h"
#include "support/expected_texts.h"
#include "support/form5_fixture.h"
#include "support/test_main.h"
#include "support/wait_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <tuple>

namespace {

using fixture::click;
using fixture::clickAt;
using fixture::control;
using fixture::eventGapMs;
using fixture::mixing;

// The pupil's pointer over one window: presses, releases and movements with the buttons that
// are held. A release happens where the pointer is, so it reports no movement of its own. What
// a test leaves held is released when it ends, also when a check fails half-way, so that no
// later test starts with a button down.
class Mouse {
public:
    explicit Mouse(QWidget& top) : top_(top) {}
    ~Mouse()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held_ & b)
                release(b);
    }
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    void press(QWidget* w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m = {})
    {
        at_ = w->mapTo(&top_, at);
        held_ |= b;
        QTest::mousePress(top_.windowHandle(), b, m, at_, eventGapMs);
    }
    // A press where the pointer is, so that it reports no movement first.
    void pressHere(Qt::MouseButton b)
    {
        held_ |= b;
        QTest::mousePress(top_.windowHandle(), b, {}, at_, eventGapMs);
    }
    void release(Qt::MouseButton b)
    {
        held_ &= ~b;
        QTest::mouseRelease(top_.windowHandle(), b, {}, at_, eventGapMs);
    }
    // A movement to `at` in the window's client area.
    void moveTo(QPoint at)
    {
        at_ = at;
        QTest::mouseMove(top_.windowHandle(), at_, eventGapMs);
    }

private:
    QWidget& top_;
    QPoint at_;
    Qt::MouseButtons held_;
};

// The panel's designed place in the window, 120 and 4680 twips.
const QPoint designedCorner(120 / 15, 4680 / 15);

QGroupBox* panel(Form5& f) { return control<QGroupBox>(f, "Frame1"); }

// A spot of the panel's own surface, clear of its two pictures: below Image2, left of Image3.
QPoint bareSpot(Form5& f)
{
    const QRect image2 = control(f, "Image2")->geometry();
    return {image2.center().x(), (image2.bottom() + panel(f)->height()) / 2};
}

// The main window shown and its author panel opened by a click on Image1, as a pupil opens it:
// whether the panel shows.
[[nodiscard]] bool showPanel(Form5& form)
{
    if (!fixture::show(form))
        return false;
    click(form, control(form, "Image1"));
    return panel(form)->isVisible();
}

// Label5 clicked in the main window: the colour-mixing window it switched to, once that is
// exposed; null otherwise.
Form12* switchByLabel5(Form5& form)
{
    click(form, control(form, "Label5"));
    Form12* w = mixing(form);
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

// A spot of Form12's client area covered by none of its controls.
QPoint bareBackground(Form12& w)
{
    const QPoint p(w.width() - 20, w.height() - 20);
    return w.childAt(p) ? QPoint() : p;
}

ColourValue back(const QWidget* w) { return colour::fromQRgb(w->palette().color(QPalette::Window).rgb()); }

bool anyWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

class TestWindowSwitch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Author panel.
    void pictureClicksShowAndHide_data();
    void pictureClicksShowAndHide();
    void dragState_data();
    void dragState();
    void movingPutsTheCornerAtThePointersOffset();
    void noMovementWithoutDragging();
    void movesOverThePicturesDoNotMoveIt();
    void hiddenPanelKeepsItsFlagAndPlace();

    // Window switch.
    void label5OpensTheMixingWindowOnce();
    void bothWindowsKeepTheirState();
    void displayGoesOnWhileHidden();
    void closingTheMixingWindowSwitchesBack();
    void fullScreenLeftStaysLeftThroughTheSwitch_data();
    void fullScreenLeftStaysLeftThroughTheSwitch();
    void clicksOnMixingControlsDoNotSwitch_data();
    void clicksOnMixingControlsDoNotSwitch();
    void closingTheMainWindowLeavesNoWindow_data();
    void closingTheMainWindowLeavesNoWindow();
};

void TestWindowSwitch::initTestCase()
{
    // Windows are closed on purpose here; the test program must go on.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestWindowSwitch::cleanup() { platform::setOverrides({}); }

void TestWindowSwitch::pictureClicksShowAndHide_data()
{
    QTest::addColumn<QString>("hider");
    QTest::addColumn<bool>("moved");
    QTest::newRow("Image2") << QStringLiteral("Image2") << false;
    QTest::newRow("Image3") << QStringLiteral("Image3") << false;
    QTest::newRow("Image2-moved") << QStringLiteral("Image2") << true;
    QTest::newRow("Image3-moved") << QStringLiteral("Image3") << true;
}

// Image1 shows the panel, and a second click leaves it shown; either picture on it hides it,
// wherever the panel stands.
void TestWindowSwitch::pictureClicksShowAndHide()
{
    QFETCH(QString, hider);
    QFETCH(bool, moved);
    Form5 form;
    QVERIFY(fixture::show(form));
    Mouse mouse(form);
    QGroupBox* frame = panel(form);
    QVERIFY(!frame->isVisible());
    QWidget* image1 = control(form, "Image1");

    click(form, image1);
    QVERIFY(frame->isVisible());
    click(form, image1);
    QVERIFY(frame->isVisible());

    if (moved) {
        // Each movement makes the panel hop to the pointer's offset inside it: the first hop
        // puts it at a bare spot b2, the second at the target with the pointer at b2 inside it,
        // where a right click then ends dragging.
        const QPoint b2 = bareSpot(form) + QPoint(5, 5);
        const QPoint target(300, 50);
        mouse.press(frame, bareSpot(form), Qt::LeftButton);
        mouse.moveTo(frame->pos() + b2);
        QCOMPARE(frame->pos(), b2);
        mouse.moveTo(target + b2);
        QCOMPARE(frame->pos(), target);
        mouse.release(Qt::LeftButton);
        mouse.pressHere(Qt::RightButton);
        mouse.release(Qt::RightButton);
        QVERIFY(!form.state().draggingAuthor);
    }
    const QPoint place = frame->pos();
    click(form, control(*frame, hider.toLatin1().constData()));
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->pos(), place);
    QVERIFY2(!form.state().draggingAuthor, "a click on a picture started dragging");
}

void TestWindowSwitch::dragState_data()
{
    // Steps on the panel's bare surface: button (L, R, M; S is Shift with the left button), then
    // d for a press or u for a release.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("dragging");
    QTest::newRow("Ld") << QStringLiteral("Ld") << true;
    QTest::newRow("LdLu") << QStringLiteral("Ld Lu") << true;
    QTest::newRow("Sd") << QStringLiteral("Sd") << true;
    QTest::newRow("Rd") << QStringLiteral("Rd") << false;
    QTest::newRow("RdRu") << QStringLiteral("Rd Ru") << false;
    QTest::newRow("MdMu") << QStringLiteral("Md Mu") << false;
    QTest::newRow("L-M") << QStringLiteral("Ld Lu Md Mu") << true;
    QTest::newRow("L-Rd") << QStringLiteral("Ld Lu Rd") << true;
    QTest::newRow("L-R") << QStringLiteral("Ld Lu Rd Ru") << false;
    QTest::newRow("L-R-L") << QStringLiteral("Ld Lu Rd Ru Ld Lu") << true;
}

// Only a left press starts dragging and only a right release ends it.
void TestWindowSwitch::dragState()
{
    QFETCH(QString, steps);
    QFETCH(bool, dragging);
    Form5 form;
    QVERIFY(showPanel(form));
    Mouse mouse(form);
    QGroupBox* frame = panel(form);
    const QPoint spot = bareSpot(form);
    QVERIFY(frame->childAt(spot) == nullptr);
    QVERIFY(!form.state().draggingAuthor);

    for (const QString& step : steps.split(QLatin1Char(' '))) {
        const QChar b = step[0];
        const Qt::MouseButton button = b == QLatin1Char('R')   ? Qt::RightButton
                                       : b == QLatin1Char('M') ? Qt::MiddleButton
                                                               : Qt::LeftButton;
        const Qt::KeyboardModifiers mods = b == QLatin1Char('S') ? Qt::ShiftModifier : Qt::NoModifier;
        if (step[1] == QLatin1Char('d'))
            mouse.press(frame, spot, button, mods);
        else
            mouse.release(button);
    }
    QCOMPARE(form.state().draggingAuthor, dragging);
    QCOMPARE(frame->pos(), designedCorner); // presses and releases alone never move it
}

// Each movement puts the panel's corner at the pointer's offset within the panel (twips turned
// back into pixels): with the button held, anywhere; after the release, over the panel.
void TestWindowSwitch::movingPutsTheCornerAtThePointersOffset()
{
    Form5 form;
    QVERIFY(showPanel(form));
    Mouse mouse(form);
    QGroupBox* frame = panel(form);
    const QPoint spot = bareSpot(form);

    mouse.press(frame, spot, Qt::LeftButton);
    QVERIFY(form.state().draggingAuthor);
    QPoint corner = frame->pos();
    // Held: the first move, a little right and down of the press.
    QPoint pointer = corner + spot + QPoint(10, 5);
    mouse.moveTo(pointer);
    QCOMPARE(frame->pos(), spot + QPoint(10, 5));
    // Held, and the pointer now far outside the panel: the offset may even be negative.
    corner = frame->pos();
    pointer = QPoint(40, 100);
    mouse.moveTo(pointer);
    QCOMPARE(frame->pos(), pointer - corner);
    mouse.release(Qt::LeftButton);
    QVERIFY(form.state().draggingAuthor);

    // Released: movements over the panel's own surface go on moving it. The panel is first put
    // back in view, under the pointer's next places.
    frame->move(100, 150);
    for (const QPoint offset : {QPoint(60, 210), QPoint(70, 200), QPoint(30, 230)}) {
        QVERIFY(frame->childAt(offset) == nullptr);
        corner = frame->pos();
        mouse.moveTo(corner + offset);
        QCOMPARE(frame->pos(), offset);
    }

    // A right click ends it (the pointer rests on the panel's surface, at the last corner's
    // offset): the panel stays where the next movements find it.
    mouse.pressHere(Qt::RightButton);
    mouse.release(Qt::RightButton);
    QVERIFY(!form.state().draggingAuthor);
    corner = frame->pos();
    mouse.moveTo(corner + QPoint(40, 220));
    QCOMPARE(frame->pos(), corner);
}

void TestWindowSwitch::noMovementWithoutDragging()
{
    Form5 form;
    QVERIFY(showPanel(form));
    Mouse mouse(form);
    QGroupBox* frame = panel(form);
    const QPoint corner = frame->pos();
    mouse.moveTo(corner + bareSpot(form));
    mouse.moveTo(corner + bareSpot(form) + QPoint(5, 5));
    QCOMPARE(frame->pos(), corner);
    mouse.press(frame, bareSpot(form), Qt::RightButton); // a right press alone does not start it
    mouse.moveTo(corner + bareSpot(form) + QPoint(15, 5));
    QCOMPARE(frame->pos(), corner);
    mouse.release(Qt::RightButton);
    QVERIFY(!form.state().draggingAuthor);
}

// The panel's mouse events come from its own surface only: movements over its pictures, with or
// without a button pressed on a picture, do not move it even while dragging.
void TestWindowSwitch::movesOverThePicturesDoNotMoveIt()
{
    Form5 form;
    QVERIFY(showPanel(form));
    Mouse mouse(form);
    QGroupBox* frame = panel(form);
    clickAt(form, frame, bareSpot(form)); // left press and release: dragging
    QVERIFY(form.state().draggingAuthor);
    QWidget* image3 = control(*frame, "Image3");
    const QPoint onImage3 = image3->rect().center();

    mouse.moveTo(image3->mapTo(&form, onImage3));
    QCOMPARE(frame->pos(), designedCorner);
    mouse.moveTo(image3->mapTo(&form, onImage3 + QPoint(4, 4)));
    QCOMPARE(frame->pos(), designedCorner);
    // A right click on a picture is no release on the panel: dragging goes on.
    clickAt(form, image3, onImage3 + QPoint(4, 4), Qt::RightButton);
    QVERIFY(form.state().draggingAuthor);
    QVERIFY(frame->isVisible());

    // A press held on a picture and dragged off it onto the panel's surface.
    mouse.press(image3, onImage3 + QPoint(4, 4), Qt::LeftButton);
    const QPoint offPicture = frame->mapTo(&form, bareSpot(form));
    mouse.moveTo(offPicture);
    QCOMPARE(frame->pos(), designedCorner);
    mouse.release(Qt::LeftButton);
    QVERIFY(frame->isVisible()); // released off the picture: no click
    QCOMPARE(frame->pos(), designedCorner);
    QVERIFY(form.state().draggingAuthor);
}

// Hiding neither ends dragging nor forgets the place; shown again, the panel stands at its last
// place (also after the window was resized) and the next movement over it moves it.
void TestWindowSwitch::hiddenPanelKeepsItsFlagAndPlace()
{
    Form5 form;
    QVERIFY(showPanel(form));
    Mouse mouse(form);
    QWidget* image1 = control(form, "Image1");
    QGroupBox* frame = panel(form);
    const QPoint spot = bareSpot(form);
    mouse.press(frame, spot, Qt::LeftButton);
    const QPoint pointer = frame->mapTo(&form, spot + QPoint(20, -200));
    mouse.moveTo(pointer);
    mouse.release(Qt::LeftButton); // where it was: no movement
    const QPoint place = frame->pos();
    QCOMPARE(place, spot + QPoint(20, -200));
    QVERIFY(!frame->geometry().intersects(image1->geometry()));

    click(form, control(*frame, "Image2"));
    QVERIFY(!frame->isVisible());
    QVERIFY(form.state().draggingAuthor);
    form.resize(form.width(), form.height() + 60);
    QCOMPARE(frame->pos(), place);
    form.resize(form.width(), form.height() - 60);

    click(form, image1);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->pos(), place);
    mouse.moveTo(place + QPoint(50, 210));
    QCOMPARE(frame->pos(), QPoint(50, 210));
}

// The first click on Label5 makes the colour-mixing window; later clicks show the same one.
void TestWindowSwitch::label5OpensTheMixingWindowOnce()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QVERIFY(form.colourMixingWindow() == nullptr);
    QWidget* label5 = control(form, "Label5");

    click(form, label5);
    QPointer<Form12> first = mixing(form);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // The program's icon, shared with the main window rather than decoded again.
    QCOMPARE(first->windowIcon().cacheKey(), form.windowIcon().cacheKey());

    const QPoint bare = bareBackground(*first);
    QVERIFY(!bare.isNull());
    clickAt(*first, first, bare);
    QVERIFY(!first->isVisible());
    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    click(form, label5);
    QVERIFY(first);
    QCOMPARE(mixing(form), first.data());
    QCOMPARE(form.findChildren<Form12*>().size(), 1);
    QVERIFY(first->isVisible());
    QVERIFY(!form.isVisible());
}

// What the pupil did in either window is still there after switching back and forth.
void TestWindowSwitch::bothWindowsKeepTheirState()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* check1 = control<QCheckBox>(form, "Check1");
    auto* check4 = control<QCheckBox>(form, "Check4");
    click(form, check1);
    click(form, check4);
    control<QScrollBar>(form, "HScroll1")->setValue(7);
    auto* view = control<CanvasView>(form, "Picture1");
    clickAt(form, view, view->widgetPointOf(600, -100));
    auto* label1 = control<QLabel>(form, "Label1");
    const QString reading = label1->text();
    const ColourValue readingBack = back(label1);
    const QString slitText = control<QLabel>(form, "Label2")->text();
    const QImage canvas = form.canvas().image().copy();

    Form12* w = switchByLabel5(form);
    QVERIFY(w);
    auto* mixView = control<CanvasView>(*w, "Picture1");
    clickAt(*w, mixView, mixView->widgetPointOf(520, 500));
    clickAt(*w, mixView, mixView->widgetPointOf(650, 500));
    auto* m1 = control<QLabel>(*w, "Label1");
    auto* m2 = control<QLabel>(*w, "Label2");
    auto* m3 = control<QLabel>(*w, "Label3");
    auto* box = control<QFrame>(*w, "Picture2");
    QVERIFY(!m2->text().isEmpty());
    const QStringList captions{m1->text(), m2->text(), m3->text()};
    const QList<ColourValue> colours{back(m1), back(m2), back(box)};
    const QImage mixCanvas = w->canvas().image().copy();
    const auto picks = w->state();

    for (int round = 0; round < 2; ++round) {
        clickAt(*w, w, bareBackground(*w));
        QVERIFY(form.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(label1->text(), reading);
        QCOMPARE(back(label1), readingBack);
        QCOMPARE(control<QLabel>(form, "Label2")->text(), slitText);
        QVERIFY(check1->isChecked());
        QVERIFY(check4->isChecked());
        QVERIFY(!control<QCheckBox>(form, "Check2")->isChecked());
        QCOMPARE(control<QScrollBar>(form, "HScroll1")->value(), 7);
        QVERIFY(form.canvas().image() == canvas);

        click(form, control(form, "Label5"));
        QVERIFY(w->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE((QStringList{m1->text(), m2->text(), m3->text()}), captions);
        QCOMPARE((QList<ColourValue>{back(m1), back(m2), back(box)}), colours);
        QVERIFY(w->canvas().image() == mixCanvas);
        QCOMPARE(w->state().pickNumber, picks.pickNumber);
        QCOMPARE(w->state().firstColour, picks.firstColour);
        QCOMPARE(w->state().secondColour, picks.secondColour);
    }
}

// Switching away does not stop a run: passes and waits go on while the main window is hidden,
// and back on it "Стоп" ends the run as usual.
void TestWindowSwitch::displayGoesOnWhileHidden()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    click(form, control(form, "Check1")); // hydrogen: a red line at 656 nm on every frame
    auto* command3 = control<QPushButton>(form, "Command3");

    int hiddenWaits = 0, framesWhileHidden = 0;
    bool exposed = true, backAndRunning = false;
    QString captionBack;
    fixture::Script script(form, {.atWait = fixture::atWait([&](int k) {
        if (k == 1) {
            click(form, control(form, "Label5"));
            exposed = exposed && QTest::qWaitForWindowExposed(mixing(form));
        } else if (k <= 4) {
            hiddenWaits += !form.isVisible() && mixing(form)->isVisible();
            framesWhileHidden += form.canvas().colourAt(656, 180) != colour::black;
        } else if (k == 5) {
            Form12* w = mixing(form);
            clickAt(*w, w, bareBackground(*w));
            exposed = exposed && QTest::qWaitForWindowExposed(&form);
        } else if (k == 6) {
            backAndRunning = form.isVisible() && !mixing(form)->isVisible() && form.state().loopActive
                             && form.state().started;
            captionBack = command3->text();
            click(form, command3);
        }
    }), .limit = 50});
    click(form, command3);
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 6);
    QVERIFY(exposed);
    QCOMPARE(hiddenWaits, 3);
    QCOMPARE(framesWhileHidden, 3);
    QVERIFY(backAndRunning);
    QCOMPARE(captionBack, expected_texts::stop);
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QCOMPARE(command3->text(), expected_texts::start);
}

// Closing the colour-mixing window from its title bar switches back; the window survives.
void TestWindowSwitch::closingTheMixingWindowSwitchesBack()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QPointer<Form12> w = switchByLabel5(form);
    QVERIFY(w);

    QVERIFY(!w->close());
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QVERIFY(form.isVisible());
    QCOMPARE(mixing(form), w.data());

    click(form, control(form, "Label5"));
    QVERIFY(w->isVisible());
    QVERIFY(!form.isVisible());
}

void TestWindowSwitch::fullScreenLeftStaysLeftThroughTheSwitch_data()
{
    QTest::addColumn<int>("leave"); // the key that ends full screen
    QTest::addColumn<QString>("back"); // how the pupil returns from the colour-mixing window
    for (int leave : {int(Qt::Key_F11), int(Qt::Key_Escape)})
        for (const char* back : {"F2", "close", "background"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(leave == Qt::Key_F11 ? u"F11" : u"Esc", QLatin1String(back))))
                << leave << QString::fromLatin1(back);
}

// Full screen and back, then to the colour-mixing window and back: the main window returns in the
// state, size and layout it was left in, not full screen again with the layout of a window.
void TestWindowSwitch::fullScreenLeftStaysLeftThroughTheSwitch()
{
    QFETCH(int, leave);
    QFETCH(QString, back);
    Form5 form;
    QVERIFY(fixture::showActive(form));
    auto state = [&form] {
        return std::tuple(form.geometry(), form.windowState() & ~Qt::WindowActive,
                          form.windowHandle()->windowStates() & ~Qt::WindowActive, form.windowScale().factor(),
                          control(form, "Check1")->geometry(), control(form, "Frame1")->geometry(),
                          control(form, "Label4")->geometry());
    };
    const auto before = state();
    QVERIFY(!(std::get<2>(before) & Qt::WindowFullScreen));

    // The widget and its platform window agree on the state at once: a widget that has forgotten
    // it is full screen leaves its platform window full screen on leaving, and the next show maps
    // it full screen again (the offscreen platform hands the state back a moment later, covering
    // that up; a window manager does not).
    QTest::keyClick(form.windowHandle(), Qt::Key_F11);
    QVERIFY(form.windowScale().isFullScreen());
    QVERIFY(form.windowState() & Qt::WindowFullScreen);
    QVERIFY(form.windowHandle()->windowStates() & Qt::WindowFullScreen);
    QTest::keyClick(form.windowHandle(), Qt::Key(leave));
    QTRY_VERIFY(!form.windowScale().isFullScreen());
    QTRY_COMPARE(state(), before);

    QTest::keyClick(form.windowHandle(), Qt::Key_F2);
    QPointer<Form12> w = mixing(form);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!form.isVisible());
    if (back == QLatin1String("F2"))
        QTest::keyClick(w->windowHandle(), Qt::Key_F2);
    else if (back == QLatin1String("close"))
        QVERIFY(!w->close());
    else
        clickAt(*w, w, bareBackground(*w));
    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Whatever the platform does with the state it is handed at the show has happened by now.
    QTest::qWait(50);
    QCOMPARE(state(), before);
    QVERIFY(!form.windowScale().isFullScreen());
    // And full screen works as before: in with F11, out with Esc.
    QTest::keyClick(form.windowHandle(), Qt::Key_F11);
    QTRY_VERIFY(form.windowScale().isFullScreen());
    QTRY_COMPARE(form.geometry(), form.screen()->geometry());
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(state(), before);
}

void TestWindowSwitch::clicksOnMixingControlsDoNotSwitch_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Label1") << QStringLiteral("Label1");
    QTest::newRow("Label2") << QStringLiteral("Label2");
    QTest::newRow("Label3") << QStringLiteral("Label3");
    QTest::newRow("Picture2") << QStringLiteral("Picture2");
    QTest::newRow("Picture1") << QStringLiteral("Picture1");
    QTest::newRow("Command1") << QStringLiteral("Command1");
}

// Only the bare background of the colour-mixing window switches back.
void TestWindowSwitch::clicksOnMixingControlsDoNotSwitch()
{
    QFETCH(QString, name);
    Form5 form;
    QVERIFY(fixture::show(form));
    Form12* w = switchByLabel5(form);
    QVERIFY(w);
    QWidget* target = control(*w, name.toLatin1().constData());
    QSignalSpy background(w, &Form12::backgroundClicked);

    // Near the top-left corner: Label3's lowest strip lies under the mix box.
    clickAt(*w, target, QPoint(12, 8));
    clickAt(*w, target, QPoint(12, 8), Qt::RightButton);
    QCOMPARE(background.count(), 0);
    QVERIFY(w->isVisible());
    QVERIFY(!form.isVisible());
}

void TestWindowSwitch::closingTheMainWindowLeavesNoWindow_data()
{
    QTest::addColumn<bool>("mixingShown");
    QTest::newRow("fromMain") << false;
    QTest::newRow("fromMixing") << true;
}

// Closing the main window ends the program's windows: none may stay on the screen.
void TestWindowSwitch::closingTheMainWindowLeavesNoWindow()
{
    QFETCH(bool, mixingShown);
    Form5 form;
    QVERIFY(fixture::show(form));
    click(form, control(form, "Label5"));
    QVERIFY(mixing(form));
    if (!mixingShown) {
        Form12* w = mixing(form);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickAt(*w, w, bareBackground(*w));
        QVERIFY(form.isVisible());
    }
    form.close();
    QVERIFY(!form.isVisible());
    QVERIFY(!mixing(form)->isVisible());
    QVERIFY2(!anyWindowShown(), "a window is still on the screen");
}

LUMENICA_TEST_MAIN(TestWindowSwitch)
#include "test_window_switch.moc"
