// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class KeysBack : public QObject {
public:
    explicit KeysBack(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            auto* dialog = static_cast<QWidget*>(watched);
            QWidget* from = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            // After the hide has run its course, and only where nothing else took the keys.
            QPointer<QWidget> back(from);
            QTimer::singleShot(0, from, [back] {
                if (!back || !back->isVisible())
                    return;
                QWidget* active = QApplication::activeWindow();
                if (active && active != back && active->isVisible())
                    return;
                // Asked of the platform even where Qt already counts the window active again:
                // without a window manager the display's own focus stayed with the closed one.
                if (QWindow* handle = back->windowHandle())
                    handle->requestActivate();
            });
        }
        return false;
    }
};

} // namespace

void returnKeysWhenHidden(QWidget* dialog)
{
    if (!dialog)
        return;
    for (const QObject* child : dialog->children())
        if (dynamic_cast<const KeysBack*>(child))
            return;
    new KeysBack(dialog);
}

void rejectOpenDialogs()
{
    // The innermost modal dialog first: its loop has to return before the one beneath it can.
    for (int guard = 0; guard < 64; ++guard) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            break;
        modal->reject();
        if (modal->isVisible())
            modal->hide();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
}
