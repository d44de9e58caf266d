// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson in English (run with --lang=en): each step of a pupil's lesson through both windows
// shows the English caption, written out here rather than taken from the catalogue, and leaves
// not one Cyrillic letter anywhere a pupil or a screen reader meets it: captions, titles, the
// accessible names and descriptions, the window actions, the F1 key list, the printed header.
#include "support/form5_fixture.h"
#include "support/test_main.h"

#include "both_windows/language.h"
#include "both_windows/texts.h"
#include "colour_mixing/form12.h"
#include "design/key_help.h"
#include "spectroscope/texts.h"
#include "worksheet/window_picture.h"

#include <QAction>
#include <QGroupBox>
#include <QRegularExpression>
#include <QWindow>

using fixture::click;

namespace {

constexpr float bandY = -100; // the middle of the spectrum band

// Every text of `window` and its children a pupil or a screen reader can meet, each with where
// it was found.
QStringList textsOf(QWidget& window)
{
    QStringList out;
    auto add = [&out](const QObject* where, const char* what, const QString& text) {
        if (!text.isEmpty())
            out << QStringLiteral("%1 %2: %3").arg(where->objectName(), QLatin1String(what), text);
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        add(w, "title", w->windowTitle());
        add(w, "accessible name", w->accessibleName());
        add(w, "accessible description", w->accessibleDescription());
        add(w, "tool tip", w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "text", b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "text", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, "title", g->title());
        for (const QAction* a : w->actions())
            add(a, "action", a->text());
    }
    return out;
}

QStringList cyrillicIn(const QStringList& texts)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return texts.filter(cyrillic);
}

// The steps of the lesson, in order; a row runs the first `steps` of them on fresh windows.
using Step = std::function<void(Form5&)>;
const std::vector<Step>& lesson()
{
    static const std::vector<Step> steps{
        // 1: tick H and press Start.
        [](Form5& f) {
            click(f, fixture::box(f, 1));
            click(f, fixture::button(f, 3));
        },
        // 2: Stop.
        [](Form5& f) { click(f, fixture::button(f, 3)); },
        // 3: the probe on the yellow of the band.
        [](Form5& f) { fixture::clickAt(f, fixture::picture(f), fixture::picture(f)->widgetPointOf(600.5f, bandY)); },
        // 4: the gas-mixture quiz.
        [](Form5& f) { click(f, fixture::button(f, 1)); },
        // 5: Pick, which the quiz then reports.
        [](Form5& f) { click(f, fixture::button(f, 4)); },
        // 6: the colour-mixing window, and a pick on its red.
        [](Form5& f) {
            Form12* m = fixture::openMixingByKey(f);
            QVERIFY(m);
            auto* view = fixture::control<CanvasView>(*m, "Picture1");
            fixture::clickAt(*m, view, view->widgetPointOf(700.4f, m->canvas().userY(60)));
        },
    };
    return steps;
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lesson_data();
    void lesson();
    void keyListAndPageInEnglish();
    void languageFromArguments_data();
    void languageFromArguments();
    void qtDialogsFollow();
};

void TestEnglish::initTestCase()
{
    // This program is the English run: CTest names the language, as it does for every run.
    QCOMPARE(language::current(), language::Language::english);
}

