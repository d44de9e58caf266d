// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the application once the widget it watches has had its first paint event.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

class QuitAtFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(o, e);
    }
};
