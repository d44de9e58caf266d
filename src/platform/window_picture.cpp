// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_picture.h"

#include "platform/dialogs.h"
#include "platform/focus_frame.h"
#include "platform/shortcuts.h"

#include "platform/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace window_picture {

namespace {

// The folder of the last successful save in this run; empty until then.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

QString stampedName(const QDateTime& when, QStringView suffix, QStringView stem)
{
    return QStringLiteral("%1-%2-%3.%4")
        .arg(stem, when.toString(QStringLiteral("yyyy-MM-dd")), when.toString(QStringLiteral("HH-mm-ss")), suffix);
}

// A name in `folder` that no file has yet, so that accepting the proposal never asks to replace.
QString freshPath(const QString& folder, const QDateTime& when, QStringView suffix, const Texts& texts)
{
    const QDir dir(folder);
    const QString first = stampedName(when, suffix, texts.fileStem);
    QString path = dir.filePath(first);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(first.chopped(suffix.size() + 1) + QStringLiteral("-%1.%2").arg(n).arg(suffix));
    return path;
}

// What a window's worksheet is made with, kept with the window: its texts and what its printed
// document is titled by.
class Worksheet : public QObject {
public:
    Worksheet(QWidget* window, const QString& subject, const Texts& texts)
        : QObject(window), subject(subject), texts(texts)
    {
    }
    const QString subject;
    const Texts texts;
};

const Worksheet* worksheetOf(const QWidget* window)
{
    for (const QObject* child : window->children())
        if (const auto* sheet = dynamic_cast<const Worksheet*>(child))
            return sheet;
    return nullptr;
}

} // namespace

QImage pictureOf(QWidget* window)
{
    // The worksheet shows the window, not where the keys stand: no focus frame, no keyboard
    // cursor, in the saved file, the copy and the printed page alike.
    QPointer<QWidget> focused = window->focusWidget();
    if (!focused || !focused->hasFocus())
        return window->grab().toImage();
    setTakingPicture(window, true);
    focused->clearFocus();
    QImage picture = window->grab().toImage();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    setTakingPicture(window, false);
    return picture;
}

QString defaultFileName(const QDateTime& when, const Texts& texts) { return stampedName(when, u"png", texts.fileStem); }

QString defaultPdfName(const QDateTime& when, const Texts& texts) { return stampedName(when, u"pdf", texts.fileStem); }

namespace {

// Why a file cannot be written at `path`, in the pupil's language: the system's own error
// texts follow the system's language, which need not be Russian.
QString whyNotWritable(const QString& path, const Texts& texts)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString where = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists())
        return texts.noFolder.toString().arg(where);
    if (!folder.isDir())
        return texts.notAFolder.toString().arg(where);
    if (file.isDir())
        return texts.folderName.toString();
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return texts.noRightToWrite.toString().arg(where);
    return texts.notWritten.toString();
}

QString failure(const QString& path, const Texts& texts)
{
    return texts.saveFailed.toString().arg(QDir::toNativeSeparators(path), whyNotWritable(path, texts));
}

} // namespace

QString savePng(const QImage& image, const QString& path, const Texts& texts)
{
    // QSaveFile writes beside the target and renames only after a complete write, so a full
    // disk or a refused folder never leaves a half-written picture behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, texts);
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return failure(path, texts);
    }
    if (!file.commit())
        return failure(path, texts);
    return {};
}

QString proposedFolder()
{
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a Pictures folder the file dialog would fall back to the working folder, which
    // from a menu is the home folder and from a terminal whatever folder that was.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void rememberSaveIn(const QString& path) { lastFolder() = QFileInfo(path).absolutePath(); }

void forgetLastFolder() { lastFolder().clear(); }

QString headerLine(const QDateTime& when, const QString& windowDetails, const Texts& texts)
{
    return QStringLiteral("%1, %2. %3")
        .arg(texts.programName, when.toString(QStringLiteral("dd.MM.yyyy HH:mm")), windowDetails);
}

int enlargement(int pictureWidth, double inches)
{
    if (pictureWidth <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::ceil(300.0 * inches / pictureWidth - 1e-9)));
}

