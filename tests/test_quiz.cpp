// SPDX-License-Identifier: GPL-3.0-or-later
// The element boxes and the gas-mixture quiz as the pupil plays it: the mixture's picture,
// picks and checks, the answer, quizzes nested in runs and in quizzes, and the nesting bound.

#include "support/form5_fixture.h"

#include "support/expected_texts.h"
#include "support/test_main.h"

#include <QtTest>

using namespace fixture;
namespace E = expected_texts;

namespace {

const QString verdictNaKr = E::verdictPrefix + QStringLiteral(" Na Kr");

} // namespace

class TestQuiz : public QObject {
    Q_OBJECT

private slots:
    void wholeQuiz();
    void guessOverMixture_data();
    void guessOverMixture();
    void startButtonEndsQuiz();
    void quizStartCountsNoPick_data();
    void quizStartCountsNoPick();
    void quizNested_data();
    void quizNested();
    void nestingBound();
    void boxHandlerRunsOnChangeOnly_data();
    void boxHandlerRunsOnChangeOnly();
    void armedPickCountsOneBox_data();
    void armedPickCountsOneBox();
    void mixtureBoxWhileArmed_data();
    void mixtureBoxWhileArmed();
    void mixtureBoxDuringQuiz();
    void clearDisarmsPick();
    void command4CaptionIsNotItsState_data();
    void command4CaptionIsNotItsState();
};

// Mixture 7 (Kr and Na) from the start through two right picks and three checks to the answer.
void TestQuiz::wholeQuiz()
{
    Form5 form;
    QVERIFY(show(form));
    const QImage pristine = form.canvas().image().copy();
    click(form, box(form, 1)); // a tick from before the quiz must not be drawn in it
    QPushButton* check = button(form, 4);
    QVERIFY(!check->isVisible());

    struct Seen {
        QImage picture;
        bool noneTicked = false;
        QString label3, label4;
        int pickCount = 0;
        QString picked;
    };
    std::vector<Seen> seen;
    QString label1AtStart, label3AtStart, command3AtStart, command4AtStart, command4AfterPress;
    ColourValue label1Back = -1, label1Fore = -1, label3Back = -1, label3Fore = -1;
    bool command4Shown = false;
    int depthAtStart = 0;
    Script script(form, {.atWait = [&](int k) {
                             Seen s;
                             s.picture = form.canvas().image().copy();
                             s.noneTicked = noBoxTicked(form);
                             s.pickCount = form.state().pickCount; // the untick after the pass counts nothing
                             if (k == 1) {
                                 label1AtStart = label(form, 1)->text();
                                 label1Back = labelBack(label(form, 1));
                                 label1Fore = labelFore(label(form, 1));
                                 label3AtStart = label(form, 3)->text();
                                 label3Back = labelBack(label(form, 3));
                                 label3Fore = labelFore(label(form, 3));
                                 command3AtStart = button(form, 3)->text();
                                 command4AtStart = check->text();
                                 command4Shown = check->isVisible();
                                 depthAtStart = form.loopDepth();
                             }
                             click(form, check);
                             if (k == 1)
                                 command4AfterPress = check->text();
                             s.label3 = label(form, 3)->text();
                             s.label4 = label(form, 4)->text();
                             if (k == 1)
                                 click(form, box(form, 3)); // Na
                             else if (k == 2)
                                 click(form, box(form, 9)); // Kr
                             else
                                 click(form, button(form, 2));
                             s.picked = form.state().pickedSymbols;
                             seen.push_back(s);
                         },
                         .clock = [] { return 4321.5f; },
                         .randoms = {mixture(7)}});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QVERIFY(!script.ranAway());
    QCOMPARE(script.waits(), 3);
    QCOMPARE(script.seeds(), std::vector<float>{4321.5f});
    QCOMPARE(form.state().mixtureNumber, 7.0);
    QCOMPARE(form.state().mixtureGasCount, 2.0f);
    QCOMPARE(form.state().texts[TextSlot::answer], QStringLiteral("Na Kr"));

    QCOMPARE(label1AtStart, E::quizInstructions);
    QCOMPARE(label1Back, colour::white);
    QCOMPARE(label1Fore, colour::black);
    QCOMPARE(label3AtStart, QString());
    QCOMPARE(label3Back, colour::white);
    QCOMPARE(label3Fore, colour::black);
    QCOMPARE(command3AtStart, E::start);
    QVERIFY(command4Shown);
    QCOMPARE(command4AtStart, E::press);
    QCOMPARE(command4AfterPress, E::check);
    QCOMPARE(depthAtStart, 1);

    // The mixture's emission lines only, drawn once and kept; right guesses redraw the same.
    const QImage mixturePicture = expectedFrame({3, 9}, 3, true);
    QCOMPARE(fixture::pixelAt(form.canvas(), mixturePicture, 590, bandY),
             fixture::pixelAt(form.canvas(), pristine, 590, bandY));
    for (const Seen& s : seen) {
        QVERIFY(s.picture == mixturePicture);
        QVERIFY(s.noneTicked);
    }
    QCOMPARE(seen[0].pickCount, 0);
    QCOMPARE(seen[0].label3, QStringLiteral("cd1= 2 n= 0"));
    QCOMPARE(seen[0].label4, E::more);
    QCOMPARE(seen[0].picked, QStringLiteral(" Na"));
    QCOMPARE(seen[1].pickCount, 1);
    QCOMPARE(seen[1].label3, QStringLiteral("cd1= 2 n= 1"));
    QCOMPARE(seen[1].label4, E::more);
    QCOMPARE(seen[1].picked, QStringLiteral(" Na Kr"));
    QCOMPARE(seen[2].pickCount, 2);
    QCOMPARE(seen[2].label3, QStringLiteral("cd1= 2 n= 2"));
    QCOMPARE(seen[2].label4, verdictNaKr);

    // Ended by "Очистить": the answer, the picture kept, the counters cleared.
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("Na Kr"));
    QCOMPARE(label(form, 4)->text(), verdictNaKr);
    QCOMPARE(form.state().pickCount, 0);
    QCOMPARE(form.state().pickedSymbols, QString());
    QCOMPARE(button(form, 2)->text(), E::clearAgain);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(noBoxTicked(form));
    QVERIFY(form.canvas().image() == mixturePicture);

    click(form, button(form, 2));
    QVERIFY(form.canvas().image() == pristine);
    QCOMPARE(label(form, 4)->text(), QString());
}

