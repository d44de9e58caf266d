// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a scaled screen (run with QT_SCALE_FACTOR set): same proportions, same canvas
// pixels and behaviour, the canvas drawn sharp, and the slit's arrows sharp and in proportion to
// their buttons at every zoom.

#include "support/controls.h"
#include "support/form5_fixture.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/test_main.h"
#include "design/design_style.h"
#include "design/window_scale.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A logical rectangle of a widget in the device pixels of its picture.
QRect inDevicePixels(const QRect& r, double dpr)
{
    const auto at = [dpr](int v) { return static_cast<int>(std::lround(v * dpr)); };
    return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
}

// What is drawn on an arrow button's face. The face shades across the bar only, so each pixel is
// compared with the face at the start of its line along the bar, just inside the button's edges.
struct Mark {
    QRect box;      // bounding box of the pixels darker than the face by more than half the darkest
    int darkest = 0; // how much darker than the face the darkest pixel is, in grey levels
    int blurred = 0; // pixels between the face and the mark's ink
    QList<int> lines; // the ink's length on each line across the arrow's direction, from the left or top
};

Mark markOn(const QImage& picture, const QRect& button, Qt::Orientation bar, int margin)
{
    const QRect inside = button.adjusted(margin, margin, -margin, -margin);
    auto darker = [&](int x, int y) {
        const QRgb face = bar == Qt::Horizontal ? picture.pixel(inside.left(), y) : picture.pixel(x, inside.top());
        return qGray(face) - qGray(picture.pixel(x, y));
    };
    Mark m;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            m.darkest = std::max(m.darkest, darker(x, y));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int d = darker(x, y);
            if (2 * d > m.darkest)
                m.box |= QRect(x, y, 1, 1);
            if (4 * d > m.darkest && 4 * d < 3 * m.darkest)
                ++m.blurred;
        }
    return m;
}

// The ink's length on each column (left and right arrows) or row (up and down) of the mark's box.
QList<int> inkLines(const QImage& picture, const Mark& m, bool columns, Qt::Orientation bar, int margin, const QRect& button)
{
    const QRect inside = button.adjusted(margin, margin, -margin, -margin);
    QList<int> lines;
    const int count = columns ? m.box.width() : m.box.height();
    for (int i = 0; i < count; ++i) {
        int ink = 0;
        const int length = columns ? m.box.height() : m.box.width();
        for (int j = 0; j < length; ++j) {
            const int x = columns ? m.box.left() + i : m.box.left() + j;
            const int y = columns ? m.box.top() + j : m.box.top() + i;
            const QRgb face = bar == Qt::Horizontal ? picture.pixel(inside.left(), y) : picture.pixel(x, inside.top());
            ink += 2 * (qGray(face) - qGray(picture.pixel(x, y))) > m.darkest ? 1 : 0;
        }
        lines.append(ink);
    }
    return lines;
}

// Fusion whole, its own arrows included, with the parts where the design's style puts them.
class FusionOfTheDesign : public QProxyStyle {
public:
    FusionOfTheDesign() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_ScrollBarExtent ? design_style::style()->pixelMetric(metric, option, widget)
                                            : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void layoutKeepsItsLogicalPlaces();
    void canvasIsDrawnWithoutBlur();
    void pressesReadTheSamePixels();
    void textsStayInTheirBoxes();
    void scaleFactorHeld_data();
    void scaleFactorHeld();
    void arrowsInProportion_data();
    void arrowsInProportion();
    void arrowButtonsAsFusionDrawsThem_data();
    void arrowButtonsAsFusionDrawsThem();
};

void TestHiDpi::layoutKeepsItsLogicalPlaces()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    QCOMPARE(form.size(), QSize(1001, 567));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    // The view is 4 logical pixels larger than its canvas each way, 760 - 756 and 237 - 233, which
    // leaves room for the border.
    QCOMPARE(view->size(), QSize(760, 237));
    QCOMPARE(view->canvas().pixelSize(), QSize(756, 233));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"))->geometry(), QRect(7, 394, 753, 161));
    // Without the variable the ratio must be 1. A value that is not a number gives 0 here, so the
    // comparison fails.
    const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(form.devicePixelRatio(), factor);
}

