// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's picture of a window for the worksheet, and what a screen reader is told.

#include "colour_mixing/form12.h"
#include "support/expected_texts.h"
#include "support/form5_fixture.h"
#include "platform/qt_translation.h"
#include "both_windows/texts.h"
#include "worksheet/window_picture.h"
#include "spectroscope/form5.h"
#include "spectrum/canvas.h"
#include "spectrum/canvas_view.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace {

namespace E = expected_texts;

#ifdef Q_OS_WIN
// On Windows QPrintDialog is the system's own print dialog, not the widget dialog of Qt these
// tests drive: it has no widgets to find or buttons to press, and without a printer Windows
// knows (as under Wine) it refuses to open ("Cannot be used on non-native printers").
#define SKIP_ON_WINDOWS_PRINT_DIALOG() QSKIP("Windows' print dialog is the system's native one, which a test cannot drive")
// The same dialog opens for good when a Windows printer is installed; without one the program
// says it cannot print, in a box of its own.
#define SKIP_IF_WINDOWS_HAS_A_PRINTER()                                                            \
    if (!QPrinterInfo::availablePrinterNames().isEmpty())                                          \
    QSKIP("a Windows printer is installed: Ctrl+P opens the system's native print dialog")
// The user's Pictures folder as the Windows shell knows it.
QString knownPicturesFolder()
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}
#else
#define SKIP_ON_WINDOWS_PRINT_DIALOG() static_cast<void>(0)
#define SKIP_IF_WINDOWS_HAS_A_PRINTER() static_cast<void>(0)
#endif

// Pixels alone: the format and the pixel ratio a copy happens to carry are left out.
QImage rgb(const QImage& img)
{
    QImage plain = img.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

// Runs `act` on the first modal dialog of type D that opens while the watch lives, from inside
// that dialog's own event loop; `act` must close it.
class ModalWatch {
public:
    template <typename D>
    static ModalWatch on(std::function<void(D*)> act)
    {
        ModalWatch w;
        QTimer* timer = w.timer_.get();
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act), ran = w.ran_] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            *ran = true;
            act(dialog);
        });
        timer->start();
        return w;
    }
    bool ran() const { return *ran_; }

private:
    ModalWatch() = default;
    std::unique_ptr<QTimer> timer_ = std::make_unique<QTimer>();
    std::shared_ptr<bool> ran_ = std::make_shared<bool>(false);
};

template <typename D>
ModalWatch whenModal(std::function<void(D*)> act)
{
    return ModalWatch::on<D>(std::move(act));
}

// Words of Latin letters in what a dialog shows a pupil: its title, labels, buttons and their
// tips, group and column titles. Abbreviations that stay Latin in Russian are left out.
QStringList englishWords(QWidget* dialog)
{
    static const QStringList abbreviations{QStringLiteral("PDF"), QStringLiteral("PNG"), QStringLiteral("A4"),
                                           QStringLiteral("png"), QStringLiteral("pdf")};
    QStringList texts{dialog->windowTitle()};
    for (auto* l : dialog->findChildren<QLabel*>())
        texts << l->text() << l->toolTip();
    for (auto* b : dialog->findChildren<QAbstractButton*>())
        texts << b->text() << b->toolTip();
    for (auto* g : dialog->findChildren<QGroupBox*>())
        texts << g->title();
    for (auto* t : dialog->findChildren<QTreeView*>())
        for (int c = 0; t->model() && c < t->model()->columnCount(); ++c)
            texts << t->model()->headerData(c, Qt::Horizontal).toString();
    QStringList english;
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    for (const QString& text : std::as_const(texts)) {
        // Rich text tags and file names (with either separator) are not words a pupil reads.
        QString plain = text;
        plain.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).remove(QRegularExpression(QStringLiteral("\\S*[/.\\\\]\\S*")));
        for (auto m = word.globalMatch(plain); m.hasNext();) {
            const QString w = m.next().captured();
            if (!abbreviations.contains(w))
                english << w;
        }
    }
    english.removeDuplicates();
    return english;
}

// The dialog's "Печать" button, as a pupil presses it: Qt checks the file box only then.
void pressPrint(QDialog* dialog)
{
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// A key pressed in `window` once it is the active one, as a pupil's would be.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window %s did not become active", qPrintable(window->objectName()));
    QTest::keyClick(window, key, modifiers);
}

