// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon at every size the icon theme asks for, and its scalable drawing.

#include "platform/program_icon.h"
#include "spectroscope/form5.h"
#include "support/test_main.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

QString resource(int size) { return QStringLiteral(":/icon%1.png").arg(size); }

// Whether the picture is made of k x k squares of one colour each, as an enlargement by k is.
bool madeOfSquares(const QImage& img, int k)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != img.pixel(x - x % k, y - y % k))
                return false;
    return true;
}

// Pixels along the diagonal from the top-left corner until the first opaque one: the
// transparent ones outside the rounded corner, then those of its antialiased edge.
struct CornerEdge {
    int transparent = 0;
    int partial = 0;
};

CornerEdge cornerEdge(const QImage& img)
{
    CornerEdge e;
    for (int i = 0; i < img.width(); ++i) {
        const int alpha = qAlpha(img.pixel(i, i));
        if (alpha == 255)
            break;
        (alpha == 0 ? e.transparent : e.partial) += 1;
    }
    return e;
}

const QString svgPath = QStringLiteral(LUMENICA_SOURCE_DIR "/assets/icon.svg");

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void everySizeIsThere_data();
    void everySizeIsThere();
    void drawnAtItsOwnSize_data();
    void drawnAtItsOwnSize();
    void windowIconOffersEverySize();
    void x11IsOfferedTheSizesItShows_data();
    void x11IsOfferedTheSizesItShows();
    void windowIconGivesTheNearestDrawing_data();
    void windowIconGivesTheNearestDrawing();
    void svgIsWellFormed();
    void svgIsTheSameDrawing_data();
    void svgIsTheSameDrawing();
};

