// SPDX-License-Identifier: GPL-3.0-or-later
// The wavelength probe as a pupil uses it: a press on the spectrum with any button reads out the
// wavelength, colours Label1 with the colour under the pointer and draws a marker in that colour
// through the lower part of the canvas, with the ruler drawn again over it.

#include "platform/colour.h"
#include "platform/platform.h"
#include "spectroscope/form5.h"
#include "spectroscope/probe.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "spectrum/render.h"
#include "support/controls.h"
#include "support/expected_texts.h"
#include "support/test_main.h"
#include "support/wait_script.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

namespace E = expected_texts;
namespace C = expected_texts::colour_name;
using E::instructionsAfterClear;
using E::instructionsAtStart;
using E::prompt;

// The read-out for a press: nm and um are the number texts as labels show them (" 520", " .52").
QString reading(const QString& instructions, const QString& nm, const QString& um, const QString& name)
{
    return E::prompt + instructions + E::probeReading(nm, um, name);
}

using fixture::click;
using fixture::clickAt;

// The main window's own controls only: the colour-mixing window has controls of the same names.
template <typename W = QWidget>
W* control(QWidget& form, const char* name)
{
    return fixture::control<W>(form, name, Qt::FindDirectChildrenOnly);
}

CanvasView* view(Form5& f) { return control<CanvasView>(f, "Picture1"); }
QLabel* label1(Form5& f) { return control<QLabel>(f, "Label1"); }

// Where to press so that the pixel under the pointer stands for wavelength `lambda` + 0.5.
QPoint pixelOf(Form5& form, float lambda, float y) { return view(form)->widgetPointOf(lambda + 0.5f, y); }
// The whole wavelength that a press at `pos` reads.
int readsAs(Form5& form, QPoint pos) { return static_cast<int>(std::floor(view(form)->userPointAt(pos).x())); }

// What the pupil sees at a widget position of the canvas view.
ColourValue seenAt(Form5& form, QPoint pos) { return colour::fromQRgb(view(form)->grab().toImage().pixel(pos)); }

ColourValue paletteColour(const QWidget* w, QPalette::ColorRole role)
{
    return colour::fromQRgb(w->palette().color(role).rgb());
}

// Label1 as painted: a pixel near its bottom-right corner, below the wrapped read-out.
ColourValue shownBackground(QLabel* l)
{
    const QImage img = l->grab().toImage();
    return colour::fromQRgb(img.pixel(img.width() - 4, img.height() - 4));
}

int pixelsOfColour(QLabel* l, ColourValue c)
{
    const QImage img = l->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += colour::fromQRgb(img.pixel(x, y)) == c;
    return n;
}

// The canvas after a probe at (x, y) as the read-out algorithm draws it on the bare picture:
// the marker at pen width `slit` from y = 50 down by 150, then the ruler over everything.
QImage expectedAfterProbe(float x, int slit, ColourValue c)
{
    Form5 ref;
    SpectrumCanvas& canvas = ref.canvas();
    canvas.penWidth(slit);
    canvas.plot(x, 50, c);
    canvas.lineBy(0, 150, c);
    drawRuler(canvas);
    return canvas.image().copy();
}

// The bare picture with the ruler drawn on it.
QImage rulerOnly()
{
    Form5 ref;
    drawRuler(ref.canvas());
    return ref.canvas().image().copy();
}

constexpr float bandY = -100;   // the middle of the spectrum band
constexpr float blackY = 180;   // the black field below the ruler's labels
constexpr float aboveMarkerY = 30; // black field between the ruler's base line and y = 50

} // namespace

class TestProbe : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void bandEdges_data();
    void bandEdges();
    void readingOfAPress_data();
    void readingOfAPress();
    void exactPointerPosition_data();
    void exactPointerPosition();
    void markerFollowsTheSlit_data();
    void markerFollowsTheSlit();
    void rulerDrawnOverTheMarker();
    void readingAfterClear();
    void eachPressReplacesTheReading();
    void pressDuringADisplay();
    void pressDuringAQuiz();
};

