// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The sizes the program's icon is drawn in, in pixels (assets/icon<N>.png).
inline constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, in the sizes it is drawn in, each decoded only when it is asked for.
QIcon programIcon();
