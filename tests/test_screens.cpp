// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on the screens schools have (run once per screen, see tests/CMakeLists.txt): where
// they open, the zoom keys, full screen, the canvas drawn sharp at every factor, and presses that
// read what they read at 100 %.

#include "support/form5_fixture.h"
#include "support/expected_texts.h"
#include "support/test_main.h"

#include "colour_mixing/form12.h"
#include "design/design_layout.h"
#include "platform/platform.h"
#include "platform/twips.h"
#include "design/window_scale.h"
#include "spectroscope/main_canvas.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>
#include <set>

using namespace fixture;
namespace W = window_scale;

namespace {

// What each screen of the runs should give, worked out by hand from the rules: the largest zoom
// step at which the window (its 2-pixel offscreen frame included) still fits, the full-screen
// factor of each window, and where the main window opens. Logical pixels.
struct ScreenCase {
    const char* name;
    double dpr;
    double largestZoom;
    double fullScreenMain;  // the smaller of width / 1001 and height / 567
    double fullScreenMixing; // the same for 974 x 477
    QPoint opening;          // client area's top-left corner
    double openingZoom;
};

constexpr ScreenCase screenCases[] = {
    {"classroom", 1.0, 1.25, 1280.0 / 1001, 1280.0 / 974, {126, 123}, 1.0},
    {"hd", 1.0, 1.75, 1080.0 / 567, 1920.0 / 974, {126, 123}, 1.0},
    // 126 + 1001 + 2 runs past 1024: moved left until its frame's right edge meets the screen's.
    {"xga", 1.0, 1.0, 1024.0 / 1001, 1024.0 / 974, {21, 123}, 1.0},
    // And past 600 at the bottom too.
    {"wsvga", 1.0, 1.0, 1024.0 / 1001, 1024.0 / 974, {21, 31}, 1.0},
    // Too small for the designed size: 75 % (751 x 425) is the largest step of 5 % that fits.
    {"small", 1.0, 0.75, 800.0 / 1001, 800.0 / 974, {47, 53}, 0.75},
    {"uhd", 1.0, 3.0, 2160.0 / 567, 3840.0 / 974, {126, 123}, 1.0},
    // A 4K panel at 200 % and at 300 %: 1920 x 1080 and 1280 x 720 logical pixels.
    {"uhd", 2.0, 1.75, 1080.0 / 567, 1920.0 / 974, {126, 123}, 1.0},
    {"uhd", 3.0, 1.25, 720.0 / 567, 1280.0 / 974, {126, 123}, 1.0},
};

const ScreenCase& thisScreen()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    for (const ScreenCase& c : screenCases)
        if (s->name() == QLatin1String(c.name) && std::abs(s->devicePixelRatio() - c.dpr) < 1e-9)
            return c;
    qFatal("no expectations for screen %s at %g", qPrintable(s->name()), s->devicePixelRatio());
}

QSize designedAt(double factor, QSize designed = {1001, 567})
{
    return {static_cast<int>(std::lround(designed.width() * factor)),
            static_cast<int>(std::lround(designed.height() * factor))};
}

void press(QWidget* window, QKeyCombination key)
{
    QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
}

// Zooms a window to `zoom` with the keys; false where the screen is too small for it.
bool zoomTo(QWidget* window, WindowScale& scale, double zoom)
{
    press(window, Qt::ControlModifier | Qt::Key_0);
    while (scale.zoom() < zoom - 1e-9) {
        const double before = scale.zoom();
        press(window, Qt::ControlModifier | Qt::Key_Equal);
        if (scale.zoom() == before)
            return false;
    }
    return std::abs(scale.zoom() - zoom) < 1e-9;
}

[[nodiscard]] bool enterFullScreen(QWidget* window, WindowScale& scale)
{
    press(window, Qt::Key_F11);
    const QRect screen = window->screen()->geometry();
    return QTest::qWaitFor([&] { return scale.isFullScreen() && window->geometry() == screen; });
}

// Shows `window` at `zoom` (0: full screen). Full screen works on every screen; a zoom the screen
// is too small for skips the row.
#define SHOW_AT(window, zoom)                                                                          \
    do {                                                                                           \
        if ((zoom) == 0.0)                                                                         \
            QVERIFY(enterFullScreen(window, (window)->windowScale()));                             \
        else if (!zoomTo(window, (window)->windowScale(), zoom))                                   \
            QSKIP("the screen is too small for this zoom");                                        \
    } while (false)

// The factors the pictures and presses are checked at: each zoom step, and full screen (0).
void addFactorRows(bool with100)
{
    QTest::addColumn<double>("zoom");
    if (with100)
        QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
    QTest::newRow("300 %") << 3.0;
    QTest::newRow("full screen") << 0.0;
}

// A press at the place of the design that lies `at100` from the control's corner at 100 %, shown
// at `factor` (the middle of the designed pixel there).
QPoint samePlace(QPoint at100, double factor)
{
    return {static_cast<int>(std::floor((at100.x() + 0.5) * factor)), static_cast<int>(std::floor((at100.y() + 0.5) * factor))};
}

// The canvas's pixels as the screen shows them, in device pixels.
QImage shownCanvas(CanvasView* view)
{
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel in the middle of canvas pixel (col, row).
QPoint deviceOf(CanvasView* view, int col, int row, double dpr)
{
    const double f = view->designFactor();
    return {static_cast<int>(std::floor((view->borderWidth() + (col + 0.5) * f) * dpr)),
            static_cast<int>(std::floor((view->borderWidth() + (row + 0.5) * f) * dpr))};
}

// The middle of canvas pixel `pixel` as the view shows it, in the view's coordinates.
QPoint onPixel(CanvasView* view, QPoint pixel)
{
    const double f = view->designFactor();
    return {view->borderWidth() + static_cast<int>(std::floor((pixel.x() + 0.5) * f)),
            view->borderWidth() + static_cast<int>(std::floor((pixel.y() + 0.5) * f))};
}

// The probe's read-out of a pupil's presses on the spectrum, each at a place of the design given
// at 100 % from the canvas view's corner.
struct Reading {
    QString caption;
    ColourValue back, fore;
    float wavelength;
    ColourValue colour;
    bool operator==(const Reading&) const = default;
};

// Canvas pixels: the corners, the band, the ruler's ticks and labels, the black field.
const QPoint probePixels[] = {{0, 58}, {7, 8}, {148, 28}, {298, 59}, {399, 98}, {498, 128}, {544, 116},
                              {618, 148}, {698, 228}, {755, 0}, {40, 203}, {0, 232}, {755, 232}};

std::vector<Reading> probeAll(Form5& form)
{
    std::vector<Reading> out;
    CanvasView* view = picture(form);
    for (QPoint p : probePixels) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, view->mapTo(&form, onPixel(view, p)));
        out.push_back({label(form, 1)->text(), labelBack(label(form, 1)), labelFore(label(form, 1)),
                       form.state().probeWavelength, static_cast<ColourValue>(form.state().probeColour)});
    }
    return out;
}

