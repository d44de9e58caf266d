// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/canvas_keyboard.h"

#include "design/focus_frame.h"
#include "spectrum/canvas_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The cursor's rings: black outside, white inside, leaving the pixel and the ones around it
// visible, so the colour about to be read stays in view.
constexpr int ringGap = 3;

} // namespace

// The view is parent, event source and paint surface at once: its events pass through eventFilter,
// its overlay calls paint, and its mouseDown signal moves the cursor's column. The row stays the
// one last chosen by key.
CanvasKeyboard::CanvasKeyboard(CanvasView* view) : QObject(view), view_(view)
{
    view->installEventFilter(this);
    view->setOverlay([this](QPainter& p) { paint(p); });
    // A mouse press moves the cursor to its column, and hides it until the keys are used again.
    connect(view, &CanvasView::mouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float) {
        // pressPixel emits this same signal while a key press is being handled; without this test,
        // Enter or Space would hide the cursor it has just shown.
        if (pressing_)
            return;
        const int width = view_->canvas().pixelSize().width();
        // Taken before column_ changes, so the repaint covers the place where the rings still
        // stand.
        const QRect before = cursorRect();
        column_ = std::clamp(view_->canvas().columnOf(x), 0, width - 1);
        if (shown_) {
            shown_ = false;
            view_->update(before);
        }
    });
}

CanvasKeyboard* CanvasKeyboard::of(const CanvasView* view)
{
    return view->findChild<CanvasKeyboard*>(QString(), Qt::FindDirectChildrenOnly);
}

// The index restarts at 0 so that it can't point past the end of a shorter list. Nothing is
// repainted or signalled here.
void CanvasKeyboard::setRows(std::vector<float> ys)
{
    rows_ = std::move(ys);
    rowIndex_ = 0;
}

// Resolves the stored position to a pixel inside the canvas: a column_ of -1 on a canvas 756 wide
// gives 378, and without rows the middle row is used. rowOf may land outside the canvas, hence the
// clamp.
QPoint CanvasKeyboard::pixel() const
{
    const QSize size = view_->canvas().pixelSize();
    const int column = column_ < 0 ? size.width() / 2 : column_;
    const int row = rows_.empty() ? size.height() / 2 : view_->canvas().rowOf(rows_[static_cast<std::size_t>(rowIndex_)]);
    return {std::clamp(column, 0, size.width() - 1), std::clamp(row, 0, size.height() - 1)};
}

// At a factor of 1 the pixel's square grows by 4 on each side to 9 by 9; the two one-pixel rings
// leave the inner 5 by 5 visible.
QRect CanvasKeyboard::cursorRect() const
{
    const QRect px = view_->widgetRectOf(QRect(pixel(), QSize(1, 1)));
    return px.adjusted(-ringGap - 1, -ringGap - 1, ringGap + 1, ringGap + 1);
}

// Movement stops at the edges instead of wrapping, and cursorMoved is emitted even when the clamp
// left the cursor where it was.
void CanvasKeyboard::moveTo(int column, int rowIndex)
{
    const QRect before = cursorRect();
    const bool wasShown = shown_;
    column_ = std::clamp(column, 0, view_->canvas().pixelSize().width() - 1);
    if (!rows_.empty())
        rowIndex_ = std::clamp(rowIndex, 0, static_cast<int>(rows_.size()) - 1);
    shown_ = true;
    if (wasShown)
        view_->update(before);
    view_->update(cursorRect());
    emit cursorMoved();
}

bool CanvasKeyboard::keyPress(const QKeyEvent* event)
{
    // Without the keypad flag, a press from the keypad's Enter carries the same modifiers as one
    // from the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Keys with Ctrl or Alt belong to the window (the worksheet, the zoom), never to the cursor.
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool shift = mods & Qt::ShiftModifier;
    const QPoint at = pixel();
    switch (event->key()) {
    case Qt::Key_Left: moveTo(at.x() - (shift ? 10 : 1), rowIndex_); return true;
    case Qt::Key_Right: moveTo(at.x() + (shift ? 10 : 1), rowIndex_); return true;
    case Qt::Key_Up: moveTo(at.x(), rowIndex_ - 1); return true;
    case Qt::Key_Down: moveTo(at.x(), rowIndex_ + 1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // Stores the resolved column and shows the cursor before the press is sent.
        moveTo(at.x(), rowIndex_);
        // The same press the mouse makes on this pixel, so the designed handler cannot tell.
        pressing_ = true;
        view_->pressPixel(pixel(), shift ? Qt::RightButton : Qt::LeftButton, mods);
        pressing_ = false;
        return true;
    }
    default: return false;
    }
}

// Only a key the cursor used is kept from the view; focus events return false so that the view
// still handles them itself.
bool CanvasKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyPress(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::FocusIn: {
        if (takingPicture(view_)) {
            view_->update();
            return false; // the focus only comes back after the picture: the cursor stays as it was
        }
        // Focus gained other than by Tab or Backtab leaves shown_ unchanged, so a click doesn't
        // bring up the cursor.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason)
            shown_ = true;
        view_->update();
        return false;
    }
    case QEvent::FocusOut:
        if (!takingPicture(view_))
            shown_ = false;
        view_->update();
        return false;
    default: return false;
    }
}

void CanvasKeyboard::paint(QPainter& p) const
{
    if (!view_->hasFocus())
        return;
    paintFocusFrame(p, view_->rect(), view_->borderWidth());
    if (!shown_)
        return;
    p.save();
    // Near an edge the rings are cut off at the canvas instead of running over the border and its
    // focus frame.
    p.setClipRect(view_->widgetRectOf(QRect(QPoint(0, 0), view_->canvas().pixelSize())), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect outer = cursorRect();
    p.setPen(Qt::NoPen);
    // Strips along the inner edges of r keep the rings within cursorRect(), the area that moveTo
    // repaints.
    auto ring = [&p](const QRect& r, const QColor& c) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    };
    ring(outer, Qt::black);
    ring(outer.adjusted(1, 1, -1, -1), Qt::white);
    p.restore();
}
