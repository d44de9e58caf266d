// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/window_scale.h"

#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace window_scale {

namespace {

// Zooms are compared in whole per mille, so that sums of steps meet the steps exactly.
long perMille(double zoom) { return std::lround(zoom * 1000); }

bool fitsInside(QRect frame, QRect available)
{
    return frame.width() <= available.width() && frame.height() <= available.height();
}

// The frame placed as near to `frame` as it can be while lying wholly inside `available`.
QRect nearestInside(QRect frame, QRect available)
{
    const int x = std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height()));
    return QRect(QPoint(x, y), frame.size());
}

} // namespace

double zoomedIn(double zoom)
{
    for (double z = minZoom; perMille(z) <= perMille(maxZoom); z += zoomStep)
        if (perMille(z) > perMille(zoom))
            return z;
    return zoom;
}

double zoomedOut(double zoom)
{
    double below = zoom;
    for (double z = minZoom; perMille(z) < perMille(zoom) && perMille(z) <= perMille(maxZoom); z += zoomStep)
        below = z;
    return below;
}

double fitFactor(QSizeF design, QSize area)
{
    if (design.isEmpty() || area.isEmpty())
        return 1.0;
    return std::min(area.width() / design.width(), area.height() / design.height());
}

Opening openingPlace(QPoint designedTopLeft, QSize client, QMargins frame, QRect available)
{
    const int steps = static_cast<int>(std::lround((1.0 - smallestOpeningZoom) / openingZoomStep));
    for (int i = 0; i <= steps; ++i) {
        const double zoom = 1.0 - i * openingZoomStep;
        const QSize scaled(static_cast<int>(std::lround(client.width() * zoom)),
                           static_cast<int>(std::lround(client.height() * zoom)));
        const QRect designedFrame = QRect(designedTopLeft, scaled).marginsAdded(frame);
        if (!fitsInside(designedFrame, available))
            continue;
        const QRect placed = nearestInside(designedFrame, available);
        return {placed.topLeft() + QPoint(frame.left(), frame.top()), zoom};
    }
    // Not even the smallest fits: as much of it as can be seen, from the top-left corner.
    const QSize smallest(static_cast<int>(std::lround(client.width() * smallestOpeningZoom)),
                         static_cast<int>(std::lround(client.height() * smallestOpeningZoom)));
    const QRect placed = nearestInside(QRect(designedTopLeft, smallest).marginsAdded(frame), available);
    return {placed.topLeft() + QPoint(frame.left(), frame.top()), smallestOpeningZoom};
}

Opening copyOpeningPlace(QPoint designedTopLeft, QPoint offset, QSize client, QMargins frame, QRect available)
{
    const Opening first = openingPlace(designedTopLeft, client, frame, available);
    if (offset.isNull())
        return first;
    const Opening here = openingPlace(designedTopLeft + offset, client, frame, available);
    const int apart = offset.manhattanLength() / 2;
    const int steps = static_cast<int>(std::lround((1.0 - smallestOpeningZoom) / openingZoomStep));
    for (int i = 0; i <= steps; ++i) {
        const double zoom = 1.0 - i * openingZoomStep;
        if (perMille(zoom) > perMille(here.zoom))
            continue;
        const QSize scaled(static_cast<int>(std::lround(client.width() * zoom)),
                           static_cast<int>(std::lround(client.height() * zoom)));
        const QRect framed = QRect(designedTopLeft + offset, scaled).marginsAdded(frame);
        if (!fitsInside(framed, available))
            continue;
        const QPoint at = nearestInside(framed, available).topLeft() + QPoint(frame.left(), frame.top());
        if ((at - first.clientTopLeft).manhattanLength() >= apart)
            return {at, zoom};
    }
    // No zoom leaves room for it: as near its own place as the screen allows.
    return here;
}

QByteArray heldScaleFactor(const QByteArray& asked)
{
    bool ok = false;
    const double f = asked.trimmed().toDouble(&ok);
    if (!ok)
        return asked; // not a number to Qt either: it shows the windows unscaled
    // NaN has no nearest factor: as without one. (The comparisons below are false for it.)
    if (std::isnan(f))
        return QByteArrayLiteral("1");
    if (f < smallestScaleFactor)
        return QByteArray::number(smallestScaleFactor);
    if (f > largestScaleFactor)
        return QByteArray::number(largestScaleFactor);
    return asked;
}

} // namespace window_scale

namespace W = window_scale;

