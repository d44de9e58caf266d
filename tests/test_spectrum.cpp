// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum canvas, the line sets and the rulers. The pupil reads colours off the canvas and
// the program itself reads them back (a line takes the colour the band shows under it), so
// these tests look at exact pixels. Each runs over the shipped picture and over a synthetic one
// whose every pixel has its own colour, neither black nor white, so that a pixel drawn in the
// wrong place or colour cannot pass unnoticed.

#include "platform/colour.h"
#include "platform/fonts.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/main_canvas.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/render.h"
#include "support/data_rows.h"
#include "support/test_main.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The main canvas's scale runs from x 378 to 770 over these 756 columns, about 1.93 columns per
// nanometre, and from y -200 to 200 over 233 rows, 0.5825 row per unit. Every column and row
// constant in the main-canvas tests depends on this size and must be worked out again if it
// changes.
constexpr QSize mainSize(756, 233);
constexpr QSize mixingSize(757, 229);
// The light face the colour-mixing window fills around its picture with.
constexpr ColourValue mixingFace = colour::fromRgb(0xF0, 0xF0, 0xF0);

// Rows of the main canvas (scale -200..200 over 233 rows), worked out by hand from the scale.
constexpr int rowYMinus100 = 58;  // where line colours are read
// (-40 + 200) * 0.5825 = 93.2, which rounds to 93. Row 0 is the top, so a stroke that goes up from
// here moves towards smaller y and smaller rows.
constexpr int absorptionLast = 93; // y = -40; absorption strokes run from row 0
// 200 * 0.5825 = 116.5, a half that goes up to 117. Rows between the two halves, after the
// overhang of a three-pixel pen, keep the picture.
constexpr int emissionFirst = 117; // y = 0; emission strokes run to the bottom row
// A stroke starts with a pen-sized dot centred on its first point, so a wide pen reaches
// past these rows by the dot's overhang.
constexpr int rowY5 = 119;         // the ruler's base line
// (65 + 200) * 0.5825 = 154.4, so row 154. It is the top of the text box, not the baseline.
constexpr int rowY65 = 154;        // top of the ruler labels
constexpr int rowY150 = 204;       // where label dots take their colour

// Red holds the low eight bits of the column, green the row, and blue the column's higher bits in
// steps of 0x30. Column 300, row 58 gives (44, 58, 112). Blue stays between 0x40 and 0xA0 at these
// sizes, which rules out black and white. Colours stay unique only up to 256 rows and 1024
// columns.
QImage syntheticPicture(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    for (int row = 0; row < size.height(); ++row)
        for (int col = 0; col < size.width(); ++col)
            img.setPixel(col, row, qRgb(col & 0xFF, row & 0xFF, 0x40 + 0x30 * (col >> 8)));
    return img;
}

// The real picture comes from the Qt resources compiled into the program. QImage reports a failed
// load only by being null, so the caller has to check before using it.
QImage mainPicture(bool synthetic)
{
    return synthetic ? syntheticPicture(mainSize) : QImage(QStringLiteral(":/spectrum_main.png"));
}

// Set up as the main window sets up its canvas.
std::unique_ptr<SpectrumCanvas> mainCanvas(bool synthetic)
{
    const QImage picture = mainPicture(synthetic);
    // Stops the whole run at once, because with a null picture the later pixel comparisons would
    // say nothing useful about the canvas.
    if (picture.isNull())
        qFatal("the main spectrum picture is missing");
    // Each call builds an independent canvas, so a test can call this again to get an untouched
    // one to compare with.
    return main_canvas::make(picture);
}

// The synthetic picture is one column narrower and four rows taller than the canvas. The last
// column therefore shows the face colour, and the picture's bottom four rows are cut off.
std::unique_ptr<SpectrumCanvas> mixingCanvas(bool synthetic)
{
    const QImage picture = synthetic ? syntheticPicture(QSize(756, 233)) : QImage(QStringLiteral(":/spectrum_mixing.png"));
    if (picture.isNull())
        qFatal("the colour-mixing picture is missing");
    auto canvas = std::make_unique<SpectrumCanvas>(mixingSize, picture, mixingFace);
    // This scale starts at 380 and spans 757 columns to 760, about 1.992 columns per nanometre;
    // downwards, 2100 units share 229 rows, about 0.109 row per unit. A wavelength therefore falls
    // in a different column here than on the main canvas: 400 nm is column 40, not 42.
    canvas->setScale(380, 0, 760, 2100);
    return canvas;
}

// Takes image columns and rows, whereas the canvas's colourAt takes points on its scale. The pixel
// must lie inside the image; there is no bounds check here.
ColourValue at(const QImage& img, int col, int row) { return colour::fromQRgb(img.pixel(col, row)); }

// Both pictures, and both modes of the line drawing, as columns of a crossed data table.
const fixture::Axis<bool> pictures{"synthetic", {{"real", false}, {"synthetic", true}}};
// In normal mode a line set draws a black absorption stroke in the upper half and a coloured
// emission stroke in the lower half. In mixture mode only the emission stroke is drawn, so the
// band above stays readable for the next set.
const fixture::Axis<bool> modes{"mixture", {{"normal", false}, {"mixture", true}}};

// Every row gets both pictures.
void addPictureRows(const char* name)
{
    // Streams a single bool per row, so the calling _data function must have declared exactly one
    // column, "synthetic", beforehand.
    QTest::newRow(qPrintable(QStringLiteral("%1 real").arg(QString::fromLatin1(name)))) << false;
    QTest::newRow(qPrintable(QStringLiteral("%1 synthetic").arg(QString::fromLatin1(name)))) << true;
}

// Comparing these strings instead of the raw values makes a failed QCOMPARE print the three
// channels.
QString describe(ColourValue c)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour::red(c)).arg(colour::green(c)).arg(colour::blue(c));
}

