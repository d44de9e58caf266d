// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// The keyboard-focus frame: a ring `width` pixels wide just inside `outer`, in a colour that
// stands out on the window's grey and on a black canvas alike.
void paintFocusFrame(QPainter& p, const QRect& outer, int width);
QColor focusFrameColour();

// While the window's picture is taken for the worksheet, the keyboard focus is lifted from it and
// given back afterwards; what remembers where the keys were (the canvas's cursor) keeps it through.
bool takingPicture(const QWidget* w);
void setTakingPicture(QWidget* window, bool taking);
