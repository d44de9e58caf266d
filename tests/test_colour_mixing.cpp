// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_mixing/form12.h"
#include "colour_mixing/mixing.h"
#include "platform/number_text.h"
#include "spectrum/canvas_view.h"
#include "support/controls.h"
#include "support/expected_texts.h"
#include "support/test_main.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

namespace E = expected_texts;

// A row of the band well below the ruler and its labels, where the tests paint their colours.
constexpr int bandRow = 60;

// Reads the colour a control has been given, which says nothing about what is painted.
// COMPARE_LABEL and COMPARE_BOX pair it with shownBackground() so that both the setting and the
// drawing are checked.
ColourValue paletteColour(const QWidget* w, QPalette::ColorRole role)
{
    return colour::fromQRgb(w->palette().color(role).rgb());
}

// The text colour a label has before a pick changes it. It is taken from the application palette
// at run time, so the expectation follows the desktop's theme instead of a fixed number.
ColourValue designedControlText()
{
    return colour::fromQRgb(QApplication::palette().color(QPalette::ButtonText).rgb());
}

// The background as shown: a pixel near the bottom-right corner, clear of text and border.
ColourValue shownBackground(QWidget* w)
{
    // grab() makes the widget paint itself into a pixmap, so the pixel comes from real drawing and
    // not from the palette.
    const QImage img = w->grab().toImage();
    return colour::fromQRgb(img.pixel(img.width() - 4, img.height() - 4));
}

// Searches the painted widget for one pixel of exactly this colour. Blended edge pixels of
// smoothed text do not match, but a single solid pixel inside a stroke is enough.
bool showsColour(QWidget* w, ColourValue c)
{
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (colour::fromQRgb(img.pixel(x, y)) == c)
                return true;
    return false;
}

// One open Form12 with pointers to its controls and helpers that paint on and press its canvas.
// The form is a child of owner, which deletes it, so form is a QPointer and turns null by itself.
// The control pointers are borrowed from the form and must not be used after it is gone.
struct Window {
    QWidget owner;
    QPointer<Form12> form;
    CanvasView* picture1 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QPushButton* command1 = nullptr;
    QFrame* picture2 = nullptr;
    // The canvas as loaded, before a press. Tests compare with it to tell whether a press cleared
    // the canvas back to this state.
    QImage pristine;

    Window() : form(new Form12(&owner))
    {
        // The controls are looked up by object name, so renaming one in the form leaves its
        // pointer null here and complete() then reports false.
        picture1 = form->findChild<CanvasView*>(QStringLiteral("Picture1"));
        label1 = form->findChild<QLabel*>(QStringLiteral("Label1"));
        label2 = form->findChild<QLabel*>(QStringLiteral("Label2"));
        label3 = form->findChild<QLabel*>(QStringLiteral("Label3"));
        command1 = form->findChild<QPushButton*>(QStringLiteral("Command1"));
        picture2 = form->findChild<QFrame*>(QStringLiteral("Picture2"));
        // copy() gives a separate image. Later drawing on the canvas must not reach this one.
        pristine = form->canvas().image().copy();
        form->show();
    }

    // Must hold before the helpers are used, since they dereference picture1 without checking it.
    // openWindow() sees to that.
    bool complete() const { return picture1 && label1 && label2 && label3 && command1 && picture2; }

    SpectrumCanvas& canvas() { return form->canvas(); }

    // The X a press on canvas pixel `col` of the band row reports.
    float reportedX(int col) const
    {
        // The view takes widget coordinates, so its border is added to the canvas column and row
        // first.
        return static_cast<float>(picture1->userPointAt({col + CanvasView::border, bandRow + CanvasView::border}).x());
    }

    // The first pixel of the band row whose reported X is not below x.
    QPoint pixelAt(float x) const
    {
        // Walks right from column 0, so an x at or below the left edge gives column 0. x must lie
        // on the canvas's scale, as reaching it is what ends the loop. With 757 columns for 380
        // units a column is about half a unit wide, so a search for 420 lands below 421 and
        // captions still read 420.
        int col = 0;
        while (reportedX(col) < x)
            ++col;
        return {col, bandRow};
    }

    // Puts a known colour under a coming press, so that the test does not depend on what the
    // spectrum shows there.
    void paint(QPoint pixel, ColourValue c)
    {
        // The wide pen also covers the neighbouring pixels, which leaves room for rounding on the
        // way from pixel to canvas units and back. The width goes back to 1 afterwards because the
        // canvas keeps it for later drawing.
        canvas().penWidth(3);
        canvas().plot(canvas().userX(pixel.x()), canvas().userY(pixel.y()), c);
        canvas().penWidth(1);
    }

    void clickThrough(QWidget* control, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        fixture::clickAt(*form, control, pos, button);
    }

    // Presses (and releases) on a canvas pixel through the window; returns the X the canvas
    // reported, or nothing when the press never reached it.
    std::optional<float> press(Qt::MouseButton button, QPoint pixel)
    {
        // The spy has to exist before the press, or the signal would be missed.
        QSignalSpy spy(picture1, &CanvasView::mouseDown);
        // The pixel goes through canvas units to a point in the view and then to one in the form,
        // because the events below are sent to the form's window and not to the view. Qt then
        // finds the control under the point, as it does for a real mouse.
        const QPoint at = picture1->mapTo(form, picture1->widgetPointOf(canvas().userX(pixel.x()),
                                                                         canvas().userY(pixel.y())));
        QTest::mousePress(form->windowHandle(), button, {}, at);
        QTest::mouseRelease(form->windowHandle(), button, {}, at);
        // No signal means that something else took the press. More than one would make the
        // reported X ambiguous, so that counts as a failure too.
        if (spy.count() != 1)
            return std::nullopt;
        // The third argument of mouseDown is the X in canvas units.
        return spy.at(0).at(2).toFloat();
    }