void TestQuiz::guessOverMixture_data()
{
    QTest::addColumn<int>("guess");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("right") << 3 << " Na";
    QTest::newRow("wrong") << 1 << " H";
}

// A right guess redraws lines already there; a wrong one adds its own lines to the mixture's.
void TestQuiz::guessOverMixture()
{
    QFETCH(int, guess);
    QFETCH(QString, symbol);
    Form5 form;
    QVERIFY(show(form));
    std::vector<QImage> atWait;
    Script script(form, {.atWait = [&](int k) {
                             atWait.push_back(form.canvas().image().copy());
                             if (k == 1) {
                                 click(form, button(form, 4));
                                 click(form, box(form, guess));
                             } else {
                                 click(form, button(form, 3));
                             }
                         },
                         .randoms = {mixture(7)}});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 2);
    QVERIFY(atWait[0] == expectedFrame({3, 9}, 3, true));
    if (guess == 3)
        QVERIFY(atWait[1] == atWait[0]);
    else
        QVERIFY(atWait[1] == expectedFrame({1, 3, 9}, 3, true));
    QCOMPARE(form.state().pickCount, 0); // cleared when the quiz ended
    QCOMPARE(form.state().texts[*elementBoxRow(guess).slot], symbol);
}

// "Пуск" ends a quiz with its answer but none of the clear button's own effects; the end of
// the quiz unticks a box the pupil ticked after the last pass.
void TestQuiz::startButtonEndsQuiz()
{
    Form5 form;
    QVERIFY(show(form));
    Script script(form, {.atWait = [&](int k) {
                             if (k == 1) {
                                 click(form, button(form, 4));
                             } else {
                                 click(form, box(form, 5));
                                 click(form, button(form, 3));
                             }
                         },
                         .randoms = {mixture(7)}});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 2);
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("Na Kr"));
    QCOMPARE(label(form, 4)->text(), E::more);
    QCOMPARE(label(form, 1)->text(), E::quizInstructions);
    QCOMPARE(button(form, 2)->text(), E::clear);
    QVERIFY(!form.state().clearPending);
    QCOMPARE(button(form, 3)->text(), E::start);
    QVERIFY(!form.state().mixtureMode);
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(noBoxTicked(form));
    QVERIFY(form.canvas().image() == expectedFrame({3, 9}, 3, true));
}

