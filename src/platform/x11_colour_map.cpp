// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11_colour_map.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#if defined(LUMENICA_HAS_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>

namespace x11_colour_map {

namespace {

// Each native window is given the default colour map as soon as it exists, before it is mapped,
// so no picture of the screen ever sees it with Qt's own.
class DefaultColourMap : public QObject {
public:
    DefaultColourMap(QObject* parent, xcb_connection_t* connection) : QObject(parent), connection(connection) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated)
            if (auto* window = qobject_cast<QWindow*>(watched))
                apply(static_cast<xcb_window_t>(window->winId()));
        return false;
    }

private:
    void apply(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        if (!attributes)
            return;
        // A window of another visual (a translucent one's 32-bit visual) cannot take the
        // default colour map; it keeps Qt's.
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
            if (it.data->root_visual == attributes->visual && attributes->colormap != it.data->default_colormap) {
                const uint32_t value = it.data->default_colormap;
                xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &value);
                xcb_flush(connection);
                break;
            }
        }
        std::free(attributes);
    }

    xcb_connection_t* connection;
};

} // namespace

void useScreenDefault(QGuiApplication& app)
{
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    app.installEventFilter(new DefaultColourMap(&app, x11->connection()));
}

} // namespace x11_colour_map

#else

namespace x11_colour_map {
void useScreenDefault(QGuiApplication&) {}
} // namespace x11_colour_map

#endif
