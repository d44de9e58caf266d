// SPDX-License-Identifier: GPL-3.0-or-later
// Every designed action by keyboard: the slit bar's keys and wheel, the keyboard cursor on both
// canvases (whose presses must equal the mouse's on the same pixel), the window switch, the
// author panel, the help, and the focus frames; all seen as the pupil sees them.

#include "support/expected_texts.h"
#include "support/form5_fixture.h"
#include "support/test_main.h"

#include "colour_mixing/form12.h"
#include "both_windows/texts.h"
#include "design/key_help.h"
#include "platform/number_text.h"
#include "design/focus_frame.h"
#include "design/window_scale.h"
#include "spectrum/canvas_keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QShortcut>
#include <QWheelEvent>

#include <functional>

using namespace fixture;

namespace {

namespace E = expected_texts;

QString slitReadout(int value) { return E::slit(numberText(static_cast<float>(value) / 10.0f)); }

// A wavelength as the probe's read-out and the spectrum's name print it.
QString nmText(int nm) { return QStringLiteral(" %1").arg(nm) + E::probeNm; }

// A key as the pupil presses it: to whatever has the focus.
void key(Qt::Key k, Qt::KeyboardModifiers m = {})
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        qFatal("no widget has the keyboard focus");
    QTest::keyClick(target, k, m);
}

// A keyboard script: "R" right, "L" left, "U" up, "D" down, "E" Enter, "S" space, a "+" before a
// letter holds Shift, and a number after it repeats it ("+R3" is Shift+Right three times).
void typeScript(const QString& script, QWidget* to = nullptr)
{
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        const bool shift = word.startsWith(u'+');
        const QString w = shift ? word.mid(1) : word;
        const int times = w.size() > 1 ? w.mid(1).toInt() : 1;
        Qt::Key k = Qt::Key_unknown;
        switch (w[0].toLatin1()) {
        case 'R': k = Qt::Key_Right; break;
        case 'L': k = Qt::Key_Left; break;
        case 'U': k = Qt::Key_Up; break;
        case 'D': k = Qt::Key_Down; break;
        case 'E': k = Qt::Key_Return; break;
        case 'S': k = Qt::Key_Space; break;
        default: qFatal("bad key script %s", qPrintable(script));
        }
        for (int i = 0; i < times; ++i) {
            if (to)
                QTest::keyClick(to, k, shift ? Qt::ShiftModifier : Qt::NoModifier);
            else
                key(k, shift ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
}

QImage rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

// The window a row names ("Form5" or "Form12") as the pupil reaches it: the spectroscope shown
// and active, the colour-mixing window opened from it by F2. Null where it did not show.
QWidget* reachWindow(Form5& form, const QString& window)
{
    if (!showActive(form))
        return nullptr;
    if (window == QLatin1String("Form12"))
        return openMixingByKey(form);
    return &form;
}

// H's lines run by «Пуск», with `atFirstWait` done at the run's first wait and «Стоп» pressed at
// its third: whether the run ended so.
[[nodiscard]] bool runH(Form5& form, const std::function<void()>& atFirstWait)
{
    click(form, box(form, 1));
    Script s(form, {.atWait = [&](int k) {
                        if (k == 1)
                            atFirstWait();
                        else if (k == 3)
                            click(form, button(form, 3));
                    }});
    click(form, button(form, 3));
    if (!s.finish()) {
        qWarning("the run did not end");
        return false;
    }
    if (s.ranAway()) {
        qWarning("the run went on past its bound");
        return false;
    }
    return true;
}

ColourValue px(const QImage& img, QPoint p) { return colour::fromQRgb(img.pixel(p)); }

CanvasView* mixingCanvas(Form12& w) { return w.findChild<CanvasView*>(QStringLiteral("Picture1")); }

// What the pupil sees of the colour-mixing window: captions, colours, the canvas, the cycle.
struct MixingView {
    QStringList captions;
    QList<ColourValue> colours;
    QImage canvas;
    int pickNumber;
    bool operator==(const MixingView&) const = default;
};

MixingView seen(Form12& w)
{
    MixingView v;
    for (const char* n : {"Label1", "Label2", "Label3"}) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(n));
        v.captions << l->text();
        v.colours << labelBack(l) << labelFore(l);
    }
    v.colours << colour::fromQRgb(w.findChild<QWidget*>(QStringLiteral("Picture2"))->palette().color(QPalette::Window).rgb());
    v.canvas = mixingCanvas(w)->canvas().image().copy();
    v.pickNumber = w.state().pickNumber;
    return v;
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void slitKeys_data();
    void slitKeys();
    void slitWheel_data();
    void slitWheel();
    void slitKeyWidensRunningLines_data();
    void slitKeyWidensRunningLines();
    void focusFrames_data();
    void focusFrames();
    void cursorIsDrawnOverTheCanvasNotIntoIt();
    void probeByKeysEqualsMousePress_data();
    void probeByKeysEqualsMousePress();
    void probeByKeysDuringRun();
    void mixingPicksByKeysEqualMousePresses_data();
    void mixingPicksByKeysEqualMousePresses();
    void f2SwitchesAndBack();
    void escapeEndsDragThenClosesPanel();
    void escapeIsLeftToOthersWhilePanelClosed();
    void helpListsEveryKey();
    void keysWorkFromTheHelp_data();
    void keysWorkFromTheHelp();
    void helpNamesTheKeysOfThePlace_data();
    void helpNamesTheKeysOfThePlace();
    void keysAreNamedInTheDescriptions_data();
    void keysAreNamedInTheDescriptions();
};