// The pixels where two images differ, as a rectangle (empty when none do), and how many.
struct Difference {
    // Starts as a null rectangle, and uniting that with the first differing pixel gives just that
    // pixel. QRect's right() and bottom() are the last column and row inside, not one past them.
    QRect bounds;
    int count = 0;
    bool allColour = true; // every differing pixel of `after` has the given colour
};

// A pixel painted in the colour it already had does not count as a difference, so on the real
// picture the bounds can come out smaller than the stroke. The images must be of equal size, as
// both are read at the same coordinates.
Difference differenceOf(const QImage& before, const QImage& after, ColourValue colour = -1)
{
    Difference d;
    for (int row = 0; row < after.height(); ++row)
        for (int col = 0; col < after.width(); ++col)
            if (before.pixel(col, row) != after.pixel(col, row)) {
                d.bounds |= QRect(col, row, 1, 1);
                ++d.count;
                // The default of -1 turns the colour check off; black still counts as a colour to
                // check. When nothing differs allColour stays true, so a test that needs ink must
                // also look at count or bounds.
                if (colour >= 0 && at(after, col, row) != colour)
                    d.allColour = false;
            }
    return d;
}

// The remaining fields keep their defaults. A test passes one such state through successive
// drawElementLines calls when it wants to see what an earlier set leaves behind.
SpectroscopeState stateWith(int slit, bool mixture)
{
    SpectroscopeState s;
    s.slitWidth = slit;
    s.mixtureMode = mixture;
    return s;
}

} // namespace

// QtTest runs the private slots in the order declared, and a slot with a _data partner once for
// each row that partner adds. The class has no fields: every test builds its own canvas, so tests
// do not depend on one another's drawing.
class TestSpectrum : public QObject {
    Q_OBJECT

private slots:
    // Canvas
    void mapping_data();
    void mapping();
    void pixelCentresMapBack();
    void outsideDrawsNothing_data();
    void outsideDrawsNothing();
    void wideStrokeCoversNeighbour_data();
    void wideStrokeCoversNeighbour();
    void offCanvasPointMovesOnly_data();
    void offCanvasPointMovesOnly();
    void lineToRightEdgeDoesNotWrap_data();
    void lineToRightEdgeDoesNotWrap();
    void penWidthColumns_data();
    void penWidthColumns();
    void clearRestoresPicture_data();
    void clearRestoresPicture();
    void clearRestoresThePictureAsGiven_data();
    void clearRestoresThePictureAsGiven();
    void printTextPlacement_data();
    void printTextPlacement();
    void printTextMatchesPainter_data();
    void printTextMatchesPainter();

    // Line sets
    void catalogueInvariants();
    void sodiumSlit_data();
    void sodiumSlit();
    void heliumThenArgon_data();
    void heliumThenArgon();
    void neonThenMixtureBox_data();
    void neonThenMixtureBox();
    void hydrogenLines_data();
    void hydrogenLines();
    void shorterSetKeepsLongerTail();

    // Rulers
    void rulerLabels_data();
    void rulerLabels();
    void rulerLabelDot_data();
    void rulerLabelDot();
    void rulerTicks_data();
    void rulerTicks();
    void mixingRuler_data();
    void mixingRuler();
    void defaultFont();
};

// ---------------------------------------------------------------------------------------------
// Canvas

void TestSpectrum::mapping_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    QTest::newRow("top-left corner") << 378.0f << -200.0f << 0 << 0;
    // The far ends of the scale map one past the last pixel: (770 - 378) * 756 / 392 = 756, while
    // the last column is 755. This corner is thus outside the canvas, and colourAt must answer
    // black for it.
    QTest::newRow("bottom-right corner") << 770.0f << 200.0f << 756 << 233;
    QTest::newRow("588 nm, y -100") << 588.0f << -100.0f << 405 << rowYMinus100;
    // 212 * 1.92857 = 408.86 gives column 409, and row 116.5 gives 117. Truncating would yield 408
    // and 116, so this row pins rounding to the nearest pixel, with halves going up.
    QTest::newRow("590 nm, y 0") << 590.0f << 0.0f << 409 << emissionFirst;
    QTest::newRow("434 nm, y 150") << 434.0f << 150.0f << 108 << rowY150;
    QTest::newRow("380 nm, y 5") << 380.0f << 5.0f << 4 << rowY5;
    QTest::newRow("y -40") << 500.0f << -40.0f << 235 << absorptionLast;
    QTest::newRow("y 65") << 440.0f << 65.0f << 120 << rowY65;
    // 391.7 * 1.92857 = 755.4 is still the last column, while 769.8 on the next row gives 755.6
    // and rounds to 756, off the canvas. The edge therefore lies half a pixel before 770.
    QTest::newRow("just inside right") << 769.7f << 0.0f << 755 << emissionFirst;
    QTest::newRow("just past right") << 769.8f << 0.0f << 756 << emissionFirst;
    // -1.93 rounds to column -2 and -0.58 to row -1. Cutting towards zero would turn the row into
    // 0 and bring a point above the canvas onto its first row.
    QTest::newRow("left of canvas") << 377.0f << -201.0f << -2 << -1;
}

void TestSpectrum::mapping()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, col);
    QFETCH(int, row);
    const auto canvas = mainCanvas(true);
    QCOMPARE(canvas->columnOf(x), col);
    QCOMPARE(canvas->rowOf(y), row);

    // colourAt reads exactly that pixel, and nothing for a point off the canvas.
    const bool inside = col >= 0 && row >= 0 && col < mainSize.width() && row < mainSize.height();
    // The expected colour is read straight from the image by column and row, so colourAt is
    // checked apart from its own scale arithmetic.
    QCOMPARE(canvas->colourAt(x, y), inside ? at(canvas->image(), col, row) : colour::black);
}

