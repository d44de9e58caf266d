// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QWidget;

// The program on a web page (the WebAssembly build only). The page is the screen: each window
// with a WindowScale is shown at its designed size in the middle of the page where the page is
// large enough, and at the largest of the opening zooms (design/window_scale.h) that fits where
// it is not, again whenever the page changes size for whatever reason (the browser's own full
// screen coming and going, the browser window resized, the tablet turned); a zoom the pupil chose
// is kept while it fits. F11 takes the browser's full screen along with the window's own, and
// leaving the browser's full screen (its Esc) leaves the window's. Where not even the smallest
// opening zoom fits (a phone held upright), the page asks for the device to be turned rather
// than show a window partly off the page. Dialogs open at their own size in the middle of the
// page instead of filling it.
namespace web_page {

// What the page says by itself, in the pupil's language.
struct Texts {
    QStringView turnDevice; // the page is too narrow for the window, but would hold it turned
    QStringView tooSmall;   // the page would not hold the window either way
};

// Before the application is made: mends what browsers do differently from one another before
// the toolkit meets it (see web_page.cpp).
void prepare();

// Shows `window` on the page and starts looking after every window from then on.
void show(QWidget* window, const Texts& texts);

} // namespace web_page