void TestKeys::slitKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("expected");
    QTest::newRow("right widens") << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("up widens") << 3 << int(Qt::Key_Up) << 4;
    QTest::newRow("left narrows") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("down narrows") << 3 << int(Qt::Key_Down) << 2;
    QTest::newRow("page up widens") << 3 << int(Qt::Key_PageUp) << 4;
    QTest::newRow("page down narrows") << 3 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("home narrowest") << 7 << int(Qt::Key_Home) << 1;
    QTest::newRow("end widest") << 3 << int(Qt::Key_End) << 10;
    QTest::newRow("right at widest") << 10 << int(Qt::Key_Right) << 10;
    QTest::newRow("left at narrowest") << 1 << int(Qt::Key_Left) << 1;
}

void TestKeys::slitKeys()
{
    QFETCH(int, start);
    QFETCH(int, keyCode);
    QFETCH(int, expected);
    Form5 form;
    QVERIFY(showActive(form));
    QScrollBar* bar = slit(form);
    bar->setValue(start);
    // Reached as a pupil does, by Tab along the designed order.
    while (QApplication::focusWidget() != bar)
        key(Qt::Key_Tab);
    key(static_cast<Qt::Key>(keyCode));
    QCOMPARE(bar->value(), expected);
    QCOMPARE(form.state().slitWidth, expected);
    QCOMPARE(label(form, 2)->text(), slitReadout(expected));
}

void TestKeys::slitWheel_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("expected");
    QTest::newRow("away from the pupil") << QPoint(0, 120) << false << 1 << 4;
    QTest::newRow("towards the pupil") << QPoint(0, -120) << false << 1 << 2;
    QTest::newRow("tilted right") << QPoint(-120, 0) << false << 1 << 4;
    QTest::newRow("tilted left") << QPoint(120, 0) << false << 1 << 2;
    QTest::newRow("natural scrolling away") << QPoint(0, -120) << true << 1 << 4;
    QTest::newRow("two half notches") << QPoint(0, 60) << false << 2 << 4;
    QTest::newRow("one half notch") << QPoint(0, 60) << false << 1 << 3;
    QTest::newRow("past the widest") << QPoint(0, 120) << false << 9 << 10;
}

void TestKeys::slitWheel()
{
    QFETCH(QPoint, angle);
    QFETCH(bool, inverted);
    QFETCH(int, times);
    QFETCH(int, expected);
    Form5 form;
    QVERIFY(show(form));
    QScrollBar* bar = slit(form);
    const QPointF at = bar->rect().center();
    for (int i = 0; i < times; ++i) {
        QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      inverted);
        QApplication::sendEvent(bar, &e);
    }
    QCOMPARE(bar->value(), expected);
    QCOMPARE(label(form, 2)->text(), slitReadout(expected));
}

