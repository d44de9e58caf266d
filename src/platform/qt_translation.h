// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QCoreApplication;

// Qt's own texts (file and print dialogs, message-box buttons, context menus) in Russian, so
// that every dialog speaks the language of the program's own interface whatever the system's.
namespace qt_translation {

// Where qtbase_ru.qm is looked for, first match wins: beside the program (a copy shipped with it
// outlives a system without Qt's translations), then Qt's own translations folder.
QStringList searchFolders();

// Installs qtbase_ru.qm from the first of `folders` that holds it into `app`. Returns whether one
// was installed; without one Qt's texts stay English and nothing is reported.
bool install(QCoreApplication& app, const QStringList& folders = searchFolders());

} // namespace qt_translation
