// SPDX-License-Identifier: GPL-3.0-or-later
// The element boxes and the gas-mixture quiz.

#include "spectroscope/form5.h"

#include "platform/number_text.h"
#include "platform/platform.h"
#include "design/palette.h"
#include "spectroscope/element_boxes.h"
#include "spectroscope/texts.h"
#include "spectrum/canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace T = form5_texts;

namespace {

// gasCount bounds the loop that ticks the boxes, so the trailing zeros never index check_. The
// answer is separate text: a change to boxes needs a matching change there.
struct QuizMixture {
    int gasCount;
    std::array<int, 6> boxes; // element box numbers, 0 past gasCount
    QStringView answer;
};

// The ten mixtures the quiz draws from, numbered 1..10 in this order.
constexpr std::array<QuizMixture, 10> quizMixtures{{
    {4, {1, 2, 9, 11}, u"H He Kr Xe"},
    {3, {3, 5, 9}, u"Na Hg Kr"},
    {3, {6, 1, 7}, u"H Ar Ca"},
    {3, {5, 7, 8}, u"Hg Ca Mg"},
    {3, {3, 9, 7}, u"Na Ca Kr"},
    {3, {1, 5, 6}, u"H Hg Ar"},
    {2, {9, 3}, u"Na Kr"},
    {6, {1, 2, 3, 5, 7, 8}, u"H He Na Hg Ca Mg"},
    {5, {1, 2, 3, 5, 8}, u"H He Na Hg Mg"},
    {3, {3, 6, 9}, u"Na Ar Kr"},
}};

} // namespace

void Form5::onElementBoxClick(int n)
{
    const ElementBox& box = elementBoxRow(n);
    Q_ASSERT_X(box.slot, "Form5::onElementBoxClick", "a box that stores no symbol");
    state_.texts[*box.slot] = box.symbol.toString();
    if (state_.countNextPick) {
        state_.pickCount += 1;
        state_.pickedSymbols += state_.texts[*box.slot];
    }
    // Disarmed after one change of a box. In a quiz the next pass unticks the picked box, which
    // runs this handler again and must not count a second pick.
    state_.countNextPick = false;
}

void Form5::onCheck10Click()
{
    const bool ticked = check_[mixtureBox]->isChecked();
    for (int n : mixtureBoxGases)
        check_[n]->setChecked(ticked);
    if (ticked) {
        state_.texts[TextSlot::answer] = T::mixtureBoxAnswer.toString();
        QString symbols;
        for (int n : mixtureBoxGases)
            symbols += elementBoxRow(n).symbol;
        label3_->setText(symbols);
    } else {
        label3_->setText(QString());
    }
}

void Form5::onCommand1Click()
{
    state_.texts[TextSlot::quizInstructions] = T::quizInstructions.toString();
    setLabel1Colours(colour::white, colour::black);
    label1_->setText(state_.texts[TextSlot::quizInstructions]);
    state_.mixtureGasCount = 0;
    if (state_.command4Offers == QuizButton::check) {
        state_.command4Offers = QuizButton::press;
        command4_->setText(T::press.toString());
    }
    command4_->show();
    // Quiz passes are not preceded by an erase, so whatever was drawn before would stay under the
    // mixture's lines.
    canvas().clear();
    setLabelColours(label3_, colour::white, colour::black);
    label3_->setText(QString());
    state_.frameDelayFactor = 1;
    state_.started = true;
    state_.loopActive = true;
    command3_->setText(T::start.toString());
    untickAllBoxes();
    platform::initRandom(platform::timeOfDay());
    // A replaced generator might return 1 itself; the draw must still name one of the ten.
    state_.mixtureNumber = std::clamp(std::floor(platform::randomUnit() * 10.0) + 1.0, 1.0, 10.0);
    state_.mixtureMode = true;
    // mixtureNumber counts from 1, the array from 0. A draw of 0.37 gives floor(3.7) + 1 = 4, so
    // index 3: Hg Ca Mg.
    const QuizMixture& mixture = quizMixtures[static_cast<std::size_t>(state_.mixtureNumber) - 1];
    state_.mixtureGasCount = static_cast<float>(mixture.gasCount);
    // Must come before the ticking below, or an armed pick would count the first gas of the
    // mixture as the pupil's.
    state_.countNextPick = false;
    // The next pass draws these boxes' lines and then unticks them because mixtureMode is set, so
    // the lines stay while the boxes no longer give the gases away.
    for (int k = 0; k < mixture.gasCount; ++k)
        check_[mixture.boxes[k]]->setChecked(true);
    state_.texts[TextSlot::answer] = mixture.answer.toString();

    if (loopDepth() >= maxLoopDepth) {
        // Deep enough: the innermost running level takes the new mixture on its next pass, and
        // the quiz starts already on the stack show its answer when the pupil ends the quiz.
        loop_->changed();
        return;
    }
    Показ([this] {
        // Unticking comes first because it runs the box handlers: an armed pick may still be
        // counted, and unticking the mixture box empties label3_. The lines below then reset the
        // picks and write the answer.
        untickAllBoxes();
        state_.pickedSymbols.clear();
        state_.pickCount = 0;
        label3_->setText(T::answer.arg(state_.texts[TextSlot::answer]));
    });
}

// Each press arms one pick and reports those counted so far. With two gases, the first press shows
// 0 picks and asks for more; after one pick per press, the third finds 2 and gives the verdict.
// Only the number of picks decides this, not which gases they were.
void Form5::onCommand4Click()
{
    state_.countNextPick = true;
    if (state_.command4Offers == QuizButton::press) {
        state_.command4Offers = QuizButton::check;
        command4_->setText(T::check.toString());
    }
    setLabel1Colours(colour::white, colour::black);
    label1_->setText(state_.texts[TextSlot::quizInstructions]);
    label3_->setText(T::count.arg(numberText(state_.mixtureGasCount), numberText(state_.pickCount)));
    if (state_.mixtureGasCount > static_cast<float>(state_.pickCount)) {
        label4_->setText(T::more.toString());
    } else {
        label4_->setText(T::verdict.arg(state_.pickedSymbols));
        state_.pickCount = 0;
    }
}
