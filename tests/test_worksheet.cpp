// The pupil's picture of a window for the worksheet, and what a screen reader is told.

#include "colour_mixing/form12.h"
#include "platform/window_picture.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void savedPictureIsTheWindowAsShown();
    void failedSaveLeavesNothingBehind_data();
    void failedSaveLeavesNothingBehind();
    void saveReplacesAnEarlierPictureWhole();
    void defaultFileNameCarriesDateAndTime();
    void ctrlCCopiesTheSamePicture();
    void ctrlCInTheColourMixingWindowTakesThatWindow();
    void everyControlAPupilCanReachHasAName();
    void probeReadOutIsAnnounced();
};

void TestWorksheet::savedPictureIsTheWindowAsShown()
{
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    view->canvas().penWidth(5);
    view->canvas().plot(600, 100, colour::white);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("спектр.png"));
    QCOMPARE(window_picture::savePng(window_picture::pictureOf(&form), path), QString());
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), form.size() * form.devicePixelRatio());
    const QPoint canvasAt = view->mapTo(&form, QPoint(CanvasView::border, CanvasView::border));
    QCOMPARE(rgb(saved.copy(QRect(canvasAt, view->canvas().pixelSize()))), rgb(view->canvas().image()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("спектр.png")});
}

void TestWorksheet::failedSaveLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << QStringLiteral("%1/нет-такой-папки");
    QTest::newRow("a file where the folder should be") << QStringLiteral("%1/файл");
#ifndef Q_OS_WIN
    // As root a read-only mode does not stop a write; /proc refuses new files to everyone.
    // Windows has neither: its read-only attribute on a folder does not stop new files in it.
    QTest::newRow("read-only folder") << (geteuid() == 0 ? QStringLiteral("/proc") : QStringLiteral("%1/только-чтение"));
#endif
}

void TestWorksheet::failedSaveLeavesNothingBehind()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    if (folder.contains(QLatin1String("%1")))
        folder = folder.arg(dir.path());
    if (folder.endsWith(QStringLiteral("только-чтение"))) {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    if (folder.endsWith(QStringLiteral("/файл"))) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    Form5 form;
    const QString path = folder + QStringLiteral("/спектр.png");
    const QString error = window_picture::savePng(window_picture::pictureOf(&form), path);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить рисунок")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
    if (QDir(folder).exists() && folder != QLatin1String("/proc"))
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestWorksheet::saveReplacesAnEarlierPictureWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(20, 5, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QCOMPARE(window_picture::savePng(red, path), QString());
    QCOMPARE(window_picture::savePng(blue, path), QString());
    QCOMPARE(rgb(QImage(path)), blue);
}

void TestWorksheet::defaultFileNameCarriesDateAndTime()
{
    const QDateTime when(QDate(2026, 12, 22), QTime(9, 5, 7));
    QCOMPARE(window_picture::defaultFileName(when), QStringLiteral("спектр-2026-12-22-09-05-07.png"));
}

void TestWorksheet::ctrlCCopiesTheSamePicture()
{
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(rgb(copied), rgb(window_picture::pictureOf(&form)));
}

void TestWorksheet::ctrlCInTheColourMixingWindowTakesThatWindow()
{
    QWidget owner;
    Form12 form(&owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), form.size() * form.devicePixelRatio());
    QCOMPARE(rgb(copied), rgb(window_picture::pictureOf(&form)));
}

void TestWorksheet::everyControlAPupilCanReachHasAName()
{
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget owner;
    Form12 mixing(&owner);
    int checked = 0;
    for (QWidget* top : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&mixing)}) {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty())
                continue; // the parts Qt builds inside a control
            const bool reachable = w->focusPolicy() != Qt::NoFocus || w->inherits("ClickLabel")
                || w->inherits("QAbstractButton") || w->inherits("CanvasView");
            if (!reachable)
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface, qPrintable(w->objectName()));
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
            ++checked;
        }
    }
    // Seventeen focusable controls and three pictures in the main window, three in the other.
    QVERIFY2(checked >= 23, qPrintable(QString::number(checked)));
}

void TestWorksheet::probeReadOutIsAnnounced()
{
    // What a screen reader reads for Label1 is the read-out itself, after every press. (Whether
    // the change event reaches a reader needs a running accessibility bus, which a headless test
    // does not have.)
    Form5 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* label1 = form.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    for (float nm : {520.0f, 700.0f}) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, view->mapTo(&form, view->widgetPointOf(nm, -100)));
        QVERIFY(label1->text().contains(QStringLiteral(" %1 нм").arg(nm)));
        QCOMPARE(QAccessible::queryAccessibleInterface(label1)->text(QAccessible::Name), label1->text());
    }
}

LUMENICA_TEST_MAIN(TestWorksheet)
#include "test_worksheet.moc"
