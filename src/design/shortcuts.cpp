// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/shortcuts.h"

#include <QShortcut>
#include <QWidget>

// Binds a key to an action through a shortcut the window owns, so both go when the window does.
void addWindowShortcut(QWidget* window, const QKeySequence& key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}
