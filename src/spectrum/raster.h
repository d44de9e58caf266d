#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <vector>

// Pixel work shared by the canvas and the picture it is shown as: plain spans of one colour and
// unshaded text, written straight into RGB32 scan lines.
namespace raster {

// n pixels of one colour from d on.
void fillSpan(QRgb* d, int n, QRgb px);

// left..right, top..bottom inclusive, already inside the image.
void fillRect(QImage& image, int left, int top, int right, int bottom, QRgb px);

// The ink of one text as horizontal runs, relative to the text's top-left corner.
struct TextInk {
    struct Run { int dx, dy, length; };
    std::vector<Run> runs;
    bool exact = true; // false: the face drew shades, so the text is painted directly
    QRect bounds;      // every pixel the text may touch, relative to its top-left corner
};

// The ink `font` (unshaded) leaves for `text` on an image of the resolution of `like`.
TextInk inkOf(const QFont& font, const QImage& like, const QString& text);

// Writes the text's ink in one colour with its top-left corner at (col, row), clipped.
void writeInk(QImage& image, const TextInk& ink, int col, int row, QRgb px);

// Paints text that came out shaded with the painter, top-left at (col, row).
void paintText(QImage& image, const QFont& font, const QString& text, int col, int row, QRgb px);

} // namespace raster
