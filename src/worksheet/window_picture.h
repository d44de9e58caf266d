// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringView>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The pupil's picture of a window, for a worksheet: saved as PNG, copied, or printed.
namespace window_picture {

// What saving and printing say, in the pupil's language; the windows hold the texts. A "%1" or
// "%2" stands for what the comment names.
struct Texts {
    QStringView programName;    // heads every printed page, and names the PDF's maker
    QStringView fileStem;       // a proposed file is named <stem>-<date>-<time>.png or .pdf
    QStringView noFolder;       // %1 the folder
    QStringView notAFolder;     // %1 the folder
    QStringView folderName;     // the name chosen is a folder's
    QStringView noRightToWrite; // %1 the folder
    QStringView notWritten;     // the write itself failed
    QStringView saveFailed;     // %1 the file, %2 one of the five above
    QStringView close;          // the message box's button
    QStringView saveTitle;      // the file dialog's title
    QStringView pngFilter;      // the file dialog's filter
    QStringView notSaved;       // titles a failed save's message
    QStringView notPrinted;     // titles a failed print's message
    QStringView printNotStarted;
    QStringView pdfFailed;      // %1 the file, %2 one of the five above
    QStringView previewTitle;
    QStringView folderKind;     // the file dialog's type column: a folder
    QStringView fileKind;       // a file; %1 its suffix, upper case
    QStringView plainFileKind;  // a file without a suffix
    QStringView driveKind;      // a drive (Windows)
    // On a web page only, where the browser holds the clipboard and the tabs:
    QStringView notCopied;       // titles a refused copy's message
    QStringView copyRefused;
    QStringView pageNotPrepared; // the PDF page could not be made
    QStringView noNewTab;        // the preview was downloaded instead
};

// The window's client area exactly as it is shown, at the screen's own pixel density.
QImage pictureOf(QWidget* window);

// "<stem>-2026-12-22-14-05-33.png" for that moment.
QString defaultFileName(const QDateTime& when, const Texts& texts);
// "<stem>-2026-12-22-14-05-33.pdf" for that moment.
QString defaultPdfName(const QDateTime& when, const Texts& texts);

// Writes `image` as PNG to `path`, all or nothing: the file appears only once every byte is
// written. Returns an empty string on success, otherwise a plain message for the pupil.
QString savePng(const QImage& image, const QString& path, const Texts& texts);

// The folder a save proposes: the one last saved to in this run of the program while it still
// exists, else the Pictures folder when it exists, else the home folder; never the working one.
QString proposedFolder();
// Makes the folder of `path` the one proposed next.
void rememberSaveIn(const QString& path);
// Forgets the folder last saved to, as a fresh start of the program would.
void forgetLastFolder();

// "<program>, 22.12.2026 14:05. " followed by what the window says about itself.
QString headerLine(const QDateTime& when, const QString& windowDetails, const Texts& texts);

// How many printer pixels wide each picture pixel is drawn as: a whole number, so every pixel
// stays a sharp square, large enough for 300 dots per inch across `inches`.
int enlargement(int pictureWidth, double inches);

// Prints one worksheet page on an already configured `printer` (or PDF writer): the header line,
// and below it `picture` across the printable width (or its height, if the picture is taller),
// pixels kept sharp and stored without loss. Returns false when the printer could not be started.
bool printPage(QPagedPaintDevice& printer, const QImage& picture, const QString& header);

// Prints the worksheet page into the PDF file `printer` is set to print into (its file name,
// page layout, resolution, title and maker), all or nothing: written beside it and put in place
// once complete, so a full disk or an interrupted print leaves the folder as it was, an earlier
// file of that name included. Returns an empty string on success, otherwise a plain message.
QString printPdfFile(const QPrinter& printer, const QImage& picture, const QString& header, const Texts& texts);

// What a window says about itself on the printed page: its gases, its slit, its picks.
using Details = std::function<QString()>;

// Ctrl+S (save through the file dialog), Ctrl+C (to the clipboard), Ctrl+P (print through the
// print dialog) and Ctrl+Shift+P (print preview), each taking `window` as the pupil sees it.
// `subject` names what the window shows, for the printed document's title ("<program> — " and it).
void installShortcuts(QWidget* window, Details details, const QString& subject, const Texts& texts);

// The title a printed page or PDF of `window` carries (once its shortcuts are installed).
QString documentTitle(const QWidget* window);

#ifdef Q_OS_WASM
// The same keys on a web page (window_picture_web.cpp), where files are the browser's and no
// dialog may wait on its main thread: Ctrl+S downloads the picture, Ctrl+C copies it where the
// browser allows and says plainly where it does not, Ctrl+P downloads the worksheet page as a
// PDF for the browser to open or print, and Ctrl+Alt+P (or Ctrl+Shift+P, which Firefox keeps for
// itself) opens that PDF in a new tab (the browser's own viewer is the preview; where it refuses
// a new tab, the PDF is downloaded).
namespace web {
void save(QWidget* window, const Texts& texts);
void copy(QWidget* window, const Texts& texts);
void print(QWidget* window, const Details& details, const Texts& texts);
void preview(QWidget* window, const Details& details, const Texts& texts);
// The worksheet page as PDF bytes, A4 landscape; empty where it could not be made.
QByteArray pdfPage(QWidget* window, const Details& details, const Texts& texts);
} // namespace web
#endif

} // namespace window_picture