void TestKeys::slitKeyWidensRunningLines_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("width");
    QTest::newRow("right") << int(Qt::Key_Right) << 4;
    QTest::newRow("down") << int(Qt::Key_Down) << 2;
    QTest::newRow("end") << int(Qt::Key_End) << 10;
}

void TestKeys::slitKeyWidensRunningLines()
{
    QFETCH(int, keyCode);
    QFETCH(int, width);
    Form5 form;
    QVERIFY(showActive(form));
    QScrollBar* bar = slit(form);
    // A key during a run: the next pass draws its lines at the new width.
    QVERIFY(runH(form, [&] {
        bar->setFocus(Qt::TabFocusReason);
        key(static_cast<Qt::Key>(keyCode));
    }));
    QCOMPARE(bar->value(), width);
    QCOMPARE(label(form, 2)->text(), slitReadout(width));
    QCOMPARE(strokeWidth(form.canvas(), 656, emissionY), width);
}

void TestKeys::focusFrames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ColourValue>("face"); // a button's designed face colour, 0 for none
    QTest::newRow("HScroll1") << "Form5" << "HScroll1" << ColourValue(0);
    QTest::newRow("Picture1") << "Form5" << "Picture1" << ColourValue(0);
    QTest::newRow("Form12 Picture1") << "Form12" << "Picture1" << ColourValue(0);
    QTest::newRow("Command3") << "Form5" << "Command3" << colour::fromRgb(255, 192, 192);
    QTest::newRow("Command2") << "Form5" << "Command2" << colour::fromRgb(255, 255, 192);
}

void TestKeys::focusFrames()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(ColourValue, face);
    Form5 form;
    QWidget* top = reachWindow(form, window);
    QVERIFY(top);
    QWidget* w = top->findChild<QWidget*>(name);
    auto* view = qobject_cast<CanvasView*>(w);
    // Something drawn, so the canvas is not just its picture.
    if (view) {
        view->canvas().penWidth(3);
        view->canvas().plot(view->canvas().userX(100), view->canvas().userY(50), colour::white);
    }
    const QImage canvasBefore = view ? view->canvas().image().copy() : QImage();

    // Focus as a click gives it, so no keyboard cursor stands on the canvas.
    auto* other = top->findChild<QPushButton*>(QStringLiteral("Command1"));
    if (w == other)
        other = top->findChild<QPushButton*>(QStringLiteral("Command4"));
    other->setFocus(Qt::MouseFocusReason);
    const QImage unfocused = rgb(w->grab().toImage());
    if (view) {
        w->setFocus(Qt::MouseFocusReason);
    } else {
        // Reached by Tab, which is when a style draws its keyboard-focus marks.
        for (int i = 0; i < 30 && QApplication::focusWidget() != w; ++i)
            key(Qt::Key_Tab);
    }
    QVERIFY(w->hasFocus());
    const QImage focused = rgb(w->grab().toImage());

    const ColourValue frame = colour::fromQRgb(focusFrameColour().rgb());
    const QPoint ring[] = {{0, 0}, {1, 1}, {w->width() / 2, 0}, {w->width() / 2, 1}, {w->width() - 1, w->height() / 2},
                           {0, w->height() - 1}, {w->width() / 3, w->height() - 2}};
    for (QPoint p : ring) {
        QCOMPARE(px(focused, p), frame);
        QVERIFY2(px(unfocused, p) != frame, qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    }
    if (face != 0) {
        // A coloured button keeps its designed face while it has the focus.
        const QPoint spot(w->width() / 8, w->height() / 2);
        QCOMPARE(px(focused, spot), face);
        QCOMPARE(px(unfocused, spot), face);
    }
    if (view) {
        // The frame lies on the border: the canvas is shown exactly, focused or not, and its own
        // pixels did not change.
        const QRect inner = view->widgetRectOf(QRect(QPoint(0, 0), view->canvas().pixelSize()));
        QCOMPARE(view->canvas().image(), canvasBefore);
        QCOMPARE(focused.copy(inner), rgb(canvasBefore));
        QCOMPARE(unfocused.copy(inner), rgb(canvasBefore));
    }
}

