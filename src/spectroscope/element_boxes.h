// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectrum/catalogue.h"

#include <QStringView>

#include <array>

// What each element box CheckN is: the one table that says it.
struct ElementBox {
    int number;                  // N of CheckN, 1..11
    QStringView caption;         // the box's caption
    QStringView symbol;          // what a change of the box stores, leading blank included
    int slot;                    // where in the text table the symbol goes; 0: the box stores none
    const ElementLineSet* lines; // what the display pass draws while the box is ticked
};

// In the order the display pass visits the boxes: the mixture box Check10 comes before Xe.
inline constexpr std::array<ElementBox, 11> elementBoxes{{
    {1, u"H", u" H", 9, &line_sets::hydrogen},
    {2, u"He", u" He", 10, &line_sets::helium},
    {3, u"Na", u" Na", 11, &line_sets::sodium},
    {4, u"Ne", u" Ne", 12, &line_sets::neon},
    {5, u"Hg", u" Hg", 13, &line_sets::mercury},
    {6, u"Ar", u" Ar", 14, &line_sets::argon},
    {7, u"Ca", u" Ca", 15, &line_sets::calcium},
    {8, u"Mg", u" Mg", 16, &line_sets::magnesium},
    {9, u"Kr", u" Kr", 17, &line_sets::krypton},
    // The mixture box draws the neon set, while its click ticks H, He and Na.
    {10, u"Смесь газов", u"", 0, &line_sets::neon},
    {11, u"Xe", u" Xe", 18, &line_sets::xenon},
}};

// The row of box N (1..11).
constexpr const ElementBox& elementBoxRow(int n)
{
    for (const ElementBox& box : elementBoxes)
        if (box.number == n)
            return box;
    return elementBoxes.front();
}

// The lines box N draws.
constexpr const ElementLineSet& lineSetOfBox(int n) { return *elementBoxRow(n).lines; }
