// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <vector>

class CanvasView;
class QKeyEvent;
class QPainter;

// The keyboard's way onto a canvas. A cursor stands on one pixel: ← and → move it one pixel
// column (with Shift ten), ↑ and ↓ step between a few designed heights (on the spectrum: the
// band and the black field), and Enter or Space press there exactly as the mouse pressing that
// pixel would, with the left button (with Shift the right one). The cursor and the focus frame
// are painted over what the view shows; the canvas's own pixels never change for them.
class CanvasKeyboard : public QObject {
    Q_OBJECT
public:
    // Keys onto `view`, painted over it; owned by it.
    explicit CanvasKeyboard(CanvasView* view);
    // The keyboard of `view`, or null where it has none.
    static CanvasKeyboard* of(const CanvasView* view);

    // The heights the cursor can stand at, in user coordinates, top to bottom.
    void setRows(std::vector<float> ys);

    // The canvas pixel the cursor stands on.
    QPoint pixel() const;
    // Whether the cursor is drawn: after a cursor key or a Tab onto the canvas, while it keeps
    // the focus, until the next mouse press.
    bool cursorShown() const { return shown_; }

    // Paints the focus frame over the view's border and the cursor over its canvas.
    void paint(QPainter& p) const;

signals:
    // The keys moved the cursor (to pixel()).
    void cursorMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(const QKeyEvent* event);
    void moveTo(int column, int rowIndex);
    // The cursor's box in view coordinates, and its bounds for a repaint.
    QRect cursorRect() const;

    CanvasView* view_;
    std::vector<float> rows_;
    int column_ = -1; // -1 until first used: the middle column
    int rowIndex_ = 0;
    bool shown_ = false;
    bool pressing_ = false;
};
