// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"
#include "spectrum/display_raster.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// A drawing surface with user coordinates: the image it owns is what the pupil sees, so every
// operation draws into it at once and colourAt reads it back exactly (nothing is antialiased).
class SpectrumCanvas {
public:
    // pixelSize: the drawable area; picture: shown at its natural size from the top-left
    // corner, clipped; background: fills what the picture does not cover.
    SpectrumCanvas(QSize pixelSize, const QImage& picture, ColourValue background);

    // (x1, y1) is the user coordinate of the top-left corner, (x2, y2) of the bottom-right.
    void setScale(float x1, float y1, float x2, float y2);
    // A dot one pen width across centred on the pixel of (x, y); moves the current point there.
    void plot(float x, float y, ColourValue c);
    // A line one pen width wide from the current point by (dx, dy); the end becomes current.
    void lineBy(float dx, float dy, ColourValue c);
    // Pen width in pixels (at least 1) of later dots and lines.
    void penWidth(int n);
    // The colour the canvas shows at (x, y); black for a point outside the canvas.
    ColourValue colourAt(float x, float y) const;
    // Back to the picture alone; the current point becomes (0, 0); pen and text colour stay.
    void clear();
    // Draws " 400 " for 400 (a blank where a minus would stand), top-left at the current point,
    // then moves the current point to the start of the next text line.
    void printText(int value);
    void printText(const QString& text);
    void setTextColour(ColourValue c);
    void setFont(const QFont& font);

    QSize pixelSize() const { return image_.size(); }
    QPointF currentPoint() const { return {cx_, cy_}; }
    int currentPenWidth() const { return pen_; }
    ColourValue textColour() const { return textColour_; }
    const QFont& font() const { return font_; }
    // What the canvas shows now, one pixel per canvas pixel: the model every colour is read from.
    const QImage& image() const { return image_; }

    // Device pixels per canvas pixel on the pupil's screen (zoom, full screen and the screen's
    // pixel ratio together). Above 1 the canvas is also drawn at that size, sharp, on an image of
    // `deviceSize` (empty: round(size × factor)). Not a change of the canvas's pixels: the
    // generation stays, unless what was drawn could only be enlarged (see DisplayRaster).
    void setDisplayFactor(double factor, QSize deviceSize = {});
    double displayFactor() const { return display_.factor(); }
    // What the picture has printed on it (numbers, ticks), printed again over the enlarged picture
    // at each display factor instead of being enlarged with it; see DisplayRaster::setPrint.
    void setPicturePrint(DisplayRaster::Print print);
    // The picture to put on the screen: image() itself at a factor of 1, else its sharp
    // enlargement, round(size × factor) pixels.
    const QImage& displayImage() const { return display_.active() ? display_.image() : image_; }
    // Changes whenever a pixel may have changed; equal values mean the same picture.
    quint64 generation() const { return generation_; }

    // Pixel column or row of a user coordinate; may lie outside the canvas.
    int columnOf(float x) const;
    int rowOf(float y) const;
    // The user coordinate that stands for the centre of a pixel; columnOf/rowOf map it back.
    float userX(double column) const;
    float userY(double row) const;

    // Called after every operation that changed pixels (the view schedules a repaint).
    void setChangedCallback(std::function<void()> cb) { changed_ = std::move(cb); }

private:
    using TextInk = raster::TextInk;

    // Inclusive, clipped; penExtents (DisplayRaster::Extent) tell which sides are a pen's width.
    void fillRect(int left, int top, int right, int bottom, ColourValue c, unsigned penExtents);
    void moveTo(float x, float y); // the current point; its pixel is worked out when needed
    void findCurrentPixel();       // brings cCol_, cRow_ up to date
    void drawText(const QString& text);
    void stamp(int col, int row, ColourValue c);                             // one pen-sized dot
    void notify() const { if (changed_) changed_(); }

    QImage image_;
    QImage pristine_;
    float x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
    int width_, height_;
    float cx_ = 0, cy_ = 0;
    int cCol_ = 0, cRow_ = 0; // pixel of the current point: every stroke starts there
    // A vertical stroke keeps its column: each coordinate is mapped again only after it changed.
    bool columnStale_ = false, rowStale_ = false;
    int pen_ = 1;
    ColourValue textColour_ = colour::white;
    QFont font_;
    int lineHeight_ = 0; // of font_, measured at the first text after a change of font
    raster::InkCache inks_; // for font_; emptied when the font changes
    std::function<void()> changed_;
    quint64 generation_ = 0;
    DisplayRaster display_;
};