void TestProbe::cleanup() { platform::setOverrides({}); }

void TestProbe::bandEdges_data()
{
    QTest::addColumn<int>("lambda");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("white");
    using C::blue, C::green, C::lightBlue, C::orange, C::red, C::violet, C::yellow;
    QTest::newRow("377") << 377 << QString() << true;
    QTest::newRow("378") << 378 << violet << true;
    QTest::newRow("410") << 410 << violet << true;
    QTest::newRow("411") << 411 << blue << true;
    QTest::newRow("439") << 439 << blue << true;
    QTest::newRow("440") << 440 << blue << false;
    QTest::newRow("450") << 450 << blue << false;
    QTest::newRow("451") << 451 << lightBlue << false;
    QTest::newRow("495") << 495 << lightBlue << false;
    QTest::newRow("496") << 496 << green << false;
    QTest::newRow("580") << 580 << green << false;
    QTest::newRow("581") << 581 << yellow << false;
    QTest::newRow("630") << 630 << yellow << false;
    QTest::newRow("631") << 631 << orange << false;
    QTest::newRow("660") << 660 << orange << false;
    QTest::newRow("661") << 661 << red << false;
    QTest::newRow("760") << 760 << red << false;
    QTest::newRow("761") << 761 << red << true;
    QTest::newRow("772") << 772 << red << true;
    QTest::newRow("773") << 773 << QString() << true;
}

void TestProbe::bandEdges()
{
    QFETCH(int, lambda);
    QFETCH(QString, name);
    QFETCH(bool, white);
    QCOMPARE(colourBandName(lambda).toString(), name);
    QCOMPARE(probeTextIsWhite(lambda), white);
}

