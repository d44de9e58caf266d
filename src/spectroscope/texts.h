// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "both_windows/text.h"

#include <QStringView>

// Every text the main window shows, character for character, blanks included. The Russian is the
// design's and the default; each is marked for the catalogues in the context "Form5".
namespace form5_texts {

inline constexpr UiText title = LUMENICA_TEXT("Form5", "Люменика");

// Control captions.
inline constexpr UiText frame1 = LUMENICA_TEXT("Form5", "Автор");
inline constexpr UiText start = LUMENICA_TEXT("Form5", "Пуск");
inline constexpr UiText stop = LUMENICA_TEXT("Form5", "Стоп");
inline constexpr UiText clear = LUMENICA_TEXT("Form5", "Очистить");
inline constexpr UiText clearAgain = LUMENICA_TEXT("Form5", "Ещё раз");
inline constexpr UiText mixtureButton = LUMENICA_TEXT("Form5", "Смесь газов");
inline constexpr UiText check = LUMENICA_TEXT("Form5", "Проверка");
inline constexpr UiText press = LUMENICA_TEXT("Form5", "Нажми");
inline constexpr UiText label2Designed = LUMENICA_TEXT("Form5", "Ширина щели каллиматора");
inline constexpr UiText label3Designed = LUMENICA_TEXT("Form5", "Спектр  поглощения");
inline constexpr UiText label4Designed = LUMENICA_TEXT("Form5", "Спектр излучения");

// What a screen reader says about the window: the keys that show it larger.
inline constexpr UiText keysDescription =
    LUMENICA_TEXT("Form5", "F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, "
    "Ctrl+0 — обычный размер; Ctrl с колесом мыши — то же. F1 — все клавиши.");

// Captions written at run time.
// %1 the slit's width as the read-out prints it (" .3", "  1").
inline constexpr UiText slitCaption = LUMENICA_TEXT("Form5", "Ширина щели каллиматора %1 мм");
inline constexpr UiText label5Title = LUMENICA_TEXT("Form5", "Спектры излучения и поглощения газов");
inline constexpr UiText label3Running = LUMENICA_TEXT("Form5", "<= Спектр  поглощения");
inline constexpr UiText label4Running = LUMENICA_TEXT("Form5", "<= Спектр  излучения");

// The text table's fixed contents.
inline constexpr UiText prompt = LUMENICA_TEXT("Form5", "Выберите цвет линий, которые Вы видите в спектре излучения газа.");
inline constexpr UiText instructionsAtStart =
    LUMENICA_TEXT("Form5", " Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Нажмите 'Очистка'");
inline constexpr UiText instructionsAfterClear =
    LUMENICA_TEXT("Form5", " Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Сравните, сделайте вывод, сделайте копию экрана через Paint. Сохраните в своей папке. Нажмите 'Очистка'");
inline constexpr UiText quizInstructions =
    LUMENICA_TEXT("Form5", "Выберите кнопку 'Нажми', затем те газы, спектры которых есть в этой смеси газов. Если правильно выбран газ, то спектрограмма не меняется. При неверном выборе появятся новые линии. После каждого выбора, нажмите кнопку 'Проверка', после окончания выбора, нажмите 'Очистить'");

// Quiz read-outs.
// %1 the gases in the mixture, %2 the pupil's picks so far.
inline constexpr UiText count = LUMENICA_TEXT("Form5", "cd1=%1 n=%2");
inline constexpr UiText more = LUMENICA_TEXT("Form5", "Ещё!");
// %1 the symbols picked, each after a blank.
inline constexpr UiText verdict = LUMENICA_TEXT("Form5", "Нажмите 'Очистить' и Сравните с Вашим выбором %1");
// %1 the mixture's gases, as the text table holds them (" H + He + Na", "Na Kr").
inline constexpr UiText answer = LUMENICA_TEXT("Form5", "Спектры газов %1");
// Gas symbols stay as they are in every language.
inline constexpr QStringView mixtureBoxAnswer = u" H + He + Na";

// Probe read-out.
// %1 the text table's prompt and instructions, %2 the wavelength in nanometres, %3 in
// micrometres, %4 the colour's name below (its leading blank included).
inline constexpr UiText probeReadout = LUMENICA_TEXT("Form5", "%1     %2 нм   %3 мкм.  Цвет %4");
inline constexpr UiText red = LUMENICA_TEXT("Form5", " красный");
inline constexpr UiText orange = LUMENICA_TEXT("Form5", " оранжевый");
inline constexpr UiText yellow = LUMENICA_TEXT("Form5", " жёлтый");
inline constexpr UiText green = LUMENICA_TEXT("Form5", " зелёный");
inline constexpr UiText lightBlue = LUMENICA_TEXT("Form5", " голубой");
inline constexpr UiText blue = LUMENICA_TEXT("Form5", " синий");
inline constexpr UiText violet = LUMENICA_TEXT("Form5", " фиолетовый");

// The printed page's account of the window, and what the printed document is titled by.
inline constexpr UiText pageSubject = LUMENICA_TEXT("Form5", "спектроскоп");
// %1 the ticked boxes' symbols, joined by commas.
inline constexpr UiText pageGases = LUMENICA_TEXT("Form5", "Газы: %1");
inline constexpr UiText pageNoGases = LUMENICA_TEXT("Form5", "Газы не выбраны");
inline constexpr UiText pageMixture = LUMENICA_TEXT("Form5", "Газы: смесь газов");
// %1 one of the three above, %2 the slit's width in millimetres.
inline constexpr UiText pageSlit = LUMENICA_TEXT("Form5", "%1. Ширина щели %2 мм.");

// The element boxes' captions and the symbols they store are in element_boxes.h, in the row
// that also says what each box draws.

// What a screen reader says about the controls: their names, and the keys beside the mouse.
inline constexpr UiText picture1Name = LUMENICA_TEXT("Form5", "Спектр");
// %1 the canvas's name above, %2 the wavelength under the keyboard's cursor.
inline constexpr UiText picture1Cursor = LUMENICA_TEXT("Form5", "%1, курсор%2 нм");
inline constexpr UiText hScroll1Name = LUMENICA_TEXT("Form5", "Ширина щели");
inline constexpr UiText image1Name = LUMENICA_TEXT("Form5", "Об авторе");
inline constexpr UiText image2Name = LUMENICA_TEXT("Form5", "Призма: закрыть");
inline constexpr UiText image3Name = LUMENICA_TEXT("Form5", "Спектроскоп: закрыть");
inline constexpr UiText picture1Keys =
    LUMENICA_TEXT("Form5", "Стрелки влево и вправо: курсор по спектру (с Shift на десять столбцов); вверх и вниз: полоса спектра "
    "или чёрное поле; Enter или пробел: измерить длину волны под курсором");
inline constexpr UiText hScroll1Keys =
    LUMENICA_TEXT("Form5", "Стрелка вправо или вверх, Page Up: шире; стрелка влево или вниз, Page Down: уже; Home: самая узкая; "
    "End: самая широкая");
inline constexpr UiText label5Keys = LUMENICA_TEXT("Form5", "Щелчок или F2: окно смешения цветов");
inline constexpr UiText image1Keys = LUMENICA_TEXT("Form5", "Щелчок или F3: показать панель «Автор»");
inline constexpr UiText panelCloseKeys = LUMENICA_TEXT("Form5", "Щелчок или Esc: закрыть панель");
inline constexpr UiText frame1Keys =
    LUMENICA_TEXT("Form5", "Перетаскивание: левая кнопка начинает, правая кнопка или Esc заканчивает; Esc ещё раз закрывает панель");

} // namespace form5_texts
