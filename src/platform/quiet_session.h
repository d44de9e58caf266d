// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program leaves untouched of the pupil's session: it keeps no settings and starts no
// service. Qt's own parts would otherwise do both.
namespace quiet_session {

// Before the application object: without a D-Bus session bus, Qt's D-Bus users (the platform
// theme, the accessibility bridge) would have libdbus start one of its own ("autolaunch"),
// a daemon that outlives the program. Where a session bus exists it is used as ever.
void withoutStartingServices();

// Qt's file dialog reads and writes its history, last folder and column widths in the user's
// QtProject.conf; on Linux those reads now find nothing and the writes go nowhere. (On Windows
// Qt keeps them in the registry under Software\QtProject, which this leaves as it is.)
void keepNoSettings();

} // namespace quiet_session
