// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/palette.h"

#include "platform/focus_frame.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

void setBackgroundColour(QWidget* w, ColourValue c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour::toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, ColourValue c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(c));
    w->setPalette(pal);
}

void setLabelColours(QLabel* label, ColourValue back, ColourValue fore)
{
    setBackgroundColour(label, back);
    setTextColour(label, fore);
}

void setButtonFaceColour(QPushButton* button, ColourValue face, double factor)
{
    // A palette colour alone comes out washed out under Fusion; a style sheet with a border of
    // its own paints the face exactly. The border grows with the design.
    // Qt's focus rectangle would tint the whole face; the keyboard focus shows as the same
    // frame the other controls show instead, and the face keeps its colour.
    const QColor c = colour::toQColor(face);
    const int border = std::max(1, static_cast<int>(std::lround(2 * factor)));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: %1; color: black; border: %4px outset %2; outline: none; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { border: %4px solid %3; }")
        .arg(c.name(), c.darker(130).name(), focusFrameColour().name()).arg(border));
}
