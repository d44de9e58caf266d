// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-mixing window's arithmetic, without the window: which picks lie at a dark end of
// the band, the captions of a pick and of the mix, and the sums on packed colour numbers.

#include "colour_mixing/mixing.h"
#include "support/expected_texts.h"
#include "support/test_main.h"

#include <QtTest>

namespace {

namespace E = expected_texts;

// The blanks between the pick's words ("-1-й" or "-2-й") and the wavelength's in a pick caption.
int blanksAfterNumber(const QString& caption)
{
    qsizetype mark = caption.indexOf(E::firstPick);
    if (mark < 0)
        mark = caption.indexOf(E::secondPick);
    const qsizetype word = caption.indexOf(E::wavelengthWords);
    return mark < 0 || word < 0 ? -1 : static_cast<int>(word - mark - E::firstPick.size());
}

} // namespace

class TestMixing : public QObject {
    Q_OBJECT

private slots:
    void darkEnd_data();
    void darkEnd();
    void pickCaption_data();
    void pickCaption();
    void mixArithmetic_data();
    void mixArithmetic();
};

void TestMixing::darkEnd_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("dark");
    QTest::newRow("378") << 378.0f << false;
    QTest::newRow("378.01") << 378.01f << true;
    QTest::newRow("420") << 420.0f << true;
    QTest::newRow("449.99") << 449.99f << true;
    QTest::newRow("450") << 450.0f << false;
    QTest::newRow("550") << 550.0f << false;
    QTest::newRow("660") << 660.0f << false;
    QTest::newRow("660.01") << 660.01f << true;
    QTest::newRow("771.99") << 771.99f << true;
    QTest::newRow("772") << 772.0f << false;
}

void TestMixing::darkEnd()
{
    QFETCH(float, x);
    QFETCH(bool, dark);
    QCOMPARE(colour_mixing::atDarkEnd(x), dark);
    QCOMPARE(blanksAfterNumber(colour_mixing::pickCaption(false, 255, x)), dark ? 8 : 9);
    QCOMPARE(blanksAfterNumber(colour_mixing::pickCaption(true, 255, x)), 9);
}

// The whole caption: the colour number, the pick's words and the whole wavelength, each
// number with the blank a positive number is written with.
void TestMixing::pickCaption_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first, dark end") << false << 255 << 420.7f << E::pickCaption(255, 1, 8, 420);
    QTest::newRow("first, bright") << false << 65280 << 520.2f << E::pickCaption(65280, 1, 9, 520);
    QTest::newRow("first, red end") << false << 16711680 << 700.0f << E::pickCaption(16711680, 1, 8, 700);
    QTest::newRow("second, dark end") << true << 255 << 420.7f << E::pickCaption(255, 2, 9, 420);
    QTest::newRow("second, bright") << true << 1 << 599.99f << E::pickCaption(1, 2, 9, 599);
}

void TestMixing::pickCaption()
{
    QFETCH(bool, second);
    QFETCH(ColourValue, colour);
    QFETCH(float, x);
    QFETCH(QString, caption);
    QCOMPARE(colour_mixing::pickCaption(second, colour, x), caption);
}

void TestMixing::mixArithmetic_data()
{
    QTest::addColumn<ColourValue>("second");
    QTest::addColumn<ColourValue>("first");
    QTest::addColumn<ColourValue>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("383") << 255 << 128 << 2 << E::mixCaption(1);
    QTest::newRow("127") << 0 << 127 << 0 << E::mixCaption(0);
    QTest::newRow("128") << 0 << 128 << 1 << E::mixCaption(0);
    QTest::newRow("wrap") << 1 << 255 << 1 << E::mixCaption(1);
    QTest::newRow("whites") << colour::white << colour::white << 131586 << E::mixCaption(131586);
    QTest::newRow("packed") << 65280 << 255 << 257 << E::mixCaption(257);
}

void TestMixing::mixArithmetic()
{
    QFETCH(ColourValue, second);
    QFETCH(ColourValue, first);
    QFETCH(ColourValue, box);
    QFETCH(QString, caption);
    QCOMPARE(colour_mixing::mixBoxColour(second, first), box);
    QCOMPARE(colour_mixing::mixCaption(colour_mixing::mixValue(second, first)), caption);
}

LUMENICA_TEST_MAIN(TestMixing)
#include "test_mixing.moc"