// userX and userY must return values that round back to the same pixel, for every column and row.
// A value half a pixel off would sit on a rounding edge and could land next door.
void TestSpectrum::pixelCentresMapBack()
{
    const auto canvas = mainCanvas(true);
    for (int col = 0; col < mainSize.width(); ++col)
        QCOMPARE(canvas->columnOf(canvas->userX(col)), col);
    for (int row = 0; row < mainSize.height(); ++row)
        QCOMPARE(canvas->rowOf(canvas->userY(row)), row);
    // Pixel 0 maps exactly to the start of the scale. Since conversion rounds to the nearest
    // pixel, that value is the middle of the pixel and not its left or top edge.
    QCOMPARE(canvas->userX(0), 378.0f);
    QCOMPARE(canvas->userY(0), -200.0f);
}

void TestSpectrum::outsideDrawsNothing_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("left") << 377.0f << 0.0f;
    // These two upper limits, x 770 and y 200, are part of the scale but lie one pixel past the
    // image, so a dot there must leave no mark.
    QTest::newRow("right edge") << 770.0f << 0.0f;
    QTest::newRow("above") << 500.0f << -201.0f;
    QTest::newRow("below") << 500.0f << 200.0f;
    // Far beyond the range of int, where a plain conversion from float to int is undefined. The
    // canvas has to deal with such a point before it can index a pixel.
    QTest::newRow("far away") << -1e30f << 1e30f;
}

void TestSpectrum::outsideDrawsNothing()
{
    QFETCH(float, x);
    QFETCH(float, y);
    const auto canvas = mainCanvas(true);
    // A deep copy, so that nothing drawn on the canvas later can reach the image kept for
    // comparison.
    const QImage before = canvas->image().copy();
    canvas->plot(x, y, colour::white);
    QCOMPARE(canvas->image(), before);
    // The current point moves even when no pixel is drawn, and it is kept in scale units without
    // being clipped. Relative strokes that start outside the canvas rely on this.
    QCOMPARE(canvas->currentPoint(), QPointF(x, y));
    QCOMPARE(canvas->colourAt(x, y), colour::black);
}

void TestSpectrum::wideStrokeCoversNeighbour_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("590 over 588");
}

void TestSpectrum::wideStrokeCoversNeighbour()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    // A ten-pixel pen on column 409 covers columns 404 to 413, and 588 nm is column 405. A black
    // stroke for 590 therefore also blackens the place where the colour of 588 would be read.
    canvas->penWidth(10);
    canvas->plot(590, -40, colour::black);
    canvas->lineBy(0, -160, colour::black);
    QCOMPARE(canvas->colourAt(590, -100), colour::black);
    QCOMPARE(canvas->colourAt(588, -100), colour::black);
    QCOMPARE(canvas->currentPoint(), QPointF(590, -200));
    // Ten columns from 409 - 5, no more; the starting dot reaches four rows below row 93.
    const Difference d = differenceOf(mainCanvas(synthetic)->image(), canvas->image(), colour::black);
    // Checked on the synthetic picture alone, since black pixels already in the real one would not
    // show up as differences and could shrink the rectangle. The dot covers rows 88 to 97, and the
    // stroke goes on up to row 0.
    if (synthetic)
        QCOMPARE(d.bounds, QRect(QPoint(404, 0), QPoint(413, absorptionLast + 4)));
    QVERIFY(d.allColour);
}

void TestSpectrum::offCanvasPointMovesOnly_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("plot 0,0");
}

void TestSpectrum::offCanvasPointMovesOnly()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    const QImage before = canvas->image().copy();
    canvas->penWidth(10);
    canvas->plot(0, 0, colour::white);
    QCOMPARE(canvas->image(), before);
    QCOMPARE(canvas->currentPoint(), QPointF(0, 0));
    // Column -729 is far to the left even for a pen of ten, so the whole stroke stays out of
    // sight. Its end point must still be recorded, as the next lineBy would start from there.
    canvas->lineBy(0, 200, colour::white);
    QCOMPARE(canvas->image(), before);
    QCOMPARE(canvas->currentPoint(), QPointF(0, 200));
}

void TestSpectrum::lineToRightEdgeDoesNotWrap_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("base line");
}

void TestSpectrum::lineToRightEdgeDoesNotWrap()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    QImage expected = canvas->image().copy();
    // Column 4 is 380 nm (3.86 rounded). The stroke must fill everything from there to the last
    // column, with the part beyond the edge simply cut.
    for (int col = 4; col < mainSize.width(); ++col)
        expected.setPixel(col, rowY5, colour::toQRgb(colour::white));

    canvas->plot(380, 5, colour::white);
    // Ends at 780 nm, column 775, which is 20 pixels past the last one. If the row index were not
    // clipped, these pixels would fall at the start of the following row, and the comparison of
    // the whole image would show them.
    canvas->lineBy(400, 0, colour::white);
    QCOMPARE(canvas->image(), expected);
    QCOMPARE(canvas->currentPoint(), QPointF(780, 5));
}

void TestSpectrum::penWidthColumns_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("firstCol"); // 500 nm is column 235; a pen starts pen/2 to its left
    QTest::newRow("1") << 1 << 235;
    // Whole-number halving puts the extra pixel to different sides: pen 2 covers 234 and 235, one
    // to the left of the centre and none to the right, while pen 3 covers 234 to 236 evenly.
    QTest::newRow("2") << 2 << 234;
    QTest::newRow("3") << 3 << 234;
    QTest::newRow("10") << 10 << 230;
    QTest::newRow("0 acts as 1") << 0 << 235;
}