namespace {

QPoint openingOffset;

// A window manager frames a window some milliseconds after it is mapped (openbox within 50 ms).
// The window looks soon, then less and less often (10, 20, 40 ... ms, six looks in 0.63 s), so
// that where no frame comes (no window manager) an untouched window soon sleeps again.
constexpr int firstFrameCheck = 10; // ms
constexpr int frameCheckLooks = 6;

// Platforms whose windows never get a frame.
bool framesNever()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal") || p == QLatin1String("vnc");
}

} // namespace

void WindowScale::setOpeningOffset(QPoint offset) { openingOffset = offset; }

WindowScale::WindowScale(QWidget* window, QRect designedClient, const Texts& texts)
    : QObject(window), window_(window), design_(window), designed_(designedClient),
      clientTwips_(designedClient.size()), clientPixels_(twips(designedClient.width()), twips(designedClient.height()))
{
    setObjectName(QStringLiteral("windowScale"));
#ifdef Q_OS_WASM
    // On a web page the window is the page's picture, placed by the page (web/web_page.h),
    // not a window to drag about or close: no title bar.
    window_->setWindowFlags((window_->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
#endif
    // Ctrl and the wheel zoom wherever the pointer is over the window, a scroll bar included. The
    // application's filter sees the window's own events too: a filter on the window as well would
    // hear each of them twice, and lay the design out twice for every resize.
    qApp->installEventFilter(this);

    // Ctrl++ is typed with Shift on most layouts, which the platform's key map takes care of;
    // naming Shift here as well would make the keys ambiguous. The keypad's keys count too.
    connect(addAction("zoomIn", texts.zoomIn.toString(),
                      {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                       QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))}),
            &QAction::triggered, this, &WindowScale::zoomIn);
    connect(addAction("zoomOut", texts.zoomOut.toString(),
                      {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))}),
            &QAction::triggered, this, &WindowScale::zoomOut);
    connect(addAction("zoomReset", texts.zoomReset.toString(),
                      {QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0))}),
            &QAction::triggered, this, &WindowScale::resetZoom);
    connect(addAction("fullScreen", texts.fullScreen.toString(), {QKeySequence(Qt::Key_F11)}), &QAction::triggered,
            this, &WindowScale::toggleFullScreen);
    leaveAction_ = addAction("leaveFullScreen", texts.leaveFullScreen.toString(),
                             {QKeySequence(Qt::Key_Escape)});
    // Escape belongs to full screen only; elsewhere it reaches the controls as before.
    leaveAction_->setEnabled(false);
    connect(leaveAction_, &QAction::triggered, this, &WindowScale::leaveFullScreen);
}

QAction* WindowScale::addAction(const char* name, const QString& text, QList<QKeySequence> keys)
{
    auto* action = new QAction(text, window_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    return action;
}

bool WindowScale::isFullScreen() const { return fullScreen_; }

int WindowScale::clientHeightTwips() const
{
    if (isFullScreen())
        return designed_.height();
    return static_cast<int>(std::lround(clientTwips_.height()));
}

QMargins WindowScale::frameMargins() const
{
    if (const QWindow* handle = window_->windowHandle())
        return handle->frameMargins();
    return {};
}

QSize WindowScale::clientSizeAt(double zoom) const
{
    return {static_cast<int>(std::lround(clientTwips_.width() * zoom / twipsPerPixel)),
            static_cast<int>(std::lround(clientTwips_.height() * zoom / twipsPerPixel))};
}

void WindowScale::placeForOpening()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint designedTopLeft = screen->geometry().topLeft() + QPoint(twips(designed_.left()), twips(designed_.top()));
    clientTwips_ = designed_.size();
    const W::Opening o = W::copyOpeningPlace(designedTopLeft, openingOffset, clientSizeAt(1.0), frameMargins(),
                                             screen->availableGeometry());
    zoom_ = o.zoom;
    clientPixels_ = clientSizeAt(zoom_);
    apply(zoom_, QRect(QPoint(), clientPixels_));
    anchor_ = placedAt_ = o.clientTopLeft;
    window_->setGeometry(QRect(o.clientTopLeft, clientPixels_));
}

