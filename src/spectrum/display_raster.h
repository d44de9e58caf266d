// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spectrum/raster.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The canvas as the pupil's screen shows it at a display factor (zoom × full screen × the screen's
// own pixel ratio): the picture sampled smoothly at that size, and every stroke and text drawn
// again at it rather than enlarged, so strokes keep one width along their length and digits come
// from the font at the larger size. Only what is shown; colours are read from the canvas itself.
//
// Drawing waits until the picture is looked at: a running display draws and erases the same
// frame some two hundred times a second, and only the frames that reach the screen are worth
// drawing four or nine times over.
class DisplayRaster {
public:
    // How a canvas rectangle's sides scale: a pen-sized extent is round(n × factor) device pixels
    // wherever it stands; any other runs from the one end's place to the other's.
    enum Extent : std::uint8_t { PenAcross = 1, PenDown = 2 };

    // canvasSize: the canvas's pixels; picture and background as the canvas shows them. Where a
    // change below draws everything again, `canvasNow` is what the canvas shows at that moment
    // (needed only past the bound of what is remembered): the canvas hands it down, and the
    // raster keeps nothing of the canvas.
    DisplayRaster(QSize canvasSize, const QImage& picture, QRgb background);

    // Device pixels per canvas pixel, on an image of `deviceSize` (empty: the canvas's size times
    // the factor; a larger one shows the background beyond). Draws everything drawn since the
    // last clear again (or, past the bound of what is remembered, shows the canvas's pixels
    // enlarged until the next clear). False where factor and size are those it has already.
    bool setFactor(double factor, QSize deviceSize, const QImage& canvasNow);
    double factor() const { return factor_; }
    // Whether everything drawn since the last clear is drawn at the factor, rather than the
    // canvas's pixels enlarged (past the bound of what is remembered).
    bool drawsSharp() const { return !active() || drawnComplete_; }
    // False at a factor of 1: the canvas's own image is shown then, and image() is empty.
    bool active() const { return factor_ != 1.0; }
    // The canvas's text font, at its canvas size.
    void setFont(const QFont& font, const QImage& canvasNow);
    // Prints what the picture carries in print over the image of the enlarged picture (the image,
    // the factor); sampled smoothly, numbers and ticks would come out soft.
    using Print = std::function<void(QImage&, double)>;
    void setPrint(Print print, const QImage& canvasNow);

    // A canvas rectangle, left..right and top..bottom inclusive, in canvas pixels, not clipped.
    void fill(int left, int top, int right, int bottom, QRgb px, unsigned penExtents);
    // Text with its top-left corner at canvas pixel (col, row).
    void text(const QString& text, int col, int row, QRgb px);
    // Back to the picture alone.
    void clear();

    // Everything drawn so far, drawn.
    const QImage& image() const;
    // The device rectangle a canvas rectangle covers (before clipping).
    QRect deviceRect(int left, int top, int right, int bottom, unsigned penExtents) const;

private:
    struct Drawn {
        QRect device;  // clipped to the image
        int left, top, right, bottom; // canvas pixels, or the text's corner in left, top
        QRgb px;
        std::uint8_t extents;
        int text = -1; // index into texts_, or -1 for a rectangle
    };
    QRect bounds() const; // the device image's rectangle
    void build(const QImage* canvasNow);
    // Brings the image up to date: gives the places drawn before the last clear back to the
    // picture, then draws what waits.
    void render();
    // Draws at the current factor and notes the device pixels it touched in d.device.
    void draw(Drawn& d);
    void remember(Drawn d);
    void restore(const QRect& r);

    QSize canvasSize_;
    QImage picture_;
    QRgb background_;
    double factor_ = 1.0;
    QSize deviceSize_;
    QImage image_;
    QImage pristine_;
    QFont canvasFont_;
    QFont font_; // canvasFont_ at the factor
    Print print_;
    raster::InkCache inks_; // for font_ on image_; emptied by build()
    // What was drawn since the last clear, in order; the first rendered_ of them are on the image.
    // Bounded: past the bound everything is drawn at once and no longer remembered, a clear copies
    // the whole picture, and a new factor enlarges the canvas's own pixels until the next clear.
    std::vector<Drawn> drawn_;
    std::vector<QString> texts_;
    std::size_t rendered_ = 0;
    bool drawnComplete_ = true;
    // Places on the image drawn before the last clear, still to be given back to the picture.
    std::vector<QRect> stale_;
    qint64 staleArea_ = 0;
    bool staleAll_ = false;
    static constexpr std::size_t maxDrawn = 1 << 16;
};
