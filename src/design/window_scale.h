// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design_layout.h"

#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>

#include <optional>

class QAction;
class QWidget;

namespace window_scale {

// The zoom keys move through 100 % to 300 % in steps of 25 %.
inline constexpr double minZoom = 1.0;
inline constexpr double maxZoom = 3.0;
inline constexpr double zoomStep = 0.25;
// A screen too small for the designed size opens the window smaller, in steps of 5 %, down to 60 %.
inline constexpr double smallestOpeningZoom = 0.6;
inline constexpr double openingZoomStep = 0.05;

// The next zoom step above or below `zoom`; `zoom` itself where there is none.
double zoomedIn(double zoom);
double zoomedOut(double zoom);

// The largest factor at which `design` fits inside `area` whole, the same across and down.
double fitFactor(QSizeF design, QSize area);

// Where a window opens: the top-left corner of its client area on the screen, and its zoom.
struct Opening {
    QPoint clientTopLeft;
    double zoom = 1.0;
};

// The designed place where the whole window (its client area `client` at `designedTopLeft` plus
// the frame) fits inside `available`; else the nearest place where it does; else the largest
// zoom below 100 % at which it fits, at the place nearest the designed one.
Opening openingPlace(QPoint designedTopLeft, QSize client, QMargins frame, QRect available);

// The same for a later copy of the program, whose place is `offset` from the designed one: where
// the screen leaves no room for the offset at the first copy's zoom (the window fills it), the
// largest smaller zoom at which the two stand visibly apart (half the offset at least).
Opening copyOpeningPlace(QPoint designedTopLeft, QPoint offset, QSize client, QMargins frame, QRect available);

// QT_SCALE_FACTOR, which Qt applies to every screen before any window exists: a factor Qt takes
// (a number) but no screen can draw at (0, negative, not a number, infinite, vanishingly small or
// astronomically large) becomes the nearest one that draws, between these two; text Qt ignores
// itself, and every other factor, is left as it is. Returns the value to use.
inline constexpr double smallestScaleFactor = 0.1;
inline constexpr double largestScaleFactor = 16.0;
QByteArray heldScaleFactor(const QByteArray& asked);

} // namespace window_scale

// Shows a window's designed client area larger: a zoom the pupil chooses with Ctrl+= / Ctrl++,
// Ctrl+− and Ctrl+0 (or Ctrl and the wheel), and full screen with F11 (F11 or Escape back).
// Zoomed, the design's client area is the window's; in full screen it is the design's whole size
// centred in the screen, the margins in the window's own colour. It owns the window's
// DesignLayout and hands it the factor, that origin and the client height after every change;
// everything placed through it follows them.
class WindowScale : public QObject {
    Q_OBJECT
public:
    // The captions of the zoom and full-screen actions (a screen reader names them).
    struct Texts {
        QStringView zoomIn;
        QStringView zoomOut;
        QStringView zoomReset;
        QStringView fullScreen;
        QStringView leaveFullScreen;
    };

    // designedClient: the client area's place on the screen and its size, in twips.
    WindowScale(QWidget* window, QRect designedClient, const Texts& texts);

    // The window's design: its controls are placed through it.
    DesignLayout& design() { return design_; }

    // Logical pixels per designed pixel: the zoom, or in full screen the fitting factor.
    double factor() const { return factor_; }
    double zoom() const { return zoom_; }
    // Where the designed client area is shown in the window, in logical pixels.
    QRect designArea() const { return area_; }
    bool isFullScreen() const;
    // The client height the window's own layout works with, in twips: the designed height in
    // full screen, the window's height at its zoom otherwise.
    int clientHeightTwips() const;

    // Puts the window where it opens (see window_scale::openingPlace) on the primary screen.
    void placeForOpening();
    // Where this copy of the program opens its windows, from the designed place: a second copy
    // started beside a first opens offset, so that it does not hide the first one exactly.
    static void setOpeningOffset(QPoint offset);

    void zoomIn();
    void zoomOut();
    void resetZoom();
    // A zoom larger than the current one is taken only where the window then still fits its
    // screen's available area; a smaller one always.
    void setZoom(double zoom);
    void toggleFullScreen();
    void leaveFullScreen();

signals:
    // The factor or the design's corner changed (the controls are placed again already): for
    // what follows the zoom from outside the window, such as a web page. The window's own
    // layout needs no signal: its DesignLayout is told.
    void factorChanged(double factor);
    // A zoom in was asked for where the window is as large as it can be (the last step, the
    // screen's room, or full screen): nothing grew, and the program has beeped.
    void largestZoomReached();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const char* name, const QString& text, QList<QKeySequence> keys);
    void layOut();
    void apply(double factor, QRect area);
    QMargins frameMargins() const;
    QSize clientSizeAt(double zoom) const;
    // After the first show: once a window manager has framed the window (its frame is not known
    // before), the window is placed again if its frame does not lie wholly inside the screen.
    void checkFrameAfterShow();
    // Outside full screen the platform window holds no full-screen state either, whatever the
    // widget or the window manager did with it.
    void dropStaleFullScreen();

    QWidget* window_;
    DesignLayout design_;
    QRect area_;
    QRect designed_; // twips
    double zoom_ = 1.0;
    double factor_ = 1.0;
    // The client height in twips the design was last shown at; none before the first showing.
    std::optional<int> shownHeight_;
    // The client area in twips as the window last had it outside full screen, and the logical size
    // that stood for it: a resize by the pupil changes the one through the other.
    QSizeF clientTwips_;
    QSize clientPixels_;
    // Where the pupil last put the window (its client area's corner), and where it was last put
    // by a zoom: a zoom grows the window from the former.
    QPoint anchor_;
    QPoint placedAt_;
    // Kept on entering full screen, given back on leaving it.
    QRect normalGeometry_;
    Qt::WindowStates normalState_;
    // Kept here, not read from the window's state: without a window manager (a bare X session)
    // the platform takes the full-screen state back at once, while the window still fills the screen.
    bool fullScreen_ = false;
    bool openingPending_ = true;
    // Ticks of the check for the frame still to go, 0 when it is not waiting.
    int frameChecks_ = 0;
    int wheelAngle_ = 0;
    QAction* leaveAction_ = nullptr;
};