void TestSpectrum::penWidthColumns()
{
    QFETCH(int, pen);
    QFETCH(int, firstCol);
    const int width = std::max(pen, 1);
    const QImage clean = mainCanvas(true)->image().copy();

    // Vertical stroke from y = -100 (row 58) to y = -50 (row 87), both ends included.
    auto canvas = mainCanvas(true);
    // A pen of 0 must be stored as 1, so currentPenWidth never reports a width that draws nothing.
    canvas->penWidth(pen);
    QCOMPARE(canvas->currentPenWidth(), width);
    canvas->plot(500, -100, colour::white);
    canvas->lineBy(0, 50, colour::white);
    Difference d = differenceOf(clean, canvas->image(), colour::white);
    // Only the starting dot reaches beyond the stroke's rows. With pen 10 it covers rows 53 to 62,
    // so the top moves up by five, but the bottom stays at 87 because the end of a stroke gets no
    // dot of its own.
    QCOMPARE(d.bounds, QRect(QPoint(firstCol, rowYMinus100 - width / 2), QPoint(firstCol + width - 1, 87)));
    QVERIFY(d.allColour);

    // A dot alone is a square of the same size.
    canvas = mainCanvas(true);
    canvas->penWidth(pen);
    canvas->plot(500, -100, colour::white);
    d = differenceOf(clean, canvas->image(), colour::white);
    QCOMPARE(d.bounds, QRect(firstCol, rowYMinus100 - width / 2, width, width));
    // The bounds alone would also fit a hollow square; the count proves every pixel is filled, 100
    // of them for pen 10.
    QCOMPARE(d.count, width * width);
}

void TestSpectrum::clearRestoresPicture_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("after drawing");
}

void TestSpectrum::clearRestoresPicture()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    const QImage clean = canvas->image().copy();
    const ColourValue red = colour::fromRgb(255, 0, 0);

    SpectroscopeState state = stateWith(10, false);
    for (const ElementBox& box : elementBoxes)
        drawElementLines(*box.lines, state, *canvas);
    drawRuler(*canvas);
    canvas->setTextColour(red);
    canvas->plot(500, 100, red);
    canvas->printText(123);
    // Set after drawRuler, which leaves the pen at 1. The check after the clear needs a width
    // other than that to show that it is kept.
    canvas->penWidth(7);
    canvas->plot(600, 50, red);
    canvas->lineBy(50, 30, red); // a slanted stroke as well
    // Without this check the test would also pass if none of the calls above had drawn anything.
    QVERIFY(canvas->image() != clean);

    canvas->clear();
    QCOMPARE(canvas->image(), clean);
    // A clear resets the picture and the current point, but leaves pen width and text colour
    // alone. Code that draws after a clear must set these two itself if it depends on them.
    QCOMPARE(canvas->currentPoint(), QPointF(0, 0));
    QCOMPARE(canvas->currentPenWidth(), 7);
    QCOMPARE(canvas->textColour(), red);

    // Drawing after a clear starts from the picture again, not from what was there before.
    canvas->plot(500, 100, colour::white);
    canvas->clear();
    QCOMPARE(canvas->image(), clean);
}

// The canvas may keep the very buffer of the picture it was given, where that buffer is the clean
// canvas; otherwise (smaller, or with alpha over the background) it keeps what it composed. Either
// way a clear restores the picture as it was given, whatever the caller draws on its copy later.
void TestSpectrum::clearRestoresThePictureAsGiven_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("opaque, covers the canvas") << mainSize << QImage::Format_RGB32;
    // Leaves 56 columns on the right and 33 rows at the bottom, which must show the background
    // colour.
    QTest::newRow("opaque, smaller than the canvas") << QSize(700, 200) << QImage::Format_RGB32;
    QTest::newRow("with alpha, covers the canvas") << mainSize << QImage::Format_ARGB32;
}

void TestSpectrum::clearRestoresThePictureAsGiven()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QImage::Format, format);
    const QRgb background = qRgb(0x10, 0x20, 0x30);
    QImage picture(pictureSize, format);
    for (int row = 0; row < pictureSize.height(); ++row)
        for (int col = 0; col < pictureSize.width(); ++col)
            picture.setPixel(col, row, qRgba(col & 0xFF, row & 0xFF, 0x80, (col + row) % 2 ? 0xFF : 0x00));
    SpectrumCanvas canvas(mainSize, picture, colour::fromQRgb(background));

    // What the canvas must show after every clear, worked out here pixel by pixel.
    QImage expected(mainSize, QImage::Format_RGB32);
    for (int row = 0; row < mainSize.height(); ++row) {
        for (int col = 0; col < mainSize.width(); ++col) {
            QRgb c = background;
            if (col < pictureSize.width() && row < pictureSize.height()) {
                const QRgb p = picture.pixel(col, row);
                if (format == QImage::Format_RGB32 || qAlpha(p) == 0xFF)
                    c = qRgb(qRed(p), qGreen(p), qBlue(p));
            }
            expected.setPixel(col, row, c);
        }
    }
    QCOMPARE(canvas.image(), expected);

    // Draws on the caller's image after the canvas took it. QImage's implicit sharing gives the
    // caller a buffer of its own on the first write, so a canvas that holds a proper QImage is not
    // affected, while one that kept a bare pointer would be.
    picture.fill(Qt::magenta);
    QPainter(&picture).fillRect(0, 0, 50, 50, Qt::green);
    // One unit per pixel, so the dot below lands at column 100, row 100 and its pen of 9 covers 96
    // to 104 both ways.
    canvas.setScale(0, 0, 756, 233);
    canvas.penWidth(9);
    canvas.plot(100, 100, colour::fromRgb(255, 0, 0));
    QVERIFY(canvas.image() != expected);
    canvas.clear();
    QCOMPARE(canvas.image(), expected);
}

void TestSpectrum::printTextPlacement_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("450 at 440,65");
}

