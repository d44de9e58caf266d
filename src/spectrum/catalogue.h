// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The lines of one gas as the spectroscope draws them.
struct ElementLineSet {
    std::int16_t lineCount;                    // 2..25
    std::array<std::int16_t, 25> wavelengths;  // nm, in drawing order; entries past lineCount are 0
};

// Each gas's lines, in nm. Which element box draws which set is the windows' business.
namespace line_sets {

inline constexpr ElementLineSet hydrogen{5, {656, 486, 434, 410, 397}};
inline constexpr ElementLineSet helium{7, {740, 630, 565, 515, 505, 470, 430}};
inline constexpr ElementLineSet sodium{2, {590, 588}};
inline constexpr ElementLineSet neon{
    21, {723, 718, 691, 651, 641, 638, 635, 625, 623, 613, 593, 590, 578, 543, 540, 535, 491, 488, 478, 458, 455}};
inline constexpr ElementLineSet mercury{11, {672, 624, 612, 577, 575, 545, 495, 490, 438, 405, 410}};
inline constexpr ElementLineSet argon{10, {705, 698, 575, 552, 470, 425, 420, 418, 414, 404}};
inline constexpr ElementLineSet calcium{
    16, {720, 646, 618, 615, 590, 560, 557, 535, 523, 490, 450, 448, 446, 444, 432, 425}};
inline constexpr ElementLineSet magnesium{10, {625, 618, 580, 577, 545, 495, 490, 438, 408, 404}};
inline constexpr ElementLineSet krypton{11, {762, 604, 582, 557, 570, 567, 460, 457, 442, 440, 430}};
inline constexpr ElementLineSet xenon{25, {760, 750, 742, 730, 725, 716, 706, 702, 700, 698, 678, 672, 628, 620, 618,
                                           610, 595, 575, 552, 502, 488, 478, 477, 470, 462}};

} // namespace line_sets
