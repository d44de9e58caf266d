// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/window_picture.h"

#include "platform/dialogs.h"
#include "design/focus_frame.h"
#include "design/shortcuts.h"

#include "platform/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImageWriter>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTreeView>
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

// Writes `bytes` as the file at `path`, all or nothing, through a QSaveFile: an unnamed file
// beside the target where the system has them, flushed to the disk, then linked in its place.
// False, leaving the place as it was, when any write failed. Qt 6.4's QSaveFile::commit() puts
// the file in place even when the last bytes, still in its buffer, fail as it flushes them: on
// a full disk a truncated or empty file replaced the earlier one. Flushing first makes that
// failure seen.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString failure(const QString& path, const Texts& texts)
{
    return texts.saveFailed.toString().arg(QDir::toNativeSeparators(path), whyNotWritable(path, texts));
}

} // namespace

QString savePng(const QImage& image, const QString& path, const Texts& texts)
{
    // Encoded in memory first: Qt's PNG writer, stopped by a failed write, leaks its buffers, and
    // the file itself is then written all or nothing, so a full disk or a refused folder never
    // leaves a half-written picture behind.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return failure(path, texts);
    }
    return writeWhole(path, png) ? QString() : failure(path, texts);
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

bool printPage(QPagedPaintDevice& printer, const QImage& picture, const QString& header)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Without this hint Qt's PDF writer stores pictures as JPEG, which smears the thin lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // The painter's origin is the top-left corner of the printable area.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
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
    const int factor = enlargement(picture.width(), target.width() / printer.logicalDpiX());
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    painter.drawImage(target, factor == 1 ? opaque
                                          : opaque.scaled(opaque.size() * factor, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation));
    return painter.end();
}

QString printPdfFile(const QPrinter& printer, const QImage& picture, const QString& header, const Texts& texts)
{
    // Qt's PDF printer writes straight into the chosen name and reports success whatever its
    // writes did: a full disk left a broken page there, over an earlier file too, and so did a
    // print cut short. The page is made in memory (its PDF writer, too, goes on silently past a
    // failed write), then written whole or not at all.
    const QString path = printer.outputFileName();
    const auto failed = [&] {
        return texts.pdfFailed.toString().arg(QDir::toNativeSeparators(path), whyNotWritable(path, texts));
    };
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!printPage(writer, picture, header))
            return failed();
    }
    return writeWhole(path, pdf) ? QString() : failed();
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

// The file list's size, type and date columns in Russian and whole, whatever the system's
// language: Qt's file model writes them in the system's language (its type "Folder" even under
// a Russian one, which Qt's Russian translation lacks), and its date column, sized for an
// English short date, cut the Russian one ("02.01.2…7").
class RussianFileColumns : public QIdentityProxyModel {
public:
    enum Column { Name, Size, Kind, Modified };

    RussianFileColumns(QObject* parent, const Texts& texts) : QIdentityProxyModel(parent), texts(texts) {}

    static QString dateText(const QDateTime& when) { return russian().toString(when, QStringLiteral("dd.MM.yyyy HH:mm")); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case Size:
            return info.isFile() ? russian().formattedDataSize(info.size()) : QString();
        case Kind:
            if (info.isRoot())
                return texts.driveKind.toString();
            if (info.isDir())
                return texts.folderKind.toString();
            return info.suffix().isEmpty() ? texts.plainFileKind.toString()
                                           : texts.fileKind.toString().arg(info.suffix().toUpper());
        case Modified:
            return dateText(info.lastModified());
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    static QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }
    const Texts& texts;
};

void russianFileColumns(QFileDialog& dialog, const Texts& texts)
{
    dialog.setProxyModel(new RussianFileColumns(&dialog, texts));
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    // Wide enough for the widest date and kind, with the room the style leaves around a cell.
    const QFontMetrics metrics(list->font());
    const int padding = metrics.horizontalAdvance(QLatin1Char('M')) * 2;
    const QString widestDate = RussianFileColumns::dateText(QDateTime(QDate(2000, 12, 28), QTime(20, 58)));
    const int kind = std::max({metrics.horizontalAdvance(texts.folderKind.toString()),
                               metrics.horizontalAdvance(texts.fileKind.toString().arg(QStringLiteral("PNG"))),
                               metrics.horizontalAdvance(texts.driveKind.toString())});
    QHeaderView* header = list->header();
    const int before = header->sectionSize(RussianFileColumns::Kind) + header->sectionSize(RussianFileColumns::Modified);
    header->resizeSection(RussianFileColumns::Modified, metrics.horizontalAdvance(widestDate) + padding);
    header->resizeSection(RussianFileColumns::Kind, kind + padding);
    const int after = header->sectionSize(RussianFileColumns::Kind) + header->sectionSize(RussianFileColumns::Modified);
    // The dialog grows by what the columns grew, so the whole date shows without scrolling.
    if (after > before)
        dialog.resize(dialog.sizeHint().expandedTo(dialog.size()) + QSize(after - before, 0));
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
    russianFileColumns(dialog, texts);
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
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString error = printPdfFile(printer, picture, header, texts);
        if (!error.isEmpty()) {
            warn(window, texts.notPrinted, error, texts);
            return;
        }
        rememberPdf(printer);
        return;
    }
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
    QString pdfError;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        // The preview's own pages are drawn by its preview engine; only its print button's
        // request reaches the PDF writer itself, and that page goes into the file whole or not.
        const QPaintEngine* engine = target->paintEngine();
        if (target->outputFormat() == QPrinter::PdfFormat && engine && engine->type() == QPaintEngine::Pdf)
            pdfError = printPdfFile(*target, picture, header, texts);
        else
            printPage(*target, picture, header);
    });
    returnKeysWhenHidden(&preview);
    const bool accepted = preview.exec() == QDialog::Accepted;
    if (!pdfError.isEmpty()) {
        warn(window, texts.notPrinted, pdfError, texts);
        return;
    }
    if (accepted)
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
