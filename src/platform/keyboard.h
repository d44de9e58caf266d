// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the system says of the pupil's keyboard.
namespace keyboard {

// Whether the keyboard is an Apple one, whose Cmd key does what Ctrl does here: where a browser
// says it runs on a Mac, an iPad or an iPhone. False on the desktop builds.
bool apple();

} // namespace keyboard