void TestKeys::cursorIsDrawnOverTheCanvasNotIntoIt()
{
    Form5 form;
    QVERIFY(showActive(form));
    CanvasView* view = picture(form);
    QCOMPARE(QApplication::focusWidget(), view);
    const QImage image = view->canvas().image().copy();
    const QRect inner = view->widgetRectOf(QRect(QPoint(0, 0), view->canvas().pixelSize()));
    // The window opens with no cursor: what the pupil sees is the picture.
    QVERIFY(!CanvasKeyboard::of(view)->cursorShown());
    QCOMPARE(rgb(view->grab().toImage()).copy(inner), rgb(image));

    key(Qt::Key_Right);
    QVERIFY(CanvasKeyboard::of(view)->cursorShown());
    const QPoint at = CanvasKeyboard::of(view)->pixel();
    const QImage shown = rgb(view->grab().toImage()).copy(inner);
    QVERIFY(shown != rgb(image));
    // The pixel under the cursor and its neighbours stay visible; the rings around them differ.
    QCOMPARE(px(shown, at), px(image, at));
    QCOMPARE(px(shown, at + QPoint(1, 1)), px(image, at + QPoint(1, 1)));
    QCOMPARE(colour::fromQRgb(shown.pixel(at + QPoint(-4, 0))), colour::black);
    QCOMPARE(colour::fromQRgb(shown.pixel(at + QPoint(-3, 0))), colour::white);
    QCOMPARE(view->canvas().image(), image);
    QCOMPARE(view->canvas().colourAt(view->canvas().userX(at.x()), view->canvas().userY(at.y())),
             px(image, at));
    // Differences lie only on the cursor's rings.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (shown.pixel(x, y) != rgb(image).pixel(x, y))
                QVERIFY2(std::max(std::abs(x - at.x()), std::abs(y - at.y())) >= 3
                             && std::max(std::abs(x - at.x()), std::abs(y - at.y())) <= 4,
                         qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));

    // Moved away, the old place shows the picture again; a mouse press hides the cursor.
    key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(CanvasKeyboard::of(view)->pixel(), at + QPoint(10, 0));
    const QImage moved = rgb(view->grab().toImage()).copy(inner);
    QCOMPARE(moved.copy(QRect(at - QPoint(4, 4), QSize(9, 9))), rgb(image).copy(QRect(at - QPoint(4, 4), QSize(9, 9))));
    clickAt(form, view, view->widgetRectOf(QRect(QPoint(200, 200), QSize(1, 1))).topLeft());
    QVERIFY(!CanvasKeyboard::of(view)->cursorShown());
    QCOMPARE(CanvasKeyboard::of(view)->pixel().x(), 200);
}

void TestKeys::probeByKeysEqualsMousePress_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("column"); // where the cursor must stand when it presses
    QTest::addColumn<bool>("field");
    QTest::addColumn<QString>("nm");
    // The cursor starts in the middle column, 378, in the band.
    QTest::newRow("656 nm by Shift and arrows") << "+R15 R8 E" << 536 << false << nmText(656);
    QTest::newRow("space presses too") << "+R15 R8 S" << 536 << false << nmText(656);
    QTest::newRow("Shift+Enter is the right button") << "+R15 R8 +E" << 536 << false << nmText(656);
    QTest::newRow("left of the middle") << "L3 +L2 E" << 355 << false << nmText(562);
    QTest::newRow("black field") << "D +R15 R8 E" << 536 << true << nmText(656);
    QTest::newRow("down and up again") << "D U R E" << 379 << false << nmText(574);
    QTest::newRow("stops at the left edge") << "+L40 L E" << 0 << false << nmText(378);
    QTest::newRow("stops at the right edge") << "+R40 E" << 755 << false << nmText(769);
    QTest::newRow("down stays down") << "D D E" << 378 << true << nmText(574);
}

