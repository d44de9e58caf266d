#include "spectrum/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

CanvasView::CanvasView(QSize pixelSize, const QImage& picture, ColourValue background, QWidget* parent)
    : QWidget(parent), canvas_(pixelSize, picture, background)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A frame makes hundreds of operations; one pending update covers them all.
    canvas_.setChangedCallback([this] {
        if (!updatePending_) {
            updatePending_ = true;
            update();
        }
    });
}

QSize CanvasView::sizeHint() const
{
    return canvas_.pixelSize() + QSize(2 * border, 2 * border);
}

QPointF CanvasView::userPointAt(QPoint pos) const
{
    // A pixel stands for a span of about half a nanometre. The press reports the far end of
    // that span (just short of the next pixel's), so that a pixel holding a whole-number mark,
    // such as a ruler tick, reads out that number; the point still falls on the pressed pixel.
    constexpr double justShortOfNext = 0.5 - 1.0 / 1024;
    return {canvas_.userX(pos.x() - border + justShortOfNext), canvas_.userY(pos.y() - border + justShortOfNext)};
}

QPoint CanvasView::widgetPointOf(float x, float y) const
{
    return {canvas_.columnOf(x) + border, canvas_.rowOf(y) + border};
}

void CanvasView::paintEvent(QPaintEvent*)
{
    updatePending_ = false;
    QPainter p(this);
    qDrawShadePanel(&p, rect(), palette(), true, border);
    p.drawImage(border, border, canvas_.image());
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
