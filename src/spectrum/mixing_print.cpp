// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/mixing_print.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace mixing_print {

using band_picture::bandBottom;
using band_picture::gapBottom;
using band_picture::stripBottom;

namespace {

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Device rows (or columns) [from, to) that picture rows first..last cover at `factor`.
int edge(int n, double factor) { return nearest(n * factor); }

QRect deviceRows(int first, int last, double factor, int width)
{
    return QRect(0, edge(first, factor), width, edge(last + 1, factor) - edge(first, factor));
}

constexpr QRgb gapColour = 0xff101010;
constexpr QRgb stripColour = 0xffc0c0c0;
constexpr QRgb tickColour = 0xff404040;

} // namespace

int column(double nm) { return nearest((nm - leftNm) * canvasColumns / (rightNm - leftNm)); }

void print(QImage& img, double factor)
{
    const int width = std::min(img.width(), edge(band_picture::width, factor));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setClipRect(QRect(0, 0, width, img.height()));
    p.fillRect(deviceRows(bandBottom + 1, gapBottom, factor, width), QColor::fromRgb(gapColour));
    const QRect strip = deviceRows(gapBottom + 1, stripBottom, factor, width);
    p.fillRect(strip, QColor::fromRgb(stripColour));
    p.fillRect(deviceRows(stripBottom + 1, band_picture::height - 1, factor, width), Qt::black);

    // Printed ticks under the band help a pupil read it before the live ruler appears.
    const int tickWidth = std::max(1, nearest(factor));
    for (int nm = 380; nm <= 760; nm += 10) {
        const int col = column(nm);
        if (col >= band_picture::width)
            continue;
        const int from = nearest((col + 0.5) * factor - tickWidth / 2.0);
        const int length = edge(nm % 50 == 0 ? 12 : 6, factor);
        p.fillRect(QRect(from, strip.top(), tickWidth, length), QColor::fromRgb(tickColour));
    }

    QFont font(QStringLiteral("PT Sans"));
    font.setBold(true);
    // Small enough that the 750, near the right edge, is printed whole.
    font.setPixelSize(std::max(1, nearest(22 * factor)));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    p.end();
    const int top = edge(labelTop, factor);
    const int height = edge(labelBottom + 1, factor) - top;
    QImage scratch(std::max(1, nearest(120 * factor)), std::max(1, height), QImage::Format_RGB32);
    for (int nm = 400; nm <= 750; nm += 50) {
        scratch.fill(Qt::black);
        {
            QPainter q(&scratch);
            q.setRenderHint(QPainter::TextAntialiasing, false);
            q.setFont(font);
            q.setPen(Qt::white);
            q.drawText(QRectF(scratch.rect()), Qt::AlignCenter, QString::number(nm));
        }
        int left = scratch.width(), right = -1;
        for (int y = 0; y < scratch.height(); ++y)
            for (int x = 0; x < scratch.width(); ++x)
                if (scratch.pixel(x, y) == 0xffffffff) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right < 0)
            continue;
        // The ink's own middle on the middle of the label's column, so that a press in the middle
        // of the number reads the number: the advance of the digits is not centred on their ink.
        const int inkWidth = right - left + 1;
        const int shift = static_cast<int>(std::floor((column(nm) + 0.5) * factor - inkWidth / 2.0 + 0.5)) - left;
        for (int y = 0; y < scratch.height() && top + y < img.height(); ++y)
            for (int x = left; x <= right; ++x) {
                const int to = x + shift;
                if (to >= 0 && to < width && scratch.pixel(x, y) == 0xffffffff)
                    img.setPixel(to, top + y, 0xffffffff);
            }
    }
}

} // namespace mixing_print