    // Finds the pixel for x, paints it if a colour is given, then presses it. The order matters,
    // since the press reads the colour. The result is the X of the pixel hit, which can lie
    // slightly above x.
    std::optional<float> pressOn(Qt::MouseButton button, float x, std::optional<ColourValue> paintFirst = {})
    {
        const QPoint pixel = pixelAt(x);
        if (paintFirst)
            paint(pixel, *paintFirst);
        return press(button, pixel);
    }
};

// Builds a window and waits until it is on screen, because the presses go to its native window
// handle. Null means a missing control or a window that did not appear in time, and OPEN_WINDOW
// turns that into a test failure.
std::unique_ptr<Window> openWindow()
{
    auto w = std::make_unique<Window>();
    if (!w->complete() || !QTest::qWaitForWindowExposed(w->form))
        return nullptr;
    return w;
}

// What a label is expected to look like: background, text colour and caption, in the order the
// test rows fill them in. COMPARE_LABEL checks all three.
struct LabelLook {
    ColourValue back;
    ColourValue fore;
    QString caption;
};

} // namespace

// Test columns of these types are stored as QVariant and need the declaration. It has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LabelLook)
Q_DECLARE_METATYPE(Qt::MouseButton)

#define OPEN_WINDOW(w)                                                                                     \
    auto w = openWindow();                                                                                 \
    QVERIFY2(w, "Form12 with all its controls, shown")

#define COMPARE_LABEL(label, look)                                                                         \
    do {                                                                                                   \
        QCOMPARE((label)->text(), (look).caption);                                                        \
        QCOMPARE(paletteColour((label), QPalette::Window), (look).back);                                  \
        QCOMPARE(shownBackground(label), (look).back);                                                    \
        QCOMPARE(paletteColour((label), QPalette::WindowText), (look).fore);                              \
        if ((look).fore != (look).back)                                                                    \
            QVERIFY2(showsColour((label), (look).fore), "caption drawn in its text colour");             \
    } while (false)

#define COMPARE_BOX(w, value)                                                                              \
    do {                                                                                                   \
        QCOMPARE(paletteColour((w)->picture2, QPalette::Window), ColourValue(value));                     \
        QCOMPARE(shownBackground((w)->picture2), ColourValue(value));                                     \
    } while (false)

class TestColourMixing : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot named with _data runs
    // first and supplies the rows for the slot of the same name without it.
    void windowAndControls();
    void controlPlaces_data();
    void controlPlaces();

    void workedSequence_data();
    void workedSequence();
    void firstPickAfterReset_data();
    void firstPickAfterReset();
    void blackFirstPick_data();
    void blackFirstPick();
    void rightPressAfterLoad();
    void pressesWithoutLeftButton_data();
    void pressesWithoutLeftButton();
    void rulerOnLeftPress();
    void printedScaleAgreesWithReadout_data();
    void printedScaleAgreesWithReadout();
    void printCrispWhenLarger_data();
    void printCrispWhenLarger();

    void darkEndThroughWindow_data();
    void darkEndThroughWindow();
    void halfwaySumInWindow();
    void twoWhitesReadFromRuler();

    void clicksOnControls_data();
    void clicksOnControls();
    void backgroundClick_data();
    void backgroundClick();
    void closeFromTitleBar();
};

