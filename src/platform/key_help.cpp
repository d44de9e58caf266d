// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_help.h"

#include "platform/fonts.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace key_help {

namespace {

// Each line: the keys, then what they do. Keys are named as Qt names them (and as the
// keyboard's caps read), so a pupil finds them on the keyboard.
struct Line {
    const char16_t* keys;
    const char16_t* does;
};

constexpr Line lines[] = {
    {u"F1", u"эта справка"},
    {u"", u"Главное окно"},
    {u"Tab, Shift+Tab", u"перейти к следующему или предыдущему элементу окна"},
    {u"Пробел", u"поставить или снять галочку газа, нажать выбранную кнопку"},
    {u"→ или ↑", u"шире щель коллиматора (на полосе прокрутки)"},
    {u"← или ↓", u"уже щель коллиматора"},
    {u"PgUp, PgDown", u"шире или уже щель на один шаг"},
    {u"Home, End", u"самая узкая или самая широкая щель"},
    {u"← →", u"на спектре: курсор на один столбец (с Shift — на десять)"},
    {u"↑ ↓", u"на спектре: курсор в полосу спектра или в чёрное поле"},
    {u"Enter или Пробел", u"на спектре: измерить длину волны под курсором"},
    {u"F2", u"перейти в окно смешения цветов и обратно"},
    {u"F3", u"показать панель «Автор»"},
    {u"Esc", u"закончить перетаскивание панели «Автор», ещё раз — закрыть её"},
    {u"", u"Окно смешения цветов"},
    {u"← → ↑ ↓", u"на спектре: курсор (с Shift — на десять столбцов)"},
    {u"Enter", u"на спектре: выбрать цвет под курсором"},
    {u"Shift+Enter", u"на спектре: стереть рисунок, как правая кнопка мыши"},
    {u"F2", u"вернуться в главное окно"},
    {u"", u"Рисунок окна для рабочего листа"},
    {u"Ctrl+S", u"сохранить рисунок окна"},
    {u"Ctrl+C", u"копировать рисунок окна"},
    {u"Ctrl+P", u"напечатать рисунок окна"},
    {u"Ctrl+Shift+P", u"посмотреть рисунок перед печатью"},
    {u"", u"Экран"},
    {u"F11", u"во весь экран и обратно"},
    {u"Esc", u"выйти из полноэкранного режима (когда панель «Автор» закрыта)"},
    {u"Ctrl+= или Ctrl++", u"крупнее"},
    {u"Ctrl+-", u"мельче"},
    {u"Ctrl+0", u"обычный размер"},
    {u"", u"Сенсорный экран"},
    {u"касание", u"как щелчок левой кнопкой мыши"},
    {u"удержание 0.6 с", u"как правая кнопка мыши: в окне смешения цветов стирает рисунок"},
};

} // namespace

QString text()
{
    QString t;
    for (const Line& l : lines) {
        const QString keys = QString::fromUtf16(l.keys);
        const QString does = QString::fromUtf16(l.does);
        if (!t.isEmpty())
            t += keys.isEmpty() ? QStringLiteral("\n\n") : QStringLiteral("\n");
        t += keys.isEmpty() ? does + u':' : keys + QStringLiteral(" — ") + does;
    }
    return t;
}

void show(QWidget* window)
{
    auto* help = window->findChild<QDialog*>(QStringLiteral("KeyHelp"), Qt::FindDirectChildrenOnly);
    if (!help) {
        // Not modal: the display goes on while the pupil reads.
        help = new QDialog(window);
        help->setObjectName(QStringLiteral("KeyHelp"));
        help->setWindowTitle(QStringLiteral("Клавиши"));
        auto* layout = new QVBoxLayout(help);
        auto* body = new QLabel(text(), help);
        body->setObjectName(QStringLiteral("KeyHelpText"));
        body->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        layout->addWidget(body);
        auto* buttons = new QDialogButtonBox(help);
        QPushButton* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
        close->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::rejected, help, &QDialog::reject);
        layout->addWidget(buttons);
        returnKeysWhenHidden(help);
    }
    // As large as the window it was opened from, as far as the screen holds it: at a projector's
    // full screen the keys are read from the back rows too.
    double factor = designFactor(window);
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
    help->resize(help->sizeHint());
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace key_help
