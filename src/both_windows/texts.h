// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/key_help.h"
#include "worksheet/window_picture.h"
#include "design/window_scale.h"

#include <QStringView>

// Every text that both windows show alike, character for character, blanks included: the F1 key
// list, the zoom and full-screen actions, and what saving and printing a window's picture say.
// The windows hand them to the platform code that shows them.
namespace shared_texts {

inline constexpr QStringView programName = u"Люменика";

// Each line: the keys, then what they do; a line without keys heads a group. Keys are named as
// Qt names them (and as the keyboard's caps read), so a pupil finds them on the keyboard.
inline constexpr key_help::Line keyLines[] = {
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
    // Firefox keeps Ctrl+Shift+P for a private window of its own.
    {u"Ctrl+Shift+P", u"посмотреть рисунок перед печатью", u"Ctrl+Alt+P"},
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

inline constexpr key_help::Texts keyHelp{
    .lines = keyLines,
    .title = u"Клавиши",
    .close = u"Закрыть",
};

// What the web page says where it cannot show a window whole (handed to web_page::show by
// main(), the one place that sees the web layer).
inline constexpr QStringView webTurnDevice = u"Поверните устройство набок или сделайте окно браузера шире: "
                                             u"так окно Люменики поместится на экране целиком.";
inline constexpr QStringView webTooSmall = u"Окно Люменики не помещается на этой странице. Сделайте окно браузера больше.";

inline constexpr WindowScale::Texts windowScale{
    .zoomIn = u"Крупнее",
    .zoomOut = u"Мельче",
    .zoomReset = u"Обычный размер",
    .fullScreen = u"Во весь экран",
    .leaveFullScreen = u"Выйти из полноэкранного режима",
};

inline constexpr window_picture::Texts worksheet{
    .programName = programName,
    .fileStem = u"спектр",
    .noFolder = u"папки «%1» нет",
    .notAFolder = u"«%1» — не папка",
    .folderName = u"это имя папки",
    .noRightToWrite = u"нет права записи в папку «%1»",
    .notWritten = u"файл не удалось записать: возможно, диск заполнен или недоступен",
    .saveFailed = u"Не удалось сохранить рисунок в «%1»: %2.",
    .close = u"Закрыть",
    .saveTitle = u"Сохранить рисунок",
    .pngFilter = u"Рисунок PNG (*.png)",
    .notSaved = u"Рисунок не сохранён",
    .notPrinted = u"Не напечатано",
    .printNotStarted = u"Не удалось начать печать. Проверьте принтер или имя файла.",
    .pdfFailed = u"Не удалось напечатать в файл «%1»: %2.",
    .previewTitle = u"Предварительный просмотр",
    .folderKind = u"Папка",
    .fileKind = u"Файл %1",
    .plainFileKind = u"Файл",
    .driveKind = u"Диск",
    .notCopied = u"Рисунок не скопирован",
    .copyRefused = u"Браузер не разрешил скопировать рисунок. Сохраните его клавишами Ctrl+S.",
    .pageNotPrepared = u"Не удалось подготовить страницу для печати.",
    .noNewTab = u"Браузер не открыл новую вкладку, поэтому страница скачана файлом PDF. "
                u"Откройте его, чтобы посмотреть и напечатать.",
};

} // namespace shared_texts