// A control laid out with the window's design, noting each factor the design hands it, as it
// hands every control that draws at the factor (the canvas view among them).
class FactorProbe : public QWidget, public DesignScaled {
public:
    using QWidget::QWidget;
    void setDesignFactor(double factor) override { factors.push_back(factor); }
    std::vector<double> factors;
};

// The display with the program's own wait, which sleeps while nothing a pass reads changes. The
// loop's clock stands still, so a wake waits the whole designed wait before its pass.
class SleepingDisplay {
public:
    SleepingDisplay()
    {
        platform::Overrides hooks;
        hooks.steadySeconds = [] { return 0.0; };
        hooks.wait = [this](double seconds) {
            ++waits;
            return platform::Wait{.seconds = seconds, .maySleep = true};
        };
        previous_ = platform::setOverrides(std::move(hooks));
    }
    ~SleepingDisplay() { platform::setOverrides(std::move(previous_)); }
    SleepingDisplay(const SleepingDisplay&) = delete;
    SleepingDisplay& operator=(const SleepingDisplay&) = delete;

    int waits = 0; // one after every pass

private:
    platform::Overrides previous_;
};

} // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void openingPlaceRule_data();
    void openingPlaceRule();
    void windowsOpenWhole();
    void zoomSteps_data();
    void zoomSteps();
    void zoomStaysOnTheScreen();
    void zoomInAMaximisedWindow();
    void zoomMovesEachControlOnce();
    void oneStepShowsOnce_data();
    void oneStepShowsOnce();
    void zoomedFullScreenAndBack();
    void fullScreen_data();
    void fullScreen();
    void mixingWindowFullScreen();
    void fullScreenThroughTheWindowSwitch();
    void fullScreenSqueezedStaysDrawable();
    void canvasIsSharp_data();
    void canvasIsSharp();
    void longDrawingWithoutAClear();
    void probeReadsAsAt100_data();
    void probeReadsAsAt100();
    void mixingPicksAsAt100_data();
    void mixingPicksAsAt100();
    void authorPanelDragsAsAt100();
    void runningDisplayZoomed();
    void keyListStaysOnTheScreen();
};

void TestScreens::openingPlaceRule_data()
{
    QTest::addColumn<QPoint>("designed"); // the designed place on that screen
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<double>("zoom");
    const QMargins titleBar(4, 28, 4, 4);
    const QPoint designed(126, 123);
    QTest::newRow("fits as designed") << designed << QRect(0, 0, 1280, 1024) << titleBar << QPoint(126, 123) << 1.0;
    QTest::newRow("1024x768: moved left") << designed << QRect(0, 0, 1024, 768) << titleBar << QPoint(19, 123) << 1.0;
    QTest::newRow("1280x720, taskbar below: moved up")
        << designed << QRect(0, 0, 1280, 672) << titleBar << QPoint(126, 101) << 1.0;
    QTest::newRow("taskbar above: stays") << designed << QRect(0, 40, 1280, 680) << titleBar << QPoint(126, 123) << 1.0;
    QTest::newRow("taskbar above, frame under it: moved down")
        << designed << QRect(0, 100, 1280, 924) << titleBar << QPoint(126, 128) << 1.0;
    // 1009 x 599 with its frame: not even the designed size fits 560; 90 % (901 x 510) does.
    QTest::newRow("1024x600, taskbar: 90 %") << designed << QRect(0, 0, 1024, 560) << titleBar << QPoint(119, 46) << 0.9;
    QTest::newRow("640x400: 60 %") << designed << QRect(0, 0, 640, 400) << QMargins() << QPoint(39, 60) << 0.6;
    QTest::newRow("smaller still: 60 % from the corner")
        << designed << QRect(0, 0, 480, 320) << QMargins() << QPoint(0, 0) << 0.6;
    QTest::newRow("second screen") << QPoint(1920 + 126, 123) << QRect(1920, 0, 1024, 768) << QMargins() << QPoint(1943, 123)
                                   << 1.0;
}

void TestScreens::openingPlaceRule()
{
    QFETCH(QPoint, designed);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, place);
    QFETCH(double, zoom);
    const W::Opening o = W::openingPlace(designed, {1001, 567}, frame, available);
    QCOMPARE(o.clientTopLeft, place);
    QCOMPARE(o.zoom, zoom);
    if (available.width() >= 601 && available.height() >= 340)
        QVERIFY(available.contains(QRect(o.clientTopLeft, designedAt(o.zoom)).marginsAdded(frame)));
}

void TestScreens::windowsOpenWhole()
{
    const ScreenCase& sc = thisScreen();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Form5 form;
    QVERIFY(show(form));
    QCOMPARE(form.geometry(), QRect(sc.opening, designedAt(sc.openingZoom)));
    QCOMPARE(form.windowScale().zoom(), sc.openingZoom);
    QVERIFY(available.contains(form.frameGeometry()));
    // Smaller than designed, but the designed layout: the rule sees the designed height.
    QCOMPARE(form.windowScale().clientHeightTwips(), 8505);
    QCOMPARE(box(form, 1)->geometry(), QRect(twips(300, sc.openingZoom), twips(205, sc.openingZoom),
                                             twips(735, sc.openingZoom), twips(495, sc.openingZoom)));

    QWidget owner;
    Form12 mixing(&owner);
    mixing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixing));
    QVERIFY(available.contains(mixing.frameGeometry()));
}

void TestScreens::zoomSteps_data()
{
    QTest::addColumn<QKeyCombination>("in");
    QTest::addColumn<QKeyCombination>("out");
    QTest::addColumn<bool>("wheel");
    QTest::newRow("Ctrl+=") << (Qt::ControlModifier | Qt::Key_Equal) << (Qt::ControlModifier | Qt::Key_Minus) << false;
    // As the key map delivers Ctrl and Shift with =: the end-to-end test types it for real.
    QTest::newRow("Ctrl++") << (Qt::ControlModifier | Qt::Key_Plus) << (Qt::ControlModifier | Qt::Key_Minus) << false;
    QTest::newRow("keypad") << (Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)
                            << (Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus) << false;
    QTest::newRow("Ctrl+wheel") << QKeyCombination() << QKeyCombination() << true;
}

