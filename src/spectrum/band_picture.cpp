// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/band_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace band_picture {

namespace {

struct BandSample {
    double nm;
    int r, g, b;
};

// The colours the program expects to find when it samples the band; everything else is
// interpolated between them.
constexpr std::array<BandSample, 12> samples{{
    {380, 64, 0, 78},
    {400, 36, 3, 84},
    {450, 9, 75, 162},
    {480, 0, 160, 230},
    {500, 0, 167, 141},
    {550, 0, 166, 80},
    {580, 225, 232, 15},
    {600, 251, 244, 5},
    {650, 254, 107, 3},
    {700, 204, 0, 1},
    {750, 136, 0, 4},
    {770, 119, 0, 4},
}};

double mainColumn(double nm) { return column(nm); }

// Rounded to the nearest, halves away from zero, for the values here (never below -0.5): the
// picture is drawn without a call into the maths library, whose pages would weigh on start-up's
// memory for this alone.
int nearest(double v) { return static_cast<int>(v + 0.5); }

// 0.95 to the power of a whole number of columns, the same way.
double fadeOver(double columns)
{
    double fade = 1.0;
    for (double k = 0; k < columns; ++k)
        fade *= 0.95;
    return fade;
}

void fill(QImage& img, int top, int bottom, int left, int right, QRgb px)
{
    // One row set pixel by pixel, the others copied from it.
    QRgb* first = reinterpret_cast<QRgb*>(img.scanLine(top)) + left;
    std::fill(first, first + (right - left + 1), px);
    for (int row = top + 1; row <= bottom; ++row)
        std::memcpy(reinterpret_cast<QRgb*>(img.scanLine(row)) + left, first, sizeof(QRgb) * (right - left + 1));
}

} // namespace

int column(double nm)
{
    return nearest((nm - leftNm) * width / spanNm);
}

// Each channel a monotone cubic (Fritsch–Carlson): it never overshoots between knots, so no
// ringing bands or clipped channels appear next to the steep steps of the table.
Band::Band(double (*columnOf)(double nm))
{
    for (const BandSample& s : samples)
        x_.push_back(columnOf(s.nm));
    const std::size_t n = x_.size();
    for (int c = 0; c < 3; ++c) {
        Channel& ch = channels_[c];
        for (const BandSample& s : samples)
            ch.y.push_back(c == 0 ? s.r : c == 1 ? s.g : s.b);
        ch.m.assign(n, 0.0);
        std::vector<double> d(n - 1);
        for (std::size_t k = 0; k + 1 < n; ++k)
            d[k] = (ch.y[k + 1] - ch.y[k]) / (x_[k + 1] - x_[k]);
        ch.m[0] = d[0];
        ch.m[n - 1] = d[n - 2];
        for (std::size_t k = 1; k + 1 < n; ++k)
            ch.m[k] = d[k - 1] * d[k] <= 0.0 ? 0.0 : (d[k - 1] + d[k]) / 2.0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            if (d[k] == 0.0) {
                ch.m[k] = ch.m[k + 1] = 0.0;
                continue;
            }
            const double a = ch.m[k] / d[k];
            const double b = ch.m[k + 1] / d[k];
            const double s = a * a + b * b;
            if (s > 9.0) {
                const double t = 3.0 / std::sqrt(s);
                ch.m[k] = t * a * d[k];
                ch.m[k + 1] = t * b * d[k];
            }
        }
    }
}

// Only asked inside the knot range; at() handles the ends.
double Band::valueAt(const Channel& c, double x) const
{
    std::size_t k = 0;
    while (k + 2 < x_.size() && x > x_[k + 1])
        ++k;
    const double h = x_[k + 1] - x_[k];
    const double t = (x - x_[k]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * c.y[k] + (t3 - 2 * t2 + t) * h * c.m[k] + (-2 * t3 + 3 * t2) * c.y[k + 1]
           + (t3 - t2) * h * c.m[k + 1];
}

QRgb Band::at(int column) const
{
    // Beyond the outer samples the eye's response keeps falling, so the band fades a little
    // per column instead of holding the last colour flat.
    double x = column;
    double fade = 1.0;
    if (x < x_.front()) {
        fade = fadeOver(x_.front() - x);
        x = x_.front();
    } else if (x > x_.back()) {
        fade = fadeOver(x - x_.back());
        x = x_.back();
    }
    int v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = std::clamp(nearest(valueAt(channels_[c], x) * fade), 0, 255);
    return qRgb(v[0], v[1], v[2]);
}

const Band& mainBand()
{
    static const Band band(mainColumn);
    return band;
}

void drawBand(QImage& img, const Band& band)
{
    // Rows where the program samples colour or draws absorption lines must all be the band
    // colour, so each column is one flat colour from top to bottom.
    QRgb* first = reinterpret_cast<QRgb*>(img.scanLine(0));
    for (int col = 0; col < img.width(); ++col)
        first[col] = band.at(col);
    for (int row = 1; row <= bandBottom; ++row)
        std::memcpy(img.scanLine(row), first, sizeof(QRgb) * img.width());
}

QImage mainPicture()
{
    QImage img(width, height, QImage::Format_RGB32);
    fill(img, stripBottom + 1, height - 1, 0, width - 1, qRgb(0, 0, 0));
    drawBand(img, mainBand());
    fill(img, bandBottom + 1, gapBottom, 0, width - 1, qRgb(16, 16, 16));
    fill(img, gapBottom + 1, stripBottom, 0, width - 1, qRgb(192, 192, 192));
    // Printed ticks under the band help a pupil read it before the live ruler appears.
    for (int nm = 380; nm <= 770; nm += 10) {
        const int col = column(nm);
        if (col >= width)
            continue;
        const int length = nm % 50 == 0 ? 12 : 6;
        fill(img, gapBottom + 1, gapBottom + length, col, col, qRgb(64, 64, 64));
    }
    return img;
}

} // namespace band_picture