// Checks the form as loaded, before input: window, state, canvas, fonts, focus order and fixed
// layout.
void TestColourMixing::windowAndControls()
{
    OPEN_WINDOW(w);
    Form12* f = w->form;
    QVERIFY(f->isWindow());
    QCOMPARE(f->parentWidget(), &w->owner);
    QCOMPARE(f->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(!f->windowIcon().isNull());
    QCOMPARE(f->geometry(), QRect(110, 129, 974, 477));
    QCOMPARE(paletteColour(f, QPalette::Window), colour::fromRgb(224, 224, 224));
    QCOMPARE(colour::fromQRgb(f->grab().toImage().pixel(4, 4)), colour::fromRgb(224, 224, 224));

    // The state after load.
    QCOMPARE(f->state().pickNumber, std::int16_t(0));
    // No pick has been made yet, and both colours start at 0. That start value matters later: a
    // first colour of 0 is turned into white when a mix is worked out, as rightPressAfterLoad()
    // shows.
    QCOMPARE(f->state().secondPicked, false);
    QCOMPARE(f->state().firstColour, 0);
    QCOMPARE(f->state().secondColour, 0);

    // The canvas inside the picture box's border, the face colour showing in its last column.
    QCOMPARE(w->picture1->size(), QSize(761, 233));
    // The canvas is 4 pixels smaller than the view each way, 761 to 757 and 233 to 229, which
    // leaves a border of 2 on each side.
    QCOMPARE(w->canvas().pixelSize(), QSize(757, 229));
    const ColourValue face = colour::fromQRgb(QApplication::palette().color(QPalette::Button).rgb());
    QCOMPARE(colour::fromQRgb(w->canvas().image().pixel(756, 100)), face);
    QCOMPARE(w->canvas().columnOf(380), 0);
    // The right and bottom ends of the scale fall one past the last pixel: 760 gives column 757
    // while the last column is 756. Code that walks the scale must skip that end, as
    // rulerOnLeftPress() does.
    QCOMPARE(w->canvas().columnOf(760), 757);
    QCOMPARE(w->canvas().rowOf(2100), 229);
    // The canvas starts with the ordinary text colour. A left press changes it to white when it
    // draws the ruler.
    QCOMPARE(w->canvas().textColour(), designedControlText());

    // Fonts: the labels in the designed face, the button in the default one.
    for (QLabel* l : {w->label1, w->label2, w->label3}) {
        QCOMPARE(l->font().pointSizeF(), 12.0);
        QVERIFY(l->font().bold());
        QVERIFY(l->wordWrap());
        QCOMPARE(l->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(w->command1->font(), QApplication::font(w->command1));

    // Focus opens on the canvas and moves on to the button, then to the mix box.
    QCOMPARE(f->focusWidget(), w->picture1);
    // The focus chain is a ring through the window's widgets, so the walk ends on coming back to
    // the canvas. Widgets that Tab does not reach, such as the labels, are left out. The size
    // limit keeps a broken ring from collecting without end.
    QList<QWidget*> chain;
    for (QWidget* n = w->picture1->nextInFocusChain(); n != w->picture1 && chain.size() < 20; n = n->nextInFocusChain())
        if (n->focusPolicy() & Qt::TabFocus)
            chain << n;
    QCOMPARE(chain, (QList<QWidget*>{w->command1, w->picture2}));

    // The mix box lies over Label3's lowest strip.
    QCOMPARE(f->childAt(w->label3->mapTo(f, QPoint(10, w->label3->height() - 1))), w->picture2);

    // Nothing moves when the window is resized.
    const QRect before = w->label2->geometry();
    f->resize(500, 300);
    QCOMPARE(w->label2->geometry(), before);
    // Differing limits mean that the window is not locked to one size, so the resize above is one
    // a user could make.
    QVERIFY(f->minimumSize() != f->maximumSize());
}

void TestColourMixing::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Picture1") << "Picture1" << QRect(8, 8, 761, 233) << QString();
    QTest::newRow("Label1") << "Label1" << QRect(32, 272, 345, 89) << "Label1";
    QTest::newRow("Label2") << "Label2" << QRect(424, 272, 337, 89) << "Label2";
    QTest::newRow("Command1") << "Command1" << QRect(832, 40, 105, 41) << "Command1";
    QTest::newRow("Label3") << "Label3" << QRect(184, 368, 441, 25) << "Label3";
    // The box starts at y = 392. Label3 covers 368 to 392, being 25 high, so the two share exactly
    // one row of pixels.
    QTest::newRow("Picture2") << "Picture2" << QRect(184, 392, 441, 73) << QString();
}

// Each row opens a fresh window, so the places and captions are those after load. The rows with an
// empty caption are there for their geometry.
void TestColourMixing::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    OPEN_WINDOW(w);
    auto* control = w->form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(paletteColour(label, QPalette::Window), colour::white);
        QCOMPARE(shownBackground(label), colour::white);
        QCOMPARE(paletteColour(label, QPalette::WindowText), designedControlText());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
    }
}

namespace {

// One step of the worked sequence. pixel is the colour painted under the press beforehand; without
// it the canvas is pressed as it stands.
struct Press {
    Qt::MouseButton button;
    float x;
    std::optional<ColourValue> pixel;
};

// Colour values keep red in the lowest byte, so 255 is red, 65280 green, 16711680 blue and 65535
// yellow. The fourth press uses the right button and picks no colour.
constexpr std::array<Press, 5> workedPresses{{
    {Qt::LeftButton, 700.4f, 255},
    {Qt::LeftButton, 520.0f, 65280},
    {Qt::LeftButton, 420.0f, 16711680},
    {Qt::RightButton, 560.0f, std::nullopt},
    {Qt::LeftButton, 600.0f, 65535},
}};

} // namespace

// The rows share one list of presses and differ in how many are played, so each row shows the
// state one press further on.
void TestColourMixing::workedSequence_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("pickNumber");
    QTest::addColumn<ColourValue>("first");
    QTest::addColumn<ColourValue>("second");
    QTest::addColumn<LabelLook>("label1");
    QTest::addColumn<LabelLook>("label2");
    QTest::addColumn<ColourValue>("box");
    QTest::addColumn<QString>("mixCaption");
    QTest::addColumn<double>("mixValue");
    QTest::addColumn<bool>("canvasPristine");

    // 700 and 420 lie in the dark ends of the scale, where the text is white; 520 and 600 lie in
    // the middle, where it is black. The position decides this, not the colour picked.
    const LabelLook red{255, colour::white, E::pickCaption(255, 1, 8, 700)};
    const LabelLook untouched2{colour::white, designedControlText(), QStringLiteral("Label2")};
    const LabelLook green{65280, colour::black, E::pickCaption(65280, 2, 9, 520)};
    const LabelLook blue{16711680, colour::white, E::pickCaption(16711680, 1, 8, 420)};
    const LabelLook yellow{65535, colour::black, E::pickCaption(65535, 1, 9, 600)};

    // The mix is the sum of both colours divided by 255. With the second still at 0 this gives
    // (255 + 0) / 255 = 1.
    QTest::newRow("red") << 1 << 1 << 255 << 0 << red << untouched2 << 1 << E::mixCaption(1) << 1.0 << false;
    // (255 + 65280) / 255 = 257 exactly.
    QTest::newRow("green") << 2 << 2 << 255 << 65280 << red << green << 257 << E::mixCaption(257) << 257.0 << false;
    // The third press wraps the pick number from 2 to 1 and sets the second colour to 1, so the
    // mix is (16711680 + 1) / 255 = 65536.0039. Label2 keeps showing green although the stored
    // second colour is now 1.
    QTest::newRow("blue") << 3 << 1 << 16711680 << 1 << blue << green << 65536 << E::mixCaption(65536)
                          << 65536.003921568627 << false;
    // The right press moves the pick number on to 2 and clears the canvas, but leaves colours,
    // labels and mix alone.
    QTest::newRow("right") << 4 << 2 << 16711680 << 1 << blue << green << 65536 << E::mixCaption(65536)
                           << 65536.003921568627 << true;
    // The right press used up the second pick, so this left press wraps round and is a first pick
    // again: (65535 + 1) / 255 = 257.0039.
    QTest::newRow("yellow") << 5 << 1 << 65535 << 1 << yellow << green << 257 << E::mixCaption(257)
                            << 257.00392156862745 << false;
}

