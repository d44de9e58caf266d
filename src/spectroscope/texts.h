// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Every text the main window shows, character for character, blanks included.
namespace form5_texts {

inline constexpr QStringView title = u"Люменика";

// Control captions.
inline constexpr QStringView frame1 = u"Автор";
inline constexpr QStringView start = u"Пуск";
inline constexpr QStringView stop = u"Стоп";
inline constexpr QStringView clear = u"Очистить";
inline constexpr QStringView clearAgain = u"Ещё раз";
inline constexpr QStringView mixtureButton = u"Смесь газов";
inline constexpr QStringView check = u"Проверка";
inline constexpr QStringView press = u"Нажми";
inline constexpr QStringView label2Designed = u"Ширина щели каллиматора";
inline constexpr QStringView label3Designed = u"Спектр  поглощения";
inline constexpr QStringView label4Designed = u"Спектр излучения";

// What a screen reader says about the window: the keys that show it larger.
inline constexpr QStringView keysDescription =
    u"F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, "
    u"Ctrl+0 — обычный размер; Ctrl с колесом мыши — то же. F1 — все клавиши.";

// Captions written at run time.
inline constexpr QStringView slitPrefix = u"Ширина щели каллиматора ";
inline constexpr QStringView slitSuffix = u" мм";
inline constexpr QStringView label5Title = u"Спектры излучения и поглощения газов";
inline constexpr QStringView label3Running = u"<= Спектр  поглощения";
inline constexpr QStringView label4Running = u"<= Спектр  излучения";

// The text table's fixed contents.
inline constexpr QStringView prompt = u"Выберите цвет линий, которые Вы видите в спектре излучения газа.";
inline constexpr QStringView instructionsAtStart =
    u" Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Нажмите 'Очистка'";
inline constexpr QStringView instructionsAfterClear =
    u" Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Сравните, сделайте вывод, сделайте копию экрана через Paint. Сохраните в своей папке. Нажмите 'Очистка'";
inline constexpr QStringView quizInstructions =
    u"Выберите кнопку 'Нажми', затем те газы, спектры которых есть в этой смеси газов. Если правильно выбран газ, то спектрограмма не меняется. При неверном выборе появятся новые линии. После каждого выбора, нажмите кнопку 'Проверка', после окончания выбора, нажмите 'Очистить'";

// Quiz read-outs.
inline constexpr QStringView countPrefix = u"cd1=";
inline constexpr QStringView countMiddle = u" n=";
inline constexpr QStringView more = u"Ещё!";
inline constexpr QStringView verdictPrefix = u"Нажмите 'Очистить' и Сравните с Вашим выбором ";
inline constexpr QStringView answerPrefix = u"Спектры газов ";
inline constexpr QStringView mixtureBoxAnswer = u" H + He + Na";

// Probe read-out.
inline constexpr QStringView probeGap = u"     ";
inline constexpr QStringView probeNm = u" нм   ";
inline constexpr QStringView probeMicrons = u" мкм.  Цвет ";
inline constexpr QStringView red = u" красный";
inline constexpr QStringView orange = u" оранжевый";
inline constexpr QStringView yellow = u" жёлтый";
inline constexpr QStringView green = u" зелёный";
inline constexpr QStringView lightBlue = u" голубой";
inline constexpr QStringView blue = u" синий";
inline constexpr QStringView violet = u" фиолетовый";

// The printed page's account of the window, and what the printed document is titled by.
inline constexpr QStringView pageSubject = u"спектроскоп";
inline constexpr QStringView pageGases = u"Газы: ";
inline constexpr QStringView pageNoGases = u"Газы не выбраны";
inline constexpr QStringView pageMixture = u"смесь газов";
inline constexpr QStringView pageSlitPrefix = u". Ширина щели ";
inline constexpr QStringView pageSlitSuffix = u" мм.";

// The element boxes' captions and the symbols they store are in element_boxes.h, in the row
// that also says what each box draws.

// What a screen reader says about the controls: their names, and the keys beside the mouse.
inline constexpr QStringView picture1Name = u"Спектр";
inline constexpr QStringView picture1CursorAt = u", курсор";
inline constexpr QStringView picture1CursorUnit = u" нм";
inline constexpr QStringView hScroll1Name = u"Ширина щели";
inline constexpr QStringView image1Name = u"Об авторе";
inline constexpr QStringView image2Name = u"Призма: закрыть";
inline constexpr QStringView image3Name = u"Спектроскоп: закрыть";
inline constexpr QStringView picture1Keys =
    u"Стрелки влево и вправо: курсор по спектру (с Shift на десять столбцов); вверх и вниз: полоса спектра "
    u"или чёрное поле; Enter или пробел: измерить длину волны под курсором";
inline constexpr QStringView hScroll1Keys =
    u"Стрелка вправо или вверх, Page Up: шире; стрелка влево или вниз, Page Down: уже; Home: самая узкая; "
    u"End: самая широкая";
inline constexpr QStringView label5Keys = u"Щелчок или F2: окно смешения цветов";
inline constexpr QStringView image1Keys = u"Щелчок или F3: показать панель «Автор»";
inline constexpr QStringView panelCloseKeys = u"Щелчок или Esc: закрыть панель";
inline constexpr QStringView frame1Keys =
    u"Перетаскивание: левая кнопка начинает, правая кнопка или Esc заканчивает; Esc ещё раз закрывает панель";

} // namespace form5_texts
