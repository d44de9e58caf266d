// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <span>

class QWidget;

// The short help on every key of the program, in a window of its own beside `window` (F1).
namespace key_help {

// One line of the help: the keys, then what they do. A line without keys heads a group.
struct Line {
    QStringView keys;
    QStringView does;
    QStringView webKeys = {}; // on a web page, where those differ (a browser keeps the others)
};

// How the keys are named where the help is shown.
struct Naming {
    bool web = false;   // on a web page: each line's webKeys where it has them
    bool apple = false; // Cmd where the keys say Ctrl, as on an Apple keyboard
};

// The naming of the place the program runs in.
Naming naming();

// What the help window says; the windows that open it hold the texts.
struct Texts {
    std::span<const Line> lines;
    QStringView title;
    QStringView close; // the button's caption
};

// Shows the help window of `window` (made at the first call), raised and active, its text as
// large as `designFactor` (the window's) makes it, as far as the screen holds it. While it has
// the keys, the window's own shortcuts work from it too (all but Esc, which closes it, and F1).
void show(QWidget* window, const Texts& texts, double designFactor);

// The help's text, one key or group of keys a line.
QString text(std::span<const Line> lines, Naming naming = {});

} // namespace key_help
