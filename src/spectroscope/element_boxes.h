// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "both_windows/text.h"
#include "spectroscope/state.h"
#include "spectrum/catalogue.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// What each element box CheckN is: the one table that says it. Every count of the boxes and
// every loop over them comes from this table, so a new row is a new box everywhere at once.
struct ElementBox {
    struct Place {
        int left, top, width, height; // twips
    };
    struct Anchor {
        int left, fromBottom; // twips: left, and top as a distance from the client area's bottom
    };

    int number;                   // N of CheckN: the row's place in the table, from 1
    UiText caption;               // the box's caption
    QStringView symbol;           // what a change of the box stores, leading blank included
    std::optional<TextSlot> slot; // where in the text table the symbol goes; none: the box stores
                                  // nothing (the mixture box ticks other boxes instead)
    const ElementLineSet* lines;  // what the display pass draws while the box is ticked
    Place place;                  // as designed; the resize rule then moves left and top
    Anchor anchor;                // where the resize rule puts the box
    int tabPosition;              // the box's place in the window's focus order (Picture1 is 0),
                                  // which is also the order the window makes its controls in
};

// The mixture box, and the boxes its click ticks (and its untick unticks), in that order.
inline constexpr int mixtureBox = 10;
inline constexpr std::array mixtureBoxGases{1, 2, 3};

// In the order the display pass visits the boxes: the mixture box Check10 comes before Xe.
inline constexpr auto elementBoxes = std::to_array<ElementBox>({
    {1, UiText{nullptr, "H"}, u" H", TextSlot::hydrogen, &line_sets::hydrogen, {600, 240, 735, 495}, {300, 8300}, 1},
    {2, UiText{nullptr, "He"}, u" He", TextSlot::helium, &line_sets::helium, {1800, 240, 855, 495}, {1300, 8300}, 2},
    {3, UiText{nullptr, "Na"}, u" Na", TextSlot::sodium, &line_sets::sodium, {3120, 240, 855, 495}, {2300, 8300}, 3},
    {4, UiText{nullptr, "Ne"}, u" Ne", TextSlot::neon, &line_sets::neon, {4440, 240, 855, 495}, {3300, 8250}, 4},
    {5, UiText{nullptr, "Hg"}, u" Hg", TextSlot::mercury, &line_sets::mercury, {5760, 240, 975, 495}, {4300, 8300}, 7},
    {6, UiText{nullptr, "Ar"}, u" Ar", TextSlot::argon, &line_sets::argon, {7200, 240, 975, 495}, {5300, 8300}, 8},
    {7, UiText{nullptr, "Ca"}, u" Ca", TextSlot::calcium, &line_sets::calcium, {8640, 360, 855, 375}, {6300, 8250}, 9},
    {8, UiText{nullptr, "Mg"}, u" Mg", TextSlot::magnesium, &line_sets::magnesium, {9960, 360, 735, 375}, {7300, 8250}, 10},
    {9, UiText{nullptr, "Kr"}, u" Kr", TextSlot::krypton, &line_sets::krypton, {11160, 360, 735, 375}, {8300, 8250}, 11},
    // The mixture box draws the neon set, while its click ticks H, He and Na.
    {mixtureBox, LUMENICA_TEXT("ElementBoxes", "Смесь газов"), u"", std::nullopt, &line_sets::neon, {12960, 360, 2175, 375}, {11300, 8300}, 12},
    {11, UiText{nullptr, "Xe"}, u" Xe", TextSlot::xenon, &line_sets::xenon, {12120, 360, 735, 495}, {9300, 8300}, 16},
});

inline constexpr std::size_t elementBoxCount = elementBoxes.size();

// The row of box N (1..elementBoxCount).
constexpr const ElementBox& elementBoxRow(int n) { return elementBoxes[static_cast<std::size_t>(n - 1)]; }

namespace element_box_checks {

constexpr bool numberedInOrder()
{
    for (std::size_t i = 0; i < elementBoxCount; ++i)
        if (elementBoxes[i].number != static_cast<int>(i) + 1)
            return false;
    return true;
}

// No two boxes share a text slot or a place in the focus order.
constexpr bool slotsAndTabPositionsApart()
{
    for (std::size_t i = 0; i < elementBoxCount; ++i)
        for (std::size_t j = i + 1; j < elementBoxCount; ++j) {
            const ElementBox& a = elementBoxes[i];
            const ElementBox& b = elementBoxes[j];
            if (a.tabPosition == b.tabPosition || (a.slot && a.slot == b.slot))
                return false;
        }
    return true;
}

static_assert(numberedInOrder(), "element boxes are numbered by their place in the table");
static_assert(slotsAndTabPositionsApart(), "two element boxes share a text slot or a tab position");
static_assert(elementBoxRow(mixtureBox).slot == std::nullopt, "the mixture box stores no symbol");

} // namespace element_box_checks
