// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/focus_frame.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

// Draws the keyboard-focus ring as four solid strips, and keeps in one shared pointer the window
// whose picture is being taken, if there is one.
QColor focusFrameColour() { return QColor(0, 90, 255); }

void paintFocusFrame(QPainter& p, const QRect& outer, int width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = focusFrameColour();
    const QRect r = outer.normalized();
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    // QRect::bottom() is top + height - 1, hence the + 1: top 0, height 10 and width 2 fill rows 8
    // and 9.
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
    p.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
    p.restore();
}

namespace {
// The window whose picture is being taken, while it is.
QPointer<const QWidget> pictured;
} // namespace

bool takingPicture(const QWidget* w) { return pictured && w->window() == pictured; }

void setTakingPicture(QWidget* window, bool taking)
{
    if (taking)
        pictured = window;
    else if (pictured == window)
        pictured = nullptr;
}
