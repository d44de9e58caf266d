// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <cstring>
#include <vector>

// Pixel work shared by the canvas and the picture it is shown as: plain spans of one colour and
// unshaded text, written straight into RGB32 scan lines.
namespace raster {

// n pixels of one colour from d on. Inline: a frame fills thousands of short spans.
inline void fillSpan(QRgb* d, int n, QRgb px)
{
    // Fixed-size copies compile to single vector stores, which a per-pixel loop does not get at
    // the build's optimisation level; the last block overlaps its neighbour rather than looping.
    if (n < 4) {
        for (int i = 0; i < n; ++i)
            d[i] = px;
        return;
    }
    const QRgb quad[4] = {px, px, px, px};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(d + i, quad, sizeof quad);
    if (i < n)
        std::memcpy(d + n - 4, quad, sizeof quad);
}

// left..right, top..bottom inclusive, already inside the image.
inline void fillRect(QImage& image, int left, int top, int right, int bottom, QRgb px)
{
    // One bits() call per operation: a non-const scanLine() would check for sharing every row.
    uchar* base = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = top; row <= bottom; ++row)
        fillSpan(reinterpret_cast<QRgb*>(base + row * stride) + left, right - left + 1, px);
}

// The ink of one text as horizontal runs, relative to the text's top-left corner.
struct TextInk {
    struct Run { int dx, dy, length; };
    std::vector<Run> runs;
    bool exact = true; // false: the face drew shades, so the text is painted directly
    QRect bounds;      // every pixel the text may touch, relative to its top-left corner
};

// The ink `font` (unshaded) leaves for `text` on an image of the resolution of `like`.
TextInk inkOf(const QFont& font, const QImage& like, const QString& text);

// The inks of the texts drawn in one font, each worked out once. Labels are few; the bound only
// keeps an odd caller from growing it without end (past it, the cache starts afresh).
class InkCache {
public:
    // The ink of `text` in `font` on an image like `like`; the same font and resolution each call
    // until clear().
    const TextInk& inkOf(const QFont& font, const QImage& like, const QString& text);
    // Forgets every ink, as a change of font or resolution must.
    void clear() { inks_.clear(); }

    static constexpr qsizetype limit = 256;

private:
    QHash<QString, TextInk> inks_;
};

// Writes the text's ink in one colour with its top-left corner at (col, row), clipped.
void writeInk(QImage& image, const TextInk& ink, int col, int row, QRgb px);

// Paints text that came out shaded with the painter, top-left at (col, row).
void paintText(QImage& image, const QFont& font, const QString& text, int col, int row, QRgb px);

} // namespace raster
