// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a window's controls and clicking them through the window, as a pupil does.
#pragma once

#include <QPoint>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace fixture {

// The control named `name` inside `top` (its objectName is its designed name); a missing one
// ends the test program, since every check after it would be meaningless.
template <typename W = QWidget>
W* control(QWidget& top, const QString& name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    auto* w = top.findChild<W*>(name, options);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}
template <typename W = QWidget>
W* control(QWidget& top, const char* name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return control<W>(top, QString::fromLatin1(name), options);
}

// Each event moves the test clock on by this much, so that no two clicks make a double-click,
// also clicks nested inside a click that is still running its loop.
inline constexpr int eventGapMs = 1000;

// Shows the window and waits until it can receive clicks.
[[nodiscard]] bool show(QWidget& top);

// Shows the window, brings it to the front and waits until it has the keyboard.
[[nodiscard]] bool showActive(QWidget& top);

// A key pressed in `window`, which the pupil has brought to the front first.
void keyIn(QWidget* window, Qt::Key k, Qt::KeyboardModifiers m = {});

// A click at `at` (coordinates of `w`), delivered to the window `top` so that it reaches
// whatever really lies under the pointer there.
void clickAt(QWidget& top, QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
// A left click on the middle of `w`.
void click(QWidget& top, QWidget* w);

// The style option a scroll bar paints itself with, for asking the style where its parts are.
QStyleOptionSlider barOption(const QScrollBar* bar);

} // namespace fixture