void TestScreens::zoomSteps()
{
    QFETCH(QKeyCombination, in);
    QFETCH(QKeyCombination, out);
    QFETCH(bool, wheel);
    const ScreenCase& sc = thisScreen();
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    const QRect opened = form.geometry();
    QScrollBar* bar = slit(form);
    // Over the scroll bar, Ctrl and the wheel zoom; the slit stays.
    auto turn = [&](int notches) {
        QWheelEvent e(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    };
    auto step = [&](bool larger) {
        if (wheel)
            turn(larger ? 1 : -1);
        else
            press(&form, larger ? in : out);
    };

    std::vector<double> seen{scale.zoom()};
    // A step that grows the window is its own sign; the step past the largest beeps instead.
    QSignalSpy largest(&scale, &WindowScale::largestZoomReached);
    for (int i = 0; i < 12; ++i) {
        step(true);
        if (scale.zoom() == seen.back()) {
            QCOMPARE(largest.count(), 1);
            step(true);
            QCOMPARE(largest.count(), 2);
            break;
        }
        QCOMPARE(largest.count(), 0);
        seen.push_back(scale.zoom());
        const double z = scale.zoom();
        QCOMPARE(form.size(), designedAt(z));
        QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
        // The designed layout at that size: the rule's tops, the fonts, the canvas.
        QCOMPARE(form.windowScale().clientHeightTwips(), 8505);
        QCOMPARE(box(form, 1)->pos(), QPoint(twips(300, z), twips(205, z)));
        QCOMPARE(picture(form)->pos(), QPoint(twips(100, z), twips(2005, z)));
        QCOMPARE(picture(form)->canvasRect().size(), designedAt(z, {756, 233}));
        QCOMPARE(label(form, 1)->font().pointSizeF(), 13.5 * z);
        QCOMPARE(label(form, 1)->size(), QSize(twips(11295, z), twips(2415, z)));
        QCOMPARE(picture(form)->canvas().image().size(), QSize(756, 233));
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(captionFits(label(form, n)), qPrintable(QStringLiteral("Label%1 at %2").arg(n).arg(z)));
        // "Пуск" keeps its designed face inside a border grown with it.
        const QImage face = button(form, 3)->grab().toImage();
        const double d = face.devicePixelRatio();
        const double border = std::lround(2 * z);
        const int mid = face.height() / 2;
        QVERIFY(face.pixelColor(static_cast<int>((border - 0.5) * d), mid) != QColor(255, 192, 192));
        QCOMPARE(face.pixelColor(static_cast<int>(std::ceil((border + 0.5) * d)), mid), QColor(255, 192, 192));
    }
    std::vector<double> steps{sc.openingZoom};
    for (double z = 1.25; z <= sc.largestZoom + 1e-9; z += 0.25)
        steps.push_back(z);
    QCOMPARE(seen, steps);
    QCOMPARE(bar->value(), 3);

    // Back down one step at a time, and no further than 100 %.
    for (auto it = steps.rbegin() + 1; it != steps.rend(); ++it) {
        step(false);
        QCOMPARE(scale.zoom(), *it);
        QCOMPARE(form.size(), designedAt(*it));
    }
    step(false);
    QCOMPARE(scale.zoom(), sc.openingZoom);
    QCOMPARE(form.geometry(), opened);
    if (sc.openingZoom == 1.0) {
        QCOMPARE(box(form, 1)->geometry(), QRect(20, 14, 49, 33));
        QCOMPARE(label(form, 1)->font().pointSizeF(), 13.5);
    }

    // Ctrl+0 from the largest (where 100 % fits at all).
    while (scale.zoom() < sc.largestZoom)
        step(true);
    press(&form, Qt::ControlModifier | Qt::Key_0);
    QCOMPARE(scale.zoom(), sc.openingZoom);
    QCOMPARE(form.geometry(), opened);
    if (sc.openingZoom == 1.0)
        QCOMPARE(picture(form)->geometry(), QRect(7, 134, 760, 237));
}

void TestScreens::zoomStaysOnTheScreen()
{
    // A window the pupil moved to the bottom-right corner grows back into the screen.
    const ScreenCase& sc = thisScreen();
    if (sc.largestZoom < 1.25)
        QSKIP("no zoom fits this screen");
    Form5 form;
    QVERIFY(show(form));
    const QRect available = form.screen()->availableGeometry();
    form.move(available.right() - form.frameGeometry().width() + 1, available.bottom() - form.frameGeometry().height() + 1);
    QVERIFY(available.contains(form.frameGeometry()));
    press(&form, Qt::ControlModifier | Qt::Key_Equal);
    QCOMPARE(form.windowScale().zoom(), 1.25);
    QCOMPARE(form.size(), designedAt(1.25));
    QVERIFY(available.contains(form.frameGeometry()));
    if (available.height() < 900)
        return;
    // A pupil's own size is kept through the zoom, in the design's units.
    press(&form, Qt::ControlModifier | Qt::Key_0);
    form.resize(1001, 667);
    QTRY_COMPARE(form.windowScale().clientHeightTwips(), 8505 + 1500);
    QCOMPARE(box(form, 1)->y(), 114);
    press(&form, Qt::ControlModifier | Qt::Key_Equal);
    QCOMPARE(form.size(), designedAt(1.25, {1001, 667}));
    QCOMPARE(form.windowScale().clientHeightTwips(), 8505 + 1500);
    QCOMPARE(box(form, 1)->y(), twips(1705, 1.25));
}

// A zoom step takes every control straight to its new place in one move, the resize rule's tops
// included: a control placed first at one place and then at another would flicker.
void TestScreens::zoomMovesEachControlOnce()
{
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    const double before = scale.zoom();
    class Moves : public QObject {
    public:
        QHash<QObject*, int> count;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Move)
                ++count[watched];
            return false;
        }
    } moves;
    QWidget* watched[] = {box(form, 1), box(form, 7), slit(form), button(form, 3), label(form, 1), label(form, 5),
                          picture(form)};
    for (QWidget* w : watched)
        w->installEventFilter(&moves);
    scale.zoomIn();
    QCoreApplication::processEvents();
    if (scale.zoom() == before)
        QSKIP("no larger zoom fits this screen");
    const double z = scale.zoom();
    QCOMPARE(box(form, 1)->pos(), QPoint(twips(300, z), twips(205, z)));
    QCOMPARE(picture(form)->pos(), QPoint(twips(100, z), twips(2005, z)));
    for (QWidget* w : watched)
        QVERIFY2(moves.count.value(w) == 1, qPrintable(QStringLiteral("%1 moved %2 times").arg(w->objectName()).arg(moves.count.value(w))));
}

