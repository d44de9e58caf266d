// The main() of every Qt Test program here. A test program run by itself, outside CTest, needs
// no setting by hand: without QT_QPA_PLATFORM it uses Qt's offscreen platform, as CTest does.
// A platform that is set (xcb under a real display, say) is left as it is.
#pragma once

#include <QApplication>
#include <QtTest>

namespace test_support {

inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace test_support

// As QTEST_MAIN, with the platform chosen before the application starts.
#define LUMENICA_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char* argv[])                                                                   \
    {                                                                                                  \
        ::test_support::useOffscreenUnlessSet();                                                       \
        QApplication app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
        TestObject tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                          \
    }
