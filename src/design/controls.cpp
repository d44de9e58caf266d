// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/controls.h"

#include "design/focus_frame.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

ClickLabel::ClickLabel(QWidget* parent) : DoubleClickIsPress<QLabel>(parent)
{
    // Presses and moves over it are its own, even where its parent tracks the mouse.
    setAttribute(Qt::WA_NoMousePropagation);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    click_.press(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (click_.released(event, rect()))
        emit clicked();
}

MouseFrame::MouseFrame(const QString& title, QWidget* parent) : DoubleClickIsPress<QGroupBox>(title, parent)
{
    // Movements without a button held must reach the frame too.
    setMouseTracking(true);
}

KeyScrollBar::KeyScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        paintFocusFrame(p, rect(), std::max(1, static_cast<int>(std::lround(2 * factor_))));
    }
}

void KeyScrollBar::wheelEvent(QWheelEvent* event)
{
    // Qt's wheel on a bar without inverted controls moves the handle left for a tilt to the
    // right; here the handle goes where the wheel points, one step per notch.
    const QPoint d = event->angleDelta();
    int angle = std::abs(d.y()) >= std::abs(d.x()) ? d.y() : -d.x();
    if (event->inverted())
        angle = -angle;
    if (angle == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // A turn the other way drops what was left of one in this direction.
    if ((wheelAngle_ > 0) != (angle > 0))
        wheelAngle_ = 0;
    wheelAngle_ += angle;
    constexpr int notch = 120;
    while (wheelAngle_ >= notch) {
        wheelAngle_ -= notch;
        triggerAction(SliderSingleStepAdd);
    }
    while (wheelAngle_ <= -notch) {
        wheelAngle_ += notch;
        triggerAction(SliderSingleStepSub);
    }
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// At any factor a position inside the frame reads the twips of the same place of the design.
QPoint MouseFrame::twipsOf(const QMouseEvent* e) const
{
    const QPointF p = e->position();
    return {toTwips(std::floor(p.x()), factor_), toTwips(std::floor(p.y()), factor_)};
}

void MouseFrame::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseDown(buttonCode(event->button()), t.x(), t.y());
}

void MouseFrame::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseMove(buttonsCode(event->buttons()), t.x(), t.y());
}

void MouseFrame::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint t = twipsOf(event);
    emit mouseUp(buttonCode(event->button()), t.x(), t.y());
}
