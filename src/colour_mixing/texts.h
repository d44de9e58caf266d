// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "both_windows/text.h"

#include <QStringView>

// Every text the colour-mixing window shows, character for character, blanks included. The
// designed captions "Form1", "Label1"… stay in every language; the rest is marked in "Form12".
namespace form12_texts {

inline constexpr QStringView title = u"Form1";

// Captions as the window opens.
inline constexpr QStringView label1Designed = u"Label1";
inline constexpr QStringView label2Designed = u"Label2";
inline constexpr QStringView label3Designed = u"Label3";
inline constexpr QStringView command1 = u"Command1";

// Pick captions: %1 the colour number, %2 the whole wavelength. The first colour's text has one
// blank fewer when the pick lies at a dark end of the band.
inline constexpr UiText firstAtDarkEnd = LUMENICA_TEXT("Form12", "%1 -1-й        длина волны %2 нм");
inline constexpr UiText first = LUMENICA_TEXT("Form12", "%1 -1-й         длина волны %2 нм");
inline constexpr UiText second = LUMENICA_TEXT("Form12", "%1 -2-й         длина волны %2 нм");

// The printed page's account of the window: each pick's whole wavelength, or that it is missing;
// and what the printed document is titled by (the window's own title is its designed "Form1").
inline constexpr UiText pageSubject = LUMENICA_TEXT("Form12", "смешение цветов");
// %1 and %2 the two picks, each one of the two below.
inline constexpr UiText pagePicks = LUMENICA_TEXT("Form12", "1-й цвет: %1, 2-й цвет: %2.");
inline constexpr UiText pageNotPicked = LUMENICA_TEXT("Form12", "не выбран");
// %1 the whole wavelength.
inline constexpr UiText pageNm = LUMENICA_TEXT("Form12", "%1 нм");

// The mix caption: %1 the whole part of the mix value.
inline constexpr UiText mixCaption = LUMENICA_TEXT("Form12", "Смесь %1");

// What a screen reader says about the window and its controls.
inline constexpr UiText picture1Name = LUMENICA_TEXT("Form12", "Спектр: выбор цвета");
inline constexpr UiText command1Description = LUMENICA_TEXT("Form12", "Сбросить оба цвета на белый");
inline constexpr UiText picture2Name = LUMENICA_TEXT("Form12", "Смесь цветов");
inline constexpr UiText picture1Keys =
    LUMENICA_TEXT("Form12", "Стрелки: курсор по спектру (с Shift на десять столбцов); Enter: выбрать цвет под курсором; "
    "Shift+Enter: стереть рисунок, как правая кнопка мыши");
inline constexpr UiText windowKeys =
    LUMENICA_TEXT("Form12", "F2 или щелчок по свободному месту окна: назад в главное окно. F11 — во весь экран, F11 или Esc — "
    "обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер. F1 — все клавиши.");

} // namespace form12_texts
