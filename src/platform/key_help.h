// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The short help on every key of the program, in a window of its own beside `window` (F1).
namespace key_help {

// Shows the help window of `window` (made at the first call), raised and active.
void show(QWidget* window);

// The help's text, one key or group of keys a line.
QString text();

} // namespace key_help
