// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QStringView>

class QCoreApplication;

// The language the program speaks: Russian, as designed, unless asked for English by name. The
// system's or the browser's language never switches it, so a Russian school computer with an
// English system keeps the Russian design.
namespace language {

enum class Language { russian, english };

// From the program's arguments: --lang=en or --lang=ru (also "--lang en"); on a web page also the
// page's query, ?lang=en. Anything else is Russian.
Language fromArguments(const QStringList& arguments);

// Whether Qt's own texts (its dialogs, message-box buttons) follow the language chosen.
enum class QtTexts { follow, leave };

// Installs `lang` into `app`: the program's own catalogue (none for Russian, its source) and,
// unless left, Qt's own texts for its dialogs (qtbase_ru for Russian, Qt's own English for
// English). A later call replaces what an earlier one installed.
void install(QCoreApplication& app, Language lang, QtTexts qt = QtTexts::follow);

Language current();

// "ru" or "en".
QString code(Language lang);

// `russian` translated in `context`, kept for the rest of the run, for the tables of views the
// windows hand to the platform code.
QStringView kept(const char* context, QStringView russian);

} // namespace language