void TestQuiz::quizStartCountsNoPick_data()
{
    QTest::addColumn<bool>("hTicked"); // H is ticked when the quiz starts
    QTest::addColumn<QString>("counted");
    QTest::newRow("none") << false << "";
    // The quiz start unticks every box before it disarms: H's untick takes the armed pick.
    QTest::newRow("H") << true << " H";
}

// A pick armed before a quiz starts is never taken by the ticks of the mixture's own boxes.
void TestQuiz::quizStartCountsNoPick()
{
    QFETCH(bool, hTicked);
    QFETCH(QString, counted);
    Form5 form;
    QVERIFY(show(form));
    QVERIFY(endOneQuiz(form, 7));
    if (hTicked)
        click(form, box(form, 1));
    click(form, button(form, 4));
    QVERIFY(form.state().countNextPick);

    int pickCount = -1;
    QString picked;
    bool armed = true;
    Script script(form, {.atWait = [&](int) {
                             pickCount = form.state().pickCount;
                             picked = form.state().pickedSymbols;
                             armed = form.state().countNextPick;
                             click(form, button(form, 3));
                         },
                         .randoms = {mixture(8)}}); // six gases, H among them
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 1);
    QCOMPARE(picked, counted);
    QCOMPARE(pickCount, counted.isEmpty() ? 0 : 1);
    QVERIFY(!armed);
}

void TestQuiz::quizNested_data()
{
    QTest::addColumn<bool>("fromRun"); // the outer level is a run with H ticked (else a quiz)
    QTest::addColumn<int>("stopper");  // the button that ends both levels
    QTest::newRow("run/stop") << true << 3;
    QTest::newRow("run/clear") << true << 2;
    QTest::newRow("quiz/stop") << false << 3;
    QTest::newRow("quiz/clear") << false << 2;
}

// A quiz started inside a run or inside a quiz runs one level deeper; one stop or clear ends both
// levels, neither erases, and every quiz start on the stack shows the newest quiz's answer.
void TestQuiz::quizNested()
{
    QFETCH(bool, fromRun);
    QFETCH(int, stopper);
    Form5 form;
    QVERIFY(show(form));
    if (fromRun)
        click(form, box(form, 1));
    QImage inner;
    Script script(form, {.atWait = [&](int k) {
                             if (k == 1)
                                 click(form, button(form, 1));
                             if (k == 2)
                                 inner = form.canvas().image().copy();
                             if (k == 3)
                                 click(form, button(form, stopper));
                         },
                         .randoms = fromRun ? std::vector<float>{mixture(3)}
                                            : std::vector<float>{mixture(7), mixture(3)}});
    click(form, button(form, fromRun ? 3 : 1));
    QVERIFY(script.finish());

    QVERIFY(!script.ranAway());
    QCOMPARE(script.waits(), 3);
    QCOMPARE(script.depths(), (std::vector<int>{1, 2, 2}));
    QCOMPARE(form.loopDepth(), 0);
    // Mixture 3 is H, Ar and Ca; the second quiz start cleared what the first level had drawn.
    const QImage mixture3 = expectedFrame({1, 6, 7}, 3, true);
    QVERIFY(inner == mixture3);
    QVERIFY2(form.canvas().image() == mixture3, "a level erased or drew on the way out");
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("H Ar Ca"));
    QCOMPARE(button(form, 3)->text(), E::start);
    QCOMPARE(button(form, 2)->text(), stopper == 2 ? E::clearAgain : E::clear);
    QVERIFY(!form.state().loopActive);
    QVERIFY(!form.state().started);
    QVERIFY(noBoxTicked(form));
}

