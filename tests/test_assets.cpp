// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures are read back by the program (band colours, black text areas), so the facts it
// depends on are checked on the copies that are actually embedded in the library.

#include "spectrum/band_picture.h"
#include "support/test_main.h"

#include <QImage>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kBandLastCheckedRow = 93;   // absorption lines and colour reads land in 0..93
constexpr int kSamplingRow = 58;
constexpr int kBlackTop = 130;

// The main canvas spans 378..770 nm over the picture's 756 columns.
int mainColumn(double nm)
{
    return static_cast<int>(std::lround((nm - 378.0) * 756.0 / 392.0));
}

// The colour-mixing canvas is scaled 380..760 nm over 757 columns.
int mixingColumn(double nm)
{
    return static_cast<int>(std::lround((nm - 380.0) * 757.0 / 380.0));
}

int maxChannel(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

QImage load(const char* name)
{
    QImage img(QString::fromLatin1(name));
    // Fail loudly rather than reading zeros from a null image.
    if (img.isNull())
        qFatal("resource %s is missing or unreadable", name);
    return img;
}

bool isWhite(QRgb c)
{
    return (c & 0xffffff) == 0xffffff;
}

bool isBlack(QRgb c)
{
    return (c & 0xffffff) == 0;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void illustrationsAreDrawn_data();
    void illustrationsAreDrawn();

    void drawnPictureIsTheFile();
    void bandIsUniformAndLit();
    void bandSamples_data();
    void bandSamples();
    void bandIsSmooth();
    void strips_data();
    void strips();
    void blackArea_data();
    void blackArea();
    void rulerDotColumnsAreBlack_data();
    void rulerDotColumnsAreBlack();

    void mixingBandOnItsOwnScale_data();
    void mixingBandOnItsOwnScale();
    void mixingTicks_data();
    void mixingTicks();
    void mixingRulerRow_data();
    void mixingRulerRow();
    void mixingLabels_data();
    void mixingLabels();
    void mixingLabelRowsAreTwoColour();
};

void TestAssets::sizes_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("spectrum_main") << ":/spectrum_main.png" << QSize(756, 233);
    QTest::newRow("spectrum_mixing") << ":/spectrum_mixing.png" << QSize(756, 233);
    QTest::newRow("icon32") << ":/icon32.png" << QSize(32, 32);
    QTest::newRow("icon16") << ":/icon16.png" << QSize(16, 16);
    QTest::newRow("image1") << ":/image1.png" << QSize(98, 26);
    QTest::newRow("image1 in English") << ":/image1_en.png" << QSize(98, 26);
    QTest::newRow("image2") << ":/image2.png" << QSize(115, 140);
    QTest::newRow("image3") << ":/image3.png" << QSize(221, 221);
}

void TestAssets::sizes()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage img(resource);
    QVERIFY2(!img.isNull(), qPrintable(resource));
    QCOMPARE(img.size(), size);
}

// A flat placeholder has one or two colours; a drawn picture with a rainbow and shading has many.
void TestAssets::illustrationsAreDrawn_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("minColours");
    QTest::newRow("icon32") << ":/icon32.png" << 24;
    QTest::newRow("icon16") << ":/icon16.png" << 12;
    QTest::newRow("image1") << ":/image1.png" << 12;
    QTest::newRow("image1 in English") << ":/image1_en.png" << 12;
    QTest::newRow("image2") << ":/image2.png" << 40;
    QTest::newRow("image3") << ":/image3.png" << 40;
}