void TestSpectrum::printTextPlacement()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    const QImage clean = canvas->image().copy();
    // Metrics are taken for the image as paint device, since a size in points turns into pixels by
    // the device's resolution. Metrics for the screen could differ from what is drawn here.
    const QFontMetrics fm(fonts::designed(13.5), &clean);
    const int col = 120; // 440 nm

    // A dot in the colour already there moves the current point and changes nothing.
    canvas->plot(440, 65, canvas->colourAt(440, 65));
    QCOMPARE(canvas->image(), clean);
    canvas->printText(450);

    const Difference d = differenceOf(clean, canvas->image(), colour::white);
    QVERIFY(d.count > 0);
    QVERIFY2(d.allColour, "text ink is exactly the text colour, with no greys");
    // The text box's top is the current point's row; digits start below the ascent's top.
    QVERIFY2(d.bounds.top() >= rowY65 && d.bounds.top() <= rowY65 + fm.ascent() - fm.capHeight() + 1,
             qPrintable(QStringLiteral("ink top %1").arg(d.bounds.top())));
    QVERIFY(d.bounds.bottom() < rowY65 + fm.height());
    // The leading blank: ink begins about one blank's width to the right of the point.
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    // A number is printed with a blank on either side, so the ink starts one blank after column
    // 120. The few columns of slack cover the space a digit's shape leaves at its own left.
    QVERIFY2(d.bounds.left() >= col + blank - 1 && d.bounds.left() <= col + blank + 3,
             qPrintable(QStringLiteral("ink starts at column %1, blank is %2").arg(d.bounds.left()).arg(blank)));
    QVERIFY(d.bounds.right() < col + fm.horizontalAdvance(QStringLiteral(" 450 ")));

    // Then the current point is at the left edge, one text line further down.
    QCOMPARE(canvas->currentPoint().x(), 378.0);
    // The point is stored in scale units, so it is turned back into a row before it is compared;
    // the line step is the font's height in pixels.
    QCOMPARE(canvas->rowOf(static_cast<float>(canvas->currentPoint().y())), rowY65 + fm.height());
}

void TestSpectrum::printTextMatchesPainter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("points");
    QTest::addColumn<ColourValue>("ink");

    const ColourValue white = colour::white;
    const ColourValue red = colour::fromRgb(255, 0, 0);
    QTest::newRow("label") << " 450 " << QPointF(440, 65) << 13.5 << white;
    QTest::newRow("red") << " 700 " << QPointF(690, 65) << 13.5 << red;
    QTest::newRow("small") << "-12 " << QPointF(500, 0) << 8.0 << white;
    QTest::newRow("large cyrillic") << "Длина волны" << QPointF(400, -150) << 15.0 << white;
    // Starts at column -15, so only the later part of the text is visible. In the cut cases the
    // canvas must clip the text as QPainter does, not drop or shift it.
    QTest::newRow("cut left") << " 380 " << QPointF(370, 65) << 13.5 << white;
    QTest::newRow("cut right") << " 770 " << QPointF(760, 65) << 13.5 << white;
    // Starts at row 227, with six rows left. On the second pass, 30 units lower, it starts at row
    // 245 and nothing may be drawn at all.
    QTest::newRow("cut bottom") << " 555 " << QPointF(550, 190) << 13.5 << red;
    QTest::newRow("cut top") << " 555 " << QPointF(550, -205) << 13.5 << white;
    QTest::newRow("empty") << "" << QPointF(450, 0) << 13.5 << white;
}

