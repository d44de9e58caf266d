// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <memory>

class QGuiApplication;
class QLockFile;

// How the running program names itself to the desktop, and which copy of it this is.
namespace program {

// The desktop entry the program is installed with, without ".desktop"; on Wayland also the
// application id, so that a task bar puts the window beside its launcher.
inline constexpr char desktopFileName[] = "ru.lumenica.lumenica";
// The class X gives the program's windows (WM_CLASS), named in the entry's StartupWMClass.
inline constexpr char windowClass[] = "lumenica";

// Names the program: its application name (the windows' class under X) and its desktop entry.
void identify(QGuiApplication& app);

// Which copy of the program this is among those running for this user at once: 0 for the first.
// Held while it lives; a copy that ended, or crashed, frees its number.
class Copy {
public:
    Copy();
    ~Copy();
    // Where this copy opens its windows, from the designed place: one title bar further down and
    // to the right for each copy before it.
    QPoint openingOffset() const;

    // How many copies are told apart; beyond, copies share the last place.
    static constexpr int counted = 8;
    // The step between the places of two copies, in logical pixels.
    static constexpr int step = 32;

private:
    std::unique_ptr<QLockFile> lock_;
    int number_ = 0;
};

} // namespace program