void TestAssets::illustrationsAreDrawn()
{
    QFETCH(QString, resource);
    QFETCH(int, minColours);
    const QImage img(resource);
    QVERIFY(!img.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    QVERIFY2(colours.size() >= minColours,
             qPrintable(QStringLiteral("only %1 distinct colours").arg(colours.size())));
}

// Wherever the program reads the band (any row 0..93) it must get the sampling row's colour,
// and never something so dark it would pass for the black absorption lines drawn over it.
void TestAssets::drawnPictureIsTheFile()
{
    // The program draws its main picture instead of decoding the file: every pixel the same,
    // in the canvas's format.
    const QImage drawn = band_picture::mainPicture();
    QCOMPARE(drawn.format(), QImage::Format_RGB32);
    QCOMPARE(drawn, load(":/spectrum_main.png").convertToFormat(QImage::Format_RGB32));
}

void TestAssets::bandIsUniformAndLit()
{
    const QImage img = load(":/spectrum_main.png");
    for (int x = 0; x < img.width(); ++x) {
        const QRgb reference = img.pixel(x, kSamplingRow);
        for (int y = 0; y <= kBandLastCheckedRow; ++y) {
            const QRgb c = img.pixel(x, y);
            if (maxChannel(c) < 40 || channelDistance(c, reference) > 3)
                QFAIL(qPrintable(QStringLiteral("column %1 row %2 is %3, row %4 is %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(c))
                                     .arg(kSamplingRow)
                                     .arg(describe(reference))));
        }
    }
}

void TestAssets::bandSamples_data()
{
    QTest::addColumn<int>("nm");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("380") << 380 << 64 << 0 << 78;
    QTest::newRow("400") << 400 << 36 << 3 << 84;
    QTest::newRow("450") << 450 << 9 << 75 << 162;
    QTest::newRow("480") << 480 << 0 << 160 << 230;
    QTest::newRow("500") << 500 << 0 << 167 << 141;
    QTest::newRow("550") << 550 << 0 << 166 << 80;
    QTest::newRow("580") << 580 << 225 << 232 << 15;
    QTest::newRow("600") << 600 << 251 << 244 << 5;
    QTest::newRow("650") << 650 << 254 << 107 << 3;
    QTest::newRow("700") << 700 << 204 << 0 << 1;
    QTest::newRow("750") << 750 << 136 << 0 << 4;
    QTest::newRow("770") << 770 << 119 << 0 << 4;
}

void TestAssets::bandSamples()
{
    QFETCH(int, nm);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const QImage img = load(":/spectrum_main.png");
    // 770 nm maps to column 756, one past the right edge; the canvas clips to the last column.
    const int x = std::min(mainColumn(nm), img.width() - 1);
    const QRgb c = img.pixel(x, kSamplingRow);
    QVERIFY2(channelDistance(c, qRgb(r, g, b)) <= 2,
             qPrintable(QStringLiteral("column %1 is %2").arg(x).arg(describe(c))));
}

void TestAssets::bandIsSmooth()
{
    const QImage img = load(":/spectrum_main.png");
    for (int x = 1; x < img.width(); ++x) {
        const QRgb a = img.pixel(x - 1, kSamplingRow);
        const QRgb b = img.pixel(x, kSamplingRow);
        if (channelDistance(a, b) > 12)
            QFAIL(qPrintable(QStringLiteral("jump between columns %1 and %2: %3 -> %4")
                                 .arg(x - 1)
                                 .arg(x)
                                 .arg(describe(a))
                                 .arg(describe(b))));
    }
}

// The two strips between band and black area: a dark gap, then a light scale whose only other
// ink is darker tick marks.
void TestAssets::strips_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<int>("minShare");   // percent of pixels in the level range
    QTest::newRow("dark gap") << 97 << 108 << 0 << 32 << 100;
    QTest::newRow("scale") << 109 << 129 << 160 << 255 << 90;
}

void TestAssets::strips()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, minLevel);
    QFETCH(int, maxLevel);
    QFETCH(int, minShare);
    const QImage img = load(":/spectrum_main.png");
    int inRange = 0;
    int total = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int level = maxChannel(img.pixel(x, y));
            inRange += level >= minLevel && level <= maxLevel;
            ++total;
        }
    }
    QVERIFY2(inRange * 100 >= minShare * total,
             qPrintable(QStringLiteral("%1 of %2 pixels in range").arg(inRange).arg(total)));
}

void TestAssets::blackArea_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("top");
    // The mixing picture's labels sit in rows 136..169; above and below them it is black too.
    QTest::newRow("main") << ":/spectrum_main.png" << kBlackTop;
    QTest::newRow("mixing below labels") << ":/spectrum_mixing.png" << 170;
}

void TestAssets::blackArea()
{
    QFETCH(QString, resource);
    QFETCH(int, top);
    const QImage img(resource);
    QVERIFY(!img.isNull());
    for (int y = top; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isBlack(img.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(img.pixel(x, y)))));
}

// The main ruler picks its label colour from here; anything but black would tint the labels.
void TestAssets::rulerDotColumnsAreBlack_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 400; nm <= 750; nm += 50)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

void TestAssets::rulerDotColumnsAreBlack()
{
    QFETCH(int, nm);
    const QImage img = load(":/spectrum_main.png");
    const int x = mainColumn(nm);
    for (int y = 203; y <= 205; ++y)
        QVERIFY2(img.pixel(x, y) == qRgb(0, 0, 0),
                 qPrintable(QStringLiteral("row %1 is %2").arg(y).arg(describe(img.pixel(x, y)))));
}

void TestAssets::mixingBandOnItsOwnScale_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 390; nm <= 750; nm += 20)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

