#include "spectrum/canvas_view.h"

#include "platform/touch_presses.h"
#include "spectrum/canvas_keyboard.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>
#include <cstring>

CanvasView::CanvasView(QSize pixelSize, const QImage& picture, ColourValue background, QWidget* parent)
    : QWidget(parent), canvas_(pixelSize, picture, background)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    keyboard_ = new CanvasKeyboard(this);
    // A finger held still reaches what the right button does; a tap is the left button.
    new TouchPresses(this, TouchPresses::Tap::atLift);
    presented_ = canvas_.image().copy();
    presentedGeneration_ = canvas_.generation();
    // A frame makes hundreds of operations; they are presented together, once the handler that
    // draws them has returned to the event loop.
    canvas_.setChangedCallback([this] {
        if (!presentQueued_) {
            presentQueued_ = true;
            QMetaObject::invokeMethod(this, &CanvasView::present, Qt::QueuedConnection);
        }
    });
}

void CanvasView::present()
{
    presentQueued_ = false;
    const QImage& now = canvas_.image();
    if (canvas_.generation() == presentedGeneration_)
        return;
    presentedGeneration_ = canvas_.generation();
    const qsizetype rowBytes = static_cast<qsizetype>(now.width()) * 4;
    int top = -1, bottom = -1;
    for (int y = 0; y < now.height(); ++y) {
        if (std::memcmp(now.constScanLine(y), presented_.constScanLine(y), static_cast<size_t>(rowBytes)) != 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return;
    // presented_ is never handed out, so writing into it never detaches.
    for (int y = top; y <= bottom; ++y)
        std::memcpy(presented_.scanLine(y), now.constScanLine(y), static_cast<size_t>(rowBytes));
    update(QRect(border, border + top, now.width(), bottom - top + 1));
}

QSize CanvasView::sizeHint() const
{
    return canvas_.pixelSize() + QSize(2 * border, 2 * border);
}

QPointF CanvasView::userPointAt(QPoint pos) const
{
    return userPointOfPixel(pos - QPoint(border, border));
}

QPointF CanvasView::userPointOfPixel(QPoint pixel) const
{
    // A pixel stands for a span of about half a nanometre. The press reports the far end of
    // that span (just short of the next pixel's), so that a pixel holding a whole-number mark,
    // such as a ruler tick, reads out that number; the point still falls on the pressed pixel.
    constexpr double justShortOfNext = 0.5 - 1.0 / 1024;
    return {canvas_.userX(pixel.x() + justShortOfNext), canvas_.userY(pixel.y() + justShortOfNext)};
}

QRect CanvasView::widgetRectOf(const QRect& pixels) const { return pixels.translated(border, border); }

void CanvasView::pressPixel(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPointF user = userPointOfPixel(pixel);
    emit mouseDown(button, modifiers, static_cast<float>(user.x()), static_cast<float>(user.y()));
}

QPoint CanvasView::widgetPointOf(float x, float y) const
{
    return {canvas_.columnOf(x) + border, canvas_.rowOf(y) + border};
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect inner(QPoint(border, border), canvas_.pixelSize());
    if (!inner.contains(event->rect()))
        qDrawShadePanel(&p, rect(), palette(), true, border);
    const QRect target = event->rect().intersected(inner);
    p.drawImage(target, canvas_.image(), target.translated(-border, -border));
    keyboard_->paint(p);
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // On a scaled screen the pointer lies between logical pixels; the pixel is the one it is in.
    const QPointF at = event->position();
    const QPoint pos(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    const QRect inner(QPoint(border, border), canvas_.pixelSize());
    if (!inner.contains(pos))
        return; // the border is not part of the drawing area
    const QPointF user = userPointAt(pos);
    emit mouseDown(event->button(), event->modifiers(), static_cast<float>(user.x()), static_cast<float>(user.y()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// A second press in quick succession is a press like any other.
void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
