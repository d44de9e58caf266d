// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/form5_fixture.h"

#include "spectroscope/main_canvas.h"

#include <memory>

namespace fixture {

// Drives the spectroscope window through simulated input and measures what is painted. Points
// start in canvas or control coordinates and pass through clickAt, while expected pictures are
// drawn on a canvas and state of their own, apart from any form.
void clickCanvas(Form5& form, float x, float y)
{
    CanvasView* view = picture(form);
    clickAt(form, view, view->widgetPointOf(x, y));
}

Form12* openMixingByKey(Form5& form)
{
    keyIn(&form, Qt::Key_F2);
    Form12* w = mixing(form);
    return w && showActive(*w) ? w : nullptr;
}

void clickSlitArrow(Form5& form, int direction)
{
    QScrollBar* bar = slit(form);
    // Both points lie three pixels in from their edge: a bar 200 wide has last column 199 and is
    // clicked at 196.
    const int x = direction < 0 ? 3 : bar->width() - 4;
    clickAt(form, bar, QPoint(x, bar->height() / 2));
}

bool noBoxTicked(Form5& form)
{
    for (const ElementBox& row : elementBoxes)
        if (box(form, row.number)->isChecked())
            return false;
    return true;
}

QImage expectedFrame(const std::vector<int>& boxes, int slitWidth, bool mixtureMode)
{
    const auto canvas = main_canvas::make();
    auto state = std::make_unique<SpectroscopeState>();
    state->slitWidth = slitWidth;
    state->mixtureMode = mixtureMode;
    // The table sets the drawing order, so the order of `boxes` and repeats in it change nothing.
    for (const ElementBox& box : elementBoxes)
        if (std::find(boxes.begin(), boxes.end(), box.number) != boxes.end())
            drawElementLines(*box.lines, *state, *canvas);
    drawRuler(*canvas);
    return canvas->image().copy();
}

bool endOneQuiz(Form5& form, int m)
{
    // Built before the click, so that the first wait and the random draw already go through the
    // script; m = 3 gives 0.25.
    Script s(form, {.atWait = [&](int) { click(form, button(form, 3)); }, .randoms = {mixture(m)}});
    click(form, button(form, 1));
    return s.finish();
}

int runWidth(const QImage& img, int x, int y)
{
    const QRgb colourHere = img.pixel(x, y);
    int left = x, right = x;
    while (left > 0 && img.pixel(left - 1, y) == colourHere)
        --left;
    while (right + 1 < img.width() && img.pixel(right + 1, y) == colourHere)
        ++right;
    return right - left + 1;
}

bool captionFits(QLabel* label)
{
    QLabel roomy(label->text());
    roomy.setFont(label->font());
    roomy.setWordWrap(true);
    roomy.setAlignment(label->alignment());
    roomy.resize(label->width(), 2 * label->height() + 200);
    const QImage img = roomy.grab().toImage();
    const QColor back = roomy.palette().color(QPalette::Window);
    int lowest = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != back)
                lowest = y;
    // The grab is in device pixels: a label 40 high at ratio 2 may have ink in rows 0..79. A
    // caption without ink leaves -1 and counts as not fitting.
    return lowest >= 0 && lowest < label->height() * img.devicePixelRatio();
}

} // namespace fixture