// A press with each button, with and without Shift, in every band and on the black field, read
// back as the pupil sees it: the caption, Label1's colours, the state and the marker.
void TestProbe::readingOfAPress_data()
{
    QTest::addColumn<int>("lambda");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("nm");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("white");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("shift");
    struct Point {
        const char* tag;
        int lambda;
        float y;
        const char16_t* nm;
        const char16_t* um;
        const QString& name;
        bool white;
    };
    const Point points[] = {
        {"violet", 395, bandY, u" 395", u" .395", C::violet, true},
        {"blue", 430, bandY, u" 430", u" .43", C::blue, true},
        {"blue445", 445, bandY, u" 445", u" .445", C::blue, false},
        {"lightBlue", 470, bandY, u" 470", u" .47", C::lightBlue, false},
        {"green", 520, bandY, u" 520", u" .52", C::green, false},
        {"yellow", 600, bandY, u" 600", u" .6", C::yellow, false},
        {"orange", 645, bandY, u" 645", u" .645", C::orange, false},
        {"red", 700, bandY, u" 700", u" .7", C::red, false},
        {"red765", 765, bandY, u" 765", u" .765", C::red, true},
        {"black", 500, blackY, u" 500", u" .5", C::green, false},
    };
    const struct {
        const char* tag;
        Qt::MouseButton button;
    } buttons[] = {{"L", Qt::LeftButton}, {"R", Qt::RightButton}, {"M", Qt::MiddleButton}};
    for (const Point& p : points)
        for (const auto& b : buttons)
            for (bool shift : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2%3").arg(p.tag, b.tag, shift ? "S" : "")))
                    << p.lambda << p.y << QString::fromUtf16(p.nm) << QString::fromUtf16(p.um)
                    << p.name << p.white << static_cast<int>(b.button) << shift;
}

void TestProbe::readingOfAPress()
{
    QFETCH(int, lambda);
    QFETCH(float, y);
    QFETCH(QString, nm);
    QFETCH(QString, um);
    QFETCH(QString, name);
    QFETCH(bool, white);
    QFETCH(int, button);
    QFETCH(bool, shift);

    Form5 form;
    QVERIFY(fixture::show(form));
    const QPoint pos = pixelOf(form, static_cast<float>(lambda), y);
    QCOMPARE(readsAs(form, pos), lambda);
    const ColourValue seen = seenAt(form, pos);
    const float reportedX = view(form)->userPointAt(pos).x();

    clickAt(form, view(form), pos, static_cast<Qt::MouseButton>(button), shift ? Qt::ShiftModifier : Qt::NoModifier);

    QLabel* l1 = label1(form);
    QCOMPARE(l1->text(), reading(instructionsAtStart, nm, um, name));
    QCOMPARE(form.state().texts[TextSlot::probeColour], name);
    QCOMPARE(form.state().probeWavelength, static_cast<float>(lambda));
    QCOMPARE(form.state().probeColour, static_cast<double>(seen));
    if (y == blackY)
        QCOMPARE(seen, colour::black);

    const ColourValue fore = white ? colour::white : colour::black;
    QCOMPARE(paletteColour(l1, QPalette::Window), seen);
    QCOMPARE(shownBackground(l1), seen);
    QCOMPARE(paletteColour(l1, QPalette::WindowText), fore);
    if (fore != seen)
        QVERIFY2(pixelsOfColour(l1, fore) > 50, "the read-out is not painted in its text colour");

    QVERIFY2(form.canvas().image() == expectedAfterProbe(reportedX, 3, seen), "marker or ruler differs");
    QCOMPARE(form.canvas().currentPenWidth(), 1);
}

// The reported X with its fraction: the read-out takes its whole part, the marker stands at X.
void TestProbe::exactPointerPosition_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("nm");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("white");
    QTest::newRow("410.9") << 410.9f << QStringLiteral(" 410") << QStringLiteral(" .41") << C::violet << true;
    QTest::newRow("411") << 411.0f << QStringLiteral(" 411") << QStringLiteral(" .411") << C::blue << true;
    QTest::newRow("439.99") << 439.99f << QStringLiteral(" 439") << QStringLiteral(" .439") << C::blue << true;
    QTest::newRow("440") << 440.0f << QStringLiteral(" 440") << QStringLiteral(" .44") << C::blue << false;
    QTest::newRow("500.7") << 500.7f << QStringLiteral(" 500") << QStringLiteral(" .5") << C::green << false;
    QTest::newRow("760.5") << 760.5f << QStringLiteral(" 760") << QStringLiteral(" .76") << C::red << false;
    QTest::newRow("761") << 761.0f << QStringLiteral(" 761") << QStringLiteral(" .761") << C::red << true;
    QTest::newRow("378") << 378.0f << QStringLiteral(" 378") << QStringLiteral(" .378") << C::violet << true;
}

void TestProbe::exactPointerPosition()
{
    QFETCH(float, x);
    QFETCH(QString, nm);
    QFETCH(QString, um);
    QFETCH(QString, name);
    QFETCH(bool, white);

    Form5 form;
    control<QScrollBar>(form, "HScroll1")->setValue(1);
    const ColourValue c = form.canvas().colourAt(x, bandY);
    emit view(form)->mouseDown(Qt::LeftButton, Qt::NoModifier, x, bandY);

    QCOMPARE(label1(form)->text(), reading(instructionsAtStart, nm, um, name));
    QCOMPARE(form.state().probeWavelength, std::floor(x));
    QCOMPARE(paletteColour(label1(form), QPalette::WindowText), white ? colour::white : colour::black);
    const SpectrumCanvas& canvas = form.canvas();
    const int row = canvas.rowOf(blackY);
    QCOMPARE(colour::fromQRgb(canvas.image().pixel(canvas.columnOf(x), row)), c);
    if (canvas.columnOf(x) != canvas.columnOf(std::floor(x)))
        QVERIFY2(colour::fromQRgb(canvas.image().pixel(canvas.columnOf(std::floor(x)), row)) == colour::black,
                 "the marker stands at the whole wavelength, not at the pointer");
}

void TestProbe::markerFollowsTheSlit_data()
{
    QTest::addColumn<int>("slit");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("10") << 10;
}

