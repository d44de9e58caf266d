// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Every text the colour-mixing window shows, character for character, blanks included.
namespace form12_texts {

inline constexpr QStringView title = u"Form1";

// Captions as the window opens.
inline constexpr QStringView label1Designed = u"Label1";
inline constexpr QStringView label2Designed = u"Label2";
inline constexpr QStringView label3Designed = u"Label3";
inline constexpr QStringView command1 = u"Command1";

// Pick captions: colour number, one of these, the whole wavelength, then the unit.
// The first colour's text has one blank fewer when the pick lies at a dark end of the band.
inline constexpr QStringView firstAtDarkEnd = u" -1-й        длина волны ";
inline constexpr QStringView first = u" -1-й         длина волны ";
inline constexpr QStringView second = u" -2-й         длина волны ";
inline constexpr QStringView nm = u" нм";

// The printed page's account of the window: each pick's whole wavelength, or that it is missing;
// and what the printed document is titled by (the window's own title is its designed "Form1").
inline constexpr QStringView pageSubject = u"смешение цветов";
inline constexpr QStringView pageFirst = u"1-й цвет: ";
inline constexpr QStringView pageSecond = u", 2-й цвет: ";
inline constexpr QStringView pageNotPicked = u"не выбран";
inline constexpr QStringView pageNm = u" нм";
inline constexpr QStringView pageEnd = u".";

// The mix caption, followed by the whole part of the mix value.
inline constexpr QStringView mixPrefix = u"Смесь ";

// What a screen reader says about the window and its controls.
inline constexpr QStringView picture1Name = u"Спектр: выбор цвета";
inline constexpr QStringView command1Description = u"Сбросить оба цвета на белый";
inline constexpr QStringView picture2Name = u"Смесь цветов";
inline constexpr QStringView picture1Keys =
    u"Стрелки: курсор по спектру (с Shift на десять столбцов); Enter: выбрать цвет под курсором; "
    u"Shift+Enter: стереть рисунок, как правая кнопка мыши";
inline constexpr QStringView windowKeys =
    u"F2 или щелчок по свободному месту окна: назад в главное окно. F11 — во весь экран, F11 или Esc — "
    u"обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер. F1 — все клавиши.";

} // namespace form12_texts