void TestScreens::oneStepShowsOnce_data()
{
    QTest::addColumn<QString>("from");        // "opening", "125 %" or "full screen"
    QTest::addColumn<QKeyCombination>("key"); // none: Ctrl and the wheel, one notch up
    QTest::newRow("Ctrl+=") << "opening" << (Qt::ControlModifier | Qt::Key_Equal);
    QTest::newRow("Ctrl+wheel") << "opening" << QKeyCombination();
    QTest::newRow("Ctrl+-") << "125 %" << (Qt::ControlModifier | Qt::Key_Minus);
    QTest::newRow("Ctrl+0") << "125 %" << (Qt::ControlModifier | Qt::Key_0);
    QTest::newRow("F11") << "opening" << QKeyCombination(Qt::Key_F11);
    QTest::newRow("F11 at 125 %") << "125 %" << QKeyCombination(Qt::Key_F11);
    QTest::newRow("F11 back") << "full screen" << QKeyCombination(Qt::Key_F11);
    QTest::newRow("Esc back") << "full screen" << QKeyCombination(Qt::Key_Escape);
}

// One zoom step or change of full screen goes one way, once: the design is shown at the new
// factor in one go, each control that draws at the factor is handed it once, and a display asleep
// over its frame sleeps on: the sharp picture is drawn again at the new size without a pass.
void TestScreens::oneStepShowsOnce()
{
    QFETCH(QString, from);
    QFETCH(QKeyCombination, key);
    const ScreenCase& sc = thisScreen();
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    if (from == QLatin1String("125 %") && !zoomTo(&form, scale, 1.25))
        QSKIP("the screen is too small for 125 %");
    const bool zoomsIn = key == QKeyCombination() || key == (Qt::ControlModifier | Qt::Key_Equal);
    if (zoomsIn && scale.zoom() >= sc.largestZoom)
        QSKIP("no larger zoom fits this screen");
    const QRect normal = form.geometry();
    if (from == QLatin1String("full screen"))
        QVERIFY(enterFullScreen(&form, scale));
    FactorProbe probe(&form);
    scale.design().place(&probe, 0, 0, 150, 150);

    click(form, box(form, 1));
    SleepingDisplay run;
    click(form, button(form, 3));
    const DisplayLoop& loop = form.displayLoop();
    QTRY_VERIFY(loop.sleeping());
    const int applied = scale.design().applyCalls();
    const int wakes = loop.wakes();
    const int waits = run.waits;
    const quint64 generation = form.canvas().generation();
    const double factorBefore = scale.factor();
    probe.factors.clear();

    if (key == QKeyCombination()) {
        QScrollBar* bar = slit(form);
        QWheelEvent e(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    } else {
        press(&form, key);
    }
    if (key.key() == Qt::Key_F11 && from != QLatin1String("full screen"))
        QTRY_VERIFY(scale.isFullScreen() && form.geometry() == form.screen()->geometry());
    else if (from == QLatin1String("full screen"))
        QTRY_VERIFY(!scale.isFullScreen() && form.geometry() == normal);
    // Whatever the step set off (the resize it asked for, a wake and its pass) has come by now.
    QTest::qWait(60);

    QVERIFY(scale.factor() != factorBefore);
    QCOMPARE(scale.design().applyCalls() - applied, 1);
    QCOMPARE(probe.factors, std::vector<double>{scale.factor()});
    QCOMPARE(picture(form)->designFactor(), scale.factor());
    QCOMPARE(loop.wakes() - wakes, 0);
    QCOMPARE(run.waits - waits, 0);
    QCOMPARE(form.canvas().generation(), generation);
    QVERIFY(loop.sleeping());
    // What the screen shows is the frame as drawn anew at the new factor.
    const auto fresh = main_canvas::make();
    const SpectrumCanvas& shown = form.canvas();
    fresh->setDisplayFactor(shown.displayFactor(), shown.displayFactor() == 1.0 ? QSize() : shown.displayImage().size());
    auto state = std::make_unique<SpectroscopeState>();
    state->slitWidth = 3;
    drawElementLines(*elementBoxRow(1).lines, *state, *fresh);
    drawRuler(*fresh);
    QVERIFY(shown.image() == fresh->image());
    QVERIFY(shown.displayImage() == fresh->displayImage());

    click(form, button(form, 3));
    QCOMPARE(form.loopDepth(), 0);
}

// Zoomed, to full screen and back, then back to the opening zoom: every control stands where it
// stood when the window opened. The window's size at a zoom is rounded to whole pixels, and the
// full-screen size in between is no size the pupil gave the window: neither may move the client
// height the design sees, or the controls the resize rule anchors to the bottom move with it.
void TestScreens::zoomedFullScreenAndBack()
{
    const ScreenCase& sc = thisScreen();
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    const QRect opened = form.geometry();
    std::vector<std::pair<QWidget*, QRect>> places;
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.emplace_back(w, w->geometry());
    // 150 % is 850.5 pixels high: the zoom that rounds.
    if (!zoomTo(&form, scale, 1.5) && !zoomTo(&form, scale, sc.largestZoom))
        QSKIP("no zoom fits this screen");
    const QRect zoomed = form.geometry();
    QVERIFY(enterFullScreen(&form, scale));
    press(&form, Qt::Key_F11);
    QTRY_VERIFY(!scale.isFullScreen() && form.geometry() == zoomed);
    QCOMPARE(scale.clientHeightTwips(), 8505);
    press(&form, Qt::ControlModifier | Qt::Key_0);
    QTRY_COMPARE(form.geometry(), opened);
    QCOMPARE(scale.clientHeightTwips(), 8505);
    for (const auto& [w, place] : places)
        QVERIFY2(w->geometry() == place, qPrintable(w->objectName()));
}

void TestScreens::zoomInAMaximisedWindow()
{
    // Maximised, the window keeps its size; the design grows inside it, anchored to the bottom
    // by the resize rule, for as long as the whole design fits.
    Form5 form;
    QVERIFY(show(form));
    form.showMaximized();
    const QRect available = form.screen()->availableGeometry();
    QTRY_VERIFY(form.isMaximized() && std::abs(form.frameGeometry().width() - available.width()) <= 2
                && std::abs(form.frameGeometry().height() - available.height()) <= 2);
    const QSize size = form.size();
    std::vector<double> taken{form.windowScale().zoom()};
    for (int i = 0; i < 12; ++i) {
        press(&form, Qt::ControlModifier | Qt::Key_Equal);
        if (form.windowScale().zoom() == taken.back())
            break;
        taken.push_back(form.windowScale().zoom());
        const double z = taken.back();
        QCOMPARE(form.size(), size);
        QVERIFY(designedAt(z).width() <= size.width() && designedAt(z).height() <= size.height());
        const int h = toTwips(size.height(), z);
        QCOMPARE(form.windowScale().clientHeightTwips(), h);
        QCOMPARE(box(form, 1)->pos(), QPoint(twips(300, z), twips(h - 8300, z)));
    }
    // The next step would not have fitted.
    QVERIFY(designedAt(taken.back() + 0.25).width() > size.width() || designedAt(taken.back() + 0.25).height() > size.height()
            || taken.back() == 3.0);
    press(&form, Qt::ControlModifier | Qt::Key_0);
    QCOMPARE(form.windowScale().zoom(), thisScreen().openingZoom == 1.0 ? 1.0 : form.windowScale().zoom());
    QCOMPARE(form.size(), size);
}

void TestScreens::fullScreen_data()
{
    QTest::addColumn<QKeyCombination>("back");
    QTest::addColumn<bool>("zoomedFirst");
    QTest::newRow("F11, F11") << QKeyCombination(Qt::Key_F11) << false;
    QTest::newRow("F11, Escape") << QKeyCombination(Qt::Key_Escape) << false;
    QTest::newRow("zoomed, F11, Escape") << QKeyCombination(Qt::Key_Escape) << true;
}

void TestScreens::fullScreen()
{
    QFETCH(QKeyCombination, back);
    QFETCH(bool, zoomedFirst);
    const ScreenCase& sc = thisScreen();
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    if (zoomedFirst && sc.largestZoom >= 1.25)
        press(&form, Qt::ControlModifier | Qt::Key_Equal);
    const QRect before = form.geometry();
    const double zoomBefore = scale.zoom();
    const QRect check1Before = box(form, 1)->geometry();
    const QRect canvasBefore = picture(form)->geometry();
    // Escape outside full screen is the controls' own.
    press(&form, Qt::Key_Escape);
    QCOMPARE(form.geometry(), before);

    QVERIFY(enterFullScreen(&form, scale));
    const double f = sc.fullScreenMain;
    QVERIFY(std::abs(scale.factor() - f) < 1e-9);
    // Full screen is as large as it gets: Ctrl+= beeps and changes nothing.
    QSignalSpy largest(&scale, &WindowScale::largestZoomReached);
    press(&form, Qt::ControlModifier | Qt::Key_Equal);
    QCOMPARE(largest.count(), 1);
    QVERIFY(std::abs(scale.factor() - f) < 1e-9);
    const QRect screen = form.screen()->geometry();
    const QRect area = scale.designArea();
    QCOMPARE(area.size(), designedAt(f));
    // Centred: the margins on either side differ by at most a pixel.
    QVERIFY(std::abs(area.left() - (screen.width() - area.right() - 1)) <= 1);
    QVERIFY(std::abs(area.top() - (screen.height() - area.bottom() - 1)) <= 1);
    // The designed layout, only larger: the rule sees 8505 twips.
    QCOMPARE(scale.clientHeightTwips(), 8505);
    QCOMPARE(box(form, 1)->pos(), area.topLeft() + QPoint(twips(300, f), twips(205, f)));
    QCOMPARE(control(form, "Image1")->pos(), area.topLeft() + QPoint(twips(13320, f), twips(8040, f)));
    QCOMPARE(picture(form)->pos(), area.topLeft() + QPoint(twips(100, f), twips(2005, f)));
    QCOMPARE(label(form, 5)->geometry(), QRect(area.topLeft() + QPoint(twips(11700, f), twips(5605, f)),
                                               QSize(twips(2895, f), twips(1455, f))));
    // The margins show the window's face colour.
    const QImage shot = form.grab().toImage();
    const QPoint margin = area.left() > 0 ? QPoint(area.left() / 2, screen.height() / 2) : QPoint(screen.width() / 2, area.top() / 2);
    if (area.left() > 0 || area.top() > 0)
        QCOMPARE(shot.pixelColor(QPointF(margin * shot.devicePixelRatio()).toPoint()), QColor(224, 224, 224));
    // Touching a margin is a touch of the window's background: nothing happens.
    const QString caption = label(form, 1)->text();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, margin);
    QCOMPARE(label(form, 1)->text(), caption);

    press(&form, back);
    QTRY_VERIFY(!scale.isFullScreen());
    QTRY_COMPARE(form.geometry(), before);
    QCOMPARE(scale.zoom(), zoomBefore);
    QCOMPARE(box(form, 1)->geometry(), check1Before);
    QCOMPARE(picture(form)->geometry(), canvasBefore);
    QCOMPARE(scale.designArea(), QRect(QPoint(), before.size()));
}

