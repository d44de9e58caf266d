// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/touch_presses.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWidget>

namespace {

// Turns touch-made mouse events on the target into clicks. A press starts a one-shot timer; unless
// wandering or lifting stops it, it sends a right click at the press point. The release then sends
// a left click, runs the lifted callback or does nothing, depending on the tap mode and on whether
// the hold fired.
constexpr int designedHoldMs = 600;
int g_holdMs = designedHoldMs;

bool fromTouch(const QMouseEvent* e)
{
    const QPointingDevice* device = e->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

int TouchPresses::holdTime() { return g_holdMs; }

void TouchPresses::setHoldTime(int ms) { g_holdMs = ms > 0 ? ms : designedHoldMs; }

TouchPresses::TouchPresses(QWidget* target, Tap tap, std::function<void()> lifted)
    : QObject(target), target_(target), tap_(tap), lifted_(std::move(lifted))
{
    hold_.setSingleShot(true);
    connect(&hold_, &QTimer::timeout, this, &TouchPresses::onHeld);
    target->installEventFilter(this);
}

void TouchPresses::deliver(Qt::MouseButton button)
{
    // Made as the mouse's own events, so the target's handlers take them as they take a mouse's.
    QPointer<QWidget> target = target_;
    const QPointF global = target_->mapToGlobal(at_);
    // Sent events come back through eventFilter, which lets them pass because the primary pointing
    // device is not a touch screen.
    QMouseEvent press(QEvent::MouseButtonPress, at_, at_, global, button, button, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target_, &press);
    // A press handler may delete the target and, with it, this child object, so no member may be
    // read after that.
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, at_, at_, global, button, Qt::NoButton, Qt::NoModifier,
                        QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target_, &release);
}

void TouchPresses::onHeld()
{
    if (!down_)
        return;
    // Set before delivering: if a handler runs its own event loop, as a menu does, the finger's
    // release can arrive during it and must not count as a tap.
    held_ = true;
    deliver(Qt::RightButton);
}

bool TouchPresses::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != target_)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    if (!fromTouch(e))
        return false;
    // Kept in a local, since deliver() may destroy this object before the last lines need it.
    const bool swallow = tap_ == Tap::atLift;
    switch (type) {
    case QEvent::MouseButtonPress:
    // The second of two quick taps comes as a double click instead of a press, and starts a hold
    // likewise.
    case QEvent::MouseButtonDblClick:
        down_ = true;
        held_ = false;
        at_ = e->position();
        hold_.start(g_holdMs);
        break;
    case QEvent::MouseMove:
        // A finger that wanders is no hold; it may still end as a tap where it began.
        if (down_ && (e->position() - at_).manhattanLength() > QApplication::startDragDistance())
            hold_.stop();
        break;
    default: { // release
        hold_.stop();
        const bool wasDown = down_;
        down_ = false;
        if (swallow) {
            if (wasDown && !held_)
                deliver(Qt::LeftButton);
        } else if (lifted_) {
            lifted_();
        }
        break;
    }
    }
    if (swallow)
        e->accept();
    return swallow;
}
