// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' texts as a pupil reads them, written out here and not taken from the program, so
// that a changed text in the program fails the tests instead of following along. Every test that
// checks a Russian text of a window reads it from here.
#pragma once

#include <QString>
#include <QStringList>

namespace expected_texts {

inline const QString title = QStringLiteral("Люменика");
inline const QString label3Designed = QStringLiteral("Спектр  поглощения");
inline const QString label4Designed = QStringLiteral("Спектр излучения");
inline const QString mixtureButton = QStringLiteral("Смесь газов");
inline const QString frame1 = QStringLiteral("Автор");
// Check1..Check11.
inline const QStringList boxCaptions{QStringLiteral("H"),  QStringLiteral("He"), QStringLiteral("Na"),
                                     QStringLiteral("Ne"), QStringLiteral("Hg"), QStringLiteral("Ar"),
                                     QStringLiteral("Ca"), QStringLiteral("Mg"), QStringLiteral("Kr"),
                                     mixtureButton,        QStringLiteral("Xe")};

inline const QString start = QStringLiteral("Пуск");
inline const QString stop = QStringLiteral("Стоп");
inline const QString clear = QStringLiteral("Очистить");
inline const QString clearAgain = QStringLiteral("Ещё раз");
inline const QString press = QStringLiteral("Нажми");
inline const QString check = QStringLiteral("Проверка");
inline const QString label3Running = QStringLiteral("<= Спектр  поглощения");
inline const QString label4Running = QStringLiteral("<= Спектр  излучения");
inline const QString label5Title = QStringLiteral("Спектры излучения и поглощения газов");
inline const QString slitPrefix = QStringLiteral("Ширина щели каллиматора ");
inline const QString slitSuffix = QStringLiteral(" мм");
// Label2 at a slit width as its read-out prints it (" .3", "  1").
inline QString slit(const QString& width) { return slitPrefix + width + slitSuffix; }
// The probe's read-out after the instructions: its wavelength in nanometres, in micrometres, and
// the colour's name.
inline const QString probeNm = QStringLiteral(" нм");
inline const QString prompt =
    QStringLiteral("Выберите цвет линий, которые Вы видите в спектре излучения газа.");
inline const QString instructionsAtStart =
    QStringLiteral(" Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Нажмите 'Очистка'");
inline const QString instructionsAfterClear =
    QStringLiteral(" Выберите химический элемент. Нажмите 'Пуск'. Увидев линии излучения газа, нажмите 'Стоп'. Сравните, сделайте вывод, сделайте копию экрана через Paint. Сохраните в своей папке. Нажмите 'Очистка'");
inline const QString quizInstructions =
    QStringLiteral("Выберите кнопку 'Нажми', затем те газы, спектры которых есть в этой смеси газов. Если правильно выбран газ, то спектрограмма не меняется. При неверном выборе появятся новые линии. После каждого выбора, нажмите кнопку 'Проверка', после окончания выбора, нажмите 'Очистить'");
inline const QString more = QStringLiteral("Ещё!");
inline const QString verdictPrefix = QStringLiteral("Нажмите 'Очистить' и Сравните с Вашим выбором ");
inline const QString answerPrefix = QStringLiteral("Спектры газов ");
inline const QString mixtureBoxAnswer = QStringLiteral(" H + He + Na");

// The colour-mixing window: its first pick's caption begins so.
inline const QString firstPick = QStringLiteral("-1-й");

} // namespace expected_texts
