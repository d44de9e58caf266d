// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/key_help.h"
#include "worksheet/window_picture.h"
#include "design/window_scale.h"

#include "both_windows/text.h"

#include <QStringView>

// Every text that both windows show alike, character for character, blanks included: the F1 key
// list, the zoom and full-screen actions, and what saving and printing a window's picture say.
// The tables hold the Russian, marked for the catalogues in the context of each table; the
// windows hand them to the platform code that shows them translated, through the functions at
// the end.
namespace shared_texts {

inline constexpr QStringView programName = LUMENICA_VIEW("Program", "Люменика");

// Each line: the keys, then what they do; a line without keys heads a group. Keys are named as
// Qt names them (and as the keyboard's caps read), so a pupil finds them on the keyboard.
inline constexpr key_help::Line keyLines[] = {
    {u"F1", LUMENICA_VIEW("KeyHelp", "эта справка")},
    {u"", LUMENICA_VIEW("KeyHelp", "Главное окно")},
    {u"Tab, Shift+Tab", LUMENICA_VIEW("KeyHelp", "перейти к следующему или предыдущему элементу окна")},
    {LUMENICA_VIEW("KeyHelp", "Пробел"), LUMENICA_VIEW("KeyHelp", "поставить или снять галочку газа, нажать выбранную кнопку")},
    {LUMENICA_VIEW("KeyHelp", "→ или ↑"), LUMENICA_VIEW("KeyHelp", "шире щель коллиматора (на полосе прокрутки)")},
    {LUMENICA_VIEW("KeyHelp", "← или ↓"), LUMENICA_VIEW("KeyHelp", "уже щель коллиматора")},
    {u"PgUp, PgDown", LUMENICA_VIEW("KeyHelp", "шире или уже щель на один шаг")},
    {u"Home, End", LUMENICA_VIEW("KeyHelp", "самая узкая или самая широкая щель")},
    {u"← →", LUMENICA_VIEW("KeyHelp", "на спектре: курсор на один столбец (с Shift — на десять)")},
    {u"↑ ↓", LUMENICA_VIEW("KeyHelp", "на спектре: курсор в полосу спектра или в чёрное поле")},
    {LUMENICA_VIEW("KeyHelp", "Enter или Пробел"), LUMENICA_VIEW("KeyHelp", "на спектре: измерить длину волны под курсором")},
    {u"F2", LUMENICA_VIEW("KeyHelp", "перейти в окно смешения цветов и обратно")},
    {u"F3", LUMENICA_VIEW("KeyHelp", "показать панель «Автор»")},
    {u"Esc", LUMENICA_VIEW("KeyHelp", "закончить перетаскивание панели «Автор», ещё раз — закрыть её")},
    {u"", LUMENICA_VIEW("KeyHelp", "Окно смешения цветов")},
    {u"← → ↑ ↓", LUMENICA_VIEW("KeyHelp", "на спектре: курсор (с Shift — на десять столбцов)")},
    {u"Enter", LUMENICA_VIEW("KeyHelp", "на спектре: выбрать цвет под курсором")},
    {u"Shift+Enter", LUMENICA_VIEW("KeyHelp", "на спектре: стереть рисунок, как правая кнопка мыши")},
    {u"F2", LUMENICA_VIEW("KeyHelp", "вернуться в главное окно")},
    {u"", LUMENICA_VIEW("KeyHelp", "Рисунок окна для рабочего листа")},
    {u"Ctrl+S", LUMENICA_VIEW("KeyHelp", "сохранить рисунок окна")},
    {u"Ctrl+C", LUMENICA_VIEW("KeyHelp", "копировать рисунок окна")},
    {u"Ctrl+P", LUMENICA_VIEW("KeyHelp", "напечатать рисунок окна")},
    // Firefox keeps Ctrl+Shift+P for a private window of its own.
    {u"Ctrl+Shift+P", LUMENICA_VIEW("KeyHelp", "посмотреть рисунок перед печатью"), u"Ctrl+Alt+P"},
    {u"", LUMENICA_VIEW("KeyHelp", "Экран")},
    {u"F11", LUMENICA_VIEW("KeyHelp", "во весь экран и обратно")},
    {u"Esc", LUMENICA_VIEW("KeyHelp", "выйти из полноэкранного режима (когда панель «Автор» закрыта)")},
    {LUMENICA_VIEW("KeyHelp", "Ctrl+= или Ctrl++"), LUMENICA_VIEW("KeyHelp", "крупнее")},
    {u"Ctrl+-", LUMENICA_VIEW("KeyHelp", "мельче")},
    {u"Ctrl+0", LUMENICA_VIEW("KeyHelp", "обычный размер")},
    {u"", LUMENICA_VIEW("KeyHelp", "Сенсорный экран")},
    {LUMENICA_VIEW("KeyHelp", "касание"), LUMENICA_VIEW("KeyHelp", "как щелчок левой кнопкой мыши")},
    {LUMENICA_VIEW("KeyHelp", "удержание 0.6 с"), LUMENICA_VIEW("KeyHelp", "как правая кнопка мыши: в окне смешения цветов стирает рисунок")},
};

inline constexpr key_help::Texts keyHelp{
    .lines = keyLines,
    .title = LUMENICA_VIEW("KeyHelp", "Клавиши"),
    .close = LUMENICA_VIEW("KeyHelp", "Закрыть"),
};

// What the web page says where it cannot show a window whole. The web layer's own
// web_page::Texts is out of this layer's sight; main(), which sees both, hands these across.
struct WebPageTexts {
    QStringView turnDevice; // the page is too narrow for the window, but would hold it turned
    QStringView tooSmall;   // the page would not hold the window either way
};
inline constexpr WebPageTexts webPage{
    .turnDevice = LUMENICA_VIEW("WebPage", "Поверните устройство набок или сделайте окно браузера шире: "
                                          "так окно Люменики поместится на экране целиком."),
    .tooSmall = LUMENICA_VIEW("WebPage", "Окно Люменики не помещается на этой странице. Сделайте окно браузера больше."),
};

inline constexpr WindowScale::Texts windowScale{
    .zoomIn = LUMENICA_VIEW("WindowScale", "Крупнее"),
    .zoomOut = LUMENICA_VIEW("WindowScale", "Мельче"),
    .zoomReset = LUMENICA_VIEW("WindowScale", "Обычный размер"),
    .fullScreen = LUMENICA_VIEW("WindowScale", "Во весь экран"),
    .leaveFullScreen = LUMENICA_VIEW("WindowScale", "Выйти из полноэкранного режима"),
};

inline constexpr window_picture::Texts worksheet{
    .programName = programName,
    .fileStem = LUMENICA_VIEW("Worksheet", "спектр"),
    .noFolder = LUMENICA_VIEW("Worksheet", "папки «%1» нет"),
    .notAFolder = LUMENICA_VIEW("Worksheet", "«%1» — не папка"),
    .folderName = LUMENICA_VIEW("Worksheet", "это имя папки"),
    .noRightToWrite = LUMENICA_VIEW("Worksheet", "нет права записи в папку «%1»"),
    .notWritten = LUMENICA_VIEW("Worksheet", "файл не удалось записать: возможно, диск заполнен или недоступен"),
    .saveFailed = LUMENICA_VIEW("Worksheet", "Не удалось сохранить рисунок в «%1»: %2."),
    .close = LUMENICA_VIEW("Worksheet", "Закрыть"),
    .saveTitle = LUMENICA_VIEW("Worksheet", "Сохранить рисунок"),
    .pngFilter = LUMENICA_VIEW("Worksheet", "Рисунок PNG (*.png)"),
    .notSaved = LUMENICA_VIEW("Worksheet", "Рисунок не сохранён"),
    .notPrinted = LUMENICA_VIEW("Worksheet", "Не напечатано"),
    .printNotStarted = LUMENICA_VIEW("Worksheet", "Не удалось начать печать. Проверьте принтер или имя файла."),
    .pdfFailed = LUMENICA_VIEW("Worksheet", "Не удалось напечатать в файл «%1»: %2."),
    .previewTitle = LUMENICA_VIEW("Worksheet", "Предварительный просмотр"),
    .folderKind = LUMENICA_VIEW("Worksheet", "Папка"),
    .fileKind = LUMENICA_VIEW("Worksheet", "Файл %1"),
    .plainFileKind = LUMENICA_VIEW("Worksheet", "Файл"),
    .driveKind = LUMENICA_VIEW("Worksheet", "Диск"),
    .notCopied = LUMENICA_VIEW("Worksheet", "Рисунок не скопирован"),
    .copyRefused = LUMENICA_VIEW("Worksheet", "Браузер не разрешил скопировать рисунок. Сохраните его клавишами Ctrl+S."),
    .pageNotPrepared = LUMENICA_VIEW("Worksheet", "Не удалось подготовить страницу для печати."),
    .noNewTab = LUMENICA_VIEW("Worksheet", "Браузер не открыл новую вкладку, поэтому страница скачана файлом PDF. "
                                        "Откройте его, чтобы посмотреть и напечатать."),
};

// The tables above in the language chosen (both_windows/language.h); their views last the run.
key_help::Texts keyHelpShown();
WebPageTexts webPageShown();
WindowScale::Texts windowScaleShown();
window_picture::Texts worksheetShown();

} // namespace shared_texts