void TestScreens::mixingWindowFullScreen()
{
    const ScreenCase& sc = thisScreen();
    QWidget owner;
    Form12 mixing(&owner);
    mixing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixing));
    const QRect before = mixing.geometry();
    auto* view = mixing.findChild<CanvasView*>(QStringLiteral("Picture1"));
    auto* command1 = mixing.findChild<QPushButton*>(QStringLiteral("Command1"));
    const QRect buttonBefore = command1->geometry();
    WindowScale& scale = mixing.windowScale();
    QVERIFY(enterFullScreen(&mixing, scale));
    const double f = sc.fullScreenMixing;
    QVERIFY(std::abs(scale.factor() - f) < 1e-9);
    const QRect area = scale.designArea();
    QCOMPARE(area.size(), designedAt(f, {974, 477}));
    QCOMPARE(command1->geometry(), QRect(area.topLeft() + QPoint(twips(12480, f), twips(600, f)),
                                         QSize(twips(1575, f), twips(615, f))));
    QCOMPARE(view->pos(), area.topLeft() + QPoint(twips(120, f), twips(120, f)));
    QCOMPARE(command1->font().pointSizeF(), QApplication::font(command1).pointSizeF() * f);

    // A touch on the margin, and one on the design's own background, each go back.
    QSignalSpy background(&mixing, &Form12::backgroundClicked);
    const QRect screen = mixing.screen()->geometry();
    const QPoint margin = area.left() > 0 ? QPoint(area.left() / 2, screen.height() / 2) : QPoint(screen.width() / 2, area.top() / 2);
    QVERIFY(area.left() > 0 || area.top() > 0);
    QTest::mouseClick(mixing.windowHandle(), Qt::LeftButton, {}, margin);
    QCOMPARE(background.count(), 1);
    QTest::mouseClick(mixing.windowHandle(), Qt::LeftButton, {}, area.topLeft() + samePlace({950, 460}, f));
    QCOMPARE(background.count(), 2);

    press(&mixing, Qt::Key_F11);
    QTRY_VERIFY(!scale.isFullScreen());
    QTRY_COMPARE(mixing.geometry(), before);
    QCOMPARE(command1->geometry(), buttonBefore);
}