bool hasCyrillic(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void qtTextsAreRussian();
    void missingTranslationIsQuiet();
    void translationComesFromTheFirstFolderHoldingIt_data();
    void translationComesFromTheFirstFolderHoldingIt();
    void translationIsLookedForBesideTheProgramFirst();
    void dialogsSpeakRussian_data();
    void dialogsSpeakRussian();
    void saveDialogListsFilesInRussianAndWhole();
    void failedSaveIsReportedInRussian();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void saveProposesPicturesOrHome_data();
    void saveProposesPicturesOrHome();
    void saveRemembersTheFolderSavedTo();
    void pdfProposesAFreshStampedName();
    void pdfNeverOverwritesSilently_data();
    void pdfNeverOverwritesSilently();
    void printWithoutAPrinterIsReported();
    void pdfOnAFullDiskIsReportedAndLosesNothing_data();
    void pdfOnAFullDiskIsReportedAndLosesNothing();
    void printedPageIsAWorksheet_data();
    void printedPageIsAWorksheet();
    void pageFitsThePicture_data();
    void pageFitsThePicture();
    void enlargementReachesThreeHundredDpi_data();
    void enlargementReachesThreeHundredDpi();
    void savedPictureIsTheWindowAsShown();
    void failedSaveLeavesNothingBehind_data();
    void failedSaveLeavesNothingBehind();
    void saveReplacesAnEarlierPictureWhole();
    void saveOnAFullDiskLosesNothing_data();
    void saveOnAFullDiskLosesNothing();
    void defaultFileNameCarriesDateAndTime();
    void ctrlCCopiesTheSamePicture();
    void ctrlCInTheColourMixingWindowTakesThatWindow();
    void everyControlAPupilCanReachHasAName();
    void probeReadOutIsAnnounced();

private:
    // A home of the test's own: Pictures may or may not exist, and the file dialogs' memory
    // (QtProject.conf) stays out of the real one.
    std::optional<QTemporaryDir> home_;
    QString workingFolder_;
};

void TestWorksheet::initTestCase()
{
    // The program installs this in main(); it must be there whatever the system's language.
    QVERIFY2(qt_translation::install(*qApp), "qtbase_ru.qm not found (qt6-translations-l10n)");
    workingFolder_ = QDir::currentPath();
}

void TestWorksheet::init()
{
    home_.emplace();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->filePath(QStringLiteral(".config"))));
    QVERIFY(QDir().mkpath(home_->filePath(QStringLiteral(".config"))));
    // Saves must never land in the working folder: make it one a test would notice.
    QVERIFY(QDir().mkpath(home_->filePath(QStringLiteral("working"))));
    QDir::setCurrent(home_->filePath(QStringLiteral("working")));
    window_picture::forgetLastFolder();
}

void TestWorksheet::cleanup()
{
    QDir::setCurrent(workingFolder_);
    home_.reset();
}

void TestWorksheet::qtTextsAreRussian()
{
    // The texts Qt's own widgets take from the translation, whatever LANG says.
    for (const auto& [context, source] : {std::pair{"QPlatformTheme", "Save"}, std::pair{"QPlatformTheme", "Cancel"},
                                          std::pair{"QFileDialog", "File &name:"}, std::pair{"QPrintDialog", "Print"}}) {
        const QString text = QCoreApplication::translate(context, source);
        QVERIFY2(hasCyrillic(text), qPrintable(QStringLiteral("%1 \"%2\" -> \"%3\"").arg(context, source, text)));
    }
}

void TestWorksheet::missingTranslationIsQuiet()
{
    QTemporaryDir empty;
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        messages << m;
    });
    const int before = qApp->findChildren<QTranslator*>().size();
    const bool installed = qt_translation::install(*qApp, {empty.path(), empty.filePath(QStringLiteral("missing"))});
    qInstallMessageHandler(previous);
    QVERIFY(!installed);
    QCOMPARE(messages, QStringList());
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), before);
}

void TestWorksheet::translationComesFromTheFirstFolderHoldingIt_data()
{
    // Folders in search order: "-" none there, "copy" a copy of Qt's file, "qt" Qt's own folder.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the program first") << QStringList{QStringLiteral("copy"), QStringLiteral("qt")} << QStringLiteral("copy");
    QTest::newRow("past an empty folder") << QStringList{QStringLiteral("-"), QStringLiteral("copy"), QStringLiteral("qt")} << QStringLiteral("copy");
    QTest::newRow("Qt's own last") << QStringList{QStringLiteral("-"), QStringLiteral("qt")} << QStringLiteral("qt");
}

void TestWorksheet::translationComesFromTheFirstFolderHoldingIt()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir empty, copy;
    QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QString original = QDir(qt).filePath(QStringLiteral("qtbase_ru.qm"));
#ifdef Q_OS_WIN
    // The Windows build's Qt has no translations folder: the program carries its own copy
    // beside itself (the one initTestCase installed), and a second copy stands in for Qt's.
    QTemporaryDir qtStandIn;
    original = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations/qtbase_ru.qm"));
    QVERIFY(QFile::copy(original, qtStandIn.filePath(QStringLiteral("qtbase_ru.qm"))));
    qt = qtStandIn.path();
#endif
    QVERIFY(QFile::copy(original, copy.filePath(QStringLiteral("qtbase_ru.qm"))));
    const QMap<QString, QString> where{{QStringLiteral("-"), empty.path()}, {QStringLiteral("copy"), copy.path()}, {QStringLiteral("qt"), qt}};
    QStringList paths;
    for (const QString& f : std::as_const(folders))
        paths << where.value(f);
    const QList<QTranslator*> before = qApp->findChildren<QTranslator*>();
    QVERIFY(qt_translation::install(*qApp, paths));
    QTranslator* added = nullptr;
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        if (!before.contains(t))
            added = t;
    QVERIFY(added);
    const QString from = QFileInfo(added->filePath()).absolutePath();
    QCoreApplication::removeTranslator(added);
    delete added;
    QCOMPARE(from, QFileInfo(where.value(expected)).absoluteFilePath());
}

