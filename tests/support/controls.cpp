// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/controls.h"

#include <QApplication>

namespace fixture {

// Clicks and keys for a test take different routes here: a click goes to the top window's native
// handle, a key straight to the widget with the focus. A window is shown and exposed before it is
// activated, and keyIn activates its window again before each key. The click helpers share one
// path through clickAt.
bool show(QWidget& top)
{
    top.show();
    return QTest::qWaitForWindowExposed(&top);
}

bool showActive(QWidget& top)
{
    if (!show(top))
        return false;
    top.activateWindow();
    return QTest::qWaitForWindowActive(&top);
}

void keyIn(QWidget* window, Qt::Key k, Qt::KeyboardModifiers m)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("%s does not become active", qPrintable(window->objectName()));
    // The offscreen screen can leave the widgets' active window behind after the other window hid.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, k, m);
}

void clickAt(QWidget& top, QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // mapTo needs `w` to be `top` or a descendant of it: with `w` at (10, 20) in `top`, its point
    // (3, 4) is clicked at (13, 24).
    QTest::mouseClick(top.windowHandle(), button, modifiers, w->mapTo(&top, at), eventGapMs);
}

void click(QWidget& top, QWidget* w) { clickAt(top, w, w->rect().center()); }

QStyleOptionSlider barOption(const QScrollBar* bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    // initFrom knows only the general widget state, so the horizontal flag is added here.
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return opt;
}

} // namespace fixture