// "Смесь газов" pressed at each of 150 waits: the loops nest up to the bound and no deeper, the
// quiz starts at the bound restart the quiz in the innermost loop, and one stop unwinds it all.
void TestQuiz::nestingBound()
{
    constexpr int presses = 150;
    Form5 form;
    QVERIFY(show(form));
    // Quiz i (the first one at the top, then one per wait) draws mixture ((i - 1) mod 10) + 1.
    std::vector<float> draws;
    for (int i = 1; i <= presses + 1; ++i)
        draws.push_back(mixture((i - 1) % 10 + 1));
    int deepest = 0;
    QImage last;
    Script script(form, {.atWait = [&](int k) {
                             if (k <= presses) {
                                 click(form, button(form, 1));
                                 deepest = std::max(deepest, form.loopDepth());
                             } else {
                                 last = form.canvas().image().copy();
                                 click(form, button(form, 3));
                             }
                         },
                         .randoms = draws});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QVERIFY(!script.ranAway());
    QCOMPARE(script.waits(), presses + 1);
    for (int k = 1; k <= presses + 1; ++k)
        QCOMPARE(script.depths()[k - 1], std::min(k, Form5::maxLoopDepth));
    QVERIFY(deepest <= Form5::maxLoopDepth);
    QCOMPARE(form.loopDepth(), 0);
    QVERIFY(!form.state().loopActive);
    // Quiz 151 drew mixture 1: H, He, Kr and Xe, on a canvas its start had cleared.
    const QImage mixture1 = expectedFrame({1, 2, 9, 11}, 3, true);
    QVERIFY(last == mixture1);
    QVERIFY(form.canvas().image() == mixture1);
    QCOMPARE(form.state().mixtureNumber, 1.0);
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("H He Kr Xe"));
    QVERIFY(noBoxTicked(form));
}

void TestQuiz::boxHandlerRunsOnChangeOnly_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<TextSlot>("slot");
    const struct {
        int n;
        const char* symbol;
        TextSlot slot;
    } rows[] = {{1, " H", TextSlot::hydrogen},    {2, " He", TextSlot::helium},  {3, " Na", TextSlot::sodium},
                {4, " Ne", TextSlot::neon},        {5, " Hg", TextSlot::mercury}, {6, " Ar", TextSlot::argon},
                {7, " Ca", TextSlot::calcium},     {8, " Mg", TextSlot::magnesium}, {9, " Kr", TextSlot::krypton},
                {11, " Xe", TextSlot::xenon}};
    for (const auto& r : rows)
        QTest::newRow(r.symbol + 1) << r.n << QString::fromLatin1(r.symbol) << r.slot;
}

// Each element box's handler stores its symbol and counts an armed pick on every change of
// its value, by the pupil's click or from code, ticking or unticking, and never when the value
// is set to what it already is.
void TestQuiz::boxHandlerRunsOnChangeOnly()
{
    QFETCH(int, n);
    QFETCH(QString, symbol);
    QFETCH(TextSlot, slot);
    Form5 form;
    QVERIFY(show(form));
    QVERIFY(endOneQuiz(form, 7));
    QCheckBox* b = box(form, n);
    QPushButton* check = button(form, 4);
    // The quiz has stored the symbols of its own boxes; start from an empty slot to see the store.
    form.state().texts[slot].clear();

    click(form, check);
    b->setChecked(false); // already unticked
    QVERIFY(form.state().countNextPick);
    QCOMPARE(form.state().pickCount, 0);
    QVERIFY(form.state().texts[slot].isEmpty());

    click(form, b);
    QVERIFY(b->isChecked());
    QCOMPARE(form.state().texts[slot], symbol);
    QCOMPARE(form.state().pickCount, 1);
    QCOMPARE(form.state().pickedSymbols, symbol);
    QVERIFY(!form.state().countNextPick);

    click(form, check);
    QCOMPARE(label(form, 3)->text(), QStringLiteral("cd1= 2 n= 1"));
    b->setChecked(true); // already ticked
    QVERIFY(form.state().countNextPick);
    QCOMPARE(form.state().pickCount, 1);

    b->setChecked(false);
    QCOMPARE(form.state().pickCount, 2);
    QCOMPARE(form.state().pickedSymbols, symbol + symbol);
    QVERIFY(!form.state().countNextPick);
}

