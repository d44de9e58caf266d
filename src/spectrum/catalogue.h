#pragma once

#include <array>
#include <cstdint>

class SpectrumCanvas;
struct SpectroscopeState;

// The lines one element box stands for.
struct ElementLineSet {
    int box;                                   // N of the element box CheckN
    std::int16_t lineCount;                    // 2..25
    std::array<std::int16_t, 25> wavelengths;  // nm, in drawing order; entries past lineCount are 0
};

// In the order the display pass visits the boxes: the mixture box Check10 comes before Xe.
inline constexpr std::array<ElementLineSet, 11> catalogue{{
    {1, 5, {656, 486, 434, 410, 397}},
    {2, 7, {740, 630, 565, 515, 505, 470, 430}},
    {3, 2, {590, 588}},
    {4, 21, {723, 718, 691, 651, 641, 638, 635, 625, 623, 613, 593, 590, 578, 543, 540, 535, 491, 488, 478, 458, 455}},
    {5, 11, {672, 624, 612, 577, 575, 545, 495, 490, 438, 405, 410}},
    {6, 10, {705, 698, 575, 552, 470, 425, 420, 418, 414, 404}},
    {7, 16, {720, 646, 618, 615, 590, 560, 557, 535, 523, 490, 450, 448, 446, 444, 432, 425}},
    {8, 10, {625, 618, 580, 577, 545, 495, 490, 438, 408, 404}},
    {9, 11, {762, 604, 582, 557, 570, 567, 460, 457, 442, 440, 430}},
    // The mixture box draws the neon set, while its click ticks H, He and Na.
    {10, 21, {723, 718, 691, 651, 641, 638, 635, 625, 623, 613, 593, 590, 578, 543, 540, 535, 491, 488, 478, 458, 455}},
    {11, 25, {760, 750, 742, 730, 725, 716, 706, 702, 700, 698, 678, 672, 628, 620, 618, 610, 595, 575, 552, 502,
              488, 478, 477, 470, 462}},
}};

// The row of box N (1..11).
const ElementLineSet& lineSetOfBox(int box);

// Loads the set into the state's line tables and draws it with Показ1.
void drawElementLines(const ElementLineSet& set, SpectroscopeState& state, SpectrumCanvas& canvas);
