// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

// The few control behaviours the designed windows need that Qt's own widgets lack.

// A label or picture that reports a click (left press and release over it) and never passes a
// press on to the window beneath it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A frame that reports its own mouse presses, moves (with or without a button held) and
// releases, with the button code (1 left, 2 right, 4 middle) and the position in twips
// relative to its top-left corner.
class MouseFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit MouseFrame(const QString& title, QWidget* parent = nullptr);

signals:
    void mouseDown(int button, int x, int y);
    void mouseMove(int button, int x, int y);
    void mouseUp(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A scroll bar whose handle moves the way the key, or the wheel, points: → and ↑ raise the
// value, ← and ↓ lower it, Page Up raises and Page Down lowers it by a page, Home and End go to
// the ends, and turning the wheel away from the pupil (or tilting it right) raises it too. Qt's
// own bar runs the keys backwards. A frame shows while it has the keyboard focus.
class KeyScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit KeyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int wheelAngle_ = 0; // eighths of a degree turned and not yet a whole step
};

// The keyboard-focus frame: a ring `width` pixels wide just inside `outer`, in a colour that
// stands out on the window's grey and on a black canvas alike.
void paintFocusFrame(QPainter& p, const QRect& outer, int width);
QColor focusFrameColour();

// When `dialog` (a window of its own opened from another: the key help, a file or print dialog)
// is hidden, the window it was opened from takes the keys again. A window manager would see to
// that; without one (a bare X session) the keys would otherwise go nowhere until a click.
void returnKeysWhenHidden(QWidget* dialog);

// While the window's picture is taken for the worksheet, the keyboard focus is lifted from it and
// given back afterwards; what remembers where the keys were (the canvas's cursor) keeps it through.
bool takingPicture(const QWidget* w);
void setTakingPicture(QWidget* window, bool taking);

// Ends every dialog that is open, modal or not, as a cancel would: their own loops return, so
// nothing of the program stays on the screen or waits for an answer.
void rejectOpenDialogs();

// Button code of a Qt mouse button: 1 left, 2 right, 4 middle, 0 for any other.
int buttonCode(Qt::MouseButton b);
int buttonsCode(Qt::MouseButtons b);

// The design's display factor of the window holding `w`: 1 as designed, larger when zoomed or
// in full screen. Logical pixels per designed pixel.
double designFactor(const QWidget* w);

// Places a control at its designed left, top, width and height, all in twips, at its window's
// factor. The window remembers the design and places the control again when the factor changes.
// Check boxes and scroll bars also get their style-drawn parts at the factor.
void place(QWidget* w, int left, int top, int width, int height);
// Moves a control to left, top in twips, keeping its size (the resize rule, a dragged panel).
void placeAt(QWidget* w, int left, int top);
// The control's designed left and top in twips, as last placed.
QPoint designedPlace(const QWidget* w);
// The control's font, designed at its point size; shown scaled by the factor.
void setDesignedFont(QWidget* w, const QFont& font);
// A picture control showing `pixmap` at its natural size in designed pixels, sampled smoothly
// at any factor; its top-left at left, top in twips.
void placePicture(QLabel* picture, const QPixmap& pixmap, int left, int top);
// The same for a picture on a control that starts hidden: the control takes its size from the
// picture file's header now and decodes the picture when it is first shown.
void placePictureWhenShown(QLabel* picture, const QString& resource, int left, int top);

// A control that lays out something of its own at a factor (the canvas view).
class DesignScaled {
public:
    virtual void setDesignFactor(double factor) = 0;

protected:
    ~DesignScaled() = default;
};

// Shows every control of `window` placed through the functions above at `factor`, the designed
// client area's top-left corner at `origin` in the window (not at its corner in full screen).
void applyDesignFactor(QWidget* window, double factor, QPoint origin = {});

// An opaque background of that colour, and the colour of its text.
void setBackgroundColour(QWidget* w, ColourValue c);
void setTextColour(QWidget* w, ColourValue c);
inline void setLabelColours(QLabel* label, ColourValue back, ColourValue fore)
{
    setBackgroundColour(label, back);
    setTextColour(label, fore);
}

// A push button of graphical style, showing its designed face colour.
void setButtonFaceColour(QPushButton* button, ColourValue face);

// The sizes the program's icon is drawn in, in pixels (assets/icon<N>.png).
inline constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, in the sizes it is drawn in.
QIcon programIcon();
