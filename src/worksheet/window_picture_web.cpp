// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet keys on a web page (the WebAssembly build only).
#include "worksheet/window_picture.h"

#include "platform/keyboard.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <emscripten.h>

namespace {

using window_picture::Texts;

// The window whose Ctrl+C the browser may still refuse (it answers later), and its texts.
QPointer<QWidget>& copyingWindow()
{
    static QPointer<QWidget> window;
    return window;
}
const Texts*& copyingTexts()
{
    static const Texts* texts = nullptr;
    return texts;
}

// A plain message that does not wait: exec() cannot block a browser's main thread.
void tell(QWidget* window, QStringView title, QStringView text, const Texts& texts)
{
    auto* box = new QMessageBox(QMessageBox::Information, title.toString(), text.toString(), QMessageBox::Ok, window);
    box->button(QMessageBox::Ok)->setText(texts.close.toString());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void tellCopyRefused(QWidget* window, const Texts& texts)
{
    // The keys it names as an Apple keyboard has them, as F1's list does.
    QString text = texts.copyRefused.toString();
    if (keyboard::apple())
        text.replace(QLatin1String("Ctrl+"), QLatin1String("Cmd+"));
    tell(window, texts.notCopied, text, texts);
}

QByteArray pngOf(QWidget* window)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    window_picture::pictureOf(window).save(&buffer, "PNG");
    return png;
}

} // namespace

// The browser's clipboard takes a picture only on a secure page (https, localhost, a file) and
// only while the page may write to it; it answers later, so a refusal comes back through
// lumenica_copy_refused. 0: there is no such clipboard here at all.
EM_JS(int, lumenica_copy_png, (const unsigned char* data, int size), {
    if (!window.isSecureContext || !navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined')
        return 0;
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type: 'image/png'});
    navigator.clipboard.write([new ClipboardItem({'image/png': blob})])
        .catch(function() { Module['_lumenica_copy_refused'](); });
    return 1;
});

// The PDF in a new tab, the browser's own viewer; 0 where the browser refused the tab.
EM_JS(int, lumenica_open_pdf, (const unsigned char* data, int size), {
    const url = URL.createObjectURL(new Blob([HEAPU8.slice(data, data + size)], {type: 'application/pdf'}));
    const tab = window.open(url, '_blank');
    if (!tab) {
        URL.revokeObjectURL(url);
        return 0;
    }
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
});

extern "C" EMSCRIPTEN_KEEPALIVE void lumenica_copy_refused()
{
    if (QWidget* window = copyingWindow(); window && copyingTexts())
        tellCopyRefused(window, *copyingTexts());
}

namespace window_picture::web {

void save(QWidget* window, const Texts& texts)
{
    QFileDialog::saveFileContent(pngOf(window), defaultFileName(QDateTime::currentDateTime(), texts));
}

void copy(QWidget* window, const Texts& texts)
{
    const QByteArray png = pngOf(window);
    copyingWindow() = window;
    copyingTexts() = &texts;
    if (!lumenica_copy_png(reinterpret_cast<const unsigned char*>(png.constData()), static_cast<int>(png.size())))
        tellCopyRefused(window, texts);
}

QByteArray pdfPage(QWidget* window, const Details& details, const Texts& texts)
{
    const QImage picture = pictureOf(window);
    const QString header = headerLine(QDateTime::currentDateTime(), details ? details() : QString(), texts);
    // The tab's own in-memory files: the page is read back and handed to the browser.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("lumenica-page.pdf"));
    QByteArray bytes;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(QStringLiteral("%1 — %2").arg(texts.programName, window->windowTitle()));
        printer.setCreator(texts.programName.toString());
        if (!printPage(printer, picture, header))
            return {};
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.remove();
    return bytes;
}

namespace {
bool pagePrepared(QWidget* window, const QByteArray& pdf, const Texts& texts)
{
    if (!pdf.isEmpty())
        return true;
    tell(window, texts.notPrinted, texts.pageNotPrepared, texts);
    return false;
}
} // namespace

void print(QWidget* window, const Details& details, const Texts& texts)
{
    const QByteArray pdf = pdfPage(window, details, texts);
    if (pagePrepared(window, pdf, texts))
        QFileDialog::saveFileContent(pdf, defaultPdfName(QDateTime::currentDateTime(), texts));
}

void preview(QWidget* window, const Details& details, const Texts& texts)
{
    const QByteArray pdf = pdfPage(window, details, texts);
    if (!pagePrepared(window, pdf, texts))
        return;
    if (!lumenica_open_pdf(reinterpret_cast<const unsigned char*>(pdf.constData()), static_cast<int>(pdf.size()))) {
        QFileDialog::saveFileContent(pdf, defaultPdfName(QDateTime::currentDateTime(), texts));
        tell(window, texts.previewTitle, texts.noNewTab, texts);
    }
}

} // namespace window_picture::web