void TestWorksheet::translationIsLookedForBesideTheProgramFirst()
{
    // A copy shipped with the program (the Windows build) wins over the system's.
    const QStringList folders = qt_translation::searchFolders();
    QVERIFY(folders.size() >= 2);
    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    QVERIFY2(QDir(folders.first()).absolutePath().startsWith(program), qPrintable(folders.first()));
    QCOMPARE(folders.last(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void TestWorksheet::dialogsSpeakRussian_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("mixingWindow");
    QTest::newRow("save") << int(Qt::Key_S) << int(Qt::ControlModifier) << false;
    QTest::newRow("print") << int(Qt::Key_P) << int(Qt::ControlModifier) << false;
    QTest::newRow("preview") << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("mixing save") << int(Qt::Key_S) << int(Qt::ControlModifier) << true;
    QTest::newRow("mixing print") << int(Qt::Key_P) << int(Qt::ControlModifier) << true;
}

void TestWorksheet::dialogsSpeakRussian()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, mixingWindow);
    // Without a Windows printer the dialog seen is the program's own "cannot print" box.
    if (key == Qt::Key_P && !(modifiers & Qt::ShiftModifier))
        SKIP_IF_WINDOWS_HAS_A_PRINTER();
    Form5 form;
    QVERIFY(fixture::show(form));
    Form12 mixing(&form);
    QWidget* window = &form;
    if (mixingWindow) {
        mixing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mixing));
        window = &mixing;
    }
    QStringList english;
    QString title;
    auto ran = whenModal<QDialog>([&](QDialog* dialog) {
        title = dialog->windowTitle();
        english = englishWords(dialog);
        dialog->reject();
    });
    press(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(ran.ran());
    QVERIFY2(hasCyrillic(title), qPrintable(title));
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char(' '))));
}