void TestQuiz::armedPickCountsOneBox_data()
{
    QTest::addColumn<bool>("byCode"); // the boxes change from code, else by the pupil's clicks
    QTest::newRow("click") << false;
    QTest::newRow("code") << true;
}

// Outside a quiz "Проверка" still arms a pick and reports against the last mixture; the first
// box that changes takes the pick and the next counts nothing.
void TestQuiz::armedPickCountsOneBox()
{
    QFETCH(bool, byCode);
    Form5 form;
    QVERIFY(show(form));
    QVERIFY(endOneQuiz(form, 7));
    auto toggle = [&](int n) {
        if (byCode)
            box(form, n)->setChecked(!box(form, n)->isChecked());
        else
            click(form, box(form, n));
    };

    click(form, button(form, 4));
    QCOMPARE(label(form, 3)->text(), QStringLiteral("cd1= 2 n= 0"));
    QCOMPARE(label(form, 4)->text(), E::more);
    toggle(5);
    toggle(2);
    QCOMPARE(form.state().pickCount, 1);
    QCOMPARE(form.state().pickedSymbols, QStringLiteral(" Hg"));
    QCOMPARE(form.state().texts[TextSlot::helium], QStringLiteral(" He")); // stored, though not counted

    click(form, button(form, 4));
    toggle(2); // unticking counts like ticking
    toggle(5);
    QCOMPARE(form.state().pickCount, 2);
    QCOMPARE(form.state().pickedSymbols, QStringLiteral(" Hg He"));

    click(form, button(form, 4));
    QCOMPARE(label(form, 3)->text(), QStringLiteral("cd1= 2 n= 2"));
    QCOMPARE(label(form, 4)->text(), E::verdictPrefix + QStringLiteral(" Hg He"));
    QCOMPARE(form.state().pickCount, 0);
    // After the verdict picks count from 0 again and their symbols are appended.
    toggle(1);
    QCOMPARE(form.state().pickCount, 1);
    QCOMPARE(form.state().pickedSymbols, QStringLiteral(" Hg He H"));
}

void TestQuiz::mixtureBoxWhileArmed_data()
{
    QTest::addColumn<std::vector<int>>("ticked"); // ticked before the pick is armed
    QTest::addColumn<QString>("counted");         // what ticking the mixture box counts
    QTest::addColumn<QString>("afterUntick");     // pickedSymbols once it is unticked again
    QTest::newRow("none") << std::vector<int>{} << " H" << " H";
    QTest::newRow("H") << std::vector<int>{1} << " He" << " He";
    QTest::newRow("HHe") << std::vector<int>{1, 2} << " Na" << " Na";
    // Nothing changes, so the pick stays armed and the untick's first change takes it.
    QTest::newRow("HHeNa") << std::vector<int>{1, 2, 3} << "" << " H";
}

// The mixture box ticks H, He and Na in turn; an armed pick goes to the first of them that
// changes, and the mixture box itself leaves the arming alone.
void TestQuiz::mixtureBoxWhileArmed()
{
    QFETCH(std::vector<int>, ticked);
    QFETCH(QString, counted);
    QFETCH(QString, afterUntick);
    Form5 form;
    QVERIFY(show(form));
    QVERIFY(endOneQuiz(form, 7));
    for (int n : ticked)
        click(form, box(form, n));
    QCOMPARE(form.state().pickCount, 0);

    click(form, button(form, 4));
    click(form, box(form, 10));
    QVERIFY(box(form, 1)->isChecked() && box(form, 2)->isChecked() && box(form, 3)->isChecked());
    QCOMPARE(form.state().pickedSymbols, counted);
    QCOMPARE(form.state().pickCount, counted.isEmpty() ? 0 : 1);
    QCOMPARE(form.state().countNextPick, counted.isEmpty());
    QCOMPARE(label(form, 3)->text(), QStringLiteral(" H He Na"));
    QCOMPARE(form.state().texts[TextSlot::answer], E::mixtureBoxAnswer);
    QCOMPARE(form.state().texts[TextSlot::hydrogen], QStringLiteral(" H"));

    click(form, box(form, 10));
    QVERIFY(noBoxTicked(form));
    QCOMPARE(label(form, 3)->text(), QString());
    QCOMPARE(form.state().pickedSymbols, afterUntick);
    QCOMPARE(form.state().pickCount, 1);
}

