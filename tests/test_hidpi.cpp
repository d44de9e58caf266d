// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a scaled screen (run with QT_SCALE_FACTOR set): same proportions, same canvas
// pixels and behaviour, and the canvas drawn sharp.

#include "support/form5_fixture.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/test_main.h"
#include "design/window_scale.h"

#include <QLabel>
#include <QtTest>

#include <cmath>

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void layoutKeepsItsLogicalPlaces();
    void canvasIsDrawnWithoutBlur();
    void pressesReadTheSamePixels();
    void textsStayInTheirBoxes();
    void scaleFactorHeld_data();
    void scaleFactorHeld();
};

void TestHiDpi::layoutKeepsItsLogicalPlaces()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QCOMPARE(form.size(), QSize(1001, 567));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    QCOMPARE(view->size(), QSize(760, 237));
    QCOMPARE(view->canvas().pixelSize(), QSize(756, 233));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->geometry(), QRect(7, 394, 753, 161));
    const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(form.devicePixelRatio(), factor);
}

void TestHiDpi::canvasIsDrawnWithoutBlur()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    SpectrumCanvas& canvas = view->canvas();
    const QImage before = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One-pixel white strokes on the picture: any smoothing would show as colours beside them
    // that are neither the picture's nor white.
    for (int x = 400; x <= 760; x += 7) {
        canvas.plot(static_cast<float>(x), 60, colour::white);
        canvas.lineBy(0, 120, colour::white);
    }
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), before.size());
    const double dpr = shown.devicePixelRatio();
    const QRgb white = colour::toQRgb(colour::white);
    int changed = 0;
    for (int dy = 0; dy < shown.height(); ++dy) {
        for (int dx = 0; dx < shown.width(); ++dx) {
            const QRgb p = shown.pixel(dx, dy);
            if (p == before.pixel(dx, dy))
                continue;
            QVERIFY2(p == white, qPrintable(QStringLiteral("device pixel (%1, %2) is %3").arg(dx).arg(dy).arg(p, 8, 16)));
            ++changed;
        }
    }
    // Every stroke is there, each round(dpr) device pixels wide all along it.
    const int expectedWidth = static_cast<int>(std::lround(dpr));
    const int strokes = (760 - 400) / 7 + 1;
    const double rowsPerStroke = (canvas.rowOf(180) - canvas.rowOf(60) + 1) * dpr;
    QVERIFY2(std::abs(changed - strokes * expectedWidth * rowsPerStroke) < strokes * expectedWidth * (dpr + 1),
             qPrintable(QString::number(changed)));
    for (int x = 400; x <= 760; x += 7) {
        // The device pixel at the middle of the canvas pixel's square.
        const auto device = [&](int pixel) {
            return static_cast<int>(std::floor((view->borderWidth() + (pixel + 0.5) * view->designFactor()) * dpr));
        };
        for (int row = canvas.rowOf(70); row < canvas.rowOf(170); row += 3) {
            const int dy = device(row);
            int left = device(canvas.columnOf(static_cast<float>(x))), right = left;
            QCOMPARE(shown.pixel(left, dy), white);
            while (left > 0 && shown.pixel(left - 1, dy) == white)
                --left;
            while (right + 1 < shown.width() && shown.pixel(right + 1, dy) == white)
                ++right;
            QVERIFY2(right - left + 1 == expectedWidth,
                     qPrintable(QStringLiteral("%1 device pixels wide at %2 nm, row %3").arg(right - left + 1).arg(x).arg(row)));
        }
    }
}

void TestHiDpi::pressesReadTheSamePixels()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    auto* label1 = form.findChild<QLabel*>(QStringLiteral("Label1"));
    for (int nm : {410, 486, 589, 656, 700}) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, view->mapTo(&form, view->widgetPointOf(nm, -100)));
        QCOMPARE(form.state().probeWavelength, static_cast<float>(nm));
        QCOMPARE(static_cast<ColourValue>(form.state().probeColour), view->canvas().colourAt(nm, -100));
        QCOMPARE(label1->palette().color(QPalette::Window), colour::toQColor(view->canvas().colourAt(nm, -100)));
    }
}

void TestHiDpi::textsStayInTheirBoxes()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        QVERIFY2(fixture::captionFits(form.findChild<QLabel*>(QString::fromLatin1(name))), name);
}

LUMENICA_TEST_MAIN(TestHiDpi)
void TestHiDpi::scaleFactorHeld_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("held");
    QTest::newRow("ordinary") << QByteArray("1.5") << QByteArray("1.5");
    QTest::newRow("two") << QByteArray("2") << QByteArray("2");
    QTest::newRow("smallest") << QByteArray("0.1") << QByteArray("0.1");
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0.1");
    QTest::newRow("negative") << QByteArray("-1") << QByteArray("0.1");
    QTest::newRow("vanishing") << QByteArray("1e-9") << QByteArray("0.1");
    QTest::newRow("-inf") << QByteArray("-inf") << QByteArray("0.1");
    QTest::newRow("huge") << QByteArray("1e308") << QByteArray("16");
    QTest::newRow("inf") << QByteArray("inf") << QByteArray("16");
    QTest::newRow("nan") << QByteArray("nan") << QByteArray("1");
    QTest::newRow("text") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

// A factor no screen can draw at is held to the nearest that draws; the rest are Qt's to read.
void TestHiDpi::scaleFactorHeld()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, held);
    QCOMPARE(window_scale::heldScaleFactor(asked), held);
}

#include "test_hidpi.moc"