void TestColourMixing::workedSequence()
{
    QFETCH(int, presses);
    QFETCH(int, pickNumber);
    QFETCH(ColourValue, first);
    QFETCH(ColourValue, second);
    QFETCH(LabelLook, label1);
    QFETCH(LabelLook, label2);
    QFETCH(ColourValue, box);
    QFETCH(QString, mixCaption);
    QFETCH(double, mixValue);
    QFETCH(bool, canvasPristine);

    OPEN_WINDOW(w);
    for (int i = 0; i < presses; ++i) {
        const Press& p = workedPresses[i];
        // Checks that the press reached the canvas. Otherwise a lost press would show up further
        // down as a wrong state.
        QVERIFY(w->pressOn(p.button, p.x, p.pixel));
    }
    const ColourMixingState& s = w->form->state();
    QCOMPARE(s.pickNumber, std::int16_t(pickNumber));
    QCOMPARE(s.firstColour, first);
    QCOMPARE(s.secondColour, second);
    QCOMPARE(s.mixValue, mixValue);
    COMPARE_LABEL(w->label1, label1);
    COMPARE_LABEL(w->label2, label2);
    COMPARE_BOX(w, box);
    QCOMPARE(w->label3->text(), mixCaption);
    // Compares two truth values, so a row fails both when the canvas should have been cleared and
    // was not, and when it was cleared but should not have been.
    QCOMPARE(w->canvas().image() == w->pristine, canvasPristine);
}

void TestColourMixing::firstPickAfterReset_data()
{
    QTest::addColumn<ColourValue>("pixel");
    QTest::addColumn<ColourValue>("box");
    QTest::addColumn<QString>("mixCaption");
    // Command1 leaves white, 16777215, as the first colour. White alone gives 16777215 / 255 =
    // 65793, and red adds 255 / 255 = 1.
    QTest::newRow("red") << 255 << 65794 << E::mixCaption(65794);
    // A black second pick adds nothing and stays 0. Black is turned into white for the first
    // colour, not for the second.
    QTest::newRow("black") << 0 << 65793 << E::mixCaption(65793);
    // Twice white gives 2 * 65793 = 131586.
    QTest::newRow("white") << colour::white << 131586 << E::mixCaption(131586);
}

// Makes one pick, presses Command1 and picks again. The button sets the pick number to 1, so the
// next press fills the second colour and is mixed with white.
void TestColourMixing::firstPickAfterReset()
{
    QFETCH(ColourValue, pixel);
    QFETCH(ColourValue, box);
    QFETCH(QString, mixCaption);
    OPEN_WINDOW(w);
    QVERIFY(w->pressOn(Qt::LeftButton, 700.4f, 65280));
    const QString caption1 = w->label1->text();
    const QString caption3 = w->label3->text();
    // Taken before the button is pressed, because the reset leaves the mix value, Label3's caption
    // and the canvas as they were.
    const double mixBefore = w->form->state().mixValue;
    const QImage canvasBefore = w->canvas().image().copy();

    w->clickThrough(w->command1, w->command1->rect().center());
    // A reference to the form's live state. The checks after the next press read the new values
    // through it.
    const ColourMixingState& s = w->form->state();
    QCOMPARE(s.pickNumber, std::int16_t(1));
    QCOMPARE(s.firstColour, colour::white);
    QCOMPARE(s.secondColour, colour::white);
    QCOMPARE(s.secondPicked, false);
    QCOMPARE(s.mixValue, mixBefore);
    // Label1 keeps its caption but gets white text on white, so the text is still there and cannot
    // be seen. COMPARE_LABEL skips its search for the text colour when both colours are equal.
    const LabelLook whitened1{colour::white, colour::white, caption1};
    COMPARE_LABEL(w->label1, whitened1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    COMPARE_LABEL(w->label2, (LabelLook{colour::white, designedControlText(), QStringLiteral("Label2")}));
    QCOMPARE(paletteColour(w->label3, QPalette::Window), colour::white);
    QCOMPARE(w->label3->text(), caption3);
    COMPARE_BOX(w, colour::white);
    QVERIFY(w->canvas().image() == canvasBefore);

    QVERIFY(w->pressOn(Qt::LeftButton, 520.0f, pixel));
    QCOMPARE(s.pickNumber, std::int16_t(2));
    QCOMPARE(s.secondPicked, true);
    QCOMPARE(s.secondColour, pixel);
    QCOMPARE(s.firstColour, colour::white);
    COMPARE_LABEL(w->label2, (LabelLook{pixel, colour::black,
                                        E::pickCaption(pixel, 2, 9, 520)}));
    COMPARE_LABEL(w->label1, whitened1);
    COMPARE_BOX(w, box);
    QCOMPARE(w->label3->text(), mixCaption);
}

// Both rows pick black; they differ in which part of the scale is pressed, and so in text colour
// and caption.
void TestColourMixing::blackFirstPick_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<LabelLook>("label1");
    QTest::newRow("dark") << 420.0f
                          << LabelLook{colour::black, colour::white,
                                       E::pickCaption(16777215, 1, 8, 420)};
    // In the middle of the scale the text is black, here on a black label, so the caption is set
    // but not visible.
    QTest::newRow("light") << 520.0f
                           << LabelLook{colour::black, colour::black,
                                        E::pickCaption(16777215, 1, 9, 520)};
}

