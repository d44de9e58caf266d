#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;

// The pupil's picture of a window, for a worksheet: saved as PNG, copied, or printed.
namespace window_picture {

// The window's client area exactly as it is shown, at the screen's own pixel density.
QImage pictureOf(QWidget* window);

// "спектр-2026-12-22-14-05-33.png" for that moment.
QString defaultFileName(const QDateTime& when);

// Writes `image` as PNG to `path`, all or nothing: the file appears only once every byte is
// written. Returns an empty string on success, otherwise a plain message for the pupil.
QString savePng(const QImage& image, const QString& path);

// Ctrl+S (save through the file dialog), Ctrl+C (to the clipboard) and Ctrl+P (print through
// the print dialog), each taking `window` as the pupil sees it.
void installShortcuts(QWidget* window);

} // namespace window_picture
