// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QStringView>

// The sizes the program's icon is drawn in, in pixels (assets/icon<N>.png).
inline constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The largest size the icon offers an X11 window. Qt's X11 plug-in decodes every size an icon
// offers and sends them all to the window manager as the window is made, which then scales the
// nearest for its title bar, task bar and window switcher: 256 px, three quarters of all the
// pixels, only slowed the start-up; those draw their icons at 128 px or less. Asked for
// directly, by Windows or by code, every size is there.
inline constexpr int largestX11IconSize = 128;

// The sizes the icon offers on the named Qt platform ("xcb", "windows", "offscreen" ...).
QList<QSize> offeredIconSizes(QStringView platform);

// The program's icon, in the sizes it is drawn in, each decoded only when it is asked for.
QIcon programIcon();