// A black first pick is stored as white, and the caption gives 16777215, while the label's
// background stays black as picked. The mix is then (16777215 + 0) / 255 = 65793.
void TestColourMixing::blackFirstPick()
{
    QFETCH(float, x);
    QFETCH(LabelLook, label1);
    OPEN_WINDOW(w);
    QVERIFY(w->pressOn(Qt::LeftButton, x, colour::black));
    QCOMPARE(w->form->state().firstColour, colour::white);
    QCOMPARE(w->form->state().secondPicked, false);
    COMPARE_LABEL(w->label1, label1);
    COMPARE_BOX(w, 65793);
    QCOMPARE(w->label3->text(), E::mixCaption(65793));
}

// A right press straight after load counts as the first pick without storing a colour. The left
// press after it is therefore the second pick.
void TestColourMixing::rightPressAfterLoad()
{
    OPEN_WINDOW(w);
    QVERIFY(w->pressOn(Qt::RightButton, 520.0f));
    const ColourMixingState& s = w->form->state();
    QCOMPARE(s.pickNumber, std::int16_t(1));
    QCOMPARE(s.firstColour, 0);
    QCOMPARE(s.secondColour, 0);
    QVERIFY(w->canvas().image() == w->pristine);
    const LabelLook designed1{colour::white, designedControlText(), QStringLiteral("Label1")};
    COMPARE_LABEL(w->label1, designed1);
    QCOMPARE(w->label3->text(), QStringLiteral("Label3"));

    QVERIFY(w->pressOn(Qt::LeftButton, 520.0f, 255));
    QCOMPARE(s.pickNumber, std::int16_t(2));
    QCOMPARE(s.secondColour, 255);
    // The first colour was still 0 and became white for the mix, giving (16777215 + 255) / 255 =
    // 65794. Label1 is not touched by this and keeps its look from load.
    QCOMPARE(s.firstColour, colour::white);
    COMPARE_LABEL(w->label2, (LabelLook{255, colour::black, E::pickCaption(255, 2, 9, 520)}));
    COMPARE_LABEL(w->label1, designed1);
    COMPARE_BOX(w, 65794);
    QCOMPARE(w->label3->text(), E::mixCaption(65794));
}

// Both buttons move the pick number on; the right one also clears the canvas.
void TestColourMixing::pressesWithoutLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("clears");
    QTest::newRow("middle") << Qt::MiddleButton << false;
    QTest::newRow("right") << Qt::RightButton << true;
}

// Starts from one left pick, so the pick number is 1. The first press of the tested button takes
// it to 2 and the second one wraps it to 1.
void TestColourMixing::pressesWithoutLeftButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, clears);
    OPEN_WINDOW(w);
    QVERIFY(w->pressOn(Qt::LeftButton, 520.0f, 255));
    // Puts green where the tested presses land. A button that wrongly picked a colour would then
    // change the displays, and a clearing would remove the paint.
    w->paint(w->pixelAt(600.0f), 65280);
    const QImage canvasBefore = w->canvas().image().copy();
    // A copy this time, not a reference, since it has to keep the values from before the presses.
    const ColourMixingState before = w->form->state();
    const LabelLook look1{paletteColour(w->label1, QPalette::Window), paletteColour(w->label1, QPalette::WindowText),
                          w->label1->text()};
    const LabelLook look2{paletteColour(w->label2, QPalette::Window), paletteColour(w->label2, QPalette::WindowText),
                          w->label2->text()};
    const QString caption3 = w->label3->text();
    const ColourValue box = paletteColour(w->picture2, QPalette::Window);

    // Checks everything that must stay the same after both presses. Pick number and second colour
    // are left out because the second press changes them.
    auto unchangedDisplays = [&] {
        COMPARE_LABEL(w->label1, look1);
        COMPARE_LABEL(w->label2, look2);
        QCOMPARE(w->label3->text(), caption3);
        COMPARE_BOX(w, box);
        QCOMPARE(w->form->state().firstColour, before.firstColour);
        QCOMPARE(w->form->state().secondPicked, before.secondPicked);
        QCOMPARE(w->form->state().mixValue, before.mixValue);
        QVERIFY(w->canvas().image() == (clears ? w->pristine : canvasBefore));
    };

    QVERIFY(w->pressOn(button, 600.0f));
    QCOMPARE(w->form->state().pickNumber, std::int16_t(2));
    QCOMPARE(w->form->state().secondColour, before.secondColour);
    unchangedDisplays();

    // The next press of the same button wraps the cycle, and the wrap alone writes 1.
    QVERIFY(w->pressOn(button, 600.0f));
    QCOMPARE(w->form->state().pickNumber, std::int16_t(1));
    QCOMPARE(w->form->state().secondColour, 1);
    unchangedDisplays();
}

