// SPDX-License-Identifier: GPL-3.0-or-later
// Where no session bus is named, the program keeps libdbus from launching one of its own, yet a
// session whose bus stands at the usual place (where a screen reader listens) keeps it.

#include "platform/quiet_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestQuietSession : public QObject {
    Q_OBJECT
private slots:
    void sessionBus_data();
    void sessionBus();
};

void TestQuietSession::sessionBus_data()
{
    QTest::addColumn<QByteArray>("address"); // DBUS_SESSION_BUS_ADDRESS before the start; empty: unset
    QTest::addColumn<bool>("busFile");       // a bus at $XDG_RUNTIME_DIR/bus
    QTest::addColumn<QByteArray>("after");   // the address the program goes on with; empty: unset
    QTest::newRow("no bus anywhere") << QByteArray() << false << QByteArray("disabled:");
    QTest::newRow("bus at the usual place") << QByteArray() << true << QByteArray();
    QTest::newRow("address named") << QByteArray("unix:path=/run/user/1000/bus") << false
                                   << QByteArray("unix:path=/run/user/1000/bus");
}

void TestQuietSession::sessionBus()
{
#if !defined(Q_OS_LINUX)
    QSKIP("libdbus launches a session bus only on Linux here");
#endif
    QFETCH(QByteArray, address);
    QFETCH(bool, busFile);
    QFETCH(QByteArray, after);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    if (busFile) {
        QFile bus(QDir(runtime.path()).filePath(QStringLiteral("bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    quiet_session::withoutStartingServices();

    QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !after.isEmpty());
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), after);
}

QTEST_GUILESS_MAIN(TestQuietSession)
#include "test_quiet_session.moc"