void TestKeys::probeByKeysEqualsMousePress()
{
    QFETCH(QString, script);
    QFETCH(int, column);
    QFETCH(bool, field);
    QFETCH(QString, nm);
    Form5 byKeys;
    QVERIFY(showActive(byKeys));
    CanvasView* view = picture(byKeys);
    QCOMPARE(QApplication::focusWidget(), view);
    // A probe reads what is drawn: the H lines of one pass.
    auto drawH = [](Form5& f) {
        for (const ElementBox& box : elementBoxes)
            if (box.number == 1)
                drawElementLines(*box.lines, f.state(), f.canvas());
        drawRuler(f.canvas());
    };
    drawH(byKeys);
    typeScript(script);
    const QPoint pixel = CanvasKeyboard::of(view)->pixel();
    QCOMPARE(pixel.x(), column);
    QCOMPARE(pixel.y(), view->canvas().rowOf(field ? 150.0f : -100.0f));
    QVERIFY2(label(byKeys, 1)->text().contains(nm + QStringLiteral("   ")), qPrintable(label(byKeys, 1)->text()));
    // A screen reader hears the cursor's wavelength, the one the press then read.
    QCOMPARE(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), E::spectrumCursor + nm);

    Form5 byMouse;
    QVERIFY(show(byMouse));
    drawH(byMouse);
    const Qt::MouseButton b = script.endsWith(QLatin1String("+E")) ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseClick(byMouse.windowHandle(), b, {},
                      picture(byMouse)->mapTo(&byMouse, picture(byMouse)->widgetRectOf(QRect(pixel, QSize(1, 1))).topLeft()),
                      1000);
    QCOMPARE(label(byKeys, 1)->text(), label(byMouse, 1)->text());
    QCOMPARE(labelBack(label(byKeys, 1)), labelBack(label(byMouse, 1)));
    QCOMPARE(labelFore(label(byKeys, 1)), labelFore(label(byMouse, 1)));
    QCOMPARE(byKeys.state().probeColour, byMouse.state().probeColour);
    QCOMPARE(byKeys.state().probeWavelength, byMouse.state().probeWavelength);
    QCOMPARE(byKeys.canvas().image(), byMouse.canvas().image());
    // The marker is there, in the colour read.
    QCOMPARE(pixelAt(byKeys.canvas(), byKeys.canvas().image(), byKeys.canvas().userX(pixel.x()), 190),
             static_cast<ColourValue>(byKeys.state().probeColour));
    QCOMPARE(QAccessible::queryAccessibleInterface(label(byKeys, 1))->text(QAccessible::Name),
             label(byKeys, 1)->text());
}

void TestKeys::probeByKeysDuringRun()
{
    // During a run the probe by keys reads the running frame; the read-out stays after the stop.
    Form5 form;
    QVERIFY(showActive(form));
    CanvasView* view = picture(form);
    QVERIFY(runH(form, [&] {
        view->setFocus(Qt::TabFocusReason);
        typeScript("D +R15 R8 E");
    }));
    QVERIFY(label(form, 1)->text().endsWith(E::probeReading(" 656", " .656", E::colour_name::orange)));
    // On the emission line of 656 nm: the line's colour, not the black field.
    QVERIFY(form.state().probeColour != 0);
    QCOMPARE(labelBack(label(form, 1)), static_cast<ColourValue>(form.state().probeColour));
}

void TestKeys::mixingPicksByKeysEqualMousePresses_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("two picks") << "E +R10 R5 E";
    QTest::newRow("pick, clear, pick") << "E +E R20 E";
    QTest::newRow("clear first") << "+E +L10 E";
    QTest::newRow("field and band") << "D E U +R5 E E";
    QTest::newRow("space picks") << "S +R3 S";
}