// Checks the ruler pixel by pixel after one left press. Places where it must not draw are compared
// with the canvas as loaded.
void TestColourMixing::rulerOnLeftPress()
{
    OPEN_WINDOW(w);
    SpectrumCanvas& c = w->canvas();
    QVERIFY(w->pressOn(Qt::LeftButton, 560.0f));
    QCOMPARE(c.textColour(), colour::white);
    QCOMPARE(c.currentPenWidth(), 1);
    const QImage& img = c.image();
    auto at = [&](int col, int row) { return colour::fromQRgb(img.pixel(col, row)); };
    auto pristineAt = [&](int col, int row) { return colour::fromQRgb(w->pristine.pixel(col, row)); };

    // The ruler's base line lies at y = 50, and the ticks run down from it.
    const int base = c.rowOf(50);
    for (int col = 0; col < img.width(); ++col)
        QVERIFY2(at(col, base) == colour::white, qPrintable(QStringLiteral("base line, column %1").arg(col)));

    int labelled = 0;
    for (int x = 380; x <= 760; x += 2) {
        const int col = c.columnOf(static_cast<float>(x));
        // True for x = 760, whose column is 757, one past the last.
        if (col >= img.width())
            continue;
        // Tick lengths go by tens and fifties: 450 reaches y = 160, 460 reaches 130 and 462
        // reaches 100.
        const float length = x % 50 == 0 ? 110 : x % 10 == 0 ? 80 : 50;
        const int end = c.rowOf(50 + length);
        for (int row = base; row <= end; ++row)
            QVERIFY2(at(col, row) == colour::white, qPrintable(QStringLiteral("tick %1, row %2").arg(x).arg(row)));
        // Under a short tick the picture must be untouched. The longer ticks get the check of
        // their neighbouring columns below instead.
        if (x % 10 != 0) {
            QCOMPARE(at(col, end + 1), pristineAt(col, end + 1));
            continue;
        }
        // Longer ticks stay one pixel wide below the reach of the short ones.
        for (int row = c.rowOf(100) + 1; row <= c.rowOf(130); ++row)
            for (int side : {col - 1, col + 1})
                if (side >= 0 && side < img.width())
                    QCOMPARE(at(side, row), pristineAt(side, row));
        // From 400 to 750 in steps of 50 there are eight such places, which is the total expected
        // at the end.
        if (x % 50 == 0 && x >= 400 && x <= 750) {
            // The label begins 10 nm to the left, its top at y = 150.
            const int top = c.rowOf(150);
            int glyphPixels = 0;
            for (int row = top; row < top + 16; ++row)
                for (int cc = c.columnOf(x - 10); cc < std::min(c.columnOf(x + 15), img.width()); ++cc)
                    if (at(cc, row) == colour::white && pristineAt(cc, row) != colour::white)
                        ++glyphPixels;
            if (glyphPixels > 0)
                ++labelled;
        }
    }
    QCOMPARE(labelled, 8);
}

namespace {

// The middle column of the white ink of the printed label nearest `guess` in the canvas's picture
// as the window shows it; -1 when there is none.
// `factor`: device pixels per picture pixel of `shown`.
double printedLabelMiddle(const QImage& shown, int guess, double factor = 1.0)
{
    // Starts with left beyond the last column and right at -1, so the first white pixel sets both,
    // and a right still below 0 means that none was found.
    int left = shown.width(), right = -1;
    // Labels 50 nm apart stand about 100 pixels from each other at factor 1. A reach of 44 to each
    // side keeps the search areas of two neighbours from overlapping.
    const int reach = static_cast<int>(44 * factor);
    for (int y = static_cast<int>(136 * factor); y < std::min(shown.height(), static_cast<int>(170 * factor)); ++y)
        for (int x = std::max(0, guess - reach); x <= std::min(shown.width() - 1, guess + reach); ++x)
            if ((shown.pixel(x, y) & 0xffffff) == 0xffffff) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? -1 : (left + right) / 2.0;
}

// The column of the dark printed tick (or white ruler tick) nearest `near` in `row`.
int tickNear(const QImage& shown, int row, double near, bool white)
{
    int best = -1;
    for (int x = 0; x < shown.width(); ++x) {
        const QRgb c = shown.pixel(x, row) & 0xffffff;
        // The ruler is pure white and is matched exactly. A dark tick is matched by its red part
        // being below 100, which takes 0x404040 but not the lighter 0xc0c0c0 of the strip.
        const bool tick = white ? c == 0xffffff : qRed(c) < 100;
        // The strict comparison keeps the left one of two ticks at equal distance.
        if (tick && (best < 0 || std::abs(x - near) < std::abs(best - near)))
            best = x;
    }
    return best;
}

} // namespace

void TestColourMixing::printedScaleAgreesWithReadout_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 400; nm <= 750; nm += 50)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

