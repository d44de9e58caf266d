// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/controls.h"
#include "design/design_layout.h"
#include "spectrum/canvas.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

// Shows a canvas inside a 2-pixel sunken border, its top-left pixel at (2, 2), and reports
// presses in the canvas's user coordinates. At a display factor (zoom, full screen) border and
// canvas are that much larger, and a press reads the canvas pixel it lands on, as at 100 %.
class CanvasView : public DoubleClickIsPress<QWidget>, public DesignScaled {
    Q_OBJECT
public:
    // The designed border, in designed pixels.
    static constexpr int border = 2;

    CanvasView(QSize pixelSize, const QImage& picture, ColourValue background, QWidget* parent = nullptr);

    SpectrumCanvas& canvas() { return canvas_; }
    const SpectrumCanvas& canvas() const { return canvas_; }

    // The user point a press at widget position `pos` reports: on the pixel under it, at the far
    // end of the span of user coordinates that pixel stands for.
    QPointF userPointAt(QPoint pos) const;
    // Inverse, for tests and tools: the widget position of the pixel that shows (x, y).
    QPoint widgetPointOf(float x, float y) const;
    // The user point a press on canvas pixel `pixel` reports (what userPointAt gives for it).
    QPointF userPointOfPixel(QPoint pixel) const;
    // Where canvas pixels `pixels` are shown, in widget coordinates.
    QRect widgetRectOf(const QRect& pixels) const;
    // A press on canvas pixel `pixel`, reported as a mouse press there would be.
    void pressPixel(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // Paints over the canvas and its border after each paint, in widget coordinates (the keyboard
    // cursor and the focus frame, CanvasKeyboard); never into the canvas's image.
    using Overlay = std::function<void(QPainter&)>;
    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    QSize sizeHint() const override;

    // Logical pixels per canvas pixel, and the border's width in logical pixels at that factor.
    void setDesignFactor(double factor) override;
    double designFactor() const { return factor_; }
    int borderWidth() const { return border_; }
    // Where the canvas's pixels are shown, in widget coordinates.
    QRect canvasRect() const;

signals:
    // A press of any button inside the drawable area, at (x, y) in user coordinates.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // Something was drawn on the canvas (after every operation that changed pixels).
    void drawnOn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Asks for a repaint of the rows that differ from what was last presented, if any.
    void present();
    // The canvas pixel under a widget position (may lie outside the canvas).
    QPoint pixelAt(QPointF pos) const;
    void showAtScreenFactor();

    SpectrumCanvas canvas_;
    double factor_ = 1.0;
    qreal dpr_ = 1.0;
    int border_ = border;
    // A running display erases and redraws the same frame two hundred times a second; only a
    // frame that differs from the one on the screen is worth a repaint.
    QImage presented_;
    quint64 presentedGeneration_ = 0;
    bool presentQueued_ = false;
    Overlay overlay_;
};
