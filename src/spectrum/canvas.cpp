#include "spectrum/canvas.h"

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

} // namespace

SpectrumCanvas::SpectrumCanvas(QSize pixelSize, const QImage& picture, ColourValue background)
    : image_(pixelSize, QImage::Format_RGB32)
{
    image_.fill(colour::toQColor(background));
    {
        QPainter p(&image_);
        p.drawImage(0, 0, picture);
    }
    // A deep copy: a shared buffer would detach inside the first clear().
    pristine_ = image_.copy();
}

void SpectrumCanvas::setScale(float x1, float y1, float x2, float y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

int SpectrumCanvas::columnOf(float x) const
{
    // Nearest pixel: a pixel stands for the user coordinate at its left edge plus the offset
    // of 0.5 pixel that rounding puts on either side of it.
    const double v = (double(x) - x1_) * image_.width() / (double(x2_) - x1_);
    return toPixel(v);
}

int SpectrumCanvas::rowOf(float y) const
{
    const double v = (double(y) - y1_) * image_.height() / (double(y2_) - y1_);
    return toPixel(v);
}

float SpectrumCanvas::userX(double column) const
{
    return static_cast<float>(x1_ + column * (double(x2_) - x1_) / image_.width());
}

float SpectrumCanvas::userY(double row) const
{
    return static_cast<float>(y1_ + row * (double(y2_) - y1_) / image_.height());
}

void SpectrumCanvas::fillRect(int left, int top, int right, int bottom, ColourValue c)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image_.width() - 1);
    bottom = std::min(bottom, image_.height() - 1);
    if (left > right || top > bottom)
        return;
    // Scan-line spans straight into the buffer: one bits() call per operation, no painter.
    const QRgb px = colour::toQRgb(c);
    uchar* base = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int row = top; row <= bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(base + row * stride);
        std::fill(line + left, line + right + 1, px);
    }
}

void SpectrumCanvas::stamp(int col, int row, ColourValue c)
{
    const int before = pen_ / 2;
    fillRect(col - before, row - before, col - before + pen_ - 1, row - before + pen_ - 1, c);
}

void SpectrumCanvas::plot(float x, float y, ColourValue c)
{
    cx_ = x;
    cy_ = y;
    stamp(columnOf(x), rowOf(y), c);
    notify();
}

void SpectrumCanvas::lineBy(float dx, float dy, ColourValue c)
{
    const float x0 = cx_, y0 = cy_;
    const float xe = x0 + dx, ye = y0 + dy;
    cx_ = xe;
    cy_ = ye;
    int c0 = columnOf(x0), r0 = rowOf(y0);
    const int c1 = columnOf(xe), r1 = rowOf(ye);
    const int before = pen_ / 2;
    if (c0 == c1) {
        fillRect(c0 - before, std::min(r0, r1), c0 - before + pen_ - 1, std::max(r0, r1), c);
    } else if (r0 == r1) {
        fillRect(std::min(c0, c1), r0 - before, std::max(c0, c1), r0 - before + pen_ - 1, c);
    } else {
        // Any other slope: clip to a margin around the canvas, then Bresenham with a
        // pen-sized square at every step, so no delta can make the walk long.
        const double m = pen_ + 2;
        double ax = c0, ay = r0, bx = c1, by = r1;
        double t0 = 0, t1 = 1;
        const double ddx = bx - ax, ddy = by - ay;
        const double p[4] = {-ddx, ddx, -ddy, ddy};
        const double q[4] = {ax + m, image_.width() - 1 + m - ax, ay + m, image_.height() - 1 + m - ay};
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

void SpectrumCanvas::penWidth(int n) { pen_ = std::max(n, 1); }

ColourValue SpectrumCanvas::colourAt(float x, float y) const
{
    const int col = columnOf(x), row = rowOf(y);
    if (col < 0 || row < 0 || col >= image_.width() || row >= image_.height())
        return colour::black;
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(row));
    return colour::fromQRgb(line[col]);
}

void SpectrumCanvas::clear()
{
    // Both images have the same format and size, so one copy restores every pixel.
    std::memcpy(image_.bits(), pristine_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
    cx_ = 0;
    cy_ = 0;
    notify();
}

void SpectrumCanvas::printText(int value)
{
    // Whole numbers print with the sign's place in front and a blank behind.
    printText((value < 0 ? QStringLiteral("-") : QStringLiteral(" "))
              + QString::number(std::abs(value)) + QStringLiteral(" "));
}

void SpectrumCanvas::printText(const QString& text)
{
    QFontMetrics fm(font_, &image_);
    {
        QPainter p(&image_);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font_);
        p.setPen(colour::toQColor(textColour_));
        p.drawText(QPoint(columnOf(cx_), rowOf(cy_) + fm.ascent()), text);
    }
    cx_ = x1_;
    cy_ = userY(rowOf(cy_) + fm.height());
    notify();
}

void SpectrumCanvas::setTextColour(ColourValue c) { textColour_ = c; }

void SpectrumCanvas::setFont(const QFont& font)
{
    font_ = font;
    // Exact colours on the canvas, text included.
    font_.setStyleStrategy(QFont::NoAntialias);
}
