// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/controls.h"

namespace fixture {

// Sends clicks to a window's native handle, with widget points mapped to window coordinates, so
// the window must be shown before clickAt or click is used.
bool show(QWidget& top)
{
    top.show();
    return QTest::qWaitForWindowExposed(&top);
}

void clickAt(QWidget& top, QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(top.windowHandle(), button, modifiers, w->mapTo(&top, at), eventGapMs);
}

void click(QWidget& top, QWidget* w) { clickAt(top, w, w->rect().center()); }

} // namespace fixture
