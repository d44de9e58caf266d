// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class DesignedBreaks;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// A control that lays out or draws something of its own at the design's factor (the canvas
// view, the slit's bar, the author panel). Its window's DesignLayout tells it each new factor.
class DesignScaled {
public:
    virtual void setDesignFactor(double factor) = 0;

protected:
    ~DesignScaled() = default;
};

// The font a wrapped label's lines are drawn in at its window's factor: its own, made just small
// enough that no line, broken where it breaks at 100 %, runs past the label's box.
QFont designedLabelFont(const QLabel* label);

// A window's design as it is shown: each control's designed place in twips and its designed
// font, the display factor (logical pixels per designed pixel: 1 as designed, larger zoomed or in
// full screen) and where the design's top-left corner lies in the window. The window's
// WindowScale owns it and hands it each new factor and client height; from here the factor goes
// one way, to the controls, their fonts and faces, the style that draws check boxes and scroll
// bars, and every DesignScaled control. Nothing reads it back from a control.
class DesignLayout {
public:
    explicit DesignLayout(QWidget* window);
    ~DesignLayout();
    DesignLayout(const DesignLayout&) = delete;
    DesignLayout& operator=(const DesignLayout&) = delete;

    double factor() const { return factor_; }
    // Where the designed client area's top-left corner is shown in the window, in logical pixels.
    QPoint origin() const { return origin_; }

    // Places a control at its designed left, top, width and height, all in twips, at the factor.
    // Check boxes and scroll bars also get their style-drawn parts at the factor.
    void place(QWidget* w, int left, int top, int width, int height);
    // Moves a control to left, top in twips, keeping its size (the resize rule, a dragged panel).
    void placeAt(QWidget* w, int left, int top);
    // The control's font, designed at its point size; shown scaled by the factor. A wrapped label
    // breaks its lines where it breaks them at 100 %.
    void setFont(QWidget* w, const QFont& font);
    // A push button's designed face colour (setButtonFaceColour), its border kept at the factor.
    void setButtonFace(QPushButton* button, ColourValue face);
    // A picture control showing `pixmap` at its natural size in designed pixels, sampled smoothly
    // at any factor; its top-left at left, top in twips.
    void placePicture(QLabel* picture, const QPixmap& pixmap, int left, int top);
    // The same for a picture on a control that starts hidden: the control takes its size from the
    // picture file's header now and decodes the picture when it is first shown.
    void placePictureWhenShown(QLabel* picture, const QString& resource, int left, int top);

    // The window's own rule for where its controls stand at a client height in twips (placeAt
    // from inside it). It runs once for each client height the design is shown at, before the
    // controls are placed; set after the design was first shown, at once for that height.
    void setResizeRule(std::function<void(int clientHeightTwips)> rule);

    // Shows the design at `factor`, its corner at `origin`, in a client area `clientHeightTwips`
    // high as the design sees it. What did not change is left as it is.
    void apply(double factor, QPoint origin, int clientHeightTwips);
    // How many times apply() has been called: once for each zoom step, full-screen change or
    // resize that changes what the design is shown at, and for nothing else.
    int applyCalls() const { return applyCalls_; }

private:
    struct Control {
        QPointer<QWidget> widget;
        std::optional<QRect> twips; // left, top, width, height; width < 0: the control's own size
        std::optional<QFont> font;  // at its designed size
        std::optional<ColourValue> face;
        DesignedBreaks* breaks = nullptr; // a child of the label
    };

    Control& record(QWidget* w);
    QPoint originFor(const QWidget* w) const;
    void placeControl(const Control& c) const;
    void scaleControl(const Control& c) const;
    void runRule(int clientHeightTwips);

    QWidget* window_;
    std::vector<Control> controls_;
    double factor_ = 1.0;
    QPoint origin_;
    std::function<void(int)> rule_;
    std::optional<int> ruleHeight_; // the client height the rule last ran for
    std::optional<int> height_;     // the client height the design was last shown at
    bool inRule_ = false;           // the rule's placeAt calls wait for the placing that follows
    int applyCalls_ = 0;
};
