// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/canvas_view.h"

#include "design/touch_presses.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>
#include <cstring>

CanvasView::CanvasView(QSize pixelSize, const QImage& picture, ColourValue background, QWidget* parent)
    : DoubleClickIsPress<QWidget>(parent), canvas_(pixelSize, picture, background)
{
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    showAtScreenFactor();
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A finger held still reaches what the right button does; a tap is the left button.
    new TouchPresses(this, TouchPresses::Tap::atLift);
    // Shared until the first drawing: whichever of the two is written first takes its own copy
    // then, so the first paint, which shows the clean picture, needs no second buffer.
    presented_ = canvas_.image();
    presentedGeneration_ = canvas_.generation();
    // A frame makes hundreds of operations; they are presented together, once the handler that
    // draws them has returned to the event loop.
    canvas_.setChangedCallback([this] {
        if (!presentQueued_) {
            presentQueued_ = true;
            QMetaObject::invokeMethod(this, &CanvasView::present, Qt::QueuedConnection);
        }
        emit drawnOn();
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
    // presented_ is never handed out, so beyond its first write it never detaches.
    for (int y = top; y <= bottom; ++y)
        std::memcpy(presented_.scanLine(y), now.constScanLine(y), static_cast<size_t>(rowBytes));
    const QRect shown = canvasRect();
    const int y0 = static_cast<int>(std::floor(top * factor_));
    const int y1 = static_cast<int>(std::ceil((bottom + 1) * factor_));
    update(QRect(shown.left(), shown.top() + y0, shown.width(), y1 - y0));
}

QSize CanvasView::sizeHint() const
{
    return canvasRect().size() + QSize(2 * border_, 2 * border_);
}

void CanvasView::setDesignFactor(double factor)
{
    if (factor == factor_)
        return;
    factor_ = factor;
    border_ = static_cast<int>(std::lround(border * factor_));
    setFixedSize(sizeHint());
    showAtScreenFactor();
    update();
}

void CanvasView::showAtScreenFactor()
{
    // One factor from the design's and the screen's: the canvas is drawn at the screen's own
    // pixels, never enlarged by the screen afterwards.
    dpr_ = devicePixelRatioF();
    const QSize shown = canvasRect().size();
    const double f = factor_ * dpr_;
    // Where the factor is 1 the canvas's own image is shown.
    canvas_.setDisplayFactor(f, f == 1.0 ? QSize() : QSize(static_cast<int>(std::lround(shown.width() * dpr_)),
                                                            static_cast<int>(std::lround(shown.height() * dpr_))));
}

QRect CanvasView::canvasRect() const
{
    const QSize px = canvas_.pixelSize();
    return {border_, border_, static_cast<int>(std::lround(px.width() * factor_)),
            static_cast<int>(std::lround(px.height() * factor_))};
}

QPoint CanvasView::pixelAt(QPointF pos) const
{
    // The canvas pixel under the middle of the logical pixel pressed: where the canvas pixels
    // are larger than the logical ones, that is the one the pupil sees there.
    return {static_cast<int>(std::floor((pos.x() + 0.5 - border_) / factor_)),
            static_cast<int>(std::floor((pos.y() + 0.5 - border_) / factor_))};
}

QPointF CanvasView::userPointAt(QPoint pos) const
{
    return userPointOfPixel(pixelAt(pos));
}

QPointF CanvasView::userPointOfPixel(QPoint pixel) const
{
    // A pixel stands for a span of about half a nanometre. The press reports the far end of
    // that span (just short of the next pixel's), so that a pixel holding a whole-number mark,
    // such as a ruler tick, reads out that number; the point still falls on the pressed pixel.
    constexpr double justShortOfNext = 0.5 - 1.0 / 1024;
    return {canvas_.userX(pixel.x() + justShortOfNext), canvas_.userY(pixel.y() + justShortOfNext)};
}

QRect CanvasView::widgetRectOf(const QRect& pixels) const
{
    // The same rounding as the canvas's own place in the view, so a pixel's square at a factor
    // is the square the picture shows it in.
    auto at = [this](int n) { return static_cast<int>(std::lround(n * factor_)); };
    return QRect(QPoint(border_ + at(pixels.left()), border_ + at(pixels.top())),
                 QPoint(border_ + at(pixels.right() + 1) - 1, border_ + at(pixels.bottom() + 1) - 1));
}

void CanvasView::pressPixel(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPointF user = userPointOfPixel(pixel);
    emit mouseDown(button, modifiers, static_cast<float>(user.x()), static_cast<float>(user.y()));
}

QPoint CanvasView::widgetPointOf(float x, float y) const
{
    // The middle of the pixel's square, which at any factor lies on that pixel.
    return {border_ + static_cast<int>(std::floor((canvas_.columnOf(x) + 0.5) * factor_)),
            border_ + static_cast<int>(std::floor((canvas_.rowOf(y) + 0.5) * factor_))};
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    if (devicePixelRatioF() != dpr_)
        showAtScreenFactor(); // moved to a screen of another pixel ratio
    QPainter p(this);
    const QRect inner = canvasRect();
    if (!inner.contains(event->rect()))
        qDrawShadePanel(&p, rect(), palette(), true, border_);
    const QImage& shown = canvas_.displayImage();
    p.save();
    p.setClipRect(inner);
    if (shown.size() == inner.size() && dpr_ == 1.0) {
        const QRect target = event->rect().intersected(inner);
        p.drawImage(target, shown, target.translated(-border_, -border_));
    } else {
        // One picture pixel to one device pixel: the picture is exactly the screen's size already,
        // so it is put down in the screen's own pixels, unscaled.
        p.setWorldTransform(QTransform::fromScale(1 / dpr_, 1 / dpr_));
        p.drawImage(QPoint(static_cast<int>(std::lround(inner.left() * dpr_)),
                           static_cast<int>(std::lround(inner.top() * dpr_))),
                    shown);
    }
    // Whatever is painted over the canvas after this works in the widget's own coordinates.
    p.restore();
    if (overlay_)
        overlay_(p);
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // On a scaled screen the pointer lies between logical pixels; the pixel is the one it is in.
    const QPointF at = event->position();
    const QPoint pos(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (!canvasRect().contains(pos) || !QRect(QPoint(), canvas_.pixelSize()).contains(pixelAt(pos)))
        return; // the border is not part of the drawing area
    const QPointF user = userPointAt(pos);
    emit mouseDown(event->button(), event->modifiers(), static_cast<float>(user.x()), static_cast<float>(user.y()));
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