// A press under a printed number reads that number, and the ruler a pick draws stands on the
// printed tick of the same wavelength: picture, ruler and read-out share one scale.
void TestColourMixing::printedScaleAgreesWithReadout()
{
    QFETCH(int, nm);
    OPEN_WINDOW(w);
    // Draws the whole view and cuts out the canvas, so that columns count from the canvas edge as
    // in the other helpers. It draws afresh at each call: once before the press and once after it,
    // when the ruler is there.
    const auto canvasPart = [&] {
        return w->picture1->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
            w->picture1->canvasRect());
    };
    const QImage before = canvasPart();
    // Where the label stands on the designed scale, give or take the width of a digit.
    const int guess = static_cast<int>(std::lround((nm - 380.0) * 757.0 / 380.0));
    // For 450 the guess is (450 - 380) * 757 / 380 = 139.4, rounded to 139. The real middle is
    // then measured from the white pixels around it.
    const double middle = printedLabelMiddle(before, guess);
    QVERIFY2(middle >= 0, "a printed label");
    // An even number of columns has its middle between two of them, such as 139.5, and the left
    // one is pressed.
    const int column = static_cast<int>(std::floor(middle));

    const std::optional<float> x = w->press(Qt::LeftButton, QPoint(column, 150));
    QVERIFY2(x, "the press reached the canvas");
    // One nanometre is about two columns wide, so the label's middle must fall on one of the two
    // that read as its own number. For 450 these are columns 140 and 141.
    QCOMPARE(static_cast<int>(std::floor(*x)), nm);
    QVERIFY2(w->label1->text().endsWith(numberText(static_cast<float>(nm)) + E::probeNm),
             qPrintable(w->label1->text()));

    // Row 118 holds only the printed 50 nm ticks, row 15 only the ruler's.
    const int printed = tickNear(before, 118, middle, false);
    // Searches from the same middle as for the printed tick, so both results belong to one
    // wavelength.
    const int ruler = tickNear(canvasPart(), 15, middle, true);
    QVERIFY2(std::abs(printed - middle) <= 1.0, qPrintable(QStringLiteral("printed tick at %1, label at %2").arg(printed).arg(middle)));
    // The ruler must stand in exactly the printed tick's column, while the label's middle may be
    // one pixel away from it.
    QVERIFY2(std::abs(ruler - printed) <= 0, qPrintable(QStringLiteral("ruler tick at %1, printed at %2").arg(ruler).arg(printed)));
}

void TestColourMixing::printCrispWhenLarger_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("150%") << 1.5;
    QTest::newRow("200%") << 2.0;
    QTest::newRow("4K full screen") << 3.6;
}

// Larger, the printed numbers are drawn anew from the font, not the small picture enlarged: the
// black field keeps pure black and pure white, the tick strip its two greys, and a number is as
// many times wider as the factor.
void TestColourMixing::printCrispWhenLarger()
{
    QFETCH(double, factor);
    OPEN_WINDOW(w);
    // Measured before the factor changes, to compare the enlarged position with. 139 is where 450
    // stands at factor 1.
    const double small = printedLabelMiddle(w->canvas().displayImage(), 139);
    w->picture1->setDesignFactor(factor);
    const QImage& shown = w->canvas().displayImage();
    // The 757th column shows the face colour and not the picture, so widths are counted from 756:
    // at 1.5 that is 1134 pixels.
    QVERIFY(shown.width() >= std::lround(756 * factor));
    const int top = static_cast<int>(std::lround(130 * factor));
    for (int y = top; y < shown.height(); ++y)
        for (int x = 0; x < std::lround(756 * factor); ++x) {
            // An enlarged small picture or smoothed text would leave greys between black and white
            // here, so one such pixel fails the test.
            const QRgb c = shown.pixel(x, y) & 0xffffff;
            if (c != 0 && c != 0xffffff)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3 in the black field").arg(x).arg(y).arg(c, 6, 16)));
        }
    // The strip lies between rows 109 and 130 of the small picture. At 1.5 that becomes rows 164
    // up to, but not including, 195.
    const int stripFrom = static_cast<int>(std::lround(109 * factor)), stripTo = static_cast<int>(std::lround(130 * factor));
    for (int y = stripFrom; y < stripTo; ++y)
        for (int x = 0; x < std::lround(756 * factor); ++x) {
            const QRgb c = shown.pixel(x, y) & 0xffffff;
            if (c != 0xc0c0c0 && c != 0x404040)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3 in the tick strip").arg(x).arg(y).arg(c, 6, 16)));
        }
    // The 450 stays where it was, in the larger pixels.
    const double middle = printedLabelMiddle(shown, static_cast<int>(std::lround(139.5 * factor)), factor);
    // Half a pixel is added to go from a column's left edge to its centre before scaling. The
    // tolerance is one small pixel plus one: if the small middle were 140, factor 2 would expect
    // 281, give or take 3.
    QVERIFY2(std::abs(middle - (small + 0.5) * factor) <= factor + 1,
             qPrintable(QStringLiteral("450 at %1, at 100 % at %2").arg(middle).arg(small)));
}

void TestColourMixing::darkEndThroughWindow_data()
{
    QTest::addColumn<float>("bound");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("dark");
    // The pixels on either side of the two inner bounds.
    QTest::newRow("below 450") << 450.0f << false << true;
    // Together with the row above it, this presses two adjacent columns, so a limit that moves by
    // a whole nanometre is noticed.
    QTest::newRow("from 450") << 450.0f << true << false;
    QTest::newRow("up to 660") << 660.0f << false << false;
    // The dark part begins just after 660, so this column gets white text while the one to its
    // left gets black.
    QTest::newRow("past 660") << 660.0f << true << true;
}

// Presses the same pixel for both picks and shows that the position alone sets the text colour, as
// red and blue give the same result.
void TestColourMixing::darkEndThroughWindow()
{
    QFETCH(float, bound);
    QFETCH(bool, above);
    QFETCH(bool, dark);
    OPEN_WINDOW(w);
    QPoint pixel = w->pixelAt(bound);
    // pixelAt() gives the first column that is not below the limit, so one to the left is the last
    // below it.
    if (!above)
        pixel.rx() -= 1;
    const float x = w->reportedX(pixel.x());
    // Makes sure that the pixel really lies on the intended side before the colours are judged.
    QVERIFY(above ? x > bound : x <= bound);
    const ColourValue textColour = dark ? colour::white : colour::black;
    const int nm = static_cast<int>(std::floor(x));

    w->paint(pixel, 255);
    QVERIFY(w->press(Qt::LeftButton, pixel));
    // The third caption argument is 8 in the dark ends and 9 in between for a first pick.
    COMPARE_LABEL(w->label1, (LabelLook{255, textColour, E::pickCaption(255, 1, dark ? 8 : 9, nm)}));

    // The first paint is replaced so that the second pick reads a different colour from the same
    // place.
    w->paint(pixel, 16711680);
    QVERIFY(w->press(Qt::LeftButton, pixel));
    // For the second pick that argument is 9 in both parts, although the text colour still follows
    // the position.
    COMPARE_LABEL(w->label2, (LabelLook{16711680, textColour, E::pickCaption(16711680, 2, 9, nm)}));
}

