// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum/display_raster.h"

#include "platform/fonts.h"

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

} // namespace

DisplayRaster::DisplayRaster(QSize canvasSize, const QImage& picture, QRgb background)
    : canvasSize_(canvasSize), picture_(picture), background_(background)
{
    build(nullptr);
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

bool DisplayRaster::setFactor(double factor, QSize deviceSize, const QImage& canvasNow)
{
    if (factor == factor_ && deviceSize == deviceSize_)
        return false;
    factor_ = factor;
    deviceSize_ = deviceSize;
    build(&canvasNow);
    return true;
}

void DisplayRaster::setPrint(Print print, const QImage& canvasNow)
{
    print_ = std::move(print);
    build(&canvasNow);
}

void DisplayRaster::setFont(const QFont& font, const QImage& canvasNow)
{
    canvasFont_ = font;
    build(&canvasNow);
}

const QImage& DisplayRaster::image() const
{
    // Looking draws what waits; the image is the canvas as shown, so the look stays const.
    const_cast<DisplayRaster*>(this)->render();
    return image_;
}

void DisplayRaster::restore(const QRect& r)
{
    uchar* to = image_.bits();
    const uchar* from = pristine_.constBits();
    const qsizetype stride = image_.bytesPerLine();
    const qsizetype offset = r.left() * 4;
    const auto bytes = static_cast<size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to + y * stride + offset, from + y * stride + offset, bytes);
}

void DisplayRaster::render()
{
    if (!active())
        return;
    if (staleAll_)
        std::memcpy(image_.bits(), pristine_.constBits(), static_cast<size_t>(image_.sizeInBytes()));
    else
        for (const QRect& r : stale_)
            restore(r);
    stale_.clear();
    staleArea_ = 0;
    staleAll_ = false;
    for (; rendered_ < drawn_.size(); ++rendered_)
        draw(drawn_[rendered_]);
}

void DisplayRaster::build(const QImage* canvasNow)
{
    font_ = fonts::aliased(fonts::scaled(canvasFont_, factor_));
    inks_.clear();
    stale_.clear();
    staleArea_ = 0;
    staleAll_ = false;
    rendered_ = 0;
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
    if (print_)
        print_(pristine_, factor_);
    image_ = pristine_.copy();
    if (!drawnComplete_ && canvasNow) {
        // What was drawn is no longer known stroke by stroke: the canvas's pixels, enlarged
        // without smoothing, so that the drawn colours stay exact, until the next clear.
        QPainter p(&image_);
        p.drawImage(QRect(0, 0, scaled(canvasSize_.width(), factor_), scaled(canvasSize_.height(), factor_)), *canvasNow);
    }
}

void DisplayRaster::remember(Drawn d)
{
    if (drawnComplete_ && drawn_.size() < maxDrawn) {
        drawn_.push_back(d);
        return;
    }
    if (drawnComplete_) {
        // Past the bound: what waits is drawn now, and from here on each thing at once.
        render();
        drawnComplete_ = false;
        drawn_.clear();
        rendered_ = 0;
    }
    if (active())
        draw(d);
}

void DisplayRaster::draw(Drawn& d)
{
    if (d.text < 0) {
        d.device = deviceRect(d.left, d.top, d.right, d.bottom, d.extents).intersected(bounds());
        if (!d.device.isEmpty())
            raster::fillRect(image_, d.device.left(), d.device.top(), d.device.right(), d.device.bottom(), d.px);
        return;
    }
    const QString& t = texts_[static_cast<std::size_t>(d.text)];
    const raster::TextInk& ink = inks_.inkOf(font_, image_, t);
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
    remember(Drawn{{}, left, top, right, bottom, px, static_cast<std::uint8_t>(penExtents)});
}

void DisplayRaster::text(const QString& text, int col, int row, QRgb px)
{
    if (!drawnComplete_ && texts_.size() > 64)
        texts_.clear(); // nothing remembered refers to them
    Drawn d{{}, col, row, 0, 0, px, 0};
    // Texts repeat (the ruler's eight labels every frame): each is kept once.
    const auto it = std::find(texts_.begin(), texts_.end(), text);
    d.text = static_cast<int>(it - texts_.begin());
    if (it == texts_.end())
        texts_.push_back(text);
    remember(d);
}

void DisplayRaster::clear()
{
    if (active()) {
        // What is on the image goes back to the picture when the image is next looked at; what
        // was never drawn on it needs nothing.
        const qint64 whole = static_cast<qint64>(image_.width()) * image_.height();
        if (!drawnComplete_) {
            staleAll_ = true;
        } else {
            for (std::size_t i = 0; i < rendered_ && !staleAll_; ++i) {
                const QRect& r = drawn_[i].device;
                if (r.isEmpty())
                    continue;
                stale_.push_back(r);
                staleArea_ += static_cast<qint64>(r.width()) * r.height();
                staleAll_ = staleArea_ >= whole || stale_.size() >= maxDrawn;
            }
        }
        if (staleAll_)
            stale_.clear();
    }
    drawn_.clear();
    texts_.clear();
    rendered_ = 0;
    drawnComplete_ = true;
}