void TestScreens::fullScreenSqueezedStaysDrawable()
{
    // A full-screen window made tiny behind the program's back (a screen that changes, a window
    // manager's whim) keeps a factor it can draw at, and its running display draws on.
    Form5 form;
    QVERIFY(show(form));
    WindowScale& scale = form.windowScale();
    QVERIFY(enterFullScreen(&form, scale));
    box(form, 1)->setChecked(true);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|QImage")));
    QSize sizeWhileSmall;
    double factorWhileSmall = 0;
    fixture::Script script(form, {.atWait = [&](int n) {
        if (n == 1)
            form.resize(5, 29);
        if (n == 2) {
            sizeWhileSmall = form.size();
            factorWhileSmall = scale.factor();
            picture(form)->repaint();
        }
        if (n == 3)
            button(form, 3)->click(); // the window is too small to click into: as Space would
    }});
    click(form, button(form, 3));
    QVERIFY(script.finish());
    QCOMPARE(sizeWhileSmall, QSize(5, 29));
    QVERIFY(factorWhileSmall >= window_scale::smallestOpeningZoom);
    QVERIFY(scale.isFullScreen());
    // Painting the view draws what waits at that factor.
    QVERIFY(!picture(form)->grab().isNull());
    QCOMPARE(button(form, 3)->text(), expected_texts::start);
}

void TestScreens::fullScreenThroughTheWindowSwitch()
{
    // To the colour-mixing window and back: the main window comes back full screen, as it left.
    Form5 form;
    QVERIFY(show(form));
    const QRect normal = form.geometry();
    QVERIFY(enterFullScreen(&form, form.windowScale()));
    const QRect check1 = box(form, 1)->geometry();
    click(form, label(form, 5));
    auto* mixing = qobject_cast<Form12*>(form.colourMixingWindow());
    QVERIFY(mixing);
    QVERIFY(QTest::qWaitForWindowExposed(mixing));
    QVERIFY(!form.isVisible());
    QTest::mouseClick(mixing->windowHandle(), Qt::LeftButton, {}, QPoint(mixing->width() - 20, mixing->height() - 20));
    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.windowScale().isFullScreen());
    QTRY_COMPARE(form.geometry(), form.screen()->geometry());
    QCOMPARE(box(form, 1)->geometry(), check1);
    press(&form, Qt::Key_Escape);
    QTRY_COMPARE(form.geometry(), normal);
}

void TestScreens::canvasIsSharp_data() { addFactorRows(true); }

void TestScreens::canvasIsSharp()
{
    QFETCH(double, zoom);
    Form5 form;
    QVERIFY(show(form));
    SHOW_AT(&form, zoom);
    CanvasView* view = picture(form);
    SpectrumCanvas& canvas = view->canvas();
    const double dpr = view->devicePixelRatioF();
    const double f = form.windowScale().factor() * dpr; // device pixels per canvas pixel
    QCOMPARE(canvas.displayFactor(), f);
    const QImage pictureAlone = canvas.image().copy();
    const QImage shownAlone = shownCanvas(view);

    // H and Na at slit 3, then the ruler: a pass of the display.
    form.state().slitWidth = 3;
    drawElementLines(line_sets::hydrogen, form.state(), canvas);
    drawElementLines(line_sets::sodium, form.state(), canvas);
    drawRuler(canvas);
    const QImage logical = canvas.image().copy();
    const QImage shown = shownCanvas(view);
    QCOMPARE(shown.size(), shownAlone.size());

    // The picture is sampled smoothly: above 100 % the band shows colours between those of
    // neighbouring canvas pixels, not each canvas pixel repeated.
    if (f >= 1.5) {
        std::set<QRgb> logicalBand, shownBand;
        const int row = canvas.rowOf(bandY);
        for (int x = 0; x < pictureAlone.width(); ++x)
            logicalBand.insert(pictureAlone.pixel(x, row));
        const int dy = deviceOf(view, 0, row, dpr).y();
        for (int x = deviceOf(view, 0, row, dpr).x(); x < deviceOf(view, 755, row, dpr).x(); ++x)
            shownBand.insert(shownAlone.pixel(x, dy));
        int between = 0;
        for (QRgb c : shownBand)
            between += logicalBand.count(c) ? 0 : 1;
        QVERIFY2(between > 100, qPrintable(QString::number(between)));
    }

    // The model is the picture at 100 %, whatever the factor.
    QCOMPARE(logical, expectedFrame({1, 3}, 3, false));

    // No colour on the screen that was not drawn: every device pixel that changed shows one of
    // the colours the canvas was drawn in.
    std::set<QRgb> drawn;
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x)
            if (logical.pixel(x, y) != pictureAlone.pixel(x, y))
                drawn.insert(logical.pixel(x, y));
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != shownAlone.pixel(x, y)) {
                ++changed;
                QVERIFY2(drawn.count(shown.pixel(x, y)),
                         qPrintable(QStringLiteral("(%1, %2) shows %3").arg(x).arg(y).arg(shown.pixel(x, y), 8, 16)));
            }
    QVERIFY(changed > 0);

    // Each emission line of pen 3 is round(3 x factor) device pixels wide all along it.
    const int lineWidth = static_cast<int>(std::floor(3 * f + 0.5));
    for (int nm : {656, 486, 434, 410, 397}) {
        for (int row = canvas.rowOf(110); row <= canvas.rowOf(199); row += 4) {
            const QPoint d = deviceOf(view, canvas.columnOf(static_cast<float>(nm)), row, dpr);
            QVERIFY2(runWidth(shown, d.x(), d.y()) == lineWidth,
                     qPrintable(QStringLiteral("%1 nm at row %2: %3 device pixels, not %4")
                                    .arg(nm).arg(row).arg(runWidth(shown, d.x(), d.y())).arg(lineWidth)));
        }
    }
    // Every tick of the ruler alike: 2-nm ticks one pen wide, the others two, measured between
    // the base line and the shortest tick's end. (Below 100 % the ticks run into each other.)
    if (f < 1)
        return;
    const int thin = static_cast<int>(std::floor(f + 0.5)), thick = static_cast<int>(std::floor(2 * f + 0.5));
    const int tickRow = canvas.rowOf(15);
    for (int x = 380; x < 770; x += 2) { // 770 stands on the right edge, cut off there
        const QPoint d = deviceOf(view, canvas.columnOf(static_cast<float>(x)), tickRow, dpr);
        QCOMPARE(shown.pixel(d), colour::toQRgb(colour::white));
        QVERIFY2(runWidth(shown, d.x(), d.y()) == (x % 10 ? thin : thick),
                 qPrintable(QStringLiteral("tick %1: %2 device pixels").arg(x).arg(runWidth(shown, d.x(), d.y()))));
    }
    // The digits come from the font at the larger size, not enlarged: their ink is as tall as
    // the label's at 100 % times the factor, and not made of whole squares of device pixels.
    auto inkRows = [](const QImage& img, QRect r) {
        int top = -1, bottom = -1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixel(x, y) == 0xFFFFFFFF) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
        return bottom - top + 1;
    };
    const QRect label400(canvas.columnOf(392), canvas.rowOf(62), canvas.columnOf(420) - canvas.columnOf(392),
                         canvas.rowOf(120) - canvas.rowOf(62));
    const int tall = inkRows(logical, label400);
    const QPoint d0 = deviceOf(view, label400.left(), label400.top(), dpr), d1 = deviceOf(view, label400.right(), label400.bottom(), dpr);
    const int tallShown = inkRows(shown, QRect(d0, d1));
    QVERIFY2(std::abs(tallShown - tall * f) <= f + 1, qPrintable(QStringLiteral("%1 rows for %2").arg(tallShown).arg(tall)));
    if (f >= 2 && f == std::floor(f)) {
        const int k = static_cast<int>(f);
        const int o = static_cast<int>(std::lround(view->borderWidth() * dpr)); // the canvas's first device pixel
        bool notSquares = false;
        for (int y = d0.y(); y < d1.y() && !notSquares; ++y)
            for (int x = d0.x(); x < d1.x() && !notSquares; ++x)
                notSquares = shown.pixel(x, y) == 0xFFFFFFFF
                    && shown.pixel(x - (x - o) % k, y - (y - o) % k) != 0xFFFFFFFF;
        QVERIFY(notSquares);
    }

    // A clear brings back the picture exactly as it was shown.
    canvas.clear();
    QCOMPARE(shownCanvas(view), shownAlone);
}

