// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace fonts {

QString requestedFamily()
{
    return QString::fromLatin1(substituteFamily);
}

QFont scaled(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    return font;
}

QFont aliased(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

void installSubstitution()
{
    static const bool done = [] {
#ifdef Q_OS_WIN
        // Needs the application object for its folder; every window is built after it.
        const QDir folder(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                          + QLatin1String(shippedFontFolder));
        for (const QString& file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(folder.filePath(file));
        // GDI's full hinting snaps PT Sans Bold's stems to the regular face's width at the
        // designed sizes, and rounds every advance up: the captions looked regular and ran wider
        // than they were laid out for. Vertical hinting alone (DirectWrite) keeps the face's own
        // weight and widths, as fontconfig's slight hinting does on Linux. Every font the
        // program makes inherits it from the application's, but for the aliased ones.
        QFont hinted = QApplication::font();
        hinted.setHintingPreference(QFont::PreferVerticalHinting);
        QApplication::setFont(hinted);
#endif
#ifdef Q_OS_WASM
        // A web page has no fonts to find: the web build carries PT Sans (and a face for the few
        // letters PT Sans lacks) as a resource.
        const QDir carried(QString::fromLatin1(webFontFolder));
        for (const QString& file : carried.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            QFontDatabase::addApplicationFont(carried.filePath(file));
#endif
        // Liberation Sans and DejaVu Sans are wider; they only serve where PT Sans is missing.
        QFont::insertSubstitutions(QString::fromLatin1(designedFamily),
                                   {QString::fromLatin1(substituteFamily),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        // The same order where the stand-in itself is missing.
        QFont::insertSubstitutions(QString::fromLatin1(substituteFamily),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)done;
}

QFont designed(double points)
{
    installSubstitution();
    QFont f(requestedFamily());
    f.setPointSizeF(points);
    f.setBold(true);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

} // namespace fonts