void TestKeys::mixingPicksByKeysEqualMousePresses()
{
    QFETCH(QString, script);
    Form5 form;
    QVERIFY(showActive(form));
    Form12* byKeys = openMixingByKey(form);
    QVERIFY(byKeys);
    CanvasView* keysCanvas = mixingCanvas(*byKeys);
    QCOMPARE(QApplication::focusWidget(), keysCanvas);

    QWidget owner;
    Form12 byMouse(&owner);
    QVERIFY(showActive(byMouse));
    CanvasView* mouseCanvas = mixingCanvas(byMouse);

    // Each press by key, then the same press by the mouse on the same pixel of the other window.
    int presses = 0;
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        typeScript(word, keysCanvas);
        if (word.back() != u'E' && word.back() != u'S')
            continue;
        ++presses;
        const QPoint pixel = CanvasKeyboard::of(keysCanvas)->pixel();
        const Qt::MouseButton b = word.startsWith(u'+') ? Qt::RightButton : Qt::LeftButton;
        QTest::mouseClick(byMouse.windowHandle(), b, {},
                          mouseCanvas->mapTo(&byMouse, mouseCanvas->widgetRectOf(QRect(pixel, QSize(1, 1))).topLeft()),
                          1000 * presses);
        const MixingView k = seen(*byKeys), m = seen(byMouse);
        QCOMPARE(k.captions, m.captions);
        QCOMPARE(k.colours, m.colours);
        QCOMPARE(k.pickNumber, m.pickNumber);
        QCOMPARE(k.canvas, m.canvas);
    }
    QVERIFY(presses >= 2);
    // Something was picked: the window no longer shows its designed captions.
    QVERIFY(seen(*byKeys).captions != (QStringList{"Label1", "Label2", "Label3"}));
}

void TestKeys::f2SwitchesAndBack()
{
    Form5 form;
    QVERIFY(showActive(form));
    click(form, box(form, 1));
    // During a run: the display goes on while the other window is shown, and after the return.
    int passesWhileAway = 0;
    Script s(form, {.atWait = [&](int k) {
                        if (k == 1) {
                            keyIn(&form, Qt::Key_F2);
                        } else if (k > 1 && mixing(form) && mixing(form)->isVisible()) {
                            if (++passesWhileAway == 3)
                                keyIn(mixing(form), Qt::Key_F2);
                        } else if (k > 5 && form.isVisible()) {
                            click(form, button(form, 3));
                        }
                    }});
    click(form, button(form, 3));
    QVERIFY(s.finish());
    QVERIFY(!s.ranAway());
    QVERIFY(mixing(form));
    QCOMPARE(passesWhileAway, 3);
    QVERIFY(form.isVisible());
    QVERIFY(!mixing(form)->isVisible());
    // Still the one colour-mixing window, with its state: F2 again shows it, F2 there returns.
    Form12* first = mixing(form);
    keyIn(&form, Qt::Key_F2);
    QCOMPARE(mixing(form), first);
    QVERIFY(first->isVisible() && !form.isVisible());
    keyIn(first, Qt::Key_F2);
    QVERIFY(!first->isVisible() && form.isVisible());
}

void TestKeys::escapeEndsDragThenClosesPanel()
{
    Form5 form;
    QVERIFY(showActive(form));
    auto* panel = control<QGroupBox>(form, QStringLiteral("Frame1"));
    keyIn(&form, Qt::Key_F3);
    QVERIFY(panel->isVisible());
    // Dragging by the left button, then Esc: the drag ends, the panel stays where it is.
    const QRect image2 = control(form, QStringLiteral("Image2"))->geometry();
    const QPoint bare(image2.center().x(), (image2.bottom() + panel->height()) / 2);
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, bare), 1000);
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&form, bare), 1000);
    QVERIFY(form.state().draggingAuthor);
    key(Qt::Key_Escape);
    QVERIFY(!form.state().draggingAuthor);
    QVERIFY(panel->isVisible());
    const QPoint place = panel->pos();
    QTest::mouseMove(form.windowHandle(), panel->mapTo(&form, bare + QPoint(5, 3)), 1000);
    QCOMPARE(panel->pos(), place);
    // Esc again closes it, wherever the focus is.
    slit(form)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
}

