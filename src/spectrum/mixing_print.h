// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectrum/band_picture.h"

#include <QImage>

// What is printed on the colour-mixing picture below its band: the dark gap, the light strip with
// a tick every 10 nm, and a white label every 50 nm, all on the colour-mixing canvas's own scale
// (380..760 nm over its 757 columns), so that a press under a printed number reads that number and
// the ruler a pick draws stands on the printed ticks. The tool that draws the picture and the
// canvas that shows it larger both print through this, so the two cannot drift apart.
namespace mixing_print {

// The picture's size and the rows of its band, gap and strip are the main picture's
// (band_picture.h); below the strip it has labels of its own.
inline constexpr int labelTop = 136; // rows 136..169: the labels; black down to the bottom
inline constexpr int labelBottom = 169;

// The canvas's scale: 380 nm at its left edge, 760 nm at its right, 757 columns.
inline constexpr double leftNm = 380.0;
inline constexpr double rightNm = 760.0;
inline constexpr int canvasColumns = 757;

// The canvas column that shows `nm`, rounded as the canvas rounds.
int column(double nm);

// Prints gap, strip, ticks and labels over `img`, which shows the picture at `factor` device
// pixels per picture pixel from its top-left corner. Ticks are a whole number of device pixels
// wide, centred on their column's middle as the canvas centres a stroke; labels are drawn from
// the font at the larger size, without smoothing, so the black keeps only black and white.
void print(QImage& img, double factor);

} // namespace mixing_print
