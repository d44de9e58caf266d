// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/canvas.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Far-off coordinates are held to a range where the pixel arithmetic cannot overflow; they stay
// just as far outside the canvas for drawing purposes.
int toPixel(double v)
{
    if (!(v > -1e6))
        return -1'000'000;
    if (v > 1e6)
        return 1'000'000;
    return static_cast<int>(std::floor(v + 0.5));
}

// The canvas before anything is drawn on it: the picture over the background. An opaque
// picture that covers the canvas is that already, and its buffer is kept (the display raster
// keeps it too, and neither writes into it) rather than copied.
QImage cleanCanvas(QSize pixelSize, const QImage& picture, ColourValue background)
{
    if (picture.size() == pixelSize && picture.format() == QImage::Format_RGB32 &&
        picture.bytesPerLine() == qsizetype(pixelSize.width()) * 4)
        return picture;
    QImage clean(pixelSize, QImage::Format_RGB32);
    clean.fill(colour::toQColor(background));
    QPainter p(&clean);
    p.drawImage(0, 0, picture);
    return clean;
}

} // namespace

SpectrumCanvas::SpectrumCanvas(QSize pixelSize, const QImage& picture, ColourValue background)
    : image_(cleanCanvas(pixelSize, picture, background)), width_(image_.width()), height_(image_.height()),
      display_(pixelSize, picture, colour::toQRgb(background))
{
    // One buffer until the first drawing: image_ takes its own copy at its first write (every
    // operation asks for bits() anew), and pristine_, never written, keeps the clean canvas.
    pristine_ = image_;
    // The designed default face at 8 pt, unshaded like every other text on the canvas.
    fonts::installSubstitution();
    QFont face(fonts::requestedFamily());
    face.setPointSizeF(8);
    setFont(face);
}

void SpectrumCanvas::setScale(float x1, float y1, float x2, float y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The same point lies on another pixel now.
    columnStale_ = rowStale_ = true;
}

void SpectrumCanvas::moveTo(float x, float y)
{
    columnStale_ = columnStale_ || x != cx_;
    rowStale_ = rowStale_ || y != cy_;
    cx_ = x;
    cy_ = y;
}

void SpectrumCanvas::findCurrentPixel()
{
    if (columnStale_)
        cCol_ = columnOf(cx_);
    if (rowStale_)
        cRow_ = rowOf(cy_);
    columnStale_ = rowStale_ = false;
}

int SpectrumCanvas::columnOf(float x) const
{
    // Nearest pixel: a pixel stands for the user coordinate at its left edge plus the offset
    // of 0.5 pixel that rounding puts on either side of it.
    const double v = (double(x) - x1_) * width_ / (double(x2_) - x1_);
    return toPixel(v);
}

int SpectrumCanvas::rowOf(float y) const
{
    const double v = (double(y) - y1_) * height_ / (double(y2_) - y1_);
    return toPixel(v);
}

float SpectrumCanvas::userX(double column) const
{
    return static_cast<float>(x1_ + column * (double(x2_) - x1_) / width_);
}

float SpectrumCanvas::userY(double row) const
{
    return static_cast<float>(y1_ + row * (double(y2_) - y1_) / height_);
}

void SpectrumCanvas::fillRect(int left, int top, int right, int bottom, ColourValue c, unsigned penExtents)
{
    const QRgb px = colour::toQRgb(c);
    display_.fill(left, top, right, bottom, px, penExtents);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom)
        return;
    ++generation_;
    // Scan-line spans straight into the buffer, no painter.
    raster::fillRect(image_, left, top, right, bottom, px);
}

void SpectrumCanvas::stamp(int col, int row, ColourValue c)
{
    const int before = pen_ / 2;
    fillRect(col - before, row - before, col - before + pen_ - 1, row - before + pen_ - 1, c,
             DisplayRaster::PenAcross | DisplayRaster::PenDown);
}

void SpectrumCanvas::plot(float x, float y, ColourValue c)
{
    moveTo(x, y);
    findCurrentPixel();
    stamp(cCol_, cRow_, c);
    notify();
}

