// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/key_help.h"

#include "platform/fonts.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QDialogButtonBox>
#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#ifdef Q_OS_WASM
#include "platform/keyboard.h"
#endif

namespace key_help {

namespace {

// Asks for room for the whole list, so the list is shown whole wherever it fits; where the screen
// (a laptop's, a short web page) is lower than the list, the dialog may be smaller and the list
// scrolls instead of running off the screen with the close button.
class WholeList : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth()) : QScrollArea::sizeHint();
    }
};

} // namespace

Naming naming()
{
#ifdef Q_OS_WASM
    return {.web = true, .apple = keyboard::apple()};
#else
    return {};
#endif
}

QString text(std::span<const Line> lines, Naming naming)
{
    QString t;
    for (const Line& l : lines) {
        QString keys = (naming.web && !l.webKeys.isEmpty() ? l.webKeys : l.keys).toString();
        if (naming.apple)
            keys.replace(QLatin1String("Ctrl+"), QLatin1String("Cmd+"));
        const QString does = l.does.toString();
        if (!t.isEmpty())
            t += keys.isEmpty() ? QStringLiteral("\n\n") : QStringLiteral("\n");
        t += keys.isEmpty() ? does + u':' : keys + QStringLiteral(" — ") + does;
    }
    return t;
}

namespace {

// The window's own keys, pressed while the list has the keys, do what the list says they do in
// that window. Esc stays the list's: it closes the list, as in every dialog (and a second Esc is
// then the window's); F1 is the list itself.
bool forwarded(const QKeySequence& key)
{
    return !key.isEmpty() && key != QKeySequence(Qt::Key_Escape) && key != QKeySequence(Qt::Key_F1);
}

void forwardKeys(QWidget* window, QDialog* help)
{
    auto forward = [help](const QKeySequence& key, QObject* owner, std::function<void()> act) {
        auto* s = new QShortcut(key, help);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, owner, std::move(act));
    };
    for (QAction* action : window->actions())
        for (const QKeySequence& key : action->shortcuts())
            if (forwarded(key))
                forward(key, action, [action] { action->trigger(); }); // nothing where disabled
    for (QShortcut* shortcut : window->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        for (const QKeySequence& key : shortcut->keys())
            if (forwarded(key) && shortcut->isEnabled())
                forward(key, shortcut, [shortcut] { emit shortcut->activated(); });
}

} // namespace

void show(QWidget* window, const Texts& texts, double designFactor)
{
    auto* help = window->findChild<QDialog*>(QStringLiteral("KeyHelp"), Qt::FindDirectChildrenOnly);
    if (!help) {
        // Not modal: the display goes on while the pupil reads.
        help = new QDialog(window);
        help->setObjectName(QStringLiteral("KeyHelp"));
        help->setWindowTitle(texts.title.toString());
        auto* layout = new QVBoxLayout(help);
        auto* list = new WholeList(help);
        list->setObjectName(QStringLiteral("KeyHelpList"));
        list->setFrameShape(QFrame::NoFrame);
        list->setWidgetResizable(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* body = new QLabel(text(texts.lines, naming()), list);
        body->setObjectName(QStringLiteral("KeyHelpText"));
        body->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        list->setWidget(body);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(help);
        QPushButton* close = buttons->addButton(texts.close.toString(), QDialogButtonBox::RejectRole);
        close->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::rejected, help, &QDialog::reject);
        layout->addWidget(buttons);
        returnKeysWhenHidden(help);
        forwardKeys(window, help);
    }
    // As large as the window it was opened from, as far as the screen holds it: at a projector's
    // full screen the keys are read from the back rows too.
    double factor = designFactor;
    const QScreen* screen = window->screen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize();
    // In the program's own face, which ships with it and scales to any size (a system's default
    // face may be a bitmap one that stops growing).
    const QFont system = QApplication::font(help);
    QFont font(fonts::requestedFamily());
    const double points = system.pointSizeF() > 0 ? system.pointSizeF() : 9.0;
    for (;;) {
        font.setPointSizeF(points * factor);
        help->setFont(font);
        // Each control too: on Windows a label and a button take their class's font, not the
        // dialog's.
        for (QWidget* part : help->findChildren<QWidget*>())
            part->setFont(font);
        help->layout()->invalidate();
        help->layout()->activate();
        help->adjustSize();
        if (factor <= 1.0 || room.isEmpty() || (help->sizeHint().width() <= room.width() && help->sizeHint().height() <= room.height() * 0.9))
            break;
        factor = std::max(1.0, factor - 0.125);
    }
    QSize size = help->sizeHint();
    if (!room.isEmpty() && size.height() > room.height() * 9 / 10) {
        // Lower than the screen even at the smallest text: the list scrolls, beside its bar, and
        // the title bar above it stays on the screen too.
        size.setHeight(room.height() * 9 / 10);
        size.rwidth() += help->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, help);
    }
    help->resize(size.boundedTo(room.isEmpty() ? size : room));
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace key_help