void TestEnglish::lesson_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("mixingWindow");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    auto row = [](const char* tag, int steps, bool mixing, const char* control, const QString& text) {
        QTest::newRow(tag) << steps << mixing << QString::fromLatin1(control) << text;
    };
    row("title", 0, false, "", QStringLiteral("Lumenica"));
    row("Start", 0, false, "Command3", QStringLiteral("Start"));
    row("Clear", 0, false, "Command2", QStringLiteral("Clear"));
    row("mixture button", 0, false, "Command1", QStringLiteral("Gas mixture"));
    row("mixture box", 0, false, "Check10", QStringLiteral("Gas mixture"));
    row("Check", 0, false, "Command4", QStringLiteral("Check"));
    row("slit", 0, false, "Label2", QStringLiteral("Collimator slit width  .3 mm"));
    row("Label5", 0, false, "Label5", QStringLiteral("Emission and absorption spectra of gases"));
    row("Stop", 1, false, "Command3", QStringLiteral("Stop"));
    row("absorption running", 1, false, "Label3", QStringLiteral("<= Absorption spectrum"));
    row("emission running", 1, false, "Label4", QStringLiteral("<= Emission spectrum"));
    row("Start again", 2, false, "Command3", QStringLiteral("Start"));
    row("probe", 3, false, "Label1",
        QStringLiteral("Choose the colour of the lines you see in the emission spectrum of the gas. Choose a chemical "
                       "element. Press 'Start'. When you see the emission lines of the gas, press 'Stop'. Press 'Clear'"
                       "      600 nm    .6 µm.  Colour: yellow"));
    row("quiz Pick", 4, false, "Command4", QStringLiteral("Pick"));
    row("quiz instructions", 4, false, "Label1",
        QStringLiteral("Press the 'Pick' button, then the gases whose spectra are in this gas mixture. If you chose the "
                       "right gas, the spectrogram does not change. A wrong choice brings new lines. After each choice, "
                       "press the 'Check' button; when you have finished choosing, press 'Clear'"));
    row("quiz Check", 5, false, "Command4", QStringLiteral("Check"));
    // The quiz draws its mixture at random: how many gases, the sentence does not say.
    row("quiz count", 5, false, "Label3", QStringLiteral("^cd1= \\d+ n= 0$"));
    row("quiz more", 5, false, "Label4", QStringLiteral("More!"));
    row("mixing title", 6, true, "", QStringLiteral("Form1"));
    // The colour number depends on the pixel pressed; the sentence around it does not.
    row("mixing pick", 6, true, "Label1", QStringLiteral("^ \\d+ -1st        wavelength  700 nm$"));
    row("mixing caption", 6, true, "Label3", QStringLiteral("^Mixture  \\d+$"));
    row("mixing reset", 6, true, "Command1", QStringLiteral("Command1"));
}

void TestEnglish::lesson()
{
    QFETCH(int, steps);
    QFETCH(bool, mixingWindow);
    QFETCH(QString, control);
    QFETCH(QString, text);

    Form5 form;
    QVERIFY(fixture::show(form));
    for (int i = 0; i < steps; ++i) {
        ::lesson()[static_cast<std::size_t>(i)](form);
        if (QTest::currentTestFailed())
            return;
    }
    QWidget* window = mixingWindow ? static_cast<QWidget*>(fixture::mixing(form)) : &form;
    QVERIFY(window);
    if (control.isEmpty()) {
        QCOMPARE(window->windowTitle(), text);
    } else if (!text.isEmpty()) {
        QWidget* w = fixture::control<QWidget>(*window, control);
        QVERIFY2(w, qPrintable(control));
        auto* b = qobject_cast<QAbstractButton*>(w);
        const QString shown = b ? b->text() : qobject_cast<QLabel*>(w)->text();
        if (text.startsWith(u'^'))
            QVERIFY2(QRegularExpression(text).match(shown).hasMatch(), qPrintable(shown));
        else
            QCOMPARE(shown, text);
    }
    // Whatever the step, nothing in either window speaks Russian.
    QStringList texts = textsOf(form);
    if (Form12* mixing = fixture::mixing(form))
        texts << textsOf(*mixing);
    QVERIFY(texts.size() > 30);
    const QStringList russian = cyrillicIn(texts);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
}