void TestSpectrum::printTextMatchesPainter()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);
    QFETCH(double, points);
    QFETCH(ColourValue, ink);

    const auto canvas = mainCanvas(true);
    QFont font = fonts::designed(points);
    canvas->setFont(font);
    canvas->setTextColour(ink);

    // Drawn twice, at two places: the second print of the same text must not differ.
    for (const float dy : {0.0f, 30.0f}) {
        // Copied inside the loop, so the second pass expects its text on top of what the first
        // pass left.
        QImage expected = canvas->image().copy();
        const int col = canvas->columnOf(static_cast<float>(point.x()));
        const int row = canvas->rowOf(static_cast<float>(point.y()) + dy);
        {
            // The inner block ends the painter before the image is compared, so that all painting
            // on it is finished.
            QPainter p(&expected);
            const QFont f = fonts::aliased(font);
            p.setFont(f);
            p.setPen(colour::toQColor(ink));
            // drawText at a point takes the baseline, whereas printText starts from the top of the
            // text box; adding the ascent converts one into the other.
            p.drawText(QPoint(col, row + QFontMetrics(f, &expected).ascent()), text);
        }
        // Moves the current point there without leaving a mark: on the canvas the dot has the
        // colour already present, and off the canvas nothing is drawn.
        canvas->plot(static_cast<float>(point.x()), static_cast<float>(point.y()) + dy,
                     canvas->colourAt(static_cast<float>(point.x()), static_cast<float>(point.y()) + dy));
        canvas->printText(text);
        QCOMPARE(canvas->image(), expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Line sets

void TestSpectrum::catalogueInvariants()
{
    QCOMPARE(elementBoxes.size(), std::size_t(11));
    const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < elementBoxes.size(); ++i) {
        const ElementBox& box = elementBoxes[i];
        const ElementLineSet& set = *box.lines;
        QCOMPARE(box.number, order[i]);
        // Compares addresses, so the lookup must return the table's own entry and not an equal
        // copy.
        QCOMPARE(&elementBoxRow(box.number), &box);
        QVERIFY(set.lineCount >= 2 && set.lineCount <= 25);
        int nonZero = 0;
        for (std::size_t k = 0; k < set.wavelengths.size(); ++k) {
            const int nm = set.wavelengths[k];
            if (nm == 0)
                continue;
            ++nonZero;
            // Together with the count after the loop this proves there are no gaps: non-zero
            // entries occur only below lineCount, and there are exactly lineCount of them, so each
            // used entry is filled and the rest are zero.
            QVERIFY2(k < std::size_t(set.lineCount), qPrintable(QStringLiteral("box %1 entry %2").arg(box.number).arg(k)));
            // Both limits lie inside the scale, at columns 37 and 741, so the point where any line
            // takes its colour is on the canvas.
            QVERIFY2(nm >= 397 && nm <= 762, qPrintable(QStringLiteral("box %1: %2 nm").arg(box.number).arg(nm)));
        }
        QCOMPARE(nonZero, int(set.lineCount));
    }
    // The mixture box draws the neon lines.
    QCOMPARE(elementBoxRow(10).lines->lineCount, elementBoxRow(4).lines->lineCount);
    QVERIFY(elementBoxRow(10).lines->wavelengths == elementBoxRow(4).lines->wavelengths);
}

void TestSpectrum::sodiumSlit_data()
{
    QTest::addColumn<bool>("synthetic");
    QTest::addColumn<int>("slit");
    QTest::addColumn<bool>("secondBlack");
    for (const bool synthetic : {false, true}) {
        const char* picture = synthetic ? "synthetic" : "real";
        // At slit 10 the first line, 590, covers columns 404 to 413 and with them column 405,
        // where 588 is read. At slit 3 it covers only 408 to 410, and 588 still finds the band's
        // own colour.
        QTest::addRow("slit 10 %s", picture) << synthetic << 10 << true;
        QTest::addRow("slit 3 %s", picture) << synthetic << 3 << false;
    }
}

void TestSpectrum::sodiumSlit()
{
    QFETCH(bool, synthetic);
    QFETCH(int, slit);
    QFETCH(bool, secondBlack);
    const auto canvas = mainCanvas(synthetic);
    // Read before anything is drawn, because the absorption strokes of the set pass through this
    // very row and turn it black.
    const ColourValue band590 = canvas->colourAt(590, -100);
    const ColourValue band588 = canvas->colourAt(588, -100);

    SpectroscopeState state = stateWith(slit, false);
    drawElementLines(*elementBoxRow(3).lines, state, *canvas);

    QCOMPARE(state.lineCount, std::int16_t(2));
    // The state's line arrays count from 1, while the wavelengths in a line set count from 0.
    QCOMPARE(state.lineColours[1], band590);
    QCOMPARE(state.lineColours[2], secondBlack ? colour::black : band588);
    // The colour read for a line is also the one its emission stroke is drawn in, so a line that
    // read black is black in the lower half too.
    QCOMPARE(canvas->colourAt(588, 100), secondBlack ? colour::black : band588);
    // The 590 line's right edge (column 409 + 4 at slit 10, + 1 at slit 3) is never overdrawn.
    const int rightEdge = 409 + (slit - 1) - slit / 2;
    // At slit 10 the later 588 stroke covers columns 400 to 409, so a probe at column 409 would
    // see 588. The right edge, 413, still belongs to 590.
    QCOMPARE(at(canvas->image(), rightEdge, 200), band590);
    QCOMPARE(at(canvas->image(), rightEdge, 50), colour::black);
    QCOMPARE(canvas->currentPenWidth(), 1);
}

void TestSpectrum::heliumThenArgon_data()
{
    fixture::addCrossedRows(modes, pictures);
}

void TestSpectrum::heliumThenArgon()
{
    QFETCH(bool, synthetic);
    QFETCH(bool, mixture);
    const auto canvas = mainCanvas(synthetic);
    const ColourValue band470 = canvas->colourAt(470, -100);

    SpectroscopeState state = stateWith(3, mixture);
    drawElementLines(*elementBoxRow(2).lines, state, *canvas);
    QCOMPARE(state.lineWavelengths[6], std::int16_t(470));
    QCOMPARE(state.lineColours[6], band470);

    drawElementLines(*elementBoxRow(6).lines, state, *canvas);
    QCOMPARE(state.lineWavelengths[5], std::int16_t(470));
    const ColourValue expected = mixture ? band470 : colour::black;
    QCOMPARE(state.lineColours[5], expected);
    // Across the whole emission half, all three columns of the 470 line.
    const int col = 177; // 470 nm
    // Starts one row above the stroke, at 116, because the three-pixel starting dot reaches that
    // far.
    for (int row = emissionFirst - 1; row < mainSize.height(); ++row)
        for (int c = col - 1; c <= col + 1; ++c)
            QCOMPARE(at(canvas->image(), c, row), expected);
}

void TestSpectrum::neonThenMixtureBox_data()
{
    fixture::addCrossedRows(modes, pictures);
}

void TestSpectrum::neonThenMixtureBox()
{
    QFETCH(bool, synthetic);
    QFETCH(bool, mixture);
    const auto canvas = mainCanvas(synthetic);
    const ElementLineSet& neon = *elementBoxRow(4).lines;
    std::vector<ColourValue> band;
    for (int k = 0; k < neon.lineCount; ++k)
        band.push_back(canvas->colourAt(neon.wavelengths[k], -100));

    SpectroscopeState state = stateWith(3, mixture);
    drawElementLines(neon, state, *canvas);
    // Also shows that at slit 3 no neon line is covered by the stroke of an earlier one, as each
    // still reads its own band colour.
    for (int k = 1; k <= neon.lineCount; ++k)
        QCOMPARE(state.lineColours[k], band[k - 1]);

    // This box has the same wavelengths as neon, so each of its lines is read exactly where the
    // first pass drew. Without mixture mode the whole set turns black, in the state as well as on
    // the canvas.
    drawElementLines(*elementBoxRow(10).lines, state, *canvas);
    QCOMPARE(int(state.lineCount), 21);
    for (int k = 1; k <= neon.lineCount; ++k) {
        const ColourValue expected = mixture ? band[k - 1] : colour::black;
        QCOMPARE(state.lineColours[k], expected);
        QCOMPARE(canvas->colourAt(neon.wavelengths[k - 1], 100), expected);
    }
}

void TestSpectrum::hydrogenLines_data()
{
    fixture::addCrossedRows(modes, pictures);
}

void TestSpectrum::hydrogenLines()
{
    QFETCH(bool, synthetic);
    QFETCH(bool, mixture);
    const auto canvas = mainCanvas(synthetic);
    const QImage clean = canvas->image().copy();

    SpectroscopeState state = stateWith(3, mixture);
    // The set has five lines, so index 5 is its last entry; it must be replaced by the colour read
    // now.
    state.lineColours[5] = colour::white; // stale from an earlier pass
    drawElementLines(*elementBoxRow(1).lines, state, *canvas);
    QCOMPARE(canvas->currentPenWidth(), 1);

    const QImage& img = canvas->image();
    const int wavelengths[] = {656, 486, 434, 410, 397};
    // From (nm - 378) * 1.92857: 656 gives 536.1 and so 536, 410 gives 61.7 and so 62, 397 gives
    // 36.6 and so 37.
    const int columns[] = {536, 208, 108, 62, 37};
    for (int i = 0; i < 5; ++i) {
        const int col = columns[i];
        const ColourValue band = at(clean, col, rowYMinus100);
        QCOMPARE(state.lineWavelengths[i + 1], std::int16_t(wavelengths[i]));
        QCOMPARE(state.lineColours[i + 1], band);
        // The three-pixel starting dots add a row: emission from 116, absorption to 94.
        for (int row = 0; row < mainSize.height(); ++row) {
            const bool emission = row >= emissionFirst - 1;
            const bool absorption = !mixture && row <= absorptionLast + 1;
            // Includes one column on either side of the three-pixel line, which must still show
            // the picture.
            for (int c = col - 2; c <= col + 2; ++c) {
                const bool inLine = c >= col - 1 && c <= col + 1;
                const ColourValue expected =
                    inLine && emission ? band : inLine && absorption ? colour::black : at(clean, c, row);
                if (at(img, c, row) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 nm, column %2 row %3: %4, expected %5")
                                         .arg(wavelengths[i]).arg(c).arg(row)
                                         .arg(describe(at(img, c, row)), describe(expected))));
            }
        }
    }
    // Nothing else changed: five lines of three columns.
    const Difference d = differenceOf(clean, img);
    QCOMPARE(d.bounds.left(), 37 - 1);
    QCOMPARE(d.bounds.right(), 536 + 1);
    if (mixture) {
        // With absorption off, the rows above the emission dots must be identical byte for byte,
        // not just near the lines.
        for (int row = 0; row < emissionFirst - 1; ++row)
            QVERIFY2(std::memcmp(img.constScanLine(row), clean.constScanLine(row), img.bytesPerLine()) == 0,
                     qPrintable(QStringLiteral("row %1 changed").arg(row)));
    }
}

