// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QRect>
#include <QStringView>

class DesignLayout;
class QLabel;
class QWidget;

namespace both_windows {

// A designed label of either window: named `name`, showing `caption` in the designed face at
// `points`, wrapped and aligned to its top left, in `back` with `fore` text, at `twips`. It has
// no handling of its own: a press on it ends there and never reaches the window beneath.
QLabel* makeLabel(DesignLayout& design, QWidget* parent, const char* name, QStringView caption, double points,
                  QRect twips, ColourValue back, ColourValue fore);

} // namespace both_windows
