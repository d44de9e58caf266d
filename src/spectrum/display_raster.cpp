#include "spectrum/display_raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Nearest whole device pixel, halves upwards alike on both sides of 0, so that whole shifts
// keep their rounding.
int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }
int scaled(double v, double factor) { return nearest(v * factor); }

constexpr qsizetype inkCacheLimit = 256;

} // namespace

DisplayRaster::DisplayRaster(QSize canvasSize, const QImage& picture, QRgb background)
    : canvasSize_(canvasSize), picture_(picture), background_(background)
{
    build();
}

namespace {

// One side of a rectangle, first..last canvas pixels inclusive, as device pixels [from, to).
std::pair<int, int> deviceSpan(int first, int last, bool penSized, double factor)
{
    if (!penSized)
        return {scaled(first, factor), scaled(last + 1, factor)};
    // A pen's width is the same number of device pixels wherever the stroke stands, centred on the
    // middle of the pixel the stroke was drawn from (a pen of n pixels spans n / 2 pixels before
    // it). Strokes drawn from one pixel thus share their middle, and a narrower one drawn over a
    // wider one stays inside it: every tick of a ruler comes out alike.
    const int n = last - first + 1;
    const double middle = (first + n / 2 + 0.5) * factor;
    const int width = std::max(1, scaled(n, factor));
    const int from = nearest(middle - width / 2.0);
    return {from, from + width};
}

} // namespace

QRect DisplayRaster::deviceRect(int left, int top, int right, int bottom, unsigned penExtents) const
{
    const auto [x0, x1] = deviceSpan(left, right, penExtents & PenAcross, factor_);
    const auto [y0, y1] = deviceSpan(top, bottom, penExtents & PenDown, factor_);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QRect DisplayRaster::bounds() const
{
    if (deviceSize_.isValid())
        return {QPoint(), deviceSize_};
    return {0, 0, scaled(canvasSize_.width(), factor_), scaled(canvasSize_.height(), factor_)};
}

void DisplayRaster::build()
{
    font_ = canvasFont_;
    if (canvasFont_.pointSizeF() > 0)
        font_.setPointSizeF(canvasFont_.pointSizeF() * factor_);
    else if (canvasFont_.pixelSize() > 0)
        font_.setPixelSize(scaled(canvasFont_.pixelSize(), factor_));
    font_.setStyleStrategy(QFont::NoAntialias);
    inks_.clear();
    if (!active()) {
        // At 100 % the canvas's own image is what is shown; only what is drawn is remembered.
        image_ = pristine_ = QImage();
        return;
    }
    const QSize size = bounds().size();
    pristine_ = QImage(size, QImage::Format_RGB32);
    pristine_.fill(background_);
    {
        // The picture at its natural size times the factor, sampled smoothly; only drawn colours
        // need to be exact.
        QPainter p(&pristine_);
        const QSize pictureSize(scaled(picture_.width(), factor_), scaled(picture_.height(), factor_));
        p.drawImage(0, 0, picture_.scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    image_ = pristine_.copy();
}

void DisplayRaster::setFactor(double factor, const QImage& canvasNow, QSize deviceSize)
{
    if (factor == factor_ && deviceSize == deviceSize_)
        return;
    factor_ = factor;
    deviceSize_ = deviceSize;
    build();
    if (!active())
        return;
    if (!drawnComplete_) {
        QPainter p(&image_);
        const QRect canvasArea(0, 0, scaled(canvasSize_.width(), factor_), scaled(canvasSize_.height(), factor_));
        p.drawImage(canvasArea, canvasNow); // no smoothing: the drawn colours stay exact
        return;
    }
    redraw();
}

void DisplayRaster::redraw()
{
    drawnArea_ = 0;
    for (Drawn& d : drawn_) {
        draw(d);
        drawnArea_ += d.device.width() * d.device.height();
    }
}

void DisplayRaster::setFont(const QFont& font)
{
    canvasFont_ = font;
    build();
    if (!drawnComplete_)
        return; // shown as the picture until the next clear, which the canvas never lets happen
    redraw();
}

void DisplayRaster::remember(Drawn d)
{
    if (!drawnComplete_)
        return;
    if (drawn_.size() >= maxDrawn) {
        drawnComplete_ = false;
        drawn_.clear();
        return;
    }
    drawn_.push_back(d);
    drawnArea_ += d.device.width() * d.device.height();
}

void DisplayRaster::draw(Drawn& d)
{
    if (d.text < 0) {
        d.device = deviceRect(d.left, d.top, d.right, d.bottom, d.extents).intersected(bounds());
        if (active() && !d.device.isEmpty())
            raster::fillRect(image_, d.device.left(), d.device.top(), d.device.right(), d.device.bottom(), d.px);
        return;
    }
    const QString& t = texts_[static_cast<std::size_t>(d.text)];
    if (!active()) {
        d.device = QRect(d.left, d.top, 1, 1); // remembered for a later factor; never drawn at this one
        return;
    }
    const raster::TextInk& ink = inkOf(t);
    const int col = scaled(d.left, factor_), row = scaled(d.top, factor_);
    d.device = ink.bounds.translated(col, row).intersected(image_.rect());
    if (d.device.isEmpty())
        return;
    if (ink.exact)
        raster::writeInk(image_, ink, col, row, d.px);
    else
        raster::paintText(image_, font_, t, col, row, d.px);
}

void DisplayRaster::fill(int left, int top, int right, int bottom, QRgb px, unsigned penExtents)
{
    Drawn d{{}, left, top, right, bottom, px, static_cast<std::uint8_t>(penExtents)};
    draw(d);
    if (!d.device.isEmpty())
        remember(d);
}

void DisplayRaster::text(const QString& text, int col, int row, QRgb px)
{
    if (!drawnComplete_)
        texts_.clear(); // nothing remembered refers to them
    Drawn d{{}, col, row, 0, 0, px, 0};
    // Texts repeat (the ruler's eight labels every frame): each is kept once.
    const auto it = std::find(texts_.begin(), texts_.end(), text);
    d.text = static_cast<int>(it - texts_.begin());
    if (it == texts_.end())
        texts_.push_back(text);
    draw(d);
    if (!d.device.isEmpty())
        remember(d);
}

void DisplayRaster::clear()
{
    if (!active()) {
        // Nothing to restore: the canvas's own image is shown.
    } else if (!drawnComplete_ || drawnArea_ >= static_cast<qint64>(image_.width()) * image_.height()) {
        std::memcpy(image_.bits(), pristine_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
    } else {
        // Only the places drawn on: a frame covers a small part of a large picture.
        uchar* to = image_.bits();
        const uchar* from = pristine_.constBits();
        const qsizetype stride = image_.bytesPerLine();
        for (const Drawn& d : drawn_) {
            const qsizetype offset = d.device.left() * 4;
            const auto bytes = static_cast<size_t>(d.device.width()) * 4;
            for (int y = d.device.top(); y <= d.device.bottom(); ++y)
                std::memcpy(to + y * stride + offset, from + y * stride + offset, bytes);
        }
    }
    drawn_.clear();
    texts_.clear();
    drawnArea_ = 0;
    drawnComplete_ = true;
}

const raster::TextInk& DisplayRaster::inkOf(const QString& text)
{
    if (const auto it = inks_.constFind(text); it != inks_.constEnd())
        return *it;
    if (inks_.size() >= inkCacheLimit)
        inks_.clear();
    return *inks_.insert(text, raster::inkOf(font_, image_, text));
}
