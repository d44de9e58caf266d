// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_page.h"

#include "platform/twips.h"
#include "design/window_scale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// Mends, before the toolkit starts, what would otherwise differ between browsers and keyboards.
EM_JS(void, lumenica_prepare_page, (), {
    // The toolkit asks at its start whether the page may use the clipboard, and never reads the
    // answer. WebKit knows no such permission and rejects the question, so every start left two
    // unhandled rejections in the console. Unknown there means the browser asks when it is used.
    const permissions = navigator.permissions;
    if (permissions && permissions.query) {
        const query = permissions.query.bind(permissions);
        permissions.query = function(descriptor) {
            let answer;
            try {
                answer = query(descriptor);
            } catch (error) {
                answer = Promise.reject(error);
            }
            return answer.catch(function(error) {
                if (descriptor && /^clipboard-/.test(String(descriptor.name)))
                    return {name: descriptor.name, state: 'prompt', onchange: null};
                throw error;
            });
        };
    }

    // The toolkit names a key by the letter it types, so Ctrl with the key marked S types "ы" on
    // a Russian layout and was no Ctrl+S at all (the browser saved the page instead), and Cmd with
    // Option types another letter on a Mac. With Ctrl (or an Apple keyboard's Cmd) a letter key is
    // named by where it stands. The toolkit takes Cmd for Ctrl only where the platform's name
    // starts with "Mac"; an iPad or an iPhone with a keyboard is told the same here.
    const platform = String(navigator.platform);
    const apple = /^(Mac|iPhone|iPad|iPod)/.test(platform);
    const cmdAsCtrl = apple && !/^Mac/.test(platform);
    const mend = function(event) {
        if (event.lumenicaMended || !/^Key[A-Z]$/.test(String(event.code)) || !(event.ctrlKey || (apple && event.metaKey)))
            return;
        const letter = event.code.charAt(3);
        const key = event.shiftKey ? letter : letter.toLowerCase();
        const ctrlKey = event.ctrlKey || (cmdAsCtrl && event.metaKey);
        const metaKey = event.metaKey && !cmdAsCtrl;
        if (String(event.key).toLowerCase() === key.toLowerCase() && ctrlKey === event.ctrlKey && metaKey === event.metaKey)
            return;
        const mended = new KeyboardEvent(event.type, {
            key: key, code: event.code, location: event.location, repeat: event.repeat, ctrlKey: ctrlKey,
            metaKey: metaKey, altKey: event.altKey, shiftKey: event.shiftKey, bubbles: true, cancelable: true,
            composed: true, view: window});
        mended.lumenicaMended = true;
        event.stopImmediatePropagation();
        // What the program took for itself the browser does not do as well.
        if (!event.target.dispatchEvent(mended))
            event.preventDefault();
    };
    window.addEventListener('keydown', mend, true);
    window.addEventListener('keyup', mend, true);
});