void TestWorksheet::saveDialogListsFilesInRussianAndWhole()
{
    const QDir pictures(home_->filePath(QStringLiteral("Pictures")));
    QVERIFY(QDir().mkpath(pictures.filePath(QStringLiteral("папка"))));
    {
        QFile earlier(pictures.filePath(QStringLiteral("старый.png")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
    }
    {
        QFile f(pictures.filePath(QStringLiteral("старый.png")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(20, 58)), QFileDevice::FileModificationTime));
    }
    Form5 form;
    QVERIFY(fixture::show(form));
    QStringList kinds, dates, cut;
    auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(pictures.path());
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = list->model();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(list->rootIndex()), 2, 5000);
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            for (int column : {2, 3}) {
                const QString text = model->index(row, column, list->rootIndex()).data().toString();
                (column == 2 ? kinds : dates) << text;
                if (list->fontMetrics().horizontalAdvance(text) > list->header()->sectionSize(column))
                    cut << text;
            }
        }
        dialog->reject();
    });
    press(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
    kinds.sort();
    QCOMPARE(kinds, (QStringList{E::qtFolderKind, E::qtPngKind}));
    QCOMPARE(dates.size(), 2);
    QVERIFY2(dates.contains(QStringLiteral("28.12.2026 20:58")), qPrintable(dates.join(QStringLiteral(", "))));
    static const QRegularExpression russianDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    for (const QString& date : std::as_const(dates))
        QVERIFY2(russianDate.match(date).hasMatch(), qPrintable(date));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestWorksheet::failedSaveIsReportedInRussian()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    // A file where a folder should be: refused to every user, root included.
    const QString blocker = home_->filePath(QStringLiteral("файл"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString path = blocker + QStringLiteral("/спектр.png");

    QString boxTitle, boxText;
    QStringList buttons, english;
    std::optional<ModalWatch> boxShown;
    auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        boxShown = whenModal<QMessageBox>([&](QMessageBox* box) {
            boxTitle = box->windowTitle();
            boxText = box->text();
            english = englishWords(box);
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->accept();
        });
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    press(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QVERIFY(boxShown && boxShown->ran());
    QCOMPARE(boxTitle, E::saveFailedTitle);
    QVERIFY2(boxText.startsWith(E::saveFailed), qPrintable(boxText));
    // The reason too, not the system's English error text.
    QVERIFY2(english.isEmpty(), qPrintable(boxText));
    QVERIFY(!buttons.isEmpty());
    for (const QString& b : std::as_const(buttons))
        QVERIFY2(hasCyrillic(b) && !b.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(b));
    QVERIFY(!QFile::exists(path));
}

void TestWorksheet::failedSaveSaysWhy_data()
{
    QTest::addColumn<QString>("relativePath"); // inside the test's home
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << QStringLiteral("нет-такой-папки/спектр.png") << E::becauseNoFolder;
    QTest::newRow("a file for a folder") << QStringLiteral("файл/спектр.png") << E::becauseNotAFolder;
    QTest::newRow("a folder's name") << QStringLiteral("папка") << E::becauseAFolder;
#ifndef Q_OS_WIN
    // Root may write anywhere, so only an ordinary user sees a refused folder; on Windows the
    // read-only attribute of a folder does not refuse new files at all.
    if (geteuid() != 0)
        QTest::newRow("read-only folder") << QStringLiteral("только-чтение/спектр.png") << E::becauseReadOnly;
#endif
}

void TestWorksheet::failedSaveSaysWhy()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    const QDir home(home_->path());
    QFile file(home.filePath(QStringLiteral("файл")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(home.mkdir(QStringLiteral("папка")));
    QVERIFY(home.mkdir(QStringLiteral("только-чтение")));
    QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("только-чтение")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString error = window_picture::savePng(picture, home.filePath(relativePath), shared_texts::worksheet);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(!error.contains(QRegularExpression(QStringLiteral("\\s[A-Za-z]{2,}"))), qPrintable(error));
}

void TestWorksheet::saveProposesPicturesOrHome_data()
{
    QTest::addColumn<QString>("picturesEntry"); // XDG_PICTURES_DIR in user-dirs.dirs, or none
    QTest::addColumn<bool>("createPictures");
    QTest::addColumn<QString>("expected");      // relative to the home folder
    QTest::newRow("Pictures") << QString() << true << QStringLiteral("Pictures");
    QTest::newRow("no Pictures") << QString() << false << QString();
    QTest::newRow("localised") << QStringLiteral("Изображения") << true << QStringLiteral("Изображения");
    QTest::newRow("localised missing") << QStringLiteral("Изображения") << false << QString();
}

void TestWorksheet::saveProposesPicturesOrHome()
{
    QFETCH(QString, picturesEntry);
    QFETCH(bool, createPictures);
    QFETCH(QString, expected);
    const QDir home(home_->path());
    QString expectedFolder = QDir(home.filePath(expected)).absolutePath();
#ifdef Q_OS_WIN
    // Windows takes the Pictures and home folders from the shell's known folders of the user,
    // which neither HOME nor user-dirs.dirs moves; redirecting or removing the user's own
    // folders is not a test's business. What holds there: the user's Pictures, never the
    // working folder.
    if (!picturesEntry.isEmpty() || !createPictures)
        QSKIP("Windows' known folders follow the user's profile, not HOME or XDG_PICTURES_DIR");
    expectedFolder = knownPicturesFolder();
    if (!QFileInfo(expectedFolder).isDir())
        QSKIP("this Windows user has no Pictures folder");
#endif
    const QString pictures = picturesEntry.isEmpty() ? QStringLiteral("Pictures") : picturesEntry;
    if (!picturesEntry.isEmpty()) {
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"$HOME/%1\"\n").arg(picturesEntry).toUtf8());
    }
    if (createPictures)
        QVERIFY(home.mkpath(pictures));

    Form5 form;
    QVERIFY(fixture::show(form));
    QString folder, name;
    auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    press(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QCOMPARE(folder, QDir(expectedFolder).absolutePath());
    const QDateTime stamp = QDateTime::fromString(name, u'\'' + E::worksheetFileName + QStringLiteral("-'yyyy-MM-dd-HH-mm-ss'.png'"));
    QVERIFY2(stamp.isValid() && stamp >= before && stamp <= QDateTime::currentDateTime(), qPrintable(name));
}

void TestWorksheet::saveRemembersTheFolderSavedTo()
{
    const QDir home(home_->path());
    QVERIFY(home.mkpath(QStringLiteral("Pictures")));
    QVERIFY(home.mkpath(QStringLiteral("класс 9Б")));
    const QString elsewhere = home.filePath(QStringLiteral("класс 9Б"));
    Form5 form;
    QVERIFY(fixture::show(form));

    auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(elsewhere + QStringLiteral("/опыт"));
        static_cast<QDialog*>(dialog)->accept();
    });
    press(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QImage saved(elsewhere + QStringLiteral("/опыт.png"));
    QVERIFY2(!saved.isNull(), "the picture is saved with its suffix added");

    // The next save in either window, and a PDF, propose that folder.
    Form12 mixing(&form);
    mixing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixing));
    QString folder;
    ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    press(&mixing, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QCOMPARE(folder, QDir(elsewhere).absolutePath());

#ifndef Q_OS_WIN
    // (Windows' own print dialog has no file box to read.)
    QString pdf;
    ran = whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        pdf = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        dialog->reject();
    });
    press(&form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QCOMPARE(QFileInfo(pdf).absolutePath(), QDir(elsewhere).absolutePath());
#endif

    // A folder removed since is not proposed again.
    QVERIFY(QDir(elsewhere).removeRecursively());
    ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    press(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ran.ran());
#ifdef Q_OS_WIN
    QCOMPARE(folder, QDir(knownPicturesFolder()).absolutePath());
#else
    QCOMPARE(folder, QDir(home.filePath(QStringLiteral("Pictures"))).absolutePath());
#endif
}

