// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design_layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

// The few control behaviours the designed windows need that Qt's own widgets lack.

// A quick second press is a press like any other: the designed handlers hear presses only, and
// Qt reports the second press of a double click as a double click instead.
template <class Base>
class DoubleClickIsPress : public Base {
public:
    using Base::Base;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { this->mousePressEvent(event); }
};

// A control without handling of its own (a label, the colour-mixing box): a press, release or
// double click on it ends there and never reaches the window beneath, where it would count as a
// click on the background.
template <class Base>
class Inert : public Base {
public:
    using Base::Base;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

// A click as the designed controls hear it: a left press, then the left button released over
// the control that was pressed. A press elsewhere in between does not count.
class ClickWatch {
public:
    void press(const QMouseEvent* event)
    {
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
    }
    // Whether this release, over `control` (its own rectangle), ends a click.
    bool released(const QMouseEvent* event, const QRect& control)
    {
        const bool wasPressed = pressed_;
        pressed_ = false;
        return wasPressed && event->button() == Qt::LeftButton && control.contains(event->position().toPoint());
    }

private:
    bool pressed_ = false;
};

// A label or picture that reports a click (left press and release over it) and never passes a
// press on to the window beneath it.
class ClickLabel : public DoubleClickIsPress<QLabel> {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickWatch click_;
};

// A frame that reports its own mouse presses, moves (with or without a button held) and
// releases, with the button code (1 left, 2 right, 4 middle) and the position in twips
// relative to its top-left corner, at the design's factor.
class MouseFrame : public DoubleClickIsPress<QGroupBox>, public DesignScaled {
    Q_OBJECT
public:
    explicit MouseFrame(const QString& title, QWidget* parent = nullptr);

    void setDesignFactor(double factor) override { factor_ = factor; }

signals:
    void mouseDown(int button, int x, int y);
    void mouseMove(int button, int x, int y);
    void mouseUp(int button, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint twipsOf(const QMouseEvent* event) const;

    double factor_ = 1.0;
};

// A scroll bar whose handle moves the way the key, or the wheel, points: → and ↑ raise the
// value, ← and ↓ lower it, Page Up raises and Page Down lowers it by a page, Home and End go to
// the ends, and turning the wheel away from the pupil (or tilting it right) raises it too. Qt's
// own bar runs the keys backwards. A frame shows while it has the keyboard focus, as wide as the
// design's factor makes it.
class KeyScrollBar : public QScrollBar, public DesignScaled {
    Q_OBJECT
public:
    explicit KeyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setDesignFactor(double factor) override { factor_ = factor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int wheelAngle_ = 0; // eighths of a degree turned and not yet a whole step
    double factor_ = 1.0;
};

// Button code of a Qt mouse button: 1 left, 2 right, 4 middle, 0 for any other.
int buttonCode(Qt::MouseButton b);
int buttonsCode(Qt::MouseButtons b);
