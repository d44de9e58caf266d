#include "platform/window_picture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageWriter>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QWidget>

namespace window_picture {

QImage pictureOf(QWidget* window) { return window->grab().toImage(); }

QString defaultFileName(const QDateTime& when)
{
    return QStringLiteral("спектр-%1-%2.png")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd")), when.toString(QStringLiteral("HH-mm-ss")));
}

QString savePng(const QImage& image, const QString& path)
{
    // QSaveFile writes beside the target and renames only after a complete write, so a full
    // disk or a refused folder never leaves a half-written picture behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Не удалось сохранить рисунок в «%1»: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return QStringLiteral("Не удалось сохранить рисунок: %1.").arg(writer.errorString());
    }
    if (!file.commit())
        return QStringLiteral("Не удалось сохранить рисунок в «%1»: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

namespace {

void saveInteractively(QWidget* window)
{
    const QImage picture = pictureOf(window);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString suggested = QDir(folder).filePath(defaultFileName(QDateTime::currentDateTime()));
    const QString path = QFileDialog::getSaveFileName(window, QStringLiteral("Сохранить рисунок"), suggested,
                                                      QStringLiteral("Рисунок PNG (*.png)"));
    if (path.isEmpty())
        return;
    const QString error = savePng(picture, path);
    if (!error.isEmpty())
        QMessageBox::warning(window, QStringLiteral("Рисунок не сохранён"), error);
}

void copyToClipboard(QWidget* window) { QGuiApplication::clipboard()->setImage(pictureOf(window)); }

void printInteractively(QWidget* window)
{
    const QImage picture = pictureOf(window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawImage(0, 0, picture);
}

} // namespace

void installShortcuts(QWidget* window)
{
    auto add = [window](QKeySequence::StandardKey key, void (*action)(QWidget*)) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [window, action] { action(window); });
    };
    add(QKeySequence::Save, saveInteractively);
    add(QKeySequence::Copy, copyToClipboard);
    add(QKeySequence::Print, printInteractively);
}

} // namespace window_picture
