// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace qt_translation {

namespace {
const QString baseName = QStringLiteral("qtbase_ru");
}

QStringList searchFolders()
{
#ifdef Q_OS_WASM
    // The web build carries it as a resource (cmake/web.cmake).
    return {QStringLiteral(":/lumenica/translations")};
#endif
    // Asks the application object for its folder, so that object must exist first; this also holds
    // for `install` called with its default `folders`.
    const QString beside = QCoreApplication::applicationDirPath();
    return {
        QDir(beside).filePath(QStringLiteral("translations")),
        beside,
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
}

bool install(QCoreApplication& app, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // An empty name would make `load` look relative to the working directory.
        if (folder.isEmpty())
            continue;
        // As a child of `app` an installed translator lives as long as it.
        auto* translator = new QTranslator(&app);
        if (translator->load(baseName, folder) && QCoreApplication::installTranslator(translator))
            return true;
        // Drops the failed try before the next folder is looked at.
        delete translator;
    }
    return false;
}

} // namespace qt_translation