void TestHiDpi::canvasIsDrawnWithoutBlur()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    SpectrumCanvas& canvas = view->canvas();
    // RGB32 gives both grabs an opaque alpha, so whole pixel values can be compared with each
    // other and with white.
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
    // Both ends count: 360 / 7 is 51 whole steps, so 52 strokes, the last at 757.
    const int strokes = (760 - 400) / 7 + 1;
    const double rowsPerStroke = (canvas.rowOf(180) - canvas.rowOf(60) + 1) * dpr;
    // The total may be off by less than dpr + 1 device rows per stroke, since a fractional scale
    // rounds the stroke ends. At 1.5 a stroke is 2 wide, which allows 52 * 2 * 2.5 = 260 pixels.
    QVERIFY2(std::abs(changed - strokes * expectedWidth * rowsPerStroke) < strokes * expectedWidth * (dpr + 1),
             qPrintable(QString::number(changed)));
    for (int x = 400; x <= 760; x += 7) {
        // The device pixel at the middle of the canvas pixel's square.
        const auto device = [&](int pixel) {
            // The added half keeps the result off the square's edge. With a border of 2, a design
            // factor of 1 and a dpr of 2, canvas pixel 10 covers device pixels 24 and 25, and this
            // gives 25.
            return static_cast<int>(std::floor((view->borderWidth() + (pixel + 0.5) * view->designFactor()) * dpr));
        };
        // Rows from 70 to 170 lie well inside strokes that run from 60 to 180, so the rounded ends
        // are not measured.
        for (int row = canvas.rowOf(70); row < canvas.rowOf(170); row += 3) {
            const int dy = device(row);
            int left = device(canvas.columnOf(static_cast<float>(x))), right = left;
            QCOMPARE(shown.pixel(left, dy), white);
            while (left > 0 && shown.pixel(left - 1, dy) == white)
                --left;
            while (right + 1 < shown.width() && shown.pixel(right + 1, dy) == white)
                ++right;
            // An exact width in each sampled row catches a stroke that is thin in one place and
            // thick in another, which the total above could average out.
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
        // The click goes to the native window in the form's logical coordinates, so Qt's own
        // scaling and delivery to the child widget are tested too.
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

void TestHiDpi::arrowsInProportion_data()
{
    QTest::addColumn<double>("zoom"); // 0: full screen
    QTest::addColumn<Qt::Orientation>("orientation");
    for (double zoom : {1.0, 1.25, 1.75, 2.0, 3.0}) {
        const QString percent = QString::number(std::lround(zoom * 100));
        QTest::newRow(qPrintable(percent + QStringLiteral(" % across"))) << zoom << Qt::Horizontal;
        QTest::newRow(qPrintable(percent + QStringLiteral(" % upright"))) << zoom << Qt::Vertical;
    }
    QTest::newRow("full screen") << 0.0 << Qt::Horizontal;
}

// Each arrow of the slit's bar (and of an upright bar in the same window) is a solid triangle a
// quarter of its button deep and half of it wide, pointing its way, drawn in whole device pixels,
// and greyed with the bar.
void TestHiDpi::arrowsInProportion()
{
    QFETCH(double, zoom);
    QFETCH(Qt::Orientation, orientation);
    Form5 form;
    QVERIFY(fixture::show(form));
    if (zoom == 0) {
        fixture::control<QAction>(form, "fullScreen")->trigger();
    } else {
        form.windowScale().setZoom(zoom);
    }
    QCoreApplication::processEvents();
    const double f = form.windowScale().factor();
    if (zoom != 0 && f != zoom)
        QSKIP("the window at this zoom is larger than the screen");
    QScrollBar* bar = fixture::slit(form);
    std::unique_ptr<QScrollBar> upright;
    if (orientation == Qt::Vertical) {
        upright = std::make_unique<QScrollBar>(Qt::Vertical, &form);
        upright->setStyle(bar->style());
        upright->setRange(bar->minimum(), bar->maximum());
        upright->setValue(bar->value());
        upright->setGeometry(bar->x(), 0, bar->height(), bar->width());
        upright->show();
        bar = upright.get();
    }
    const QStyleOptionSlider opt = fixture::barOption(bar);
    const QImage enabled = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bar->setEnabled(false);
    const QImage disabled = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = enabled.devicePixelRatio();
    // Past the button's outline and its inner line, each as thick as the factor makes them.
    const int margin = static_cast<int>(std::ceil(2 * f * dpr)) + 1;

    const bool across = orientation == Qt::Horizontal;
    for (const QStyle::SubControl sub : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const bool towardsStart = sub == QStyle::SC_ScrollBarSubLine;
        const QRect button = inDevicePixels(bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sub, bar), dpr);
        const int side = std::min(button.width(), button.height());
        const Mark m = markOn(enabled, button, orientation, margin);
        const QString where = QStringLiteral("%1 button %2x%3 at %4, dpr %5: mark %6x%7, %8 blurred pixels")
                                  .arg(towardsStart ? QStringLiteral("first") : QStringLiteral("second"))
                                  .arg(button.width()).arg(button.height()).arg(f).arg(dpr)
                                  .arg(m.box.width()).arg(m.box.height()).arg(m.blurred);
        QVERIFY2(m.darkest > 100, qPrintable(where));
        const int deep = across ? m.box.width() : m.box.height();
        const int wide = across ? m.box.height() : m.box.width();
        QVERIFY2(std::abs(deep - side / 4.0) <= 1.5, qPrintable(where));
        QVERIFY2(std::abs(wide - side / 2.0) <= 2.0, qPrintable(where));
        QVERIFY2(std::abs(m.box.center().x() - button.center().x()) <= 2
                     && std::abs(m.box.center().y() - button.center().y()) <= 2,
                 qPrintable(where));
        // Sharp: the ink on the face and nothing between.
        QVERIFY2(m.blurred == 0, qPrintable(where));
        // A triangle: its lines grow by one pixel at each end from the tip, which points along
        // the bar towards the end the button steps to.
        QList<int> lines = inkLines(enabled, m, across, orientation, margin, button);
        if (!towardsStart)
            std::reverse(lines.begin(), lines.end());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i] == 2 * i + 1, qPrintable(where + QStringLiteral(", line %1 of %2 px").arg(i).arg(lines[i])));

        // Greyed with the bar (lighter by a quarter at least, the system palettes differ), in the
        // same place.
        const Mark grey = markOn(disabled, button, orientation, margin);
        QVERIFY2(grey.box == m.box && grey.darkest > 10 && 4 * grey.darkest < 3 * m.darkest,
                 qPrintable(where + QStringLiteral(", greyed %1x%2 by %3 of %4").arg(grey.box.width()).arg(grey.box.height())
                                        .arg(grey.darkest).arg(m.darkest)));
    }
}

