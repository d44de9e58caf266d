// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colour.h"

// What both windows look like alike.
namespace both_windows {

// Both forms' background, as designed.
inline constexpr ColourValue formBack = colour::fromRgb(224, 224, 224);

} // namespace both_windows
