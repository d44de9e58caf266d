// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

class QLabel;
class QPushButton;
class QWidget;

// An opaque background of that colour, and the colour of its text.
void setBackgroundColour(QWidget* w, ColourValue c);
void setTextColour(QWidget* w, ColourValue c);
void setLabelColours(QLabel* label, ColourValue back, ColourValue fore);

// A push button of graphical style, showing its designed face colour, its border as wide as the
// design's factor makes it (DesignLayout::setButtonFace keeps it so when the factor changes).
void setButtonFaceColour(QPushButton* button, ColourValue face, double factor);
