// SPDX-License-Identifier: GPL-3.0-or-later
// A platform file with a pupil's text in its code, which the text check must refuse. «Клавиши»
// in a comment is allowed, as is "//" inside a literal.
#include <QString>

/* A block comment: «Закрыть» */
QString url() { return QStringLiteral("http://example.org/"); }
QString title() { return QStringLiteral("Клавиши"); }