void TestHiDpi::arrowButtonsAsFusionDrawsThem_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QString>("state");
    for (double zoom : {1.0, 1.75, 3.0})
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
            for (const char* state : {"plain", "hovered", "pressed", "disabled", "right to left"})
                QTest::newRow(qPrintable(QStringLiteral("%1 % %2 %3").arg(std::lround(zoom * 100))
                                             .arg(o == Qt::Horizontal ? QStringLiteral("across") : QStringLiteral("upright"))
                                             .arg(QLatin1String(state))))
                    << zoom << o << QString::fromLatin1(state);
}

// Apart from the marks, a bar looks as Fusion draws it at the design's size, enlarged: groove,
// handle, and the buttons' faces and lines, hovered or pressed, greyed, mirrored.
void TestHiDpi::arrowButtonsAsFusionDrawsThem()
{
    QFETCH(double, zoom);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QString, state);
    Form5 form;
    QVERIFY(fixture::show(form));
    const QScrollBar* slit = fixture::slit(form);
    // The slit's bar in a window at the zoom.
    QWidget window;
    design_style::setFactor(&window, zoom);
    QScrollBar bar(orientation, &window);
    bar.setStyle(design_style::style());
    bar.setRange(slit->minimum(), slit->maximum());
    bar.setValue(slit->value());
    const QSize across(static_cast<int>(std::lround(slit->width() * zoom)), static_cast<int>(std::lround(slit->height() * zoom)));
    bar.resize(orientation == Qt::Horizontal ? across : across.transposed());
    QStyleOptionSlider opt = fixture::barOption(&bar);
    if (state == QLatin1String("hovered")) {
        opt.activeSubControls = QStyle::SC_ScrollBarSubLine;
        opt.state |= QStyle::State_MouseOver;
    } else if (state == QLatin1String("pressed")) {
        opt.activeSubControls = QStyle::SC_ScrollBarAddLine;
        opt.state |= QStyle::State_Sunken;
    } else if (state == QLatin1String("disabled")) {
        opt.state &= ~QStyle::State_Enabled;
        opt.palette.setCurrentColorGroup(QPalette::Disabled);
    } else if (state == QLatin1String("right to left")) {
        opt.direction = Qt::RightToLeft;
    }
    const double dpr = window.devicePixelRatio();
    const QSize device(static_cast<int>(std::lround(bar.width() * dpr)), static_cast<int>(std::lround(bar.height() * dpr)));
    auto picture = [&](auto draw) {
        QImage image(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter);
        return image;
    };
    const QImage ours = picture([&](QPainter& p) { bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, &bar); });
    FusionOfTheDesign fusion;
    QStyleOptionSlider designed = opt;
    designed.rect = QRect(0, 0, static_cast<int>(std::lround(bar.width() / zoom)), static_cast<int>(std::lround(bar.height() / zoom)));
    const QImage theirs = picture([&](QPainter& p) {
        p.scale(double(bar.width()) / designed.rect.width(), double(bar.height()) / designed.rect.height());
        fusion.drawComplexControl(QStyle::CC_ScrollBar, &designed, &p, nullptr);
    });

    // Where either draws a mark: what differs from the face in the middle of a button.
    const int margin = static_cast<int>(std::ceil(2 * zoom * dpr)) + 1;
    QRegion marks;
    for (const QStyle::SubControl sub : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect button = inDevicePixels(bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, sub, &bar), dpr);
        for (const QImage* image : {&ours, &theirs}) {
            const Mark m = markOn(*image, button, orientation, margin);
            QVERIFY2(!m.box.isEmpty(), "a mark on each button");
            marks |= m.box.adjusted(-1, -1, 1, 1);
        }
    }
    int differ = 0;
    QPoint first;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != theirs.pixel(x, y) && !marks.contains(QPoint(x, y))) {
                if (differ++ == 0)
                    first = QPoint(x, y);
            }
    design_style::forget(&window);
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 for %5")
                                         .arg(differ).arg(first.x()).arg(first.y())
                                         .arg(ours.pixel(first), 8, 16).arg(theirs.pixel(first), 8, 16)));
}

#include "test_hidpi.moc"