// (128 + 255) / 255 is about 1.502. The box shows 2, the nearest whole number, while the caption
// says 1, with the fraction dropped, so the two must not be worked out from one rounded value.
void TestColourMixing::halfwaySumInWindow()
{
    OPEN_WINDOW(w);
    QVERIFY(w->pressOn(Qt::LeftButton, 520.0f, 128));
    QVERIFY(w->pressOn(Qt::LeftButton, 600.0f, 255));
    QCOMPARE(w->form->state().mixValue, 383.0 / 255.0);
    COMPARE_BOX(w, 2);
    QCOMPARE(w->label3->text(), E::mixCaption(1));
}

void TestColourMixing::twoWhitesReadFromRuler()
{
    OPEN_WINDOW(w);
    SpectrumCanvas& c = w->canvas();
    // y = 75 lies on the ruler's tick for 400, which runs from 50 to 160.
    const QPoint tick(c.columnOf(400), c.rowOf(75));
    // The pixel is not white before the press. The white read below can therefore only come from
    // the ruler, which shows that a press draws the ruler first and reads the colour afterwards.
    QVERIFY(c.colourAt(c.userX(tick.x()), c.userY(tick.y())) != colour::white);

    w->clickThrough(w->command1, w->command1->rect().center());
    QVERIFY(w->press(Qt::LeftButton, tick));
    QCOMPARE(w->form->state().secondColour, colour::white);
    QCOMPARE(paletteColour(w->label2, QPalette::Window), colour::white);
    QVERIFY(w->label2->text().startsWith(QStringLiteral(" 16777215 ") + E::secondPick));
    // White is already the first colour after Command1, so one press is enough for two whites: 2 *
    // 16777215 / 255 = 131586, which is 2 in each of red, green and blue.
    COMPARE_BOX(w, colour::fromRgb(2, 2, 2));
    QCOMPARE(w->label3->text(), E::mixCaption(131586));
}

void TestColourMixing::clicksOnControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Label2") << "Label2";
    QTest::newRow("Label3") << "Label3";
    QTest::newRow("Picture2") << "Picture2";
    QTest::newRow("Command1") << "Command1";
    QTest::newRow("Picture1") << "Picture1";
}

void TestColourMixing::clicksOnControls()
{
    QFETCH(QString, name);
    OPEN_WINDOW(w);
    auto* control = w->form->findChild<QWidget*>(name);
    QVERIFY(control);
    // Near the top edge, clear of the row where the mix box covers Label3.
    const QPoint pos(control->width() / 2, 4);
    // Confirms that the named control is the topmost one at this point, so the click cannot end up
    // on another.
    QCOMPARE(w->form->childAt(control->mapTo(w->form, pos)), control);
    const QString captions = w->label1->text() + w->label2->text() + w->label3->text();
    QSignalSpy spy(w->form, &Form12::backgroundClicked);
    w->clickThrough(control, pos);
    QCOMPARE(spy.count(), 0);
    // The canvas and the button do change the state when clicked, so for them just the missing
    // background signal is checked.
    if (qobject_cast<QLabel*>(control) || control == w->picture2) {
        QCOMPARE(w->form->state().pickNumber, std::int16_t(0));
        QCOMPARE(w->label1->text() + w->label2->text() + w->label3->text(), captions);
    }
}

void TestColourMixing::backgroundClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

// Shows that a click beside the controls is reported for the left button alone and never counts as
// a pick.
void TestColourMixing::backgroundClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);
    OPEN_WINDOW(w);
    // Right of the mix box, which ends before x = 625, and below Label2, which ends before y =
    // 361.
    const QPoint bare(700, 430);
    QCOMPARE(w->form->childAt(bare), nullptr);
    QSignalSpy spy(w->form, &Form12::backgroundClicked);
    QTest::mouseClick(w->form->windowHandle(), button, {}, bare);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(w->form->state().pickNumber, std::int16_t(0));
}

void TestColourMixing::closeFromTitleBar()
{
    OPEN_WINDOW(w);
    QSignalSpy closeSpy(w->form, &Form12::closeRequested);
    QSignalSpy backgroundSpy(w->form, &Form12::backgroundClicked);
    // The form refuses to close and emits closeRequested instead, so it stays visible and whoever
    // receives the signal decides what happens.
    QVERIFY(!w->form->close());
    QVERIFY(w->form->isVisible());
    QCOMPARE(closeSpy.count(), 1);
    QCOMPARE(backgroundSpy.count(), 0);

    // The owner takes the window with it.
    QPointer<Form12> form = w->form.data();
    // Deletes the Window and with it the owner, which deletes the form as its child. The separate
    // QPointer is needed because the one inside Window is gone by then.
    w.reset();
    QVERIFY(form.isNull());
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here at the end, after the class.
LUMENICA_TEST_MAIN(TestColourMixing)
#include "test_colour_mixing.moc"