void SpectrumCanvas::lineBy(float dx, float dy, ColourValue c)
{
    findCurrentPixel();
    const int c0 = cCol_, r0 = cRow_;
    moveTo(cx_ + dx, cy_ + dy);
    findCurrentPixel();
    const int c1 = cCol_, r1 = cRow_;
    const int before = pen_ / 2;
    if (c0 == c1) {
        fillRect(c0 - before, std::min(r0, r1), c0 - before + pen_ - 1, std::max(r0, r1), c, DisplayRaster::PenAcross);
    } else if (r0 == r1) {
        fillRect(std::min(c0, c1), r0 - before, std::max(c0, c1), r0 - before + pen_ - 1, c, DisplayRaster::PenDown);
    } else {
        // Any other slope: clip to a margin around the canvas, then Bresenham with a
        // pen-sized square at every step, so no delta can make the walk long.
        const double m = pen_ + 2;
        double ax = c0, ay = r0, bx = c1, by = r1;
        double t0 = 0, t1 = 1;
        const double ddx = bx - ax, ddy = by - ay;
        const double p[4] = {-ddx, ddx, -ddy, ddy};
        const double q[4] = {ax + m, width_ - 1 + m - ax, ay + m, height_ - 1 + m - ay};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0)
                    t1 = -1;
            } else {
                const double t = q[i] / p[i];
                if (p[i] < 0) t0 = std::max(t0, t);
                else t1 = std::min(t1, t);
            }
        }
        if (t0 <= t1) {
            int ca = static_cast<int>(std::lround(ax + t0 * ddx)), ra = static_cast<int>(std::lround(ay + t0 * ddy));
            const int cb = static_cast<int>(std::lround(ax + t1 * ddx)), rb = static_cast<int>(std::lround(ay + t1 * ddy));
            const int dc = std::abs(cb - ca), dr = -std::abs(rb - ra);
            const int sc = ca < cb ? 1 : -1, sr = ra < rb ? 1 : -1;
            int err = dc + dr;
            for (;;) {
                stamp(ca, ra, c);
                if (ca == cb && ra == rb)
                    break;
                const int e2 = 2 * err;
                if (e2 >= dr) { err += dr; ca += sc; }
                if (e2 <= dc) { err += dc; ra += sr; }
            }
        }
    }
    notify();
}

void SpectrumCanvas::penWidth(int n)
{
    pen_ = std::max(n, 1);
}

ColourValue SpectrumCanvas::colourAt(float x, float y) const
{
    const int col = columnOf(x), row = rowOf(y);
    ColourValue c = colour::black;
    if (col >= 0 && row >= 0 && col < width_ && row < height_)
        c = colour::fromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(row))[col]);
    return c;
}

void SpectrumCanvas::clear()
{
    // Both images have the same format and size, so one copy restores every pixel.
    std::memcpy(image_.bits(), pristine_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
    display_.clear();
    ++generation_;
    moveTo(0, 0);
    notify();
}

void SpectrumCanvas::setPicturePrint(DisplayRaster::Print print)
{
    display_.setPrint(std::move(print), image_);
    ++generation_;
    notify();
}

void SpectrumCanvas::setDisplayFactor(double factor, QSize deviceSize)
{
    if (!display_.setFactor(factor, deviceSize, image_))
        return;
    // The canvas's pixels are the same: the raster has drawn everything since the last clear again
    // at the new size, and the view repaints itself whole. A display sleeping over its frame
    // sleeps on. Only where the raster could show no more than the canvas's pixels enlarged (past
    // what it remembers) is the frame worth drawing anew, sharp: then it counts as changed.
    if (display_.drawsSharp())
        return;
    ++generation_;
    notify();
}

void SpectrumCanvas::printText(int value)
{
    // Whole numbers print with the sign's place in front and a blank behind.
    drawText((value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(value))
             + QStringLiteral(" "));
}

void SpectrumCanvas::printText(const QString& text)
{
    drawText(text);
}

void SpectrumCanvas::drawText(const QString& text)
{
    findCurrentPixel();
    const int col = cCol_, row = cRow_;
    const TextInk& ink = inks_.inkOf(font_, image_, text);
    ++generation_;
    const QRgb px = colour::toQRgb(textColour_);
    // The cached ink, written in the text colour: the same pixels the painter would set, without
    // a painter, a layout and a font lookup for every label of every frame.
    if (ink.exact)
        raster::writeInk(image_, ink, col, row, px);
    else
        raster::paintText(image_, font_, text, col, row, px);
    display_.text(text, col, row, px);
    if (lineHeight_ == 0)
        lineHeight_ = QFontMetrics(font_, &image_).height();
    moveTo(x1_, userY(row + lineHeight_));
    notify();
}

void SpectrumCanvas::setTextColour(ColourValue c)
{
    textColour_ = c;
}

void SpectrumCanvas::setFont(const QFont& font)
{
    // Exact colours on the canvas, text included.
    font_ = fonts::aliased(font);
    // Measured at the first text: a font's metrics load its engine, which start-up need not wait
    // for (the default face is replaced at once, and nothing is printed before the first paint).
    lineHeight_ = 0;
    inks_.clear();
    display_.setFont(font_, image_);
}
