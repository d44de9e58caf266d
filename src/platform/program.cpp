// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>

namespace program {

void identify(QGuiApplication& app)
{
    app.setApplicationName(QString::fromLatin1(windowClass));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));
}

Copy::Copy()
{
    // A lock per copy in the user's own runtime (or temporary) folder: the first number whose lock
    // is free is this copy's. A lock left by a copy that died is taken over, as its process is gone.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    for (int n = 0; n < counted; ++n) {
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("lumenica-copy-%1.lock").arg(n)));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            number_ = n;
            return;
        }
    }
    number_ = counted - 1;
}

Copy::~Copy() = default;

QPoint Copy::openingOffset() const { return {number_ * step, number_ * step}; }

} // namespace program
