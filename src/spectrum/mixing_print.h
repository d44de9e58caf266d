// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// What is printed on the colour-mixing picture below its band: the dark gap, the light strip with
// a tick every 10 nm, and a white label every 50 nm, all on the colour-mixing canvas's own scale
// (380..760 nm over its 757 columns), so that a press under a printed number reads that number and
// the ruler a pick draws stands on the printed ticks. The tool that draws the picture and the
// canvas that shows it larger both print through this, so the two cannot drift apart.
namespace mixing_print {

// The picture's size in its own pixels, and the rows of its parts.
inline constexpr int pictureWidth = 756;
inline constexpr int pictureHeight = 233;
inline constexpr int bandBottom = 96;   // rows 0..96: the band
inline constexpr int gapBottom = 108;   // rows 97..108: near-black
inline constexpr int stripBottom = 129; // rows 109..129: the light tick strip
inline constexpr int labelTop = 136;    // rows 136..169: the labels; black down to the bottom
inline constexpr int labelBottom = 169;

// The canvas's scale: 380 nm at its left edge, 760 nm at its right, 757 columns.
inline constexpr double leftNm = 380.0;
inline constexpr double rightNm = 760.0;
inline constexpr int canvasColumns = 757;

// The canvas column that shows `nm`, rounded as the canvas rounds.
int column(double nm);
// The wavelength at the left edge of canvas column `column` (a fraction of a column allowed).
double wavelengthAt(double column);

// Prints gap, strip, ticks and labels over `img`, which shows the picture at `factor` device
// pixels per picture pixel from its top-left corner. Ticks are a whole number of device pixels
// wide, centred on their column's middle as the canvas centres a stroke; labels are drawn from
// the font at the larger size, without smoothing, so the black keeps only black and white.
void print(QImage& img, double factor);

} // namespace mixing_print