// The marker is as wide as the slit set on the scroll bar, centred on the pressed column, runs
// from y = 50 to the bottom edge in the probed colour and touches nothing above it.
void TestProbe::markerFollowsTheSlit()
{
    QFETCH(int, slit);
    Form5 form;
    QVERIFY(fixture::show(form));
    control<QScrollBar>(form, "HScroll1")->setValue(slit);
    const QPoint pos = pixelOf(form, 525, bandY); // clear of ticks and labels for 10 pixels
    const ColourValue c = seenAt(form, pos);
    QVERIFY(c != colour::black);

    clickAt(form, view(form), pos);

    const SpectrumCanvas& canvas = form.canvas();
    const QImage& img = canvas.image();
    const int col = pos.x() - CanvasView::border;
    auto at = [&](int x, int row) { return colour::fromQRgb(img.pixel(x, row)); };

    for (int row = canvas.rowOf(55); row < img.height(); ++row)
        QVERIFY2(at(col, row) == c, qPrintable(QStringLiteral("row %1 not in the marker's colour").arg(row)));
    // Width: the run of the marker's colour on a row of the black field.
    const int row = canvas.rowOf(blackY);
    int left = col, right = col;
    while (left > 0 && at(left - 1, row) == c)
        --left;
    while (right + 1 < img.width() && at(right + 1, row) == c)
        ++right;
    QCOMPARE(right - left + 1, slit);
    QVERIFY2(std::abs((left + right) / 2.0 - col) <= 1.0, "the marker is not centred on the pressed column");

    // Nothing changed above the marker: the band, the strip and the field up to y = 30.
    const QImage ruler = rulerOnly();
    for (int r = 0; r <= canvas.rowOf(aboveMarkerY); ++r)
        for (int x = left - 2; x <= right + 2; ++x)
            QVERIFY2(img.pixel(x, r) == ruler.pixel(x, r), qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(r)));
    QCOMPARE(canvas.currentPenWidth(), 1);
}

// Where the marker meets the ruler (a press on the 500 nm tick), the tick and its label lie on
// top of the marker.
void TestProbe::rulerDrawnOverTheMarker()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    control<QScrollBar>(form, "HScroll1")->setValue(10);
    const QPoint pos = view(form)->widgetPointOf(500, bandY);
    QCOMPARE(readsAs(form, pos), 500);
    const ColourValue c = seenAt(form, pos);

    clickAt(form, view(form), pos);

    const SpectrumCanvas& canvas = form.canvas();
    const QImage& img = canvas.image();
    const int col = pos.x() - CanvasView::border;
    const int tickRow = canvas.rowOf(52); // inside both the marker and the 50 nm tick
    int white = 0, marker = 0;
    for (int x = col - 5; x <= col + 4; ++x) {
        const ColourValue p = colour::fromQRgb(img.pixel(x, tickRow));
        white += p == colour::white;
        marker += p == c;
    }
    QCOMPARE(white, 2);  // the tick, two pixels wide
    QCOMPARE(marker, 8); // the rest of the marker
    int labelPixels = 0; // the label " 500 " printed from 490 nm, in white, over the marker
    for (int r = canvas.rowOf(65); r < canvas.rowOf(65) + 15; ++r)
        for (int x = col - 5; x <= col + 4; ++x)
            labelPixels += colour::fromQRgb(img.pixel(x, r)) == colour::white;
    QVERIFY2(labelPixels > 0, "the ruler's label is hidden under the marker");
    QCOMPARE(label1(form)->text(), reading(instructionsAtStart, " 500", " .5", C::green));
}

void TestProbe::readingAfterClear()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    click(form, control<QPushButton>(form, "Command2"));
    QCOMPARE(label1(form)->text(), prompt + instructionsAfterClear);

    const QPoint pos = pixelOf(form, 600, bandY);
    QCOMPARE(readsAs(form, pos), 600);
    const ColourValue seen = seenAt(form, pos);
    clickAt(form, view(form), pos);
    QCOMPARE(label1(form)->text(), reading(instructionsAfterClear, " 600", " .6", C::yellow));
    QCOMPARE(shownBackground(label1(form)), seen);
}

