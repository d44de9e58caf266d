// SPDX-License-Identifier: GPL-3.0-or-later
#include "both_windows/language.h"

#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <mutex>
#include <optional>
#include <set>

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

namespace language {

namespace {

// Turns the command line, or on a web page its query, into a language and keeps the matching Qt
// translators installed. install records the choice and swaps the two translators held here; kept
// then looks texts up through whatever is installed. A view handed out before a later install
// keeps its old language, so the tables are fetched again after a change.
Language chosen = Language::russian;
QTranslator* programCatalogue = nullptr;
QTranslator* qtCatalogue = nullptr;

std::optional<Language> named(QStringView value)
{
    // The whole value has to match, in either case: "EN" gives English, while "en-US" gives
    // nothing.
    if (value.compare(u"en", Qt::CaseInsensitive) == 0)
        return Language::english;
    if (value.compare(u"ru", Qt::CaseInsensitive) == 0)
        return Language::russian;
    return std::nullopt;
}

#ifdef Q_OS_WASM
// The page's own query (?lang=en): the site's page and the single file both carry it to here.
// 0 none or another, 1 English, 2 Russian.
EM_JS(int, lumenica_page_language, (), {
    if (typeof location === "undefined")
        return 0;
    const asked = /[?&]lang=([^&#]*)/.exec(location.search);
    if (!asked)
        return 0;
    const code = asked[1].toLowerCase();
    return code === "en" ? 1 : code === "ru" ? 2 : 0;
});

std::optional<Language> fromPageQuery()
{
    switch (lumenica_page_language()) {
    case 1:
        return Language::english;
    case 2:
        return Language::russian;
    default:
        return std::nullopt;
    }
}
#endif

// Takes the pointer by reference so the global itself becomes null, and a second drop does nothing
// instead of deleting twice.
void drop(QTranslator*& translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

Language fromArguments(const QStringList& arguments)
{
    std::optional<Language> asked;
    // Starts past the program's own name. The last --lang wins, even an unknown one: --lang=en
    // followed by --lang=fr leaves asked empty.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1String("--lang=")))
            asked = named(QStringView(a).mid(7));
        else if (a == QLatin1String("--lang") && i + 1 < arguments.size())
            asked = named(arguments[++i]);
    }
#ifdef Q_OS_WASM
    if (!asked)
        asked = fromPageQuery();
#endif
    return asked.value_or(Language::russian);
}

void install(QCoreApplication& app, Language lang, QtTexts qt)
{
    drop(programCatalogue);
    drop(qtCatalogue);
    // Set whether or not a catalogue loads below, so current() names the language asked for.
    chosen = lang;
    if (lang == Language::english) {
        auto* catalogue = new QTranslator(&app);
        if (catalogue->load(QStringLiteral(":/lumenica/i18n/lumenica_en.qm")) && QCoreApplication::installTranslator(catalogue))
            programCatalogue = catalogue;
        else
            delete catalogue;
        // Qt's own texts are English already.
        return;
    }
    if (qt == QtTexts::leave)
        return;
    // The first folder with a loadable qtbase_ru wins. An empty name is skipped, as load would
    // then look in the working directory.
    for (const QString& folder : qt_translation::searchFolders()) {
        auto* translator = new QTranslator(&app);
        if (!folder.isEmpty() && translator->load(QStringLiteral("qtbase_ru"), folder)
            && QCoreApplication::installTranslator(translator)) {
            qtCatalogue = translator;
            return;
        }
        delete translator;
    }
}

Language current() { return chosen; }

QString code(Language lang) { return lang == Language::english ? QStringLiteral("en") : QStringLiteral("ru"); }

QStringView kept(const char* context, QStringView russian)
{
    const QByteArray source = russian.toUtf8();
    // Without a match translate gives back the source, so the caller's own view is returned and
    // has to outlive its use, as a literal does.
    const QString translated = QCoreApplication::translate(context, source.constData());
    if (translated == russian)
        return russian;
    // Every translation ever shown stays here, so a view handed out earlier never dangles, also
    // after the language changes (the tests switch it within one run).
    static std::mutex guard;
    static std::set<QString> held;
    const std::lock_guard lock(guard);
    // A set's nodes stay put as others are inserted, and a repeated text yields the string already
    // held.
    return *held.insert(translated).first;
}

} // namespace language
