// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// When `dialog` (a window of its own opened from another: the key help, a file or print dialog)
// is hidden, the window it was opened from takes the keys again. A window manager would see to
// that; without one (a bare X session) the keys would otherwise go nowhere until a click.
void returnKeysWhenHidden(QWidget* dialog);

// Ends every dialog that is open, modal or not, as a cancel would: their own loops return, so
// nothing of the program stays on the screen or waits for an answer.
void rejectOpenDialogs();
