// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringView>

#include <functional>

class QPrinter;
class QWidget;

// The pupil's picture of a window, for a worksheet: saved as PNG, copied, or printed.
namespace window_picture {

// Heads every printed page.
inline constexpr QStringView programName = u"Люменика";

// The window's client area exactly as it is shown, at the screen's own pixel density.
QImage pictureOf(QWidget* window);

// "спектр-2026-12-22-14-05-33.png" for that moment.
QString defaultFileName(const QDateTime& when);
// "спектр-2026-12-22-14-05-33.pdf" for that moment.
QString defaultPdfName(const QDateTime& when);

// Writes `image` as PNG to `path`, all or nothing: the file appears only once every byte is
// written. Returns an empty string on success, otherwise a plain message for the pupil.
QString savePng(const QImage& image, const QString& path);

// The folder a save proposes: the one last saved to in this run of the program while it still
// exists, else the Pictures folder when it exists, else the home folder; never the working one.
QString proposedFolder();
// Makes the folder of `path` the one proposed next.
void rememberSaveIn(const QString& path);
// Forgets the folder last saved to, as a fresh start of the program would.
void forgetLastFolder();

// "Люменика, 22.12.2026 14:05. " followed by what the window says about itself.
QString headerLine(const QDateTime& when, const QString& windowDetails);

// How many printer pixels wide each picture pixel is drawn as: a whole number, so every pixel
// stays a sharp square, large enough for 300 dots per inch across `inches`.
int enlargement(int pictureWidth, double inches);

// Prints one worksheet page on an already configured `printer`: the header line, and below it
// `picture` across the printable width (or its height, if the picture is taller), pixels kept
// sharp and stored without loss. Returns false when the printer could not be started.
bool printPage(QPrinter& printer, const QImage& picture, const QString& header);

// What a window says about itself on the printed page: its gases, its slit, its picks.
using Details = std::function<QString()>;

// Ctrl+S (save through the file dialog), Ctrl+C (to the clipboard), Ctrl+P (print through the
// print dialog) and Ctrl+Shift+P (print preview), each taking `window` as the pupil sees it.
// `subject` names what the window shows, for the printed document's title ("Люменика — " and it).
void installShortcuts(QWidget* window, Details details, const QString& subject);

// The title a printed page or PDF of `window` carries.
QString documentTitle(const QWidget* window);

#ifdef Q_OS_WASM
// The same keys on a web page (window_picture_web.cpp), where files are the browser's and no
// dialog may wait on its main thread: Ctrl+S downloads the picture, Ctrl+C copies it where the
// browser allows and says plainly where it does not, Ctrl+P downloads the worksheet page as a
// PDF for the browser to open or print, and Ctrl+Shift+P opens that PDF in a new tab (the
// browser's own viewer is the preview; where it refuses a new tab, the PDF is downloaded).
namespace web {
void save(QWidget* window);
void copy(QWidget* window);
void print(QWidget* window, const Details& details);
void preview(QWidget* window, const Details& details);
// The worksheet page as PDF bytes, A4 landscape; empty where it could not be made.
QByteArray pdfPage(QWidget* window, const Details& details);
} // namespace web
#endif

} // namespace window_picture