void TestScreens::longDrawingWithoutAClear()
{
    // A quiz draws pass after pass without a clear: more than the sharp picture remembers. It
    // goes on showing exactly what the canvas shows, through a change of zoom, until the clear.
    Form5 form;
    QVERIFY(show(form));
    if (!zoomTo(&form, form.windowScale(), 1.25))
        QSKIP("the screen is too small for 125 %");
    CanvasView* view = picture(form);
    SpectrumCanvas& canvas = view->canvas();
    const double dpr = view->devicePixelRatioF();
    const QImage alone = shownCanvas(view);
    const ColourValue colours[] = {colour::white, colour::fromRgb(255, 0, 0), colour::fromRgb(0, 0, 255)};
    std::set<QRgb> drawn;
    for (ColourValue c : colours)
        drawn.insert(colour::toQRgb(c));
    auto drawMany = [&](int n, int seed) {
        for (int i = 0; i < n; ++i) {
            const int k = (i * 7919 + seed) % 100000;
            canvas.penWidth(1 + k % 4);
            canvas.plot(380 + static_cast<float>(k % 389), -195 + static_cast<float>((k / 389) % 390), colours[k % 3]);
        }
    };
    drawMany(40000, 1);
    (void)shownCanvas(view); // shown half-way, as a running quiz is
    drawMany(40000, 2);
    auto showsTheCanvas = [&](const QImage& shown, bool exactPixels) {
        for (int row = 0; row < 233; row += 3)
            for (int col = 0; col < 756; col += 2) {
                const QPoint d = deviceOf(view, col, row, dpr);
                const QRgb p = shown.pixel(d);
                if (exactPixels) {
                    if (p != canvas.image().pixel(col, row))
                        return false;
                } else if (p != alone.pixel(d) && !drawn.count(p)) {
                    return false;
                }
            }
        return true;
    };
    QVERIFY(showsTheCanvas(shownCanvas(view), false));
    press(&form, Qt::ControlModifier | Qt::Key_0);
    QVERIFY(showsTheCanvas(shownCanvas(view), true));
    press(&form, Qt::ControlModifier | Qt::Key_Equal);
    QVERIFY(showsTheCanvas(shownCanvas(view), true));
    canvas.clear();
    QCOMPARE(shownCanvas(view), alone);
}

void TestScreens::probeReadsAsAt100_data() { addFactorRows(false); }

void TestScreens::probeReadsAsAt100()
{
    QFETCH(double, zoom);
    Form5 reference;
    QVERIFY(show(reference));
    Form5 form;
    QVERIFY(show(form));
    SHOW_AT(&form, zoom);
    if (form.windowScale().factor() < 1)
        QSKIP("below 100 % several designed pixels share one logical pixel");
    // The same presses on the same places of the design, one after another: markers and rulers
    // land on the canvas between them, so every reading depends on all before it.
    const std::vector<Reading> at100 = probeAll(reference);
    const std::vector<Reading> scaled = probeAll(form);
    QCOMPARE(scaled.size(), at100.size());
    for (std::size_t i = 0; i < at100.size(); ++i) {
        QCOMPARE(scaled[i].wavelength, at100[i].wavelength);
        QCOMPARE(scaled[i].colour, at100[i].colour);
        QCOMPARE(scaled[i].caption, at100[i].caption);
        QCOMPARE(scaled[i].back, at100[i].back);
        QCOMPARE(scaled[i].fore, at100[i].fore);
    }
    QCOMPARE(form.canvas().image(), reference.canvas().image());
    // The border is not the canvas, at any factor.
    const QString caption = label(form, 1)->text();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, picture(form)->mapTo(&form, QPoint(0, 0)));
    QCOMPARE(label(form, 1)->text(), caption);
}

void TestScreens::mixingPicksAsAt100_data() { addFactorRows(false); }

void TestScreens::mixingPicksAsAt100()
{
    QFETCH(double, zoom);
    QWidget owner;
    Form12 reference(&owner);
    reference.show();
    Form12 mixing(&owner);
    mixing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixing));
    SHOW_AT(&mixing, zoom);
    const double f = mixing.windowScale().factor();
    if (f < 1)
        QSKIP("below 100 % several designed pixels share one logical pixel");
    // Left picks on the band, on the ruler and its labels, a right press that clears, a middle one.
    // Canvas pixels, as in the probe's test.
    const struct { QPoint at; Qt::MouseButton button; } presses[] = {
        {{18, 58}, Qt::LeftButton},  {{298, 6}, Qt::LeftButton},   {{698, 88}, Qt::LeftButton},
        {{398, 18}, Qt::RightButton}, {{149, 15}, Qt::LeftButton},  {{458, 38}, Qt::MiddleButton},
        {{756, 198}, Qt::LeftButton}, {{0, 0}, Qt::LeftButton},     {{599, 148}, Qt::LeftButton},
        {{756, 228}, Qt::LeftButton},
    };
    auto captions = [](Form12& w) {
        QStringList out;
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
            out << l->text() << l->palette().color(QPalette::Window).name() << l->palette().color(QPalette::WindowText).name();
        }
        out << w.findChild<QFrame*>(QStringLiteral("Picture2"))->palette().color(QPalette::Window).name();
        return out;
    };
    for (const auto& p : presses) {
        auto* refView = reference.findChild<CanvasView*>(QStringLiteral("Picture1"));
        auto* view = mixing.findChild<CanvasView*>(QStringLiteral("Picture1"));
        QTest::mouseClick(reference.windowHandle(), p.button, {}, refView->mapTo(&reference, onPixel(refView, p.at)));
        QTest::mouseClick(mixing.windowHandle(), p.button, {}, view->mapTo(&mixing, onPixel(view, p.at)));
        QCOMPARE(mixing.state().pickNumber, reference.state().pickNumber);
        QCOMPARE(mixing.state().firstColour, reference.state().firstColour);
        QCOMPARE(mixing.state().secondColour, reference.state().secondColour);
        QCOMPARE(captions(mixing), captions(reference));
        QCOMPARE(mixing.canvas().image(), reference.canvas().image());
    }
}