// A second press leaves nothing of the first reading: caption, colours and colour name.
void TestProbe::eachPressReplacesTheReading()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    const QPoint first = pixelOf(form, 700, bandY);
    const QPoint second = pixelOf(form, 395, bandY);
    QCOMPARE(readsAs(form, first), 700);
    QCOMPARE(readsAs(form, second), 395);
    const ColourValue seen = seenAt(form, second);

    clickAt(form, view(form), first);
    clickAt(form, view(form), second, Qt::RightButton);

    QCOMPARE(label1(form)->text(), reading(instructionsAtStart, " 395", " .395", C::violet));
    QCOMPARE(form.state().texts[TextSlot::probeColour], C::violet);
    QCOMPARE(paletteColour(label1(form), QPalette::Window), seen);
    QCOMPARE(paletteColour(label1(form), QPalette::WindowText), colour::white);
    // Both markers stay until the canvas is cleared.
    const SpectrumCanvas& canvas = form.canvas();
    QVERIFY(canvas.colourAt(view(form)->userPointAt(first).x(), blackY) != colour::black);
    QCOMPARE(canvas.colourAt(view(form)->userPointAt(second).x(), blackY), seen);
}

// During a run the marker lands on the frame shown and goes with the erase at the end of that
// wait; the read-out stays.
void TestProbe::pressDuringADisplay()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    const QPoint pos = pixelOf(form, 525, bandY);
    QCOMPARE(readsAs(form, pos), 525);
    const ColourValue seen = seenAt(form, pos);
    const float markerX = view(form)->userPointAt(pos).x();
    const QString expected = reading(instructionsAtStart, " 525", " .525", C::green);

    ColourValue markerAtFirstWait = 0, markerAtSecondWait = 0;
    QString readingAtSecondWait;
    fixture::Script script(form, {.atWait = fixture::atWait([&](int k) {
        if (k == 1) {
            clickAt(form, view(form), pos);
            markerAtFirstWait = form.canvas().colourAt(markerX, blackY);
        }
        if (k == 2) {
            markerAtSecondWait = form.canvas().colourAt(markerX, blackY);
            readingAtSecondWait = label1(form)->text();
            click(form, control<QPushButton>(form, "Command3"));
        }
    }), .limit = 50});
    click(form, control<QPushButton>(form, "Command3"));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 2);
    QCOMPARE(markerAtFirstWait, seen);
    QCOMPARE(markerAtSecondWait, colour::black);
    QCOMPARE(readingAtSecondWait, expected);
    QCOMPARE(label1(form)->text(), expected);
    QCOMPARE(shownBackground(label1(form)), seen);
}

// In quiz mode nothing is erased between passes, so the marker stays.
void TestProbe::pressDuringAQuiz()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    const QPoint pos = pixelOf(form, 645, bandY); // no line of Na or Kr near it
    QCOMPARE(readsAs(form, pos), 645);
    const ColourValue seen = seenAt(form, pos);
    const float markerX = view(form)->userPointAt(pos).x();

    std::vector<ColourValue> marker;
    QString readingAtLastWait;
    fixture::Script script(form, {.atWait = fixture::atWait([&](int k) {
        if (k == 1)
            clickAt(form, view(form), pos);
        marker.push_back(form.canvas().colourAt(markerX, blackY));
        if (k == 4) {
            readingAtLastWait = label1(form)->text();
            click(form, control<QPushButton>(form, "Command3"));
        }
    }), .randoms = {0.65f}, .limit = 50});
    click(form, control<QPushButton>(form, "Command1"));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 4);
    QCOMPARE(marker, std::vector<ColourValue>(4, seen));
    QCOMPARE(readingAtLastWait, reading(instructionsAtStart, " 645", " .645", C::orange));
    QCOMPARE(form.canvas().colourAt(markerX, blackY), seen);
}

LUMENICA_TEST_MAIN(TestProbe)
#include "test_probe.moc"
