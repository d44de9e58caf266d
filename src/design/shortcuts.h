// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

#include <functional>

class QWidget;

// Runs `action` when `key` is pressed anywhere in `window` (not in another window of the program).
void addWindowShortcut(QWidget* window, const QKeySequence& key, std::function<void()> action);