void TestScreens::authorPanelDragsAsAt100()
{
    // The panel jumps to the pointer's offset inside it, in twips: at 200 % the same moves over
    // the same places of the design put it at the same place of the design.
    Form5 reference;
    QVERIFY(show(reference));
    Form5 form;
    QVERIFY(show(form));
    if (!zoomTo(&form, form.windowScale(), 2.0))
        QSKIP("the screen is too small for 200 %");
    auto drive = [](Form5& w, double f) {
        auto* frame = control<QGroupBox>(w, QStringLiteral("Frame1"));
        click(w, control(w, QStringLiteral("Image1")));
        std::vector<QPoint> places;
        QWindow* win = w.windowHandle();
        const auto at = [&](QPoint design) { return frame->mapTo(&w, samePlace(design, f)); };
        QTest::mousePress(win, Qt::LeftButton, {}, at({300, 20}));
        QTest::mouseRelease(win, Qt::LeftButton, {}, at({300, 20}));
        // Places on the panel's own surface, clear of its pictures.
        for (QPoint p : {QPoint(200, 12), QPoint(130, 200), QPoint(362, 100), QPoint(10, 240), QPoint(150, 15)}) {
            QTest::mouseMove(win, at(p));
            places.push_back(frame->pos());
        }
        QTest::mousePress(win, Qt::RightButton, {}, at({130, 180}));
        QTest::mouseRelease(win, Qt::RightButton, {}, at({130, 180}));
        QTest::mouseMove(win, at({128, 100}));
        places.push_back(frame->pos());
        return places;
    };
    const std::vector<QPoint> at100 = drive(reference, 1.0);
    const std::vector<QPoint> at200 = drive(form, 2.0);
    QCOMPARE(at200.size(), at100.size());
    QVERIFY(at100.front() != at100.back());
    for (std::size_t i = 0; i < at100.size(); ++i) {
        // Twips of a press are worked out from whole logical pixels: at most one pixel apart.
        QVERIFY2((at200[i] - at100[i] * 2).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("move %1: (%2, %3) at 200 %, (%4, %5) at 100 %")
                                .arg(i).arg(at200[i].x()).arg(at200[i].y()).arg(at100[i].x()).arg(at100[i].y())));
    }
}

void TestScreens::runningDisplayZoomed()
{
    // Every box ticked, the display running at 200 %: each frame as at 100 %, shown sharp.
    Form5 form;
    QVERIFY(show(form));
    if (!zoomTo(&form, form.windowScale(), 2.0) && !zoomTo(&form, form.windowScale(), thisScreen().largestZoom))
        QSKIP("no zoom fits this screen");
    std::vector<int> boxes;
    for (const ElementBox& row : elementBoxes)
        boxes.push_back(row.number);
    for (int n : boxes)
        if (!box(form, n)->isChecked()) // ticking Check10 also ticks H, He and Na
            click(form, box(form, n));
    for (int n : boxes)
        QVERIFY2(box(form, n)->isChecked(), qPrintable(QStringLiteral("Check%1").arg(n)));
    std::vector<QImage> frames;
    QImage shown;
    Script s(form, {.atWait = [&](int k) {
        frames.push_back(form.canvas().image().copy());
        if (k == 6)
            shown = shownCanvas(picture(form));
        if (k == 8)
            click(form, button(form, 3));
    }});
    click(form, button(form, 3));
    QVERIFY(s.finish());
    QVERIFY(!s.ranAway());
    QCOMPARE(form.loopDepth(), 0);
    QCOMPARE(frames.size(), std::size_t(8));
    const QImage expected = expectedFrame(boxes, 3, false);
    for (const QImage& f : frames)
        QCOMPARE(f, expected);
    // The frame on the screen is the frame drawn at the display factor.
    const double dpr = picture(form)->devicePixelRatioF();
    const double f = form.windowScale().factor() * dpr;
    QCOMPARE(shown.size(), shownCanvas(picture(form)).size());
    const int lineWidth = static_cast<int>(std::floor(3 * f + 0.5));
    SpectrumCanvas& canvas = form.canvas();
    for (int row = canvas.rowOf(-190); row <= canvas.rowOf(-50); row += 5) {
        // The absorption line of Xe's 730 nm line crosses the band alone.
        const QPoint d = deviceOf(picture(form), canvas.columnOf(730), row, dpr);
        QCOMPARE(shown.pixel(d), 0xFF000000u);
        QCOMPARE(runWidth(shown, d.x(), d.y()), lineWidth);
    }
}

// F1's key list on a screen lower than the list (a 1024 x 600 netbook, an 800 x 480 panel): the
// dialog and its close button stay on the screen, and every line can still be scrolled to.
void TestScreens::keyListStaysOnTheScreen()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    Form5 form;
    QVERIFY(show(form));
    QTest::keyClick(&form, Qt::Key_F1);
    auto* help = form.findChild<QDialog*>(QStringLiteral("KeyHelp"));
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QVERIFY2(help->width() <= available.width() && help->height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(help->width()).arg(help->height())
                            .arg(available.width()).arg(available.height())));
    auto* close = help->findChild<QPushButton*>();
    QVERIFY(close && close->isVisible());
    QVERIFY(help->rect().contains(QRect(close->mapTo(help, QPoint()), close->size())));
    auto* list = control<QScrollArea>(*help, "KeyHelpList");
    auto* text = control<QLabel>(*help, "KeyHelpText");
    QScrollBar* bar = list->verticalScrollBar();
    if (text->height() > list->viewport()->height()) {
        // The rest of the list is a scroll away, and the last line comes into view.
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), text->height() - list->viewport()->height());
    } else {
        QCOMPARE(bar->maximum(), 0);
        QTRY_VERIFY(!bar->isVisible());
    }
    // The whole list is never cut at the side.
    QVERIFY(text->width() >= text->sizeHint().width());
    help->reject();
}

LUMENICA_TEST_MAIN(TestScreens)
#include "test_screens.moc"
