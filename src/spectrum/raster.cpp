// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/raster.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace raster {

// Turns text into runs of solid pixels that can be stamped repeatedly as plain colour spans
// without a painter. inkOf draws the text white on black in a scratch image and collects the runs,
// InkCache keeps them by text, and writeInk copies them into an image, clipped to its edges. A
// pixel that is neither black nor white turns exact false and empties the runs, so writeInk would
// then draw nothing and paintText has to be used instead.
TextInk inkOf(const QFont& font, const QImage& like, const QString& text)
{
    // Painted once, white on black, into a scratch image of the target's resolution with room
    // for glyphs that overhang the text box.
    const QFontMetrics fm(font, &like);
    const int margin = fm.height();
    QImage scratch(fm.horizontalAdvance(text) + 2 * margin, fm.height() + 2 * margin, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(like.dotsPerMeterX());
    scratch.setDotsPerMeterY(like.dotsPerMeterY());
    scratch.fill(Qt::black);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPoint(margin, margin + fm.ascent()), text);
    }

    TextInk ink;
    ink.bounds = QRect(-margin, -margin, scratch.width(), scratch.height());
    for (int y = 0; y < scratch.height() && ink.exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            // The top byte of an RGB32 pixel holds no colour, so it is masked off before the
            // comparison with black and white.
            const QRgb p = line[x] & 0xFFFFFF;
            if (p == 0) {
                ++x;
                continue;
            }
            if (p != 0xFFFFFF) {
                ink.exact = false;
                break;
            }
            int end = x;
            while (end < scratch.width() && (line[end] & 0xFFFFFF) == 0xFFFFFF)
                ++end;
            ink.runs.push_back({x - margin, y - margin, end - x});
            x = end;
        }
    }
    if (!ink.exact)
        ink.runs.clear();
    return ink;
}

void writeInk(QImage& image, const TextInk& ink, int col, int row, QRgb px)
{
    const int w = image.width(), h = image.height();
    uchar* base = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const auto& run : ink.runs) {
        const int y = row + run.dy;
        // With col -3, a run of dx 1 and length 5 covers columns -2..2; clipping gives left 0 and
        // right 3, so three pixels are written.
        const int left = std::max(col + run.dx, 0), right = std::min(col + run.dx + run.length, w);
        if (y >= 0 && y < h && left < right)
            fillSpan(reinterpret_cast<QRgb*>(base + y * stride) + left, right - left, px);
    }
}

void paintText(QImage& image, const QFont& font, const QString& text, int col, int row, QRgb px)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor::fromRgb(px));
    p.drawText(QPoint(col, row + QFontMetrics(font, &image).ascent()), text);
}

// The reference points into the hash, so use it before asking for another text: an insertion or
// the clearing at the limit can leave it dangling.
const TextInk& InkCache::inkOf(const QFont& font, const QImage& like, const QString& text)
{
    if (const auto it = inks_.constFind(text); it != inks_.constEnd())
        return *it;
    if (inks_.size() >= limit)
        inks_.clear();
    return *inks_.insert(text, raster::inkOf(font, like, text));
}

} // namespace raster
