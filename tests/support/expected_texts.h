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

// The probe's colour names, each with the blank the read-out puts before it.
namespace colour_name {
inline const QString violet = QStringLiteral(" фиолетовый");
inline const QString blue = QStringLiteral(" синий");
inline const QString lightBlue = QStringLiteral(" голубой");
inline const QString green = QStringLiteral(" зелёный");
inline const QString yellow = QStringLiteral(" жёлтый");
inline const QString orange = QStringLiteral(" оранжевый");
inline const QString red = QStringLiteral(" красный");
} // namespace colour_name
// The probe's read-out after the prompt and the instructions: nm and um as the labels print
// those numbers (" 520", " .52"), then the colour's name (colour_name).
inline QString probeReading(const QString& nm, const QString& um, const QString& name)
{
    return QStringLiteral("     ") + nm + probeNm + QStringLiteral("   ") + um + QStringLiteral(" мкм.  Цвет ") + name;
}
// What a screen reader hears of the spectrum while the keyboard cursor stands on it, before the
// cursor's wavelength.
inline const QString spectrumCursor = QStringLiteral("Спектр, курсор");

// The colour-mixing window. A pick's caption: the colour number, the pick's words, `blanks`
// blanks (the first pick's words stand one nearer on a dark end of the band) and the whole
// wavelength, each number with the blank a positive number is written with.
inline const QString firstPick = QStringLiteral("-1-й");
inline const QString secondPick = QStringLiteral("-2-й");
inline const QString wavelengthWords = QStringLiteral("длина волны");
inline QString pickCaption(long long colour, int pick, int blanks, int nm)
{
    return QStringLiteral(" %1 %2%3%4  %5 нм")
        .arg(QString::number(colour), pick == 1 ? firstPick : secondPick, QString(blanks, u' '), wavelengthWords,
             QString::number(nm));
}
// The mix box's caption for a packed mix value.
inline QString mixCaption(long long value) { return QStringLiteral("Смесь  ") + QString::number(value); }

// The worksheet: the file names offered, the messages of a failed save or print and their
// reasons, and the printed page's header.
inline const QString worksheetFileName = QStringLiteral("спектр"); // "спектр-<date and time>.png"
inline const QString saveFailedTitle = QStringLiteral("Рисунок не сохранён");
inline const QString saveFailed = QStringLiteral("Не удалось сохранить рисунок");
inline const QString printFailedTitle = QStringLiteral("Не напечатано");
inline const QString printFailed = QStringLiteral("Не удалось начать печать");
inline const QString becauseNoFolder = QStringLiteral("папки «");
inline const QString becauseNotAFolder = QStringLiteral("» — не папка");
inline const QString becauseAFolder = QStringLiteral("это имя папки");
inline const QString becauseReadOnly = QStringLiteral("нет права записи");
inline const QString becauseDiskFull = QStringLiteral("диск заполнен");
inline QString pageGases(const QString& symbols) { return QStringLiteral("Газы: ") + symbols + u'.'; }
inline const QString pageMixture = QStringLiteral("Газы: смесь газов.");
inline QString pageSlit(const QString& millimetres) { return QStringLiteral("Ширина щели ") + millimetres + QStringLiteral(" мм."); }
inline QString pagePicks(int first, int second)
{
    return QStringLiteral("1-й цвет: %1 нм, 2-й цвет: %2 нм.").arg(first).arg(second);
}
inline const QString pageNoPick = QStringLiteral("не выбран");

// The key list (F1): the space bar's name, the preview's line, and two keys of one line.
inline const QString keySpace = QStringLiteral("Пробел");
inline const QString keyPreview = QStringLiteral(" — посмотреть");
inline const QString keyOr = QStringLiteral(" или ");

// Qt's own Russian texts, as its dialogs show them in the program: the file dialog's kinds and
// the print preview's button.
inline const QString qtFolderKind = QStringLiteral("Папка");
inline const QString qtPngKind = QStringLiteral("Файл PNG");
inline const QString qtPrintAction = QStringLiteral("Печать");

} // namespace expected_texts