void TestWorksheet::pdfProposesAFreshStampedName()
{
    SKIP_ON_WINDOWS_PRINT_DIALOG();
    const QDir home(home_->path());
    QVERIFY(home.mkpath(QStringLiteral("Pictures")));
    const QDir pictures(home.filePath(QStringLiteral("Pictures")));
    // Files already named for the next few seconds: the proposal must take another name.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 10; ++s) {
        QFile f(pictures.filePath(window_picture::defaultPdfName(now.addSecs(s), shared_texts::worksheet)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Form5 form;
    QVERIFY(fixture::show(form));
    QString proposal;
    auto ran = whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        proposal = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        dialog->reject();
    });
    press(&form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QCOMPARE(QFileInfo(proposal).absolutePath(), pictures.absolutePath());
    QVERIFY2(!QFileInfo::exists(proposal), qPrintable(proposal));
    const QRegularExpressionMatch m = QRegularExpression(u'^' + E::worksheetFileName + QStringLiteral("-(\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d)(-\\d+)?\\.pdf$"))
                                          .match(QFileInfo(proposal).fileName());
    QVERIFY2(m.hasMatch(), qPrintable(proposal));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    QVERIFY(stamp >= now.addSecs(-1) && stamp <= QDateTime::currentDateTime());
}

void TestWorksheet::pdfNeverOverwritesSilently_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("keep") << false;
    QTest::newRow("replace") << true;
}

void TestWorksheet::pdfNeverOverwritesSilently()
{
    QFETCH(bool, replace);
    SKIP_ON_WINDOWS_PRINT_DIALOG();
    const QString path = home_->filePath(QStringLiteral("лист.pdf"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier work");
    }
    Form5 form;
    QVERIFY(fixture::show(form));
    QString question;
    std::optional<ModalWatch> asked;
    auto ran = whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        asked = whenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
        pressPrint(dialog);
        if (dialog->isVisible()) // the pupil kept the file: the dialog stays for another name
            dialog->reject();
    });
    press(&form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QVERIFY(asked && asked->ran());
    QVERIFY2(hasCyrillic(question), qPrintable(question));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    if (replace)
        QVERIFY(content.startsWith("%PDF"));
    else
        QCOMPARE(content, QByteArray("earlier work"));
}

namespace {

// A small file system of the test's own, mounted where the test asks and unmounted at the end,
// filled but for `room` bytes: a full disk that costs nothing to make. Only root can mount.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 room) : folder_(folder)
    {
#ifdef Q_OS_LINUX
        if (geteuid() != 0 || !QDir().mkpath(folder))
            return;
        int status = -1;
        run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=512k"), QStringLiteral("tmpfs"), folder}, &status);
        if (status != 0)
            return;
        mounted_ = true;
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const qint64 free = QStorageInfo(folder).bytesAvailable();
        filler.write(QByteArray(std::max<qint64>(0, free - room), 'x'));
        filler.close();
        ready_ = filler.error() == QFile::NoError;
#else
        Q_UNUSED(room);
#endif
    }
    ~SmallDisk()
    {
        if (mounted_)
            run(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
    }
    bool ready() const { return ready_; }
    // Every name in the folder but the filler's.
    QStringList names() const
    {
        QStringList all = QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        all.removeAll(QStringLiteral("filler"));
        return all;
    }

private:
    QString folder_;
    bool mounted_ = false;
    bool ready_ = false;
};

} // namespace

void TestWorksheet::pdfOnAFullDiskIsReportedAndLosesNothing_data()
{
    QTest::addColumn<bool>("fromPreview");
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("print-new") << false << false;
    QTest::newRow("print-replace") << false << true;
    QTest::newRow("preview-new") << true << false;
    QTest::newRow("preview-replace") << true << true;
}

void TestWorksheet::pdfOnAFullDiskIsReportedAndLosesNothing()
{
    QFETCH(bool, fromPreview);
    QFETCH(bool, earlierFile);
    SKIP_ON_WINDOWS_PRINT_DIALOG();
    // Room for the start of a page, not for the page: Qt's PDF writer left the start behind
    // under the chosen name, or over the file it was told to replace, and said nothing.
    const SmallDisk disk(home_->filePath(QStringLiteral("disk")), 16 * 1024);
    if (!disk.ready())
        QSKIP("mounting a small file system needs root");
    const QString path = home_->filePath(QStringLiteral("disk/лист.pdf"));
    const QByteArray earlier = "earlier work";
    if (earlierFile) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(earlier), earlier.size());
    }
    Form5 form;
    QVERIFY(fixture::show(form));
    QString title, text;
    std::optional<ModalWatch> replaceAsked, reported;
    // The failure is reported once the dialog has gone, over the window.
    auto watchReport = [&] {
        reported = whenModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
    };
    auto printInDialog = [&](QPrintDialog* dialog) {
        if (earlierFile)
            replaceAsked = whenModal<QMessageBox>([&](QMessageBox* box) {
                watchReport();
                box->button(QMessageBox::Yes)->click();
            });
        else
            watchReport();
        dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
        pressPrint(dialog);
    };
    std::optional<ModalWatch> printDialog;
    auto opened = fromPreview ? whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        printDialog = whenModal<QPrintDialog>(printInDialog);
        QAction* print = nullptr;
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == E::qtPrintAction)
                print = a;
        QVERIFY(print);
        print->trigger();
    })
                              : whenModal<QPrintDialog>(printInDialog);
    press(&form, Qt::Key_P, fromPreview ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QVERIFY(opened.ran());
    QTRY_VERIFY(reported && reported->ran());
    QCOMPARE(title, E::printFailedTitle);
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(E::becauseDiskFull),
             qPrintable(text));
    if (earlierFile) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), earlier);
        QCOMPARE(disk.names(), QStringList{QFileInfo(path).fileName()});
    } else {
        QCOMPARE(disk.names(), QStringList{});
    }
}