bool printPage(QPrinter& printer, const QImage& picture, const QString& header)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Without this hint Qt's PDF writer stores pictures as JPEG, which smears the thin lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // The painter's origin is the top-left corner of the printable area.
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    QFont font(QString::fromLatin1(fonts::substituteFamily));
    font.setPointSizeF(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QRectF headerBox(area.left(), area.top(), area.width(), metrics.height());
    painter.drawText(headerBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(header, Qt::ElideRight, area.width()));

    if (picture.isNull())
        return painter.end();
    const qreal gap = metrics.height() * 0.6;
    const QRectF room(area.left(), headerBox.bottom() + gap, area.width(), area.height() - headerBox.height() - gap);
    QSizeF size(room.width(), room.width() * picture.height() / picture.width());
    if (size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRectF target(room.left() + (room.width() - size.width()) / 2, room.top(), size.width(), size.height());

    // Enlarged pixel for pixel before it goes to the printer: a viewer or printer that smooths
    // a picture only softens the edges of squares several dots wide, and the page gets at least
    // 300 dots per inch.
    const int factor = enlargement(picture.width(), target.width() / printer.resolution());
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    painter.drawImage(target, factor == 1 ? opaque
                                          : opaque.scaled(opaque.size() * factor, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation));
    return painter.end();
}

#ifndef Q_OS_WASM
// The desktop's dialogs; the web has its own (window_picture_web.cpp).
namespace {

void warn(QWidget* window, QStringView title, const QString& text, const Texts& texts)
{
    QMessageBox box(QMessageBox::Warning, title.toString(), text, QMessageBox::Ok, window);
    // Qt's Russian translation keeps the Latin "OK"; the program's own boxes say it in Russian.
    box.button(QMessageBox::Ok)->setText(texts.close.toString());
    returnKeysWhenHidden(&box);
    box.exec();
}

void saveInteractively(QWidget* window, const Texts& texts)
{
    const QImage picture = pictureOf(window);
    // Qt's own dialog, not the desktop's: it speaks Russian (with Qt's translation installed)
    // whatever language the desktop is set to, like the rest of the program.
    QFileDialog dialog(window, texts.saveTitle.toString(), proposedFolder(), texts.pngFilter.toString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QFileInfo(freshPath(proposedFolder(), QDateTime::currentDateTime(), u"png", texts)).fileName());
    returnKeysWhenHidden(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString error = savePng(picture, path, texts);
    if (!error.isEmpty()) {
        warn(window, texts.notSaved, error, texts);
        return;
    }
    rememberSaveIn(path);
}

void copyToClipboard(QWidget* window) { QGuiApplication::clipboard()->setImage(pictureOf(window)); }

// A printer set up for a worksheet page: landscape, and, for a PDF file, a fresh name in the
// folder a save would propose.
void prepare(QPrinter& printer, QWidget* window, const QString& pdfPath, const Texts& texts)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(documentTitle(window));
    printer.setCreator(texts.programName.toString());
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(pdfPath);
}

void reportPrintFailure(QWidget* window, const Texts& texts)
{
    warn(window, texts.notPrinted, texts.printNotStarted.toString(), texts);
}

void rememberPdf(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && QFileInfo::exists(printer.outputFileName()))
        rememberSaveIn(printer.outputFileName());
}

void printInteractively(QWidget* window, const Details& details, const Texts& texts)
{
    const QImage picture = pictureOf(window);
    const QString header = headerLine(QDateTime::currentDateTime(), details ? details() : QString(), texts);
    const QString pdfPath = freshPath(proposedFolder(), QDateTime::currentDateTime(), u"pdf", texts);
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, window, pdfPath, texts);
#ifdef Q_OS_WIN
    // On Windows QPrintDialog is the system's own dialog, which serves only the printers Windows
    // knows; on a computer with none, QPrinter falls back to writing PDF and the dialog refuses
    // to open at all. Say so rather than leave Ctrl+P doing nothing.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        reportPrintFailure(window, texts);
        return;
    }
#endif
    QPrintDialog dialog(&printer, window);
    // With a real printer chosen the file box of Qt's dialog still holds its own "print.pdf";
    // put the proposal there too for when the pupil switches to printing into a file.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file->setText(pdfPath);
    returnKeysWhenHidden(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printPage(printer, picture, header)) {
        reportPrintFailure(window, texts);
        return;
    }
    rememberPdf(printer);
}

void previewInteractively(QWidget* window, const Details& details, const Texts& texts)
{
    const QImage picture = pictureOf(window);
    const QString header = headerLine(QDateTime::currentDateTime(), details ? details() : QString(), texts);
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer, window, freshPath(proposedFolder(), QDateTime::currentDateTime(), u"pdf", texts), texts);
    QPrintPreviewDialog preview(&printer, window);
    preview.setWindowTitle(texts.previewTitle.toString());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { printPage(*target, picture, header); });
    returnKeysWhenHidden(&preview);
    if (preview.exec() == QDialog::Accepted)
        rememberPdf(printer);
}

} // namespace
#endif

QString documentTitle(const QWidget* window)
{
    const Worksheet* sheet = worksheetOf(window);
    if (!sheet)
        return {};
    const QString program = sheet->texts.programName.toString();
    return sheet->subject.isEmpty() ? program : QStringLiteral("%1 — %2").arg(program, sheet->subject);
}

void installShortcuts(QWidget* window, Details details, const QString& subject, const Texts& texts)
{
    // The window's own title says nothing (the colour-mixing window's is its designed "Form1").
    const Worksheet* sheet = new Worksheet(window, subject, texts);
    auto add = [window](const QKeySequence& key, std::function<void()> action) {
        addWindowShortcut(window, key, std::move(action));
    };
    const Texts& t = sheet->texts;
#ifdef Q_OS_WASM
    add(QKeySequence::Save, [window, &t] { web::save(window, t); });
    add(QKeySequence::Copy, [window, &t] { web::copy(window, t); });
    add(QKeySequence::Print, [window, details, &t] { web::print(window, details, t); });
    // Firefox keeps Ctrl+Shift+P for itself: Ctrl+Alt+P reaches the page in every browser.
    add(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), [window, details, &t] { web::preview(window, details, t); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [window, details, &t] { web::preview(window, details, t); });
#else
    add(QKeySequence::Save, [window, &t] { saveInteractively(window, t); });
    add(QKeySequence::Copy, [window] { copyToClipboard(window); });
    add(QKeySequence::Print, [window, details, &t] { printInteractively(window, details, t); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [window, details, &t] { previewInteractively(window, details, t); });
#endif
}

} // namespace window_picture
