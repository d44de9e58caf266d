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

// Fixed-size copies compile to single vector stores, which a per-pixel loop does not get at
// the build's optimisation level; the last block overlaps its neighbour rather than looping.
inline void fillSpan(QRgb* d, int n, QRgb px)
{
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

// Texts a canvas remembers the ink of; labels are few, so this only bounds odd callers.
constexpr qsizetype inkCacheLimit = 256;

} // namespace

SpectrumCanvas::SpectrumCanvas(QSize pixelSize, const QImage& picture, ColourValue background)
    : image_(pixelSize, QImage::Format_RGB32), width_(image_.width()), height_(image_.height())
{
    image_.fill(colour::toQColor(background));
    {
        QPainter p(&image_);
        p.drawImage(0, 0, picture);
    }
    // A deep copy: a shared buffer would detach inside the first clear().
    pristine_ = image_.copy();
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

void SpectrumCanvas::fillRect(int left, int top, int right, int bottom, ColourValue c)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom)
        return;
    ++generation_;
    // Scan-line spans straight into the buffer: one bits() call per operation, no painter.
    const QRgb px = colour::toQRgb(c);
    uchar* base = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int row = top; row <= bottom; ++row)
        fillSpan(reinterpret_cast<QRgb*>(base + row * stride) + left, right - left + 1, px);
}

void SpectrumCanvas::stamp(int col, int row, ColourValue c)
{
    const int before = pen_ / 2;
    fillRect(col - before, row - before, col - before + pen_ - 1, row - before + pen_ - 1, c);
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
    ++generation_;
    moveTo(0, 0);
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
    const TextInk& ink = inkOf(text);
    ++generation_;
    if (ink.exact) {
        // The cached ink, written in the text colour: the same pixels the painter would set,
        // without a painter, a layout and a font lookup for every label of every frame.
        const int w = width_, h = height_;
        const QRgb px = colour::toQRgb(textColour_);
        uchar* base = image_.bits();
        const qsizetype stride = image_.bytesPerLine();
        for (const auto& run : ink.runs) {
            const int y = row + run.dy;
            const int left = std::max(col + run.dx, 0), right = std::min(col + run.dx + run.length, w);
            if (y >= 0 && y < h && left < right)
                fillSpan(reinterpret_cast<QRgb*>(base + y * stride) + left, right - left, px);
        }
    } else {
        paintText(text, col, row);
    }
    moveTo(x1_, userY(row + lineHeight_));
    notify();
}

void SpectrumCanvas::paintText(const QString& text, int col, int row)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font_);
    p.setPen(colour::toQColor(textColour_));
    p.drawText(QPoint(col, row + ascent_), text);
}

const SpectrumCanvas::TextInk& SpectrumCanvas::inkOf(const QString& text)
{
    if (const auto it = inkCache_.constFind(text); it != inkCache_.constEnd())
        return *it;
    if (inkCache_.size() >= inkCacheLimit)
        inkCache_.clear();

    // Painted once, white on black, into a scratch image of the canvas's resolution with room
    // for glyphs that overhang the text box.
    const QFontMetrics fm(font_, &image_);
    const int margin = fm.height();
    QImage scratch(fm.horizontalAdvance(text) + 2 * margin, fm.height() + 2 * margin, QImage::Format_RGB32);
    scratch.setDotsPerMeterX(image_.dotsPerMeterX());
    scratch.setDotsPerMeterY(image_.dotsPerMeterY());
    scratch.fill(Qt::black);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font_);
        p.setPen(Qt::white);
        p.drawText(QPoint(margin, margin + ascent_), text);
    }

    TextInk ink;
    for (int y = 0; y < scratch.height() && ink.exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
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
    return *inkCache_.insert(text, std::move(ink));
}

void SpectrumCanvas::setTextColour(ColourValue c)
{
    textColour_ = c;
}

void SpectrumCanvas::setFont(const QFont& font)
{
    font_ = font;
    // Exact colours on the canvas, text included.
    font_.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font_, &image_);
    ascent_ = fm.ascent();
    lineHeight_ = fm.height();
    inkCache_.clear();
}