// The colour-mixing picture carries the same band on its own canvas's scale (380..760 nm over
// 757 columns): the same wavelength has the same colour in both pictures, at another column.
void TestAssets::mixingBandOnItsOwnScale()
{
    QFETCH(int, nm);
    const QImage main = load(":/spectrum_main.png");
    const QImage mixing = load(":/spectrum_mixing.png");
    QCOMPARE(mixing.size(), main.size());
    const QRgb here = mixing.pixel(mixingColumn(nm), kSamplingRow);
    const QRgb there = main.pixel(mainColumn(nm), kSamplingRow);
    // Knots fall on other columns of the other scale; the steep yellow edge differs most.
    QVERIFY2(channelDistance(here, there) <= 8, qPrintable(describe(here) + " vs " + describe(there)));
    for (int y = 0; y <= kBandLastCheckedRow; ++y)
        QCOMPARE(mixing.pixel(mixingColumn(nm), y), here);
}

void TestAssets::mixingTicks_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 380; nm <= 750; nm += 10)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

// The printed ticks stand every 10 nm on the colour-mixing scale, long ones every 50 nm.
void TestAssets::mixingTicks()
{
    QFETCH(int, nm);
    const QImage img = load(":/spectrum_mixing.png");
    const int x = mixingColumn(nm);
    const int length = nm % 50 == 0 ? 12 : 6;
    for (int y = 109; y < 109 + length; ++y)
        QVERIFY2(maxChannel(img.pixel(x, y)) < 100, qPrintable(QStringLiteral("row %1").arg(y)));
    QVERIFY2(maxChannel(img.pixel(x, 109 + length)) > 160, "the tick ends");
    for (int side : {x - 1, x + 1})
        QVERIFY2(side < 0 || maxChannel(img.pixel(side, 110)) > 160, qPrintable(QStringLiteral("column %1").arg(side)));
}

void TestAssets::mixingRulerRow_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 400; nm <= 750; nm += 50)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

// The mixing ruler reads row 22 on its own scale, which does not match the band's; whatever
// column that lands on must still be lit band, the same colour as the band's sampling row.
void TestAssets::mixingRulerRow()
{
    QFETCH(int, nm);
    const QImage img = load(":/spectrum_mixing.png");
    const int x = mixingColumn(nm);
    QVERIFY(x >= 0 && x < img.width());
    const QRgb c = img.pixel(x, 22);
    QVERIFY2(maxChannel(c) >= 40, qPrintable(describe(c)));
    QVERIFY2(channelDistance(c, img.pixel(x, kSamplingRow)) <= 3, qPrintable(describe(c)));
}

void TestAssets::mixingLabels_data()
{
    QTest::addColumn<int>("nm");
    for (int nm = 400; nm <= 750; nm += 50)
        QTest::newRow(qPrintable(QString::number(nm))) << nm;
}

// Each label is white ink in rows 136..169, centred under its wavelength's column on the
// colour-mixing scale. Labels
// are about 96 columns apart, so a window of ±40 holds exactly one.
void TestAssets::mixingLabels()
{
    QFETCH(int, nm);
    const QImage img = load(":/spectrum_mixing.png");
    const int centre = mixingColumn(nm);
    int left = img.width(), right = -1, top = img.height(), bottom = -1, ink = 0;
    for (int y = 136; y <= 169; ++y) {
        for (int x = std::max(0, centre - 40); x <= std::min(img.width() - 1, centre + 40); ++x) {
            if (!isWhite(img.pixel(x, y)))
                continue;
            ++ink;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QVERIFY2(ink >= 60, qPrintable(QStringLiteral("%1 white pixels").arg(ink)));
    QVERIFY2(std::abs((left + right) / 2.0 - centre) <= 0.5,
             qPrintable(QStringLiteral("ink spans columns %1..%2").arg(left).arg(right)));
    const int height = bottom - top + 1;
    QVERIFY2(height >= 14 && height <= 22, qPrintable(QStringLiteral("%1 rows high").arg(height)));
    // Three digits at that height are far wider than one.
    QVERIFY2(right - left + 1 >= 24, qPrintable(QStringLiteral("%1 wide").arg(right - left + 1)));
}

// Rows 130..169 hold only the labels: pure white ink on pure black, nothing in between.
void TestAssets::mixingLabelRowsAreTwoColour()
{
    const QImage img = load(":/spectrum_mixing.png");
    for (int y = kBlackTop; y < 170; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const bool allowed = isBlack(c) || (y >= 136 && isWhite(c));
            if (!allowed)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(describe(c))));
        }
}

LUMENICA_TEST_MAIN(TestAssets)
#include "test_assets.moc"
