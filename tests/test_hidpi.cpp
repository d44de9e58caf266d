// The windows on a scaled screen (run with QT_SCALE_FACTOR set): same proportions, same canvas
// pixels and behaviour, and the canvas drawn sharp.

#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/test_main.h"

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
};

void TestHiDpi::layoutKeepsItsLogicalPlaces()
{
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    SpectrumCanvas& canvas = view->canvas();
    // One-pixel white strokes on black: any smoothing would show as greys beside them.
    for (int x = 400; x <= 760; x += 7) {
        canvas.plot(static_cast<float>(x), 60, colour::white);
        canvas.lineBy(0, 120, colour::white);
    }
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = shown.devicePixelRatio();
    const QImage& source = canvas.image();
    const int b = static_cast<int>(std::lround(CanvasView::border * dpr));
    int compared = 0;
    for (int dy = b; dy < shown.height() - b; dy += 3) {
        for (int dx = b; dx < shown.width() - b; ++dx) {
            // The device pixel must carry the colour of a canvas pixel it overlaps, unmixed.
            const double cx = (dx - b) / dpr, cy = (dy - b) / dpr;
            const int x0 = std::clamp(static_cast<int>(std::floor(cx)), 0, source.width() - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(cy)), 0, source.height() - 1);
            const int x1 = std::clamp(static_cast<int>(std::floor(cx + 1.0 / dpr - 1e-9)), 0, source.width() - 1);
            const int y1 = std::clamp(static_cast<int>(std::floor(cy + 1.0 / dpr - 1e-9)), 0, source.height() - 1);
            const QRgb p = shown.pixel(dx, dy);
            const bool fromSource = p == source.pixel(x0, y0) || p == source.pixel(x1, y0) || p == source.pixel(x0, y1)
                || p == source.pixel(x1, y1);
            QVERIFY2(fromSource, qPrintable(QStringLiteral("device pixel (%1, %2) is %3").arg(dx).arg(dy).arg(p, 8, 16)));
            ++compared;
        }
    }
    QVERIFY(compared > 10000);
    // Where the factor is whole, every canvas pixel is a whole square of device pixels.
    if (dpr == std::floor(dpr)) {
        const int k = static_cast<int>(dpr);
        for (int y = 0; y < source.height(); y += 5)
            for (int x = 0; x < source.width(); ++x)
                QCOMPARE(shown.pixel(b + x * k + k - 1, b + y * k + k - 1), source.pixel(x, y));
    }
}

void TestHiDpi::pressesReadTheSamePixels()
{
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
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
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
        QLabel roomy(label->text());
        roomy.setFont(label->font());
        roomy.setWordWrap(true);
        roomy.setAlignment(label->alignment());
        roomy.resize(label->width(), label->height() + 200);
        const QImage img = roomy.grab().toImage();
        const QColor back = roomy.palette().color(QPalette::Window);
        int lowest = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != back)
                    lowest = y;
        QVERIFY2(lowest >= 0 && lowest < label->height() * img.devicePixelRatio(), name);
    }
}

LUMENICA_TEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