void TestKeys::escapeIsLeftToOthersWhilePanelClosed()
{
    // Another Escape of the window (leaving full screen) gets the key whenever the panel is closed,
    // and never while the panel takes it.
    Form5 form;
    QVERIFY(showActive(form));
    int others = 0;
    auto* other = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    connect(other, &QShortcut::activated, &form, [&others] { ++others; });
    key(Qt::Key_Escape);
    QCOMPARE(others, 1);
    keyIn(&form, Qt::Key_F3);
    key(Qt::Key_Escape);
    QCOMPARE(others, 1);
    QVERIFY(!control(form, QStringLiteral("Frame1"))->isVisible());
    key(Qt::Key_Escape);
    QCOMPARE(others, 2);
}

void TestKeys::keysWorkFromTheHelp_data()
{
    QTest::addColumn<QString>("from"); // the window the help was opened in
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("then"); // what the pupil sees happen
    QTest::newRow("Form5 F2") << "Form5" << int(Qt::Key_F2) << "mixing shown";
    QTest::newRow("Form5 F3") << "Form5" << int(Qt::Key_F3) << "panel shown";
    QTest::newRow("Form5 F11") << "Form5" << int(Qt::Key_F11) << "full screen";
    QTest::newRow("Form5 Ctrl+=") << "Form5" << QKeyCombination(Qt::CTRL, Qt::Key_Equal).toCombined() << "zoomed";
    QTest::newRow("Form12 F2") << "Form12" << int(Qt::Key_F2) << "main shown";
    QTest::newRow("Form12 F11") << "Form12" << int(Qt::Key_F11) << "full screen";
}

// While the key list has the keys, the keys it names do what it says in the window it belongs to.
void TestKeys::keysWorkFromTheHelp()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, then);
    Form5 form;
    QVERIFY(showActive(form));
    QWidget* window = &form;
    if (from == QLatin1String("Form12")) {
        keyIn(&form, Qt::Key_F2);
        window = mixing(form);
        QVERIFY(window && window->isVisible());
    }
    keyIn(window, Qt::Key_F1);
    auto* help = window->findChild<QDialog*>(QStringLiteral("KeyHelp"));
    QVERIFY(help && help->isVisible());
    // The list has the keys (isActiveWindow also holds for its owner's activation).
    help->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), help);
    const QKeyCombination k = QKeyCombination::fromCombined(key);
    QTest::keyClick(help->windowHandle(), k.key(), k.keyboardModifiers());
    auto* scale = window->findChild<WindowScale*>(QStringLiteral("windowScale"));
    QVERIFY(scale);
    if (then == QLatin1String("mixing shown")) {
        QVERIFY(mixing(form) && mixing(form)->isVisible());
        QVERIFY(!form.isVisible());
    } else if (then == QLatin1String("main shown")) {
        QVERIFY(form.isVisible());
        QVERIFY(!mixing(form)->isVisible());
    } else if (then == QLatin1String("panel shown")) {
        QVERIFY(control<QGroupBox>(form, QStringLiteral("Frame1"))->isVisible());
    } else if (then == QLatin1String("full screen")) {
        QTRY_VERIFY(scale->isFullScreen());
    } else {
        QCOMPARE(scale->zoom(), 1.25);
    }
    // Esc is the list's own: it closes the list, as in any dialog, and the keys are the window's again.
    if (help->isVisible()) {
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }
}