void WindowScale::checkFrameAfterShow()
{
    if (frameChecks_ <= 0)
        return; // the pupil moved the window, zoomed or went full screen meanwhile
    --frameChecks_;
    const QMargins frame = frameMargins();
    if (frame.isNull()) {
        if (frameChecks_ > 0 && window_->isVisible())
            QTimer::singleShot(firstFrameCheck << (frameCheckLooks - frameChecks_), this, &WindowScale::checkFrameAfterShow);
        return;
    }
    frameChecks_ = 0;
    const QScreen* screen = window_->screen();
    if (!screen || isFullScreen() || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        return;
    const QRect framed = window_->geometry().marginsAdded(frame);
    if (!screen->availableGeometry().contains(framed))
        placeForOpening();
}

void WindowScale::zoomIn()
{
    const double before = zoom_;
    const bool wasFull = isFullScreen();
    setZoom(W::zoomedIn(zoom_));
    // Already as large as the screen (or the zoom steps, or full screen) allow: the pupil hears
    // it. A beep, so that the designed layout shows nothing it does not have.
    if (zoom_ == before || wasFull) {
        QApplication::beep();
        emit largestZoomReached();
    }
}

void WindowScale::zoomOut() { setZoom(W::zoomedOut(zoom_)); }

void WindowScale::resetZoom() { setZoom(W::minZoom); }

void WindowScale::setZoom(double zoom)
{
    // Full screen shows the design as large as the screen allows; the zoom waits for its end.
    if (isFullScreen() || zoom == zoom_)
        return;
    openingPending_ = false;
    frameChecks_ = 0;
    if (window_->windowState() & Qt::WindowMaximized) {
        // The window keeps the size the screen gives it; the design grows inside it while it fits.
        const QSize design(twips(designed_.width(), zoom), twips(designed_.height(), zoom));
        if (zoom > zoom_ && (design.width() > window_->width() || design.height() > window_->height()))
            return;
        zoom_ = zoom;
        clientPixels_ = window_->size();
        clientTwips_ = QSizeF(clientPixels_.width() * double(twipsPerPixel) / zoom_,
                              clientPixels_.height() * double(twipsPerPixel) / zoom_);
        apply(zoom_, window_->rect());
        return;
    }
    const QSize size = clientSizeAt(zoom);
    const QMargins frame = frameMargins();
    const QScreen* screen = window_->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), size.grownBy(frame));
    // From where the pupil (or the opening) put the window, so that zooming back returns it there.
    QRect placed = QRect(anchor_, size).marginsAdded(frame);
    if (zoom > zoom_ && (placed.width() > available.width() || placed.height() > available.height()))
        return; // larger than the screen: the window would not be whole
    // Grown to the right and down, and moved back where that runs off the screen.
    if (placed.right() > available.right())
        placed.moveRight(std::max(available.right(), available.left() + placed.width() - 1));
    if (placed.bottom() > available.bottom())
        placed.moveBottom(std::max(available.bottom(), available.top() + placed.height() - 1));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    zoom_ = zoom;
    clientPixels_ = size;
    apply(zoom_, QRect(QPoint(), size));
    placedAt_ = placed.marginsRemoved(frame).topLeft();
    window_->setGeometry(placed.marginsRemoved(frame));
}

void WindowScale::toggleFullScreen()
{
    if (isFullScreen()) {
        leaveFullScreen();
        return;
    }
    openingPending_ = false;
    frameChecks_ = 0;
    normalGeometry_ = window_->geometry();
    normalState_ = window_->windowState() & ~Qt::WindowFullScreen;
    fullScreen_ = true;
    leaveAction_->setEnabled(true);
    window_->setWindowState(normalState_ | Qt::WindowFullScreen);
    // Where no window manager takes the full-screen state (a bare X session: no frame), the
    // window takes the screen by itself. A framed window is left to its window manager, which
    // gives it the screen: a size asked for on top cancels openbox's full screen, title bar and
    // all. And through the platform window: QWidget::setGeometry drops the widget's full-screen
    // state, so that leaving full screen would never tell the platform window, and the next
    // show would map it full screen again.
    QWindow* handle = window_->windowHandle();
    if (const QScreen* screen = window_->screen(); screen && handle && frameMargins().isNull())
        handle->setGeometry(screen->geometry());
    // The design is fitted to the size full screen gives the window, once: where the window has it
    // already, now; otherwise with the resize that brings it. Fitted to the size the window had
    // before, it would be shown at a factor of its own in between.
    if (const QScreen* screen = window_->screen(); screen && window_->size() == screen->geometry().size())
        layOut();
}

