// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;
class QWidget;

// The style of the check boxes and scroll bars the design places: the parts a style draws at a
// size of its own (a check box's square, the gap to its caption) grow with the design, and a
// scroll bar is drawn whole at the factor, its arrow buttons too, their arrows solid triangles in
// proportion to the buttons and sharp at the device's pixels. Fusion underneath on every system.
namespace design_style {

// The one style, owned by the application.
QStyle* style();
// The factor the controls of `window` are shown at (DesignLayout tells it).
void setFactor(const QWidget* window, double factor);
void forget(const QWidget* window);

} // namespace design_style
