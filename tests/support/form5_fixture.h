// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tests that drive the spectroscope window as a pupil does: its controls by name,
// clicks on them through the window, scripted waits between display passes, and the pictures
// a pass should leave on the canvas.
#pragma once

#include "support/controls.h"
#include "support/wait_script.h"

#include "colour_mixing/form12.h"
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

inline QCheckBox* box(Form5& f, int n) { return control<QCheckBox>(f, QStringLiteral("Check%1").arg(n)); }
inline QPushButton* button(Form5& f, int n) { return control<QPushButton>(f, QStringLiteral("Command%1").arg(n)); }
inline QLabel* label(Form5& f, int n) { return control<QLabel>(f, QStringLiteral("Label%1").arg(n)); }
inline QScrollBar* slit(Form5& f) { return control<QScrollBar>(f, QStringLiteral("HScroll1")); }
// The colour-mixing window the spectroscope opened, or null before it opened one.
inline Form12* mixing(Form5& f) { return qobject_cast<Form12*>(f.colourMixingWindow()); }
// F2 in the spectroscope, as a pupil opens the colour-mixing window: that window, shown and
// active, or null.
Form12* openMixingByKey(Form5& form);
inline CanvasView* picture(Form5& f) { return control<CanvasView>(f, QStringLiteral("Picture1")); }

// A click on the spectrum at (x, y) in the canvas's user coordinates.
void clickCanvas(Form5& form, float x, float y);

// A click on the scroll bar's left (-1) or right (+1) arrow, one step of the slit.
void clickSlitArrow(Form5& form, int direction);

inline ColourValue labelBack(QLabel* l) { return colour::fromQRgb(l->palette().color(QPalette::Window).rgb()); }
inline ColourValue labelFore(QLabel* l) { return colour::fromQRgb(l->palette().color(QPalette::WindowText).rgb()); }

bool noBoxTicked(Form5& form);

// randomUnit values that draw quiz mixture m (1..10).
constexpr float mixture(int m) { return (static_cast<float>(m) - 0.5f) / 10.0f; }

// What one pass draws on the bare picture: the line sets of `boxes` in the display pass's box
// order, then the ruler. Drawn on a canvas made as the window makes its own, so picture, scale
// and font are the window's.
QImage expectedFrame(const std::vector<int>& boxes, int slitWidth, bool mixtureMode);

// Runs one whole quiz of mixture m, ended by "Пуск" at its first wait: afterwards the window
// is idle, Command4 is shown and the last mixture's gas count is m's.
[[nodiscard]] bool endOneQuiz(Form5& form, int m);

// Pixel (x, y in user coordinates) of a canvas image.
inline ColourValue pixelAt(const SpectrumCanvas& geometry, const QImage& img, float x, float y)
{
    return colour::fromQRgb(img.pixel(geometry.columnOf(x), geometry.rowOf(y)));
}

// How many pixels wide the run of the colour at pixel (x, y) of an image is, along its row.
int runWidth(const QImage& img, int x, int y);

// How many pixel columns wide the stroke through (x, y) is: the run of pixels of the colour
// found there, on that row.
inline int strokeWidth(const SpectrumCanvas& c, float x, float y)
{
    return runWidth(c.image(), c.columnOf(x), c.rowOf(y));
}

// Whether a label's whole caption shows inside its box: the same caption, font and width in a
// box with room below leaves no ink under the label's own height.
bool captionFits(QLabel* label);

// Heights at which the pictures are read: the band's sampling height, and a point of the black
// field below the ruler's labels, on every emission line.
inline constexpr float bandY = -100;
inline constexpr float emissionY = 190;

} // namespace fixture