void TestWorksheet::printWithoutAPrinterIsReported()
{
#ifndef Q_OS_WIN
    QSKIP("Qt's own print dialog, used here, prints into a PDF file without any printer");
#endif
    SKIP_IF_WINDOWS_HAS_A_PRINTER();
    // Windows' print dialog will not open without a printer Windows knows: Ctrl+P must not then
    // do nothing at all.
    Form5 form;
    QVERIFY(fixture::show(form));
    QString title, text;
    auto ran = whenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    press(&form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(ran.ran());
    QCOMPARE(title, E::printFailedTitle);
    QVERIFY2(text.startsWith(E::printFailed), qPrintable(text));
}

void TestWorksheet::printedPageIsAWorksheet_data()
{
    QTest::addColumn<QString>("window");      // form5, quiz or form12
    QTest::addColumn<QStringList>("header");  // what the header line must say
    QTest::addColumn<QStringList>("unsaid");  // words it must not say
    QTest::newRow("gases") << QStringLiteral("form5")
                           << QStringList{E::pageGases(QStringLiteral("H, He, Xe")), E::pageSlit(QStringLiteral("0.4"))}
                           << QStringList{QStringLiteral("Na")};
    // Mixture 1 is H, He, Kr and Xe: the page must not give the answer away.
    QTest::newRow("quiz") << QStringLiteral("quiz")
                          << QStringList{E::pageMixture, E::pageSlit(QStringLiteral("0.3"))}
                          << QStringList{QStringLiteral("H"), QStringLiteral("He"), QStringLiteral("Kr"), QStringLiteral("Xe")};
    QTest::newRow("colour mixing") << QStringLiteral("form12")
                                   << QStringList{E::pagePicks(520, 610)}
                                   << QStringList{E::pageNoPick};
}

void TestWorksheet::printedPageIsAWorksheet()
{
    QFETCH(QString, window);
    QFETCH(QStringList, header);
    QFETCH(QStringList, unsaid);
    SKIP_ON_WINDOWS_PRINT_DIALOG();
    const QString pdf = home_->filePath(QStringLiteral("лист.pdf"));

    Form5 form;
    QVERIFY(fixture::show(form));
    Form12 mixing(&form);
    QWidget* printed = &form;
    QImage picture;
    std::optional<ModalWatch> ran;
    auto printThroughTheDialog = [&] {
        picture = rgb(window_picture::pictureOf(printed));
        ran = whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            pressPrint(dialog);
        });
        press(printed, Qt::Key_P, Qt::ControlModifier);
    };
    const QDateTime before = QDateTime::currentDateTime();
    if (window == QLatin1String("form5")) {
        for (int n : {1, 2, 11})
            fixture::click(form, fixture::box(form, n));
        fixture::slit(form)->setValue(4);
        printThroughTheDialog();
    } else if (window == QLatin1String("quiz")) {
        // Printed while the quiz runs, from inside its display loop; "Стоп" ends it afterwards.
        fixture::Script s(form, {.atWait = [&](int k) {
                                     if (k == 2)
                                         printThroughTheDialog();
                                     if (k == 3)
                                         fixture::click(form, fixture::button(form, 3));
                                 },
                                 .randoms = {fixture::mixture(1)}});
        fixture::click(form, fixture::button(form, 1));
        QVERIFY(s.finish());
    } else {
        mixing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mixing));
        auto* view = mixing.findChild<CanvasView*>(QStringLiteral("Picture1"));
        for (float nm : {520.5f, 610.5f})
            QTest::mouseClick(mixing.windowHandle(), Qt::LeftButton, {}, view->mapTo(&mixing, view->widgetPointOf(nm, 300)));
        printed = &mixing;
        printThroughTheDialog();
    }
    QVERIFY(ran && ran->ran());
    QVERIFY2(QFileInfo(pdf).size() > 0, "no PDF written");

    // The header line, as a reader of the PDF finds it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).simplified();
    QVERIFY2(firstLine.startsWith(E::title + QStringLiteral(", ")), qPrintable(firstLine));
    bool dated = false;
    for (QDateTime t = before.addSecs(-60); t <= QDateTime::currentDateTime(); t = t.addSecs(60))
        dated = dated || firstLine.contains(t.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    QVERIFY2(dated, qPrintable(firstLine));
    for (const QString& h : std::as_const(header))
        QVERIFY2(firstLine.contains(h), qPrintable(firstLine));
    for (const QString& w : std::as_const(unsaid))
        QVERIFY2(!firstLine.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w))), qPrintable(firstLine));

    // The images: lossless, and the window's picture itself, each pixel a whole square of
    // printer dots, at 300 dpi or more.
    int exitCode = -1;
    const QStringList list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &exitCode)
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(exitCode, 0);
    QCOMPARE(list.size(), 3); // two heading lines and one image
    const QStringList row = list.at(2).simplified().split(QLatin1Char(' '));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    QCOMPARE(row.at(2), QStringLiteral("image"));
    QCOMPARE(row.at(8), QStringLiteral("image")); // not jpeg
    QCOMPARE(row.at(9), QStringLiteral("no"));    // no smoothing asked of the viewer
    QVERIFY2(row.at(12).toInt() >= 300, qPrintable(list.at(2)));
    QTemporaryDir out;
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, out.filePath(QStringLiteral("img"))}, &exitCode);
    QCOMPARE(exitCode, 0);
    const QImage stored = rgb(QImage(out.filePath(QStringLiteral("img-000.png"))));
    QVERIFY(!stored.isNull());
    QVERIFY(stored.width() % picture.width() == 0);
    const int factor = stored.width() / picture.width();
    QVERIFY(factor >= 2);
    QImage enlarged = picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    enlarged.setDevicePixelRatio(1); // a file's pixels carry no screen scale
    QCOMPARE(stored, enlarged);

    // The page: landscape, the picture across the printable width below the header.
    constexpr int dpi = 50;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, out.filePath(QStringLiteral("page"))}, &exitCode);
    QCOMPARE(exitCode, 0);
    const QImage page = rgb(QImage(out.filePath(QStringLiteral("page.png"))));
    QVERIFY(!page.isNull());
    QVERIFY2(page.width() > page.height(), "the page is not landscape");
    // The picture's rows are those where some pixel is neither white nor header text: find the
    // widest run of non-white columns on the middle row of the picture.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    QPrinter reference(QPrinter::HighResolution);
    reference.setPageOrientation(QPageLayout::Landscape);
    const QRectF printable = reference.pageLayout().paintRect(QPageLayout::Inch);
    const double expectedWidth = printable.width() * dpi;
    QVERIFY2(std::abs(ink.width() - expectedWidth) <= 2, qPrintable(QStringLiteral("%1 px of %2").arg(ink.width()).arg(expectedWidth)));
    QVERIFY2(std::abs(ink.left() - printable.left() * dpi) <= 2, qPrintable(QString::number(ink.left())));
    const double pictureHeight = expectedWidth * picture.height() / picture.width();
    QVERIFY2(ink.height() > pictureHeight && ink.height() < pictureHeight + 0.6 * dpi,
             qPrintable(QStringLiteral("%1 px high, the picture %2").arg(ink.height()).arg(pictureHeight)));
}

