// Shared by the tests that drive the spectroscope window as a pupil does: finding its controls,
// clicking them through the window, scripting what happens at each wait between display passes,
// and the pictures a pass should leave on the canvas.
#pragma once

#include "platform/colour.h"
#include "platform/platform.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/element_lines.h"
#include "spectroscope/form5.h"
#include "spectroscope/state.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "spectrum/render.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace fixture {

template <typename W = QWidget>
W* control(Form5& form, const QString& name)
{
    auto* w = form.findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

inline QCheckBox* box(Form5& f, int n) { return control<QCheckBox>(f, QStringLiteral("Check%1").arg(n)); }
inline QPushButton* button(Form5& f, int n) { return control<QPushButton>(f, QStringLiteral("Command%1").arg(n)); }
inline QLabel* label(Form5& f, int n) { return control<QLabel>(f, QStringLiteral("Label%1").arg(n)); }
inline QScrollBar* slit(Form5& f) { return control<QScrollBar>(f, QStringLiteral("HScroll1")); }
inline CanvasView* picture(Form5& f) { return control<CanvasView>(f, QStringLiteral("Picture1")); }

// Shows the window and waits until it can receive clicks.
[[nodiscard]] inline bool show(Form5& form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// A pupil's left click at `at` (widget coordinates; the centre by default), delivered to the
// window so that it reaches whatever really lies under the pointer there. Every event moves the
// test clock on by a second: clicks nested inside a click that is still running its loop must
// not turn into double-clicks.
inline void clickAt(Form5& form, QWidget* w, QPoint at)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, w->mapTo(&form, at), 1000);
}
inline void click(Form5& form, QWidget* w) { clickAt(form, w, w->rect().center()); }

// A click on the spectrum at (x, y) in the canvas's user coordinates.
inline void clickCanvas(Form5& form, float x, float y)
{
    CanvasView* view = picture(form);
    clickAt(form, view, view->widgetPointOf(x, y));
}

// A click on the scroll bar's left (-1) or right (+1) arrow, one step of the slit.
inline void clickSlitArrow(Form5& form, int direction)
{
    QScrollBar* bar = slit(form);
    const int x = direction < 0 ? 3 : bar->width() - 4;
    clickAt(form, bar, QPoint(x, bar->height() / 2));
}

inline ColourValue labelBack(QLabel* l) { return colour::fromQRgb(l->palette().color(QPalette::Window).rgb()); }
inline ColourValue labelFore(QLabel* l) { return colour::fromQRgb(l->palette().color(QPalette::WindowText).rgb()); }

inline bool noBoxTicked(Form5& form)
{
    for (int n = 1; n <= 11; ++n)
        if (box(form, n)->isChecked())
            return false;
    return true;
}

// Replaces the platform hooks for one test and puts the previous ones back when it goes out of
// scope, also when a check fails half-way. The wait hook counts the waits, runs the pupil's
// actions for wait k (1-based; `cancel` is the wait's own cancel flag) and then lets queued
// events run, as the real wait would: once, or for the real 5 ms with `realWaits`.
// A loop that runs past `limit` waits is ended by closing the window, so a fault that never
// stops the loop fails the test instead of hanging it.
class Script {
public:
    struct Options {
        std::function<void(int k, const bool& cancel)> atWait; // the pupil's actions at wait k
        std::function<float()> clock;        // empty: the real clock
        std::vector<float> randoms;          // the generator's numbers in turn, the last one repeated
        bool realWaits = false;              // each wait lasts its real length instead of one pump
        int limit = 1000;
    };

    Script(Form5& form, Options o) : form_(form), o_(std::move(o))
    {
        platform::Overrides hooks;
        hooks.wait = [this](double seconds, const bool& cancel) {
            ++waits_;
            depths_.push_back(form_.loopDepth());
            frameStarts_.push_back(form_.state().frameStart);
            if (waits_ > o_.limit) {
                ranAway_ = true;
                form_.close();
            } else if (o_.atWait) {
                o_.atWait(waits_, cancel);
            }
            platform::realWait(o_.realWaits ? seconds : 0.0, cancel);
        };
        hooks.timeOfDay = o_.clock;
        if (!o_.randoms.empty()) {
            hooks.randomUnit = [this] {
                const float r = o_.randoms[std::min(drawn_, o_.randoms.size() - 1)];
                ++drawn_;
                return r;
            };
            hooks.initRandom = [this](float seed) { seeds_.push_back(seed); };
        }
        previous_ = platform::setOverrides(std::move(hooks));
    }
    ~Script() { platform::setOverrides(std::move(previous_)); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    int waits() const { return waits_; }
    bool ranAway() const { return ranAway_; }
    // loopDepth() and frameStart at each wait, in order.
    const std::vector<int>& depths() const { return depths_; }
    const std::vector<float>& frameStarts() const { return frameStarts_; }
    // The numbers the quiz seeded the generator with.
    const std::vector<float>& seeds() const { return seeds_; }

private:
    Form5& form_;
    Options o_;
    platform::Overrides previous_;
    int waits_ = 0;
    bool ranAway_ = false;
    std::size_t drawn_ = 0;
    std::vector<int> depths_;
    std::vector<float> frameStarts_;
    std::vector<float> seeds_;
};

// randomUnit values that draw quiz mixture m (1..10).
constexpr float mixture(int m) { return (static_cast<float>(m) - 0.5f) / 10.0f; }

// What one pass draws on the bare picture: the line sets of `boxes` in the display pass's box
// order, then the ruler. Drawn on a fresh window's canvas, so picture, scale and font are the
// window's own.
inline QImage expectedFrame(const std::vector<int>& boxes, int slitWidth, bool mixtureMode)
{
    Form5 ref;
    ref.state().slitWidth = slitWidth;
    ref.state().mixtureMode = mixtureMode;
    for (const ElementBox& box : elementBoxes)
        if (std::find(boxes.begin(), boxes.end(), box.number) != boxes.end())
            drawElementLines(*box.lines, ref.state(), ref.canvas());
    drawRuler(ref.canvas());
    return ref.canvas().image().copy();
}

// Runs one whole quiz of mixture m, ended by "Пуск" at its first wait: afterwards the window
// is idle, Command4 is shown and the last mixture's gas count is m's.
inline void endOneQuiz(Form5& form, int m)
{
    Script s(form, {.atWait = [&](int, const bool&) { click(form, button(form, 3)); }, .randoms = {mixture(m)}});
    click(form, button(form, 1));
}

// Pixel (x, y in user coordinates) of a canvas image.
inline ColourValue pixelAt(const SpectrumCanvas& geometry, const QImage& img, float x, float y)
{
    return colour::fromQRgb(img.pixel(geometry.columnOf(x), geometry.rowOf(y)));
}

// How many pixel columns wide the stroke through (x, y) is: the run of pixels of the colour
// found there, on that row.
inline int strokeWidth(const SpectrumCanvas& c, float x, float y)
{
    const QImage& img = c.image();
    const int row = c.rowOf(y);
    const int col = c.columnOf(x);
    const QRgb colourHere = img.pixel(col, row);
    int left = col, right = col;
    while (left > 0 && img.pixel(left - 1, row) == colourHere)
        --left;
    while (right + 1 < img.width() && img.pixel(right + 1, row) == colourHere)
        ++right;
    return right - left + 1;
}

// Heights at which the pictures are read: the band's sampling height, and a point of the black
// field below the ruler's labels, on every emission line.
inline constexpr float bandY = -100;
inline constexpr float emissionY = 190;

} // namespace fixture
