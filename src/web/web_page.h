// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The program on a web page (the WebAssembly build only). The page is the screen: each window
// with a WindowScale is shown at its designed size in the middle of the page where the page is
// large enough, and at the largest of the opening zooms (platform/window_scale.h) that fits where
// it is not, again whenever the page is resized or turned; a zoom the pupil chose is kept while
// it fits. F11 takes the browser's full screen along with the window's own, and leaving the
// browser's full screen (its Esc) leaves the window's. Dialogs open at their own size in the
// middle of the page instead of filling it.
namespace web_page {

// Shows `window` on the page and starts looking after every window from then on.
void show(QWidget* window);

} // namespace web_page