void TestWorksheet::pageFitsThePicture_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("acrossTheWidth"); // else as tall as the room below the header
    QTest::newRow("wide, landscape") << QSize(1001, 567) << true << true;
    QTest::newRow("wide, portrait") << QSize(1001, 567) << false << true;
    QTest::newRow("tall, landscape") << QSize(300, 900) << true << false;
}

void TestWorksheet::pageFitsThePicture()
{
    QFETCH(QSize, pictureSize);
    QFETCH(bool, landscape);
    QFETCH(bool, acrossTheWidth);
#ifdef Q_OS_WIN
    // printPage is the same code on every system; the Linux run reads its PDF back.
    QSKIP("pdftoppm is a tool of the Linux build machine, which a Windows program cannot start");
#endif
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    const QString pdf = home_->filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
    QVERIFY(window_picture::printPage(printer, picture, QStringLiteral("Заголовок")));

    constexpr int dpi = 50;
    int exitCode = -1;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, home_->filePath(QStringLiteral("page"))}, &exitCode);
    QCOMPARE(exitCode, 0);
    const QImage page = rgb(QImage(home_->filePath(QStringLiteral("page.png"))));
    QCOMPARE(page.width() > page.height(), landscape);
    QRect red;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const QRgb c = page.pixel(x, y); qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60)
                red |= QRect(x, y, 1, 1);
    QVERIFY(!red.isEmpty());
    // Proportions kept, to about a pixel of the rendering.
    const double aspect = double(pictureSize.width()) / pictureSize.height();
    QVERIFY2(std::abs(double(red.width()) / red.height() - aspect) < 0.02 * aspect,
             qPrintable(QStringLiteral("%1 x %2").arg(red.width()).arg(red.height())));
    const double left = printable.left() * dpi, right = printable.right() * dpi, bottom = printable.bottom() * dpi;
    if (acrossTheWidth) {
        QVERIFY2(std::abs(red.left() - left) <= 2 && std::abs(red.right() + 1 - right) <= 2, qPrintable(QString::number(red.width())));
    } else {
        QVERIFY2(std::abs(red.bottom() + 1 - bottom) <= 2, qPrintable(QString::number(red.bottom())));
        QVERIFY2(std::abs((red.left() - left) - (right - red.right() - 1)) <= 3, "not centred");
    }
    QVERIFY(red.top() > printable.top() * dpi + 5); // below the header
}

void TestWorksheet::enlargementReachesThreeHundredDpi_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("inches");
    QTest::addColumn<int>("factor");
    QTest::newRow("main window on A4") << 1001 << 10.9 << 4;
    QTest::newRow("exactly 300 dpi") << 1000 << 10.0 << 3;
    QTest::newRow("a 200 % screen") << 2002 << 10.9 << 2;
    QTest::newRow("large enough already") << 4000 << 10.0 << 1;
}

void TestWorksheet::enlargementReachesThreeHundredDpi()
{
    QFETCH(int, width);
    QFETCH(double, inches);
    QFETCH(int, factor);
    QCOMPARE(window_picture::enlargement(width, inches), factor);
    QVERIFY(width * factor / inches >= 300);
}

