// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window while a dialog is open inside a running display loop ends the whole
// program at once, with status 0: the program runs in a process of its own, as a pupil starts
// it, and is closed from inside the dialog's own loop.

#include "platform/platform.h"
#include "spectroscope/form5.h"
#include "support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

struct Scenario {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool nestedQuiz;  // a quiz started inside the run before the key
    bool fromMixing;  // the key pressed in the colour-mixing window
    const char* dialogClass;
};

const Scenario scenarios[] = {
    {"save during a run", Qt::Key_S, Qt::ControlModifier, false, false, "QFileDialog"},
    {"print during a run", Qt::Key_P, Qt::ControlModifier, false, false, "QPrintDialog"},
    {"save inside a quiz inside a run", Qt::Key_S, Qt::ControlModifier, true, false, "QFileDialog"},
    {"print from the colour-mixing window", Qt::Key_P, Qt::ControlModifier, false, true, "QPrintDialog"},
    {"key help open", Qt::Key_F1, Qt::NoModifier, false, false, "QDialog"},
};

void say(const char* format, auto... args)
{
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
}

// The program as main() runs it, with the pupil's actions on timers: tick H, start, maybe a quiz,
// the key, and from inside the dialog the close of the main window.
int runChild(int argc, char** argv, const Scenario& sc)
{
    QApplication app(argc, argv);
    Form5 form;
    form.show();

    bool closed = false;
    int passesAfterClose = 0;
    platform::Overrides hooks;
    hooks.wait = [&](double seconds) {
        if (closed)
            ++passesAfterClose;
        return platform::Wait{.seconds = seconds, .maySleep = false};
    };
    platform::setOverrides(hooks);

    // Whatever goes wrong, the process ends and says so.
    QTimer::singleShot(20000, [] {
        say("still running 20 s after start");
        ::_exit(3);
    });

    auto closeUnderDialog = [&] {
        QWidget* open = QApplication::activeModalWidget();
        if (!open)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(w) && w->isVisible())
                    open = w;
        say("open %s at depth %d", qobject_cast<QDialog*>(open) ? "dialog" : "nothing", form.loopDepth());
        say("class %s", open ? open->metaObject()->className() : "none");
        closed = true;
        form.close();
        QWidget* still = QApplication::activeModalWidget();
        say("modal after close: %s", still ? still->metaObject()->className() : "none");
    };
    auto pressKey = [&] {
        QWidget* target = &form;
        if (sc.fromMixing) {
            QTest::keyClick(&form, Qt::Key_F2);
            target = form.colourMixingWindow();
        }
        target->activateWindow();
        QApplication::setActiveWindow(target);
        QTimer::singleShot(300, target, closeUnderDialog);
        QTest::keyClick(target->focusWidget() ? target->focusWidget() : target, sc.key, sc.mods);
        say("key handler returned");
    };
    QTimer::singleShot(200, &form, [&] {
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        form.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        QTimer::singleShot(100, &form, [&] {
            if (sc.nestedQuiz) {
                QTimer::singleShot(100, &form, pressKey);
                form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                say("quiz handler returned");
            } else {
                pressKey();
            }
        });
        form.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        say("start handler returned");
    });
    const int status = app.exec();
    say("exec returned %d, %d passes after the close", status, passesAfterClose);
    return status;
}

} // namespace

class TestCloseDialog : public QObject {
    Q_OBJECT

private slots:
    void closingUnderDialogEndsTheProgram_data();
    void closingUnderDialogEndsTheProgram();
};

void TestCloseDialog::closingUnderDialogEndsTheProgram_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(scenarios)); ++i)
        QTest::newRow(scenarios[i].name) << i;
}

void TestCloseDialog::closingUnderDialogEndsTheProgram()
{
    QFETCH(int, index);
    const Scenario& sc = scenarios[index];
#ifdef Q_OS_WIN
    // Windows' print dialog is the system's own, not a Qt widget the child could find and close;
    // only without any printer (as under Wine) does the program show its own message instead.
    if (sc.key == Qt::Key_P && !QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a Windows printer is installed: Ctrl+P opens the system's native print dialog");
#endif
    QTemporaryDir config;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMENICA_CLOSE_CHILD"), QString::number(index));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    if (!finished)
        child.kill();
    QVERIFY2(finished, qPrintable(out + err));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(out + err));
    // On Windows the child's stdout is in text mode: every line it prints ends in "\r\n".
    const QStringList lines = QString(out).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    // The dialog was really open inside the running loop (two levels with the quiz)...
    const QString open = QStringLiteral("open dialog at depth %1").arg(sc.nestedQuiz ? 2 : 1);
    QVERIFY2(lines.contains(open), qPrintable(out));
    if (!lines.contains(QStringLiteral("class %1").arg(QString::fromLatin1(sc.dialogClass))))
        qInfo("%s: the dialog open was not a %s:\n%s", sc.name, sc.dialogClass, qPrintable(out));
    // ...was gone as soon as the window closed, and no display pass followed.
    QVERIFY2(lines.contains(QStringLiteral("modal after close: none")), qPrintable(out));
    QVERIFY2(lines.contains(QStringLiteral("exec returned 0, 0 passes after the close")), qPrintable(out));
}

int main(int argc, char** argv)
{
    const QByteArray child = qgetenv("LUMENICA_CLOSE_CHILD");
    if (!child.isEmpty())
        return runChild(argc, argv, scenarios[child.toInt()]);
    test_support::useTestPlatformUnlessSet();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCloseDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_close_dialog.moc"