// Ticking the mixture box during a quiz replaces the answer the quiz ends with, and the next
// pass draws H, He, Na and the box's own set over the mixture.
void TestQuiz::mixtureBoxDuringQuiz()
{
    Form5 form;
    QVERIFY(show(form));
    QImage second;
    Script script(form, {.atWait = [&](int k) {
                             if (k == 1) {
                                 click(form, box(form, 10));
                             } else {
                                 second = form.canvas().image().copy();
                                 click(form, button(form, 3));
                             }
                         },
                         .randoms = {mixture(7)}});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QCOMPARE(script.waits(), 2);
    QVERIFY(second == expectedFrame({1, 2, 3, 9, 10}, 3, true));
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + E::mixtureBoxAnswer);
    QVERIFY(noBoxTicked(form));
}

// The clear button's first press disarms a pick; its second press does not, so the untick of
// a ticked box in that press takes the armed pick.
void TestQuiz::clearDisarmsPick()
{
    Form5 form;
    QVERIFY(show(form));
    QVERIFY(endOneQuiz(form, 7));
    click(form, button(form, 4));
    click(form, button(form, 2));
    QVERIFY(!form.state().countNextPick);
    click(form, box(form, 1));
    QCOMPARE(form.state().pickCount, 0);

    click(form, button(form, 4));
    click(form, button(form, 2));
    QCOMPARE(form.state().pickCount, 1);
    QCOMPARE(form.state().pickedSymbols, QStringLiteral(" H"));
    QVERIFY(!form.state().countNextPick);
}


void TestQuiz::command4CaptionIsNotItsState_data()
{
    QTest::addColumn<int>("replacedAt"); // 0: before the quiz starts, 1: at its first wait
    QTest::newRow("before the quiz") << 0;
    QTest::newRow("during the quiz") << 1;
}

// What Command4 offers is the quiz's own state, not its caption read back: a caption put on the
// button from outside (as a translation of the window would) leaves the quiz's captions coming
// at their moments, «Нажми» at a quiz start and «Проверка» after its first press.
void TestQuiz::command4CaptionIsNotItsState()
{
    QFETCH(int, replacedAt);
    Form5 form;
    QVERIFY(show(form));
    QPushButton* command4 = button(form, 4);
    const QString foreign = QStringLiteral("Check");
    if (replacedAt == 0)
        command4->setText(foreign);
    QStringList captions; // after the quiz start, after the first press, after the second
    Script script(form, {.atWait = [&](int k) {
                             if (k == 1) {
                                 captions << command4->text();
                                 if (replacedAt == 1)
                                     command4->setText(foreign);
                                 click(form, command4);
                                 captions << command4->text();
                                 click(form, command4);
                                 captions << command4->text();
                                 click(form, button(form, 3));
                             }
                         },
                         .randoms = {mixture(7)}});
    click(form, button(form, 1));
    QVERIFY(script.finish());

    QCOMPARE(captions, (QStringList{E::press, E::check, E::check}));
    QCOMPARE(label(form, 3)->text(), E::answerPrefix + QStringLiteral("Na Kr"));
    // The next quiz offers «Нажми» again.
    QVERIFY(endOneQuiz(form, 7));
    QCOMPARE(command4->text(), E::press);
}

LUMENICA_TEST_MAIN(TestQuiz)
#include "test_quiz.moc"