// The F1 list, the printed page's header and the proposed file names, as the windows hand them on.
void TestEnglish::keyListAndPageInEnglish()
{
    const key_help::Texts help = shared_texts::keyHelpShown();
    QCOMPARE(help.title.toString(), QStringLiteral("Keys"));
    const QString keys = key_help::text(help.lines);
    QVERIFY(keys.contains(QStringLiteral("F1 — this help")));
    QVERIFY(keys.contains(QStringLiteral("Space — tick or untick a gas, press the selected button")));

    const window_picture::Texts page = shared_texts::worksheetShown();
    Form5 form;
    QVERIFY(fixture::show(form));
    click(form, fixture::box(form, 1));
    QCOMPARE(form.worksheetDetails(), QStringLiteral("Gases: H. Slit width 0.3 mm."));
    const QDateTime when(QDate(2026, 12, 24), QTime(9, 5));
    QCOMPARE(window_picture::defaultFileName(when, page), QStringLiteral("spectrum-2026-12-24-09-05-00.png"));
    const QString header = window_picture::headerLine(when, form.worksheetDetails(), page);
    QVERIFY2(header.startsWith(QStringLiteral("Lumenica")), qPrintable(header));

    QStringList all{keys, header, help.close.toString()};
    for (const auto* t : {&page.saveTitle, &page.pngFilter, &page.notSaved, &page.saveFailed, &page.previewTitle,
                          &page.noNewTab, &page.copyRefused, &page.fileKind})
        all << t->toString();
    const WindowScale::Texts scale = shared_texts::windowScaleShown();
    all << scale.zoomIn.toString() << scale.fullScreen.toString() << scale.leaveFullScreen.toString();
    const shared_texts::WebPageTexts web = shared_texts::webPageShown();
    all << web.turnDevice.toString() << web.tooSmall.toString();
    const QStringList russian = cyrillicIn(all);
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
}

// Russian unless asked for by name: the system's language plays no part.
void TestEnglish::languageFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << QStringList{} << "ru_RU.UTF-8" << "ru";
    QTest::newRow("none, an English system") << QStringList{} << "en_US.UTF-8" << "ru";
    QTest::newRow("--lang=en") << QStringList{"--lang=en"} << "ru_RU.UTF-8" << "en";
    QTest::newRow("--lang en") << QStringList{"--lang", "en"} << "ru_RU.UTF-8" << "en";
    QTest::newRow("--lang=EN") << QStringList{"--lang=EN"} << "ru_RU.UTF-8" << "en";
    QTest::newRow("--lang=ru, an English system") << QStringList{"--lang=ru"} << "en_US.UTF-8" << "ru";
    QTest::newRow("the last one counts") << QStringList{"--lang=en", "--lang=ru"} << "C" << "ru";
    QTest::newRow("a language it does not have") << QStringList{"--lang=de"} << "de_DE.UTF-8" << "ru";
    QTest::newRow("--lang without a value") << QStringList{"--lang"} << "en_US.UTF-8" << "ru";
}

void TestEnglish::languageFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, system);
    QFETCH(QString, language);
    const QByteArray before = qgetenv("LANG");
    qputenv("LANG", system.toLatin1());
    QLocale::setDefault(QLocale(system.section(u'.', 0, 0)));
    arguments.prepend(QStringLiteral("lumenica"));
    const language::Language chosen = language::fromArguments(arguments);
    qputenv("LANG", before);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(language::code(chosen), language);
}

// Qt's own texts (a dialog's buttons) in the chosen language: Russian for Russian, and back to
// Qt's English when English is chosen after it, as the program's own texts are.
void TestEnglish::qtDialogsFollow()
{
    const char* context = "QPlatformTheme";
    const char* cancel = "Cancel";
    language::install(*qApp, language::Language::russian);
    const QString russian = QCoreApplication::translate(context, cancel);
    const QString start = form5_texts::start.toString();
    language::install(*qApp, language::Language::english);
    QCOMPARE(QCoreApplication::translate(context, cancel), QStringLiteral("Cancel"));
    QCOMPARE(form5_texts::start.toString(), QStringLiteral("Start"));
    QCOMPARE(start, QStringLiteral("Пуск"));
    QVERIFY2(russian != QLatin1String(cancel), "qtbase_ru.qm not found (qt6-translations-l10n)");
    QCOMPARE(russian, QStringLiteral("Отмена"));
}

LUMENICA_TEST_MAIN(TestEnglish)
#include "test_english.moc"
