// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

// One text of the interface: its context and its Russian source, the text the design gives and
// the one shown wherever no catalogue is installed. Its translation is looked up as it is shown,
// so a window made after the language is chosen speaks that language.
struct UiText {
    const char* context = nullptr; // none: the text is the same in every language (a gas symbol)
    const char* source = nullptr;  // UTF-8; none: no text

    QString toString() const
    {
        if (!source)
            return {};
        return context ? QCoreApplication::translate(context, source) : QString::fromUtf8(source);
    }
    operator QString() const { return toString(); }
    // A whole sentence with %1, %2… filled in one pass, so a number never reads as a placeholder.
    template <typename... Args>
    QString arg(const Args&... args) const
    {
        return toString().arg(args...);
    }
};

// The two ways a text is marked for lupdate, which reads both as QT_TRANSLATE_NOOP (see
// cmake/translations.cmake): a UiText, and a bare UTF-16 literal for the tables handed to the
// platform code, translated in `context` as the windows hand them over (both_windows/language.h).
#define LUMENICA_TEXT(context, source) (::UiText{context, source})
#define LUMENICA_VIEW(context, source) (u"" source)
