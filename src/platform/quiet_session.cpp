// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quiet_session.h"

#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

namespace quiet_session {

void withoutStartingServices()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_WASM)
    // An address of a kind libdbus does not know makes each connection fail at once; an unset
    // one is what sends it to autolaunch. A session whose bus stands at its runtime folder's
    // usual place (where a screen reader listens) is left to find it there.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool busAtUsualPlace = !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !busAtUsualPlace)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

void keepNoSettings()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_WASM)
    // A folder that can never be made (below a device), so nothing is read and nothing written.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
#endif
}

} // namespace quiet_session
