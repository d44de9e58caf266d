// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_page.h"

#include "platform/twips.h"
#include "design/window_scale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

// The browser's full screen covers the whole page (its background too), so the page's layout
// follows it. A request outside a key press is refused by the browser; nothing to do then.
EM_JS(void, lumenica_enter_browser_full_screen, (), {
    const page = document.documentElement;
    if (!document.fullscreenElement && page.requestFullscreen)
        page.requestFullscreen().catch(function() {});
});
EM_JS(void, lumenica_leave_browser_full_screen, (), {
    if (document.fullscreenElement && document.exitFullscreen)
        document.exitFullscreen().catch(function() {});
});

namespace web_page {

namespace {

WindowScale* scaleOf(QWidget* window)
{
    return window->findChild<WindowScale*>(QStringLiteral("windowScale"), Qt::FindDirectChildrenOnly);
}

// The largest zoom of the program's own steps at which `design` (logical pixels at 100 %) fits
// inside `page`: the pupil's zoom where that fits, else 100 %, else the opening steps below it.
double fittingZoom(QSize design, QSize page, double wanted)
{
    auto fits = [&](double zoom) {
        return std::lround(design.width() * zoom) <= page.width() && std::lround(design.height() * zoom) <= page.height();
    };
    for (double zoom = wanted; zoom > window_scale::minZoom; zoom = window_scale::zoomedOut(zoom))
        if (fits(zoom))
            return zoom;
    const int steps = static_cast<int>(std::lround((1.0 - window_scale::smallestOpeningZoom) / window_scale::openingZoomStep));
    for (int i = 0; i < steps; ++i) {
        const double zoom = 1.0 - i * window_scale::openingZoomStep;
        if (fits(zoom))
            return zoom;
    }
    return window_scale::smallestOpeningZoom;
}

class Page : public QObject {
public:
    Page()
    {
        qApp->installEventFilter(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::geometryChanged, this, [this] { refitAll(); });
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &Page::onFullScreenChange);
    }

    void adopt(QWidget* window)
    {
        WindowScale* scale = scaleOf(window);
        if (!scale || windows_.contains(window))
            return;
        windows_.append(window);
        wanted_.insert(window, 1.0);
        // The pupil's own zoom keys: that zoom is kept while the page has room for it.
        connect(scale, &WindowScale::factorChanged, window, [this, window, scale] {
            if (!fitting_ && !scale->isFullScreen())
                wanted_[window] = std::max(scale->zoom(), window_scale::minZoom);
        });
        for (QAction* action : window->actions()) {
            if (action->objectName() == QLatin1String("fullScreen") || action->objectName() == QLatin1String("leaveFullScreen"))
                // After WindowScale's own handler: the browser follows the window's state.
                connect(action, &QAction::triggered, window, [this, window, scale] {
                    if (scale->isFullScreen()) {
                        lumenica_enter_browser_full_screen();
                        fillScreen(window);
                    } else {
                        lumenica_leave_browser_full_screen();
                        fit(window);
                    }
                });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide) {
            // The wasm platform leaves no window active when a dialog closes, and keys then
            // reach nobody: the window the pupil returns to takes them again.
            if (widget->isWindow() && !windows_.contains(widget))
                QTimer::singleShot(0, this, [this] { activateTopWindow(); });
            return false;
        }
        if (!widget->isWindow() || (widget->windowFlags() & Qt::Popup) == Qt::Popup)
            return false;
        adopt(widget);
        // After the window's own handling of its showing (the platform makes every shown window
        // fill the page, and WindowScale places it for opening).
        QPointer<QWidget> guard(widget);
        QTimer::singleShot(0, this, [this, guard] {
            if (guard && guard->isVisible())
                windows_.contains(guard.data()) ? fit(guard) : centre(guard);
        });
        return false;
    }

private:
    void activateTopWindow()
    {
        if (QApplication::activeWindow() && QApplication::activeWindow()->isVisible())
            return;
        for (auto it = windows_.crbegin(); it != windows_.crend(); ++it)
            if (*it && (*it)->isVisible()) {
                (*it)->activateWindow();
                return;
            }
    }

    static QRect pageArea()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }

    void refitAll()
    {
        for (QWidget* window : windows_)
            if (window && window->isVisible())
                fit(window);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !windows_.contains(top) && (top->windowFlags() & Qt::Popup) != Qt::Popup)
                centre(top);
    }

    void fillScreen(QWidget* window)
    {
        if (const QScreen* screen = window->screen())
            window->setGeometry(screen->geometry());
    }

    // The window at its designed size, or zoomed to fit, in the middle of the page.
    void fit(QWidget* window)
    {
        WindowScale* scale = scaleOf(window);
        if (!scale)
            return;
        if (scale->isFullScreen()) {
            fillScreen(window);
            return;
        }
        const QRect page = pageArea();
        if (page.isEmpty())
            return;
        fitting_ = true;
        if (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            window->setWindowState(Qt::WindowNoState);
        // The designed client area again, at the largest opening zoom that fits the page.
        scale->placeForOpening();
        const QSize design(static_cast<int>(std::lround(window->width() / scale->zoom())),
                           static_cast<int>(std::lround(window->height() / scale->zoom())));
        const double zoom = fittingZoom(design, page.size(), wanted_.value(window, 1.0));
        if (zoom != scale->zoom())
            scale->setZoom(zoom);
        fitting_ = false;
        centre(window);
    }

    static void centre(QWidget* window)
    {
        const QRect page = pageArea();
        if (page.isEmpty())
            return;
        if (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) {
            window->setWindowState(Qt::WindowNoState);
            window->resize(window->sizeHint().boundedTo(page.size()));
        }
        const QSize size = window->frameGeometry().size();
        const QPoint corner(page.left() + std::max(0, (page.width() - size.width()) / 2),
                            page.top() + std::max(0, (page.height() - size.height()) / 2));
        window->move(corner);
    }

    static EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent* change, void* data)
    {
        auto* self = static_cast<Page*>(data);
        if (change->isFullscreen)
            return EM_FALSE;
        // The browser's own Esc, or its menu, left full screen: so does the window.
        for (QWidget* window : self->windows_)
            if (WindowScale* scale = window ? scaleOf(window) : nullptr; scale && scale->isFullScreen()) {
                scale->leaveFullScreen();
                self->fit(window);
            }
        return EM_FALSE;
    }

    QList<QPointer<QWidget>> windows_;
    QHash<QWidget*, double> wanted_;
    bool fitting_ = false;
};

} // namespace

// For the browser tests (tests/web/) and anyone scripting the page: a shown control found by its
// name, as a pupil finds it by looking. Where it stands on the page ("left,top,width,height" in
// page pixels) and the text it shows; empty where no such control is shown.
namespace {

QWidget* shownControl(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QWidget* found = top->objectName() == wanted ? top : top->findChild<QWidget*>(wanted);
        if (found && found->isVisible())
            return found;
    }
    return nullptr;
}

std::string controlGeometry(std::string name)
{
    const QWidget* control = shownControl(name);
    if (!control)
        return {};
    const QPoint corner = control->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(corner.x()).arg(corner.y()).arg(control->width()).arg(control->height()).toStdString();
}

std::string controlText(std::string name)
{
    const QWidget* control = shownControl(name);
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().toStdString();
    return {};
}

} // namespace

EMSCRIPTEN_BINDINGS(lumenica_page)
{
    emscripten::function("lumenicaGeometry", &controlGeometry);
    emscripten::function("lumenicaText", &controlText);
}

void show(QWidget* window)
{
    static Page* page = new Page;
    page->adopt(window);
    window->setVisible(true);
}

} // namespace web_page
