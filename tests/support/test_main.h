// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of every Qt Test program here. A test program run by itself, outside CTest, needs
// no setting by hand: without QT_QPA_PLATFORM it uses the platform CTest gives it (Qt's
// offscreen one on the classroom screen; tests/CMakeLists.txt sets LUMENICA_TEST_PLATFORM and
// LUMENICA_CLASSROOM_SCREEN). A platform that is set (xcb under a real display, say) is left as
// it is.
#pragma once

#include <QApplication>
#include <QtTest>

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

} // namespace test_support

// As QTEST_MAIN, with the platform chosen before the application starts.
#define LUMENICA_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char* argv[])                                                                   \
    {                                                                                                  \
        ::test_support::useTestPlatformUnlessSet();                                                       \
        QApplication app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