void TestWorksheet::savedPictureIsTheWindowAsShown()
{
    Form5 form;
    QVERIFY(fixture::show(form));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    view->canvas().penWidth(5);
    view->canvas().plot(600, 100, colour::white);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("спектр.png"));
    QCOMPARE(window_picture::savePng(window_picture::pictureOf(&form), path, shared_texts::worksheet), QString());
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), form.size() * form.devicePixelRatio());
    // The canvas part is what the view shows: on a scaled screen, drawn at that scale.
    const QRect canvasRect = view->canvasRect();
    const QPoint canvasAt = view->mapTo(&form, canvasRect.topLeft());
    const qreal dpr = form.devicePixelRatio();
    const QImage shown = view->grab(canvasRect).toImage();
    const QRect inSaved(QPoint(qRound(canvasAt.x() * dpr), qRound(canvasAt.y() * dpr)), shown.size());
    QCOMPARE(rgb(saved.copy(inSaved)), rgb(shown));
    // And it holds what was drawn, in its exact colour.
    const QPoint plotted = view->widgetPointOf(600, 100);
    const QPoint plottedInSaved = view->mapTo(&form, plotted) * dpr;
    QCOMPARE(saved.pixel(plottedInSaved) & 0xffffffu, 0xffffffu);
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
    const QString error = window_picture::savePng(window_picture::pictureOf(&form), path, shared_texts::worksheet);
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.startsWith(E::saveFailed), qPrintable(error));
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
    QCOMPARE(window_picture::savePng(red, path, shared_texts::worksheet), QString());
    QCOMPARE(window_picture::savePng(blue, path, shared_texts::worksheet), QString());
    QCOMPARE(rgb(QImage(path)), blue);
}

void TestWorksheet::saveOnAFullDiskLosesNothing_data()
{
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("shortByTheLastBytes");
    QTest::newRow("new") << false << false;
    QTest::newRow("replace") << true << false;
    // The disk runs out only as the last bytes, held in the file's buffer, are flushed.
    QTest::newRow("new-last-bytes") << false << true;
    QTest::newRow("replace-last-bytes") << true << true;
}

void TestWorksheet::saveOnAFullDiskLosesNothing()
{
    QFETCH(bool, earlierFile);
    QFETCH(bool, shortByTheLastBytes);
    Form5 form;
    QVERIFY(fixture::show(form));
    const QImage picture = window_picture::pictureOf(&form);
    qint64 room = 16 * 1024;
    {
        // The picture must need more than the room for the disk to run out while it is written.
        QTemporaryDir dir;
        const QString roomy = dir.filePath(QStringLiteral("a.png"));
        QCOMPARE(window_picture::savePng(picture, roomy, shared_texts::worksheet), QString());
        const qint64 size = QFileInfo(roomy).size();
        if (shortByTheLastBytes)
            room = (size - 1) / 4096 * 4096; // the small disk's blocks
        QVERIFY(size > room);
    }
    const SmallDisk disk(home_->filePath(QStringLiteral("disk")), room);
    if (!disk.ready())
        QSKIP("mounting a small file system needs root");
    const QString path = home_->filePath(QStringLiteral("disk/спектр.png"));
    const QByteArray earlier = "earlier picture";
    if (earlierFile) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(earlier), earlier.size());
    }
    const QString error = window_picture::savePng(picture, path, shared_texts::worksheet);
    QVERIFY2(error.contains(E::becauseDiskFull), qPrintable(error));
    if (earlierFile) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), earlier);
        QCOMPARE(disk.names(), QStringList{QFileInfo(path).fileName()});
    } else {
        QCOMPARE(disk.names(), QStringList{});
    }
}

void TestWorksheet::defaultFileNameCarriesDateAndTime()
{
    const QDateTime when(QDate(2026, 12, 22), QTime(9, 5, 7));
    QCOMPARE(window_picture::defaultFileName(when, shared_texts::worksheet), E::worksheetFileName + QStringLiteral("-2026-12-22-09-05-07.png"));
}

void TestWorksheet::ctrlCCopiesTheSamePicture()
{
    Form5 form;
    QVERIFY(fixture::show(form));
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
    QVERIFY(fixture::show(form));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), form.size() * form.devicePixelRatio());
    QCOMPARE(rgb(copied), rgb(window_picture::pictureOf(&form)));
}

void TestWorksheet::everyControlAPupilCanReachHasAName()
{
    Form5 form;
    QVERIFY(fixture::show(form));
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
    QVERIFY(fixture::show(form));
    auto* label1 = form.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* view = form.findChild<CanvasView*>(QStringLiteral("Picture1"));
    for (float nm : {520.0f, 700.0f}) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, view->mapTo(&form, view->widgetPointOf(nm, -100)));
        QVERIFY(label1->text().contains(QStringLiteral(" %1").arg(nm) + E::probeNm));
        QCOMPARE(QAccessible::queryAccessibleInterface(label1)->text(QAccessible::Name), label1->text());
    }
}

LUMENICA_TEST_MAIN(TestWorksheet)
#include "test_worksheet.moc"