void TestSpectrum::shorterSetKeepsLongerTail()
{
    const auto canvas = mainCanvas(true);
    SpectroscopeState state = stateWith(3, false);
    drawElementLines(*elementBoxRow(11).lines, state, *canvas);
    QCOMPARE(int(state.lineCount), 25);
    // Writes entries 1 to 5 only. The other twenty keep the longer set's values, so whoever reads
    // these arrays must stop at lineCount and cannot take a non-zero entry as a sign of a current
    // line.
    drawElementLines(*elementBoxRow(1).lines, state, *canvas);
    QCOMPARE(int(state.lineCount), 5);
    QCOMPARE(state.lineWavelengths[1], std::int16_t(656));
    QCOMPARE(state.lineWavelengths[5], std::int16_t(397));
    QCOMPARE(state.lineWavelengths[6], std::int16_t(716));
    QCOMPARE(state.lineWavelengths[25], std::int16_t(462));
    for (int k = 6; k <= 25; ++k)
        QCOMPARE(state.lineWavelengths[k], elementBoxRow(11).lines->wavelengths[k - 1]);
    // The entry after the longest set was never written and still has its initial zero.
    QCOMPARE(state.lineWavelengths[26], std::int16_t(0));
}

// ---------------------------------------------------------------------------------------------
// Rulers

void TestSpectrum::rulerLabels_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("clean");
}

void TestSpectrum::rulerLabels()
{
    QFETCH(bool, synthetic);
    const auto canvas = mainCanvas(synthetic);
    const QImage clean = canvas->image().copy();
    const QFontMetrics fm(fonts::designed(13.5), &clean);
    drawRuler(*canvas);
    const QImage& img = canvas->image();

    // Ink expected for each label: after its leading blank, up to the end of its digits.
    struct Span { int value, left, right; bool inked = false; };
    std::vector<Span> spans;
    for (int value = 400; value <= 750; value += 50) {
        // A label starts ten nanometres before its value: 450 starts at 440 nm, column 120. The
        // blank in front and the two spare columns on each side give the range in which its ink
        // may fall.
        const int start = canvas->columnOf(float(value - 10));
        spans.push_back({value, start + fm.horizontalAdvance(QLatin1Char(' ')) - 2,
                         start + fm.horizontalAdvance(QLatin1Char(' ') + QString::number(value)) + 2});
    }
    // Ticks end at row 149; below that only labels (and their dots) are drawn.
    for (int row = 150; row < mainSize.height(); ++row)
        for (int col = 0; col < mainSize.width(); ++col) {
            // Only new white pixels count as label ink. The label dots take their colour from the
            // canvas, and white already in the picture is no difference.
            if (img.pixel(col, row) == clean.pixel(col, row) || at(img, col, row) != colour::white)
                continue;
            QVERIFY2(row >= rowY65 && row < rowY65 + fm.height(),
                     qPrintable(QStringLiteral("ink outside the label rows at %1,%2").arg(col).arg(row)));
            bool placed = false;
            for (auto& s : spans)
                if (col >= s.left && col <= s.right)
                    placed = s.inked = true;
            QVERIFY2(placed, qPrintable(QStringLiteral("ink away from every label at %1,%2").arg(col).arg(row)));
        }
    for (const auto& s : spans)
        QVERIFY2(s.inked, qPrintable(QStringLiteral("no label %1").arg(s.value)));
    QCOMPARE(canvas->currentPenWidth(), 1);
}

void TestSpectrum::rulerLabelDot_data()
{
    fixture::addCrossedRows(fixture::Axis<bool>{"calcium", {{"clean", false}, {"Ca 450", true}}}, pictures);
}

