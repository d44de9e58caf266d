// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard.h"

// Q_OS_WASM comes from Qt's system detection.
#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

// An iPad in its default desktop mode says "MacIntel"; the user agent alone says nothing the
// keys follow, so the platform is what counts.
EM_JS(int, lumenica_apple_keyboard, (), {
    return /^(Mac|iPhone|iPad|iPod)/.test(String(navigator.platform)) ? 1 : 0;
});
#endif

namespace keyboard {

bool apple()
{
#ifdef Q_OS_WASM
    return lumenica_apple_keyboard() != 0;
#else
    return false;
#endif
}

} // namespace keyboard