// A note over the whole page, in place of a window that the page cannot show whole; no text
// takes it away.
EM_JS(void, lumenica_show_note, (const char16_t* text), {
    let note = document.getElementById('lumenica-note');
    if (!text) {
        if (note)
            note.style.display = 'none';
        return;
    }
    if (!note) {
        note = document.createElement('div');
        note.id = 'lumenica-note';
        note.setAttribute('role', 'alert');
        note.style.cssText = 'position: fixed; left: 0; top: 0; width: 100%; height: 100%; z-index: 2; box-sizing: border-box; ' +
            'display: flex; align-items: center; justify-content: center; padding: 1.5em; text-align: center; ' +
            'background: #c0c0c0; color: #000; font: 20px/1.4 "PT Sans", Arial, sans-serif;';
        document.body.appendChild(note);
    }
    note.textContent = UTF16ToString(text);
    note.style.display = 'flex';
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

// After a change of the page, how long the windows are fitted to it again: the browser's own
// full screen comes and goes in steps, and the toolkit learns the page's size from an observer
// that runs after the browser's events, while its own handling of the old size can still
// arrive after ours (ms, each counted from the last change).
constexpr int settleChecks[] = {0, 100, 300, 800};

class Page : public QObject {
public:
    explicit Page(const Texts& texts) : texts_(texts)
    {
        qApp->installEventFilter(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::geometryChanged, this, [this] { pageChanged(); });
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &Page::onFullScreenChange);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Page::onResize);
        settle_.setSingleShot(true);
        connect(&settle_, &QTimer::timeout, this, [this] {
            refitAll();
            if (++settleStep_ < std::size(settleChecks))
                settle_.start(settleChecks[settleStep_] - settleChecks[settleStep_ - 1]);
        });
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
                connect(action, &QAction::triggered, window, [this, scale] {
                    if (scale->isFullScreen())
                        lumenica_enter_browser_full_screen();
                    else
                        lumenica_leave_browser_full_screen();
                    pageChanged();
                });
        }
    }

    // Where each window stands and what the page shows, for the browser tests.
    QJsonObject state() const
    {
        QJsonArray windows;
        for (const QWidget* window : windows_) {
            const WindowScale* scale = window ? scaleOf(const_cast<QWidget*>(window)) : nullptr;
            if (!scale)
                continue;
            const QRect g = window->geometry();
            windows.append(QJsonObject{{QStringLiteral("name"), window->objectName()},
                                       {QStringLiteral("visible"), window->isVisible()},
                                       {QStringLiteral("geometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()}},
                                       {QStringLiteral("zoom"), scale->zoom()},
                                       {QStringLiteral("factor"), scale->factor()},
                                       {QStringLiteral("fullScreen"), scale->isFullScreen()},
                                       {QStringLiteral("clientHeightTwips"), scale->clientHeightTwips()}});
        }
        const QWidget* active = QApplication::activeWindow();
        const QRect page = pageArea();
        return {{QStringLiteral("windows"), windows},
                {QStringLiteral("active"), active ? active->objectName() : QString()},
                {QStringLiteral("page"), QJsonArray{page.x(), page.y(), page.width(), page.height()}},
                {QStringLiteral("note"), note_.toString()}};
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
            else if (windows_.contains(widget))
                QTimer::singleShot(0, this, [this] { showNote(); });
            return false;
        }
        if (!widget->isWindow() || (widget->windowFlags() & Qt::Popup) == Qt::Popup)
            return false;
        adopt(widget);
        // After the window's own handling of its showing (the platform makes every shown window
        // fill the page, and WindowScale places it for opening).
        QPointer<QWidget> guard(widget);
        QTimer::singleShot(0, this, [this, guard] {
            if (!guard || !guard->isVisible())
                return;
            if (windows_.contains(guard.data())) {
                fit(guard);
                showNote();
            } else {
                centre(guard);
            }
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

    // The page changed, or is about to: fit at once, and again while the change settles.
    void pageChanged()
    {
        refitAll();
        settleStep_ = 0;
        settle_.start(settleChecks[0]);
    }

    void refitAll()
    {
        for (QWidget* window : windows_)
            if (window && window->isVisible())
                fit(window);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !windows_.contains(top) && (top->windowFlags() & Qt::Popup) != Qt::Popup)
                centre(top);
        showNote();
        activateTopWindow();
    }

    // The logical size of `window`'s designed client area at 100 %.
    QSize designOf(QWidget* window, WindowScale* scale)
    {
        if (const auto known = design_.constFind(window); known != design_.cend())
            return *known;
        scale->placeForOpening();
        const QSize design(static_cast<int>(std::lround(window->width() / scale->zoom())),
                           static_cast<int>(std::lround(window->height() / scale->zoom())));
        design_.insert(window, design);
        return design;
    }

    static bool fitsWhole(QSize design, QSize page, double zoom)
    {
        return std::lround(design.width() * zoom) <= page.width() && std::lround(design.height() * zoom) <= page.height();
    }

    // The window at its designed size, or zoomed to fit, in the middle of the page; in full
    // screen the whole page. Whatever the window was made meanwhile (the platform fits windows it
    // takes for full-screen ones to a new page size by itself), it is made so again.
    void fit(QWidget* window)
    {
        WindowScale* scale = scaleOf(window);
        const QRect page = pageArea();
        if (!scale || page.isEmpty())
            return;
        if (scale->isFullScreen()) {
            if (const QScreen* screen = window->screen(); screen && window->geometry() != screen->geometry())
                window->setGeometry(screen->geometry());
            return;
        }
        const QSize design = designOf(window, scale);
        const double zoom = fittingZoom(design, page.size(), wanted_.value(window, 1.0));
        const QSize size(static_cast<int>(std::lround(design.width() * zoom)), static_cast<int>(std::lround(design.height() * zoom)));
        const bool stray = (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) || window->size() != size
                           || scale->zoom() != zoom;
        if (stray) {
            fitting_ = true;
            if (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
                window->setWindowState(Qt::WindowNoState);
            // The designed client area again (a stray size counts as the pupil's resize), then
            // the zoom that fits.
            scale->placeForOpening();
            if (zoom != scale->zoom())
                scale->setZoom(zoom);
            fitting_ = false;
        }
        centre(window);
    }

    // The note in place of the windows where the page cannot hold a shown one whole even at the
    // smallest opening zoom; which note, by whether the page turned would hold it.
    void showNote()
    {
        const QRect page = pageArea();
        QStringView note;
        for (QWidget* window : windows_) {
            WindowScale* scale = window ? scaleOf(window) : nullptr;
            if (!scale || !window->isVisible() || page.isEmpty() || scale->isFullScreen())
                continue;
            const QSize design = designOf(window, scale);
            if (fitsWhole(design, page.size(), window_scale::smallestOpeningZoom))
                continue;
            note = fitsWhole(design, page.size().transposed(), window_scale::smallestOpeningZoom) ? texts_.turnDevice
                                                                                                   : texts_.tooSmall;
            break;
        }
        if (note == note_ && noteShown_)
            return;
        note_ = note;
        noteShown_ = true;
        const QString text = note.toString();
        lumenica_show_note(note.isEmpty() ? nullptr : reinterpret_cast<const char16_t*>(text.utf16()));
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
        if (window->frameGeometry().topLeft() != corner)
            window->move(corner);
    }

    static EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent* change, void* data)
    {
        auto* self = static_cast<Page*>(data);
        if (!change->isFullscreen) {
            // The browser's own Esc, or its menu, left full screen: so does the window.
            for (QWidget* window : self->windows_)
                if (WindowScale* scale = window ? scaleOf(window) : nullptr; scale && scale->isFullScreen())
                    scale->leaveFullScreen();
        }
        self->pageChanged();
        return EM_FALSE;
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data)
    {
        static_cast<Page*>(data)->pageChanged();
        return EM_FALSE;
    }

    const Texts texts_;
    QList<QPointer<QWidget>> windows_;
    QHash<QWidget*, double> wanted_;
    QHash<QWidget*, QSize> design_;
    QStringView note_;
    bool noteShown_ = false;
    bool fitting_ = false;
    QTimer settle_;
    std::size_t settleStep_ = 0;
};

Page* thePage = nullptr;

// The platform asks whether the window under the pointer is blocked before the pointer has been
// over any window, and warns of the missing window: each move over the page beside the window,
// until the pointer first comes over it, put a warning in the console. Nothing is wrong then.
QtMessageHandler passOn = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("window == 0 passed."))
        return;
    if (passOn)
        passOn(type, context, message);
}

} // namespace

// For the browser tests (tests/web/) and anyone scripting the page: a shown control found by its
// name, as a pupil finds it by looking. Where it stands on the page ("left,top,width,height" in
// page pixels) and the text it shows; empty where no such control is shown. And the page's state
// as JSON: each window's place, zoom and full screen, the active window, the note shown.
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

std::string pageState()
{
    return thePage ? QJsonDocument(thePage->state()).toJson(QJsonDocument::Compact).toStdString() : std::string();
}

} // namespace

EMSCRIPTEN_BINDINGS(lumenica_page)
{
    emscripten::function("lumenicaGeometry", &controlGeometry);
    emscripten::function("lumenicaText", &controlText);
    emscripten::function("lumenicaState", &pageState);
}

void prepare() { lumenica_prepare_page(); }

void show(QWidget* window, const Texts& texts)
{
    if (!thePage) {
        passOn = qInstallMessageHandler(quietPlatform);
        thePage = new Page(texts);
    }
    thePage->adopt(window);
    window->setVisible(true);
}

} // namespace web_page