void WindowScale::leaveFullScreen()
{
    if (!isFullScreen())
        return;
    fullScreen_ = false;
    leaveAction_->setEnabled(false);
    window_->setWindowState(normalState_ & ~Qt::WindowFullScreen);
    dropStaleFullScreen();
    if (normalState_ & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        // The size is the platform's to give back; the resize that brings it lays the design out.
        layOut();
        return;
    }
    // Back to the zoom and the client size the window had: the design is shown at them at once,
    // and the resize that follows, to that size, finds nothing new. Laid out at the full-screen
    // size in between, the window would take that for a size the pupil gave it.
    apply(zoom_, QRect(QPoint(), clientPixels_));
    placedAt_ = normalGeometry_.topLeft();
    window_->setGeometry(normalGeometry_);
}

void WindowScale::dropStaleFullScreen()
{
    QWindow* handle = window_->windowHandle();
    if (handle && (handle->windowStates() & Qt::WindowFullScreen))
        handle->setWindowStates(handle->windowStates() & ~Qt::WindowFullScreen);
}

void WindowScale::apply(double factor, QRect area)
{
    const bool changed = factor != factor_ || area.topLeft() != area_.topLeft();
    const int height = clientHeightTwips();
    area_ = area;
    // A resize that brings the window to the size it was given (after a zoom step, say), or that
    // the design does not see (in full screen, the margins), changes nothing.
    if (!changed && shownHeight_ == height)
        return;
    factor_ = factor;
    shownHeight_ = height;
    // The one road of a change to the controls: placed, scaled and laid out by the window's own
    // rule, once for each change of what they are shown at.
    design_.apply(factor_, area_.topLeft(), height);
    if (changed)
        emit factorChanged(factor_);
}

void WindowScale::layOut()
{
    if (isFullScreen()) {
        const QSizeF design(designed_.width() / double(twipsPerPixel), designed_.height() / double(twipsPerPixel));
        // A full-screen window is the screen's size; should it become tiny all the same (a screen
        // that changes, a window manager's own resize), the design is cut off rather than drawn
        // at a size no font or picture can take.
        const double fit = std::max(W::fitFactor(design, window_->size()), W::smallestOpeningZoom);
        const QSize shown(static_cast<int>(std::lround(design.width() * fit)),
                          static_cast<int>(std::lround(design.height() * fit)));
        apply(fit, QRect(QPoint((window_->width() - shown.width()) / 2, (window_->height() - shown.height()) / 2), shown));
        return;
    }
    // A size the window did not set itself comes from the pupil (or the window manager): the
    // design's client area is that size at the current zoom.
    if (window_->size() != clientPixels_) {
        clientPixels_ = window_->size();
        clientTwips_ = QSizeF(clientPixels_.width() * double(twipsPerPixel) / zoom_,
                              clientPixels_.height() * double(twipsPerPixel) / zoom_);
    }
    apply(zoom_, window_->rect());
}

bool WindowScale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Resize:
            // A change of state alone (maximised, full screen) shows nothing new until the size
            // it brings arrives.
            layOut();
            break;
        case QEvent::Move:
            // A place the window did not take itself is the pupil's.
            if (!isFullScreen() && !(window_->windowState() & Qt::WindowMaximized)
                && window_->geometry().topLeft() != placedAt_)
                anchor_ = placedAt_ = window_->geometry().topLeft();
            break;
        case QEvent::Show:
            // Sent before the window is mapped: it maps in the state it was left in.
            if (!isFullScreen())
                dropStaleFullScreen();
            // The frame is known once the window is on the screen: open again where all of it fits.
            // Under X the window manager frames the window only after it is mapped, so until a
            // frame appears (or it is clear none will) the window keeps looking.
            if (openingPending_) {
                openingPending_ = false;
                if (window_->screen() && !window_->screen()->availableGeometry().contains(window_->frameGeometry()))
                    placeForOpening();
                else if (frameMargins().isNull() && !framesNever()) {
                    frameChecks_ = frameCheckLooks;
                    QTimer::singleShot(firstFrameCheck, this, &WindowScale::checkFrameAfterShow);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        if ((wheel->modifiers() & Qt::ControlModifier) && target && target->window() == window_) {
            // A notched wheel moves 120 per notch; a smooth one adds up to that.
            wheelAngle_ += wheel->angleDelta().y();
            while (wheelAngle_ >= 120) {
                wheelAngle_ -= 120;
                zoomIn();
            }
            while (wheelAngle_ <= -120) {
                wheelAngle_ += 120;
                zoomOut();
            }
            return true;
        }
    }
    return false;
}
