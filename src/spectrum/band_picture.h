// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// The continuous band of colours, and the main canvas's picture made of it: the band, a
// near-black gap, a light strip with a tick every 10 nm, black below. Drawn from a small table
// of band colours by arithmetic alone, so that the program draws it at start-up for a fraction
// of what decoding assets/spectrum_main.png cost, and the tool that writes that file draws the
// same pixels through the same code.
namespace band_picture {

// The picture's size in its own pixels, and the rows of its parts; the colour-mixing picture
// (mixing_print.h) is laid out alike down to the strip.
inline constexpr int width = 756;
inline constexpr int height = 233;
inline constexpr int bandBottom = 96;  // rows 0..96: the band
inline constexpr int gapBottom = 108;  // rows 97..108: near-black
inline constexpr int stripBottom = 129; // rows 109..129: the tick strip; black below, which the program reads back

// The main canvas spans 378..770 nm across its width; the band is printed on that scale.
inline constexpr double leftNm = 378.0;
inline constexpr double spanNm = 392.0;

// The main canvas's column that shows `nm`, rounded as the canvas rounds.
int column(double nm);

// The band's colours along some canvas's columns: the table's colours at the columns where
// `columnOf` puts their wavelengths, a monotone cubic between them, fading beyond the outer ones.
class Band {
public:
    explicit Band(double (*columnOf)(double nm));
    QRgb at(int column) const;

private:
    struct Channel {
        std::vector<double> y, m;
    };
    double valueAt(const Channel& c, double x) const;

    std::vector<double> x_;
    Channel channels_[3];
};

// The band on the main canvas's columns.
const Band& mainBand();

// Every column of rows 0..bandBottom of `img` in the band's colour at that column.
void drawBand(QImage& img, const Band& band);

// The main canvas's picture (assets/spectrum_main.png), in QImage::Format_RGB32.
QImage mainPicture();

} // namespace band_picture