void TestKeys::helpListsEveryKey()
{
    Form5 form;
    QVERIFY(showActive(form));
    keyIn(&form, Qt::Key_F2);
    Form12* m = mixing(form);
    keyIn(m, Qt::Key_F2);
    const QString help = key_help::text(shared_texts::keyLines);
    // Every shortcut either window has is in the help, by the name the keyboard shows.
    int shortcuts = 0;
    for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(m)})
        for (QShortcut* s : w->findChildren<QShortcut*>()) {
            const QString name = s->key().toString(QKeySequence::NativeText);
            QVERIFY2(help.contains(name), qPrintable(name));
            ++shortcuts;
        }
    QVERIFY(shortcuts >= 8);
    // And the keys that the controls take themselves.
    for (const char16_t* k : {u"Tab", u"Shift+Tab", u"→", u"←", u"↑", u"↓", u"Enter", u"Shift+Enter",
                              u"Home", u"End", u"PgUp", u"PgDown", u"Esc", u"F11", u"Ctrl+0", u"Ctrl+Shift+P"})
        QVERIFY2(help.contains(QString::fromUtf16(k)), qPrintable(QString::fromUtf16(k)));
    QVERIFY(help.contains(E::keySpace));

    // F1 in either window shows it, and Esc closes it again.
    for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(m)}) {
        w->show();
        keyIn(w, Qt::Key_F1);
        auto* dialog = w->findChild<QDialog*>(QStringLiteral("KeyHelp"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("KeyHelpText"))->text(), help);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    }
}

void TestKeys::helpNamesTheKeysOfThePlace_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("apple");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("notNamed");
    QTest::newRow("desktop") << false << false << QStringList{"Ctrl+S — ", "Ctrl+Shift+P — ", "Ctrl+0 — "}
                             << QStringList{"Ctrl+Alt+P", "Cmd+"};
    // Firefox keeps Ctrl+Shift+P for itself.
    QTest::newRow("web") << true << false << QStringList{"Ctrl+S — ", "Ctrl+Alt+P" + E::keyPreview, "Ctrl+0 — "}
                         << QStringList{"Ctrl+Shift+P", "Cmd+"};
    QTest::newRow("web on an Apple device") << true << true
                                            << QStringList{"Cmd+S — ", "Cmd+Alt+P" + E::keyPreview, "Cmd+=" + E::keyOr + "Cmd++ — ", "Cmd+0 — "}
                                            << QStringList{"Ctrl+"};
}

void TestKeys::helpNamesTheKeysOfThePlace()
{
    QFETCH(bool, web);
    QFETCH(bool, apple);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    const QString help = key_help::text(shared_texts::keyLines, {.web = web, .apple = apple});
    for (const QString& keys : named)
        QVERIFY2(help.contains(keys), qPrintable(keys));
    for (const QString& keys : notNamed)
        QVERIFY2(!help.contains(keys), qPrintable(keys));
    // Every line is there in every place, the same number of them.
    QCOMPARE(help.count(u'\n'), key_help::text(shared_texts::keyLines).count(u'\n'));
}

void TestKeys::keysAreNamedInTheDescriptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Label5") << "Form5" << "Label5" << QStringList{"F2"};
    QTest::newRow("Image1") << "Form5" << "Image1" << QStringList{"F3"};
    QTest::newRow("Image2") << "Form5" << "Image2" << QStringList{"Esc"};
    QTest::newRow("Frame1") << "Form5" << "Frame1" << QStringList{"Esc"};
    QTest::newRow("Picture1") << "Form5" << "Picture1" << QStringList{"Enter", "Shift"};
    QTest::newRow("HScroll1") << "Form5" << "HScroll1" << QStringList{"Home", "End", "Page Up"};
    QTest::newRow("Form5") << "Form5" << "" << QStringList{"F1", "F11", "Esc", "Ctrl+=", "Ctrl+0"};
    QTest::newRow("Form12") << "Form12" << "" << QStringList{"F1", "F2", "F11", "Ctrl+=", "Ctrl+0"};
    QTest::newRow("Form12 Picture1") << "Form12" << "Picture1" << QStringList{"Enter", "Shift+Enter"};
}

void TestKeys::keysAreNamedInTheDescriptions()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QStringList, keys);
    Form5 form;
    QWidget* top = reachWindow(form, window);
    QVERIFY(top);
    QWidget* w = name.isEmpty() ? top : top->findChild<QWidget*>(name);
    QVERIFY(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const QString description = iface->text(QAccessible::Description);
    for (const QString& k : keys)
        QVERIFY2(description.contains(k), qPrintable(description));
}

LUMENICA_TEST_MAIN(TestKeys)
#include "test_keys.moc"