void TestSpectrum::rulerLabelDot()
{
    QFETCH(bool, synthetic);
    QFETCH(bool, calcium);
    const auto canvas = mainCanvas(synthetic);
    const ColourValue band450 = canvas->colourAt(450, -100);
    // Read before any drawing. The ruler colours the dot of label 450 from the canvas at y 150, so
    // in the clean rows this is the expected colour.
    const ColourValue under450 = canvas->colourAt(450, 150);
    if (calcium) {
        SpectroscopeState state = stateWith(3, false);
        // This set has a line at 450 nm, whose emission stroke runs down through y 150. The ruler
        // then picks up the band's colour there instead of the picture's, so the order of lines
        // and ruler matters.
        drawElementLines(*elementBoxRow(7).lines, state, *canvas);
        QCOMPARE(canvas->colourAt(450, 150), band450);
    }
    drawRuler(*canvas);
    // The dot at (440, 65) is two pixels square: columns 119..120, rows 153..154.
    const ColourValue expected = calcium ? band450 : under450;
    if (!synthetic && !calcium)
        QCOMPARE(expected, colour::black);
    for (int col = 119; col <= 120; ++col)
        for (int row = rowY65 - 1; row <= rowY65; ++row)
            QCOMPARE(describe(at(canvas->image(), col, row)), describe(expected));
}

void TestSpectrum::rulerTicks_data()
{
    QTest::addColumn<bool>("synthetic");
    QTest::addColumn<int>("firstCol");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("probeRow"); // below the picture's printed scale, so only ticks are white
    for (const bool synthetic : {false, true}) {
        const char* picture = synthetic ? "synthetic" : "real";
        QTest::addRow("382 nm %s", picture) << synthetic << 8 << 1 << 131 << 130;
        // 390 nm is column 23, and a two-pixel pen starts one column to its left, at 22. In the
        // same way 400 nm, column 42, starts at 41, while the one-pixel tick of 382 nm stays on
        // column 8.
        QTest::addRow("390 nm %s", picture) << synthetic << 22 << 2 << 137 << 134;
        QTest::addRow("400 nm %s", picture) << synthetic << 41 << 2 << 149 << 145;
    }
}

void TestSpectrum::rulerTicks()
{
    QFETCH(bool, synthetic);
    QFETCH(int, firstCol);
    QFETCH(int, width);
    QFETCH(int, lastRow);
    QFETCH(int, probeRow);
    const auto canvas = mainCanvas(synthetic);
    // A wide pen left over from earlier drawing. The ruler must set its own widths, or each tick
    // would come out seven columns wide.
    canvas->penWidth(7);
    drawRuler(*canvas);
    QCOMPARE(canvas->currentPenWidth(), 1);

    const QImage& img = canvas->image();
    auto white = [&](int col, int row) { return at(img, col, row) == colour::white; };
    for (int col = firstCol; col < firstCol + width; ++col) {
        for (int row = rowY5; row <= lastRow; ++row)
            QVERIFY2(white(col, row), qPrintable(QStringLiteral("column %1 row %2").arg(col).arg(row)));
        QVERIFY(!white(col, lastRow + 1));
    }
    QVERIFY(!white(firstCol - 1, probeRow));
    QVERIFY(!white(firstCol + width, probeRow));
}

void TestSpectrum::mixingRuler_data()
{
    QTest::addColumn<bool>("synthetic");
    addPictureRows("red text before");
}

void TestSpectrum::mixingRuler()
{
    QFETCH(bool, synthetic);
    const auto canvas = mixingCanvas(synthetic);
    const QImage clean = canvas->image().copy();
    // Pen and text colour are deliberately left in another state, to show that the ruler sets both
    // itself.
    canvas->penWidth(5);
    canvas->setTextColour(colour::fromRgb(255, 0, 0));
    drawMixingRuler(*canvas);
    const QImage& img = canvas->image();
    auto white = [&](int col, int row) { return at(img, col, row) == colour::white; };

    // Rows by hand: y 50 is row 5, y 100 row 11, y 130 row 14, y 160 row 17.
    struct Tick { int col, lastRow; };
    // From (nm - 380) * 1.992: 402 gives 43.8 and so column 44, 410 gives 59.8 and so 60, 750
    // gives 737.1 and so 737.
    for (const Tick t : {Tick{44, 11}, Tick{60, 14}, Tick{40, 17}, Tick{737, 17}}) { // 402, 410, 400, 750 nm
        for (int row = 5; row <= t.lastRow; ++row)
            QVERIFY2(white(t.col, row), qPrintable(QStringLiteral("column %1 row %2").arg(t.col).arg(row)));
        // Row 8 lies within every one of these ticks, so white next to it would mean a tick wider
        // than one column.
        QVERIFY(!white(t.col - 1, 8));
        QVERIFY(!white(t.col + 1, 8));
    }
    // The two shorter ticks must stop at their own length, 402 nm after row 11 and 410 nm after
    // row 14.
    QVERIFY(!white(44, 12));
    QVERIFY(!white(60, 15));

    // Label ink, below the ticks and the label dots, is white alone, whatever colour came before.
    int ink = 0;
    // Starts below the longest tick, which ends at row 17, so that only text is left to find.
    for (int row = 18; row < img.height(); ++row)
        for (int col = 0; col < img.width(); ++col)
            if (img.pixel(col, row) != clean.pixel(col, row)) {
                ++ink;
                if (!white(col, row))
                    QFAIL(qPrintable(QStringLiteral("label pixel %1,%2 is %3").arg(col).arg(row).arg(describe(at(img, col, row)))));
            }
    QVERIFY(ink > 0);
    // The ruler does not put the earlier red back; text printed afterwards is white unless the
    // caller sets a colour.
    QCOMPARE(canvas->textColour(), colour::white);
}

void TestSpectrum::defaultFont()
{
    // The colour-mixing canvas never sets a font: its labels use the canvas's own.
    const auto canvas = mixingCanvas(true);
    QCOMPARE(canvas->font().pointSizeF(), 8.0);
    // Without smoothing a text pixel is either full ink or untouched, which the exact colour
    // checks on the labels depend on.
    QVERIFY(canvas->font().styleStrategy() & QFont::NoAntialias);
    QVERIFY(!canvas->font().bold());
}

// The .moc file included after this holds the meta-object code for the Q_OBJECT class. As the
// class is declared in a source file and not in a header, the include has to stay here, below the
// full declaration.
LUMENICA_TEST_MAIN(TestSpectrum)
#include "test_spectrum.moc"