void TestIcons::everySizeIsThere_data()
{
    QTest::addColumn<int>("size");
    for (int size : iconSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void TestIcons::everySizeIsThere()
{
    QFETCH(int, size);
    const QImage img(resource(size));
    QVERIFY2(!img.isNull(), qPrintable(resource(size)));
    QCOMPARE(img.size(), QSize(size, size));
    QVERIFY(img.hasAlphaChannel());
    // The corners outside the rounded square are (nearly, at 16 px) see-through, the middle is not.
    QVERIFY2(qAlpha(img.pixel(0, 0)) < 64, qPrintable(QString::number(qAlpha(img.pixel(0, 0)))));
    QCOMPARE(qAlpha(img.pixel(size / 2, size / 2)), 255);
}

void TestIcons::drawnAtItsOwnSize_data()
{
    QTest::addColumn<int>("size");
    for (int size : iconSizes)
        if (size > 16)
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void TestIcons::drawnAtItsOwnSize()
{
    QFETCH(int, size);
    const QImage img = QImage(resource(size)).convertToFormat(QImage::Format_ARGB32);
    // Not a smaller size enlarged pixel for pixel...
    for (int k = 2; k <= size / 8; ++k)
        if (size % k == 0)
            QVERIFY2(!madeOfSquares(img, k), qPrintable(QStringLiteral("made of %1 px squares").arg(k)));
    for (int smaller : iconSizes) {
        if (smaller < size && size % smaller == 0) {
            const QImage enlarged = QImage(resource(smaller))
                                        .convertToFormat(QImage::Format_ARGB32)
                                        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            QVERIFY2(img != enlarged, qPrintable(QStringLiteral("the %1 px icon enlarged").arg(smaller)));
        }
    }
    // ...nor a blurred enlargement: the rounded corner's edge is one or two pixels wide at every
    // size, and the corner's cut grows with the size (radius 5 of 32 leaves 5(1 - 1/sqrt 2) of
    // 32 off each axis along the diagonal).
    const CornerEdge edge = cornerEdge(img);
    QVERIFY2(edge.partial <= 2, qPrintable(QStringLiteral("edge %1 px wide").arg(edge.partial)));
    const double cut = size * 5.0 * (1.0 - 1.0 / std::sqrt(2.0)) / 32.0;
    QVERIFY2(std::abs(edge.transparent + edge.partial / 2.0 - cut) <= 1.5,
             qPrintable(QStringLiteral("corner cut %1 + %2, expected about %3").arg(edge.transparent).arg(edge.partial).arg(cut)));
}

void TestIcons::windowIconOffersEverySize()
{
    Form5 form;
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    for (int size : iconSizes)
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    // Asked for a large size, the icon gives the picture drawn at that size.
    QCOMPARE(form.windowIcon().pixmap(QSize(256, 256)).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(resource(256)).convertToFormat(QImage::Format_ARGB32));
}

void TestIcons::x11IsOfferedTheSizesItShows_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("largest");
    QTest::newRow("xcb") << QStringLiteral("xcb") << largestX11IconSize;
    QTest::newRow("windows") << QStringLiteral("windows") << 256;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << 256;
}

void TestIcons::x11IsOfferedTheSizesItShows()
{
    // X11 is handed every offered size at once, as the window is made; it gets each drawing up
    // to the largest a window manager shows, every other platform all of them.
    QFETCH(QString, platform);
    QFETCH(int, largest);
    QList<QSize> expected;
    for (int size : iconSizes)
        if (size <= largest)
            expected.append(QSize(size, size));
    QCOMPARE(offeredIconSizes(platform), expected);
    QVERIFY(expected.contains(QSize(16, 16)) && expected.contains(QSize(128, 128)));
}

void TestIcons::windowIconGivesTheNearestDrawing_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("drawing");
    QTest::addColumn<int>("shown");
    for (int size : iconSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size << size << size;
    // Between two drawings the larger one, scaled down; beyond the largest, never enlarged.
    QTest::newRow("40 px") << 40 << 48 << 40;
    QTest::newRow("100 px") << 100 << 128 << 100;
    QTest::newRow("8 px") << 8 << 16 << 8;
    QTest::newRow("300 px") << 300 << 256 << 256;
}

void TestIcons::windowIconGivesTheNearestDrawing()
{
    QFETCH(int, asked);
    QFETCH(int, drawing);
    QFETCH(int, shown);
    Form5 form;
    const QIcon icon = form.windowIcon();
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(shown, shown));
    // A pixmap keeps its alpha premultiplied, and scales it so.
    QImage expected = QImage(resource(drawing)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shown != drawing)
        expected = expected.scaled(shown, shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    // Asked twice: the second answer comes from the drawing kept the first time.
    for (int time = 0; time < 2; ++time) {
        const QPixmap pm = icon.pixmap(QSize(asked, asked), 1.0);
        QCOMPARE(pm.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
    // Greyed for a disabled control, at the same size.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(QSize(asked, asked), 1.0, QIcon::Disabled).size(), QSize(shown, shown));
}

void TestIcons::svgIsWellFormed()
{
    QFile f(svgPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 32 32"));
#ifdef Q_OS_WIN
    // The SVG is one file of the source tree, the same for every build: the Linux run lints it.
    QSKIP("xmllint is a tool of the Linux build machine, which a Windows program cannot start");
#endif
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svgPath});
    QVERIFY2(lint.waitForFinished(30000), "xmllint missing (scripts/setup.sh installs libxml2-utils)");
    QCOMPARE(lint.exitCode(), 0);
}

void TestIcons::svgIsTheSameDrawing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32 px") << 32;
    QTest::newRow("256 px") << 256;
}

void TestIcons::svgIsTheSameDrawing()
{
    // Another renderer draws the SVG; it must come out as the PNG drawn at that size, up to
    // the two renderers' antialiasing.
    QFETCH(int, size);
#ifdef Q_OS_WIN
    // The SVG and the PNGs are files of the source tree, the same for every build: the Linux run
    // compares them.
    QSKIP("rsvg-convert is a tool of the Linux build machine, which a Windows program cannot start");
#endif
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("icon.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                                                QString::number(size), svgPath, QStringLiteral("-o"), out});
    QVERIFY2(rsvg.waitForFinished(30000), "rsvg-convert missing (scripts/setup.sh installs librsvg2-bin)");
    QCOMPARE(rsvg.exitCode(), 0);
    const QImage svg = QImage(out).convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(resource(size)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(svg.size(), png.size());
    long long difference = 0;
    int far = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb a = svg.pixel(x, y), b = png.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            difference += d;
            far += d > 96;
        }
    }
    const double mean = double(difference) / (size * size);
    QVERIFY2(mean < 4.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    // Only edge pixels may differ much, never a whole shape.
    QVERIFY2(far < size * size / 50, qPrintable(QStringLiteral("%1 pixels far apart").arg(far)));
}

LUMENICA_TEST_MAIN(TestIcons)
#include "test_icons.moc"
