// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of every Qt Test program here. A test program run by itself, outside CTest, needs
// no setting by hand: without QT_QPA_PLATFORM it uses the platform CTest gives it (Qt's
// offscreen one on the classroom screen; tests/CMakeLists.txt sets LUMENICA_TEST_PLATFORM and
// LUMENICA_CLASSROOM_SCREEN). A platform that is set (xcb under a real display, say) is left as
// it is.
#pragma once

#include "both_windows/language.h"

#include <QApplication>
#include <QtTest>

#include <cstring>

#ifndef LUMENICA_TEST_PLATFORM
#define LUMENICA_TEST_PLATFORM "offscreen"
#endif

namespace test_support {

inline void useTestPlatformUnlessSet()
{
    // On the classroom monitor CTest gives them (tests/screens/): Qt's own offscreen screen is
    // smaller than the window, which fits itself to its screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", LUMENICA_TEST_PLATFORM ":configfile=" LUMENICA_CLASSROOM_SCREEN);
}

// The language a test program runs in, named for every run: --lang=en or --lang=ru (taken out
// of the arguments before Qt Test reads them), else LUMENICA_TEST_LANG, which CTest sets; Russian
// when neither is given, never the system's. Only the program's own texts are switched: a test
// that wants Qt's dialogs in Russian installs their texts itself.
inline language::Language takeLanguage(int& argc, char* argv[])
{
    QStringList named{QStringLiteral("test")};
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], "--lang=", 7) == 0) {
            named << QString::fromLocal8Bit(argv[i]);
            for (int j = i; j + 1 <= argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
        } else {
            ++i;
        }
    }
    if (named.size() == 1 && !qEnvironmentVariableIsEmpty("LUMENICA_TEST_LANG"))
        named << QStringLiteral("--lang=") + qEnvironmentVariable("LUMENICA_TEST_LANG");
    return language::fromArguments(named);
}

} // namespace test_support

// As QTEST_MAIN, with the platform chosen before the application starts.
#define LUMENICA_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char* argv[])                                                                   \
    {                                                                                                  \
        ::test_support::useTestPlatformUnlessSet();                                                       \
        const ::language::Language lang = ::test_support::takeLanguage(argc, argv);                     \
        QApplication app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        ::language::install(app, lang, ::language::QtTexts::leave);                                    \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
