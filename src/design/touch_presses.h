// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

class QMouseEvent;
class QWidget;

// Lets a finger on a touch screen reach what the windows read from the mouse buttons. Qt turns
// a touch into left-button mouse events; on `target` this makes a finger that stays put for
// `holdTime()` a press and release of the right button at its point. With Tap::atLift a touch
// reaches the target only when it ends: a tap (lifted before the hold time) becomes a left press
// and release where it began, a hold only the right one. With Tap::atTouch the left-button
// events pass on as Qt makes them and the right-button press comes on top, and `lifted` runs
// when the finger leaves the screen.
class TouchPresses : public QObject {
    Q_OBJECT
public:
    enum class Tap { atLift, atTouch };

    TouchPresses(QWidget* target, Tap tap, std::function<void()> lifted = {});

    // How long a finger has to stay put to count as the right button: 600 ms; tests that hold
    // many fingers may shorten it (0 or less puts the 600 ms back).
    static int holdTime();
    static void setHoldTime(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onHeld();
    void deliver(Qt::MouseButton button);

    QWidget* target_;
    Tap tap_;
    std::function<void()> lifted_;
    QTimer hold_;
    QPointF at_;
    bool down_ = false;
    bool held_ = false;
};
