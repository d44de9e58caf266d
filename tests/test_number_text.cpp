// SPDX-License-Identifier: GPL-3.0-or-later
// Labels show numbers the way the pupil's worksheets print them: a blank for the sign of a
// positive number, no leading zero, a point even where the system writes a comma.

#include "platform/number_text.h"

#include <QLocale>
#include <QVariant>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The overload is chosen by the value's type, so the table keeps the type in the variant.
QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Float: return numberText(v.value<float>());
    case QMetaType::Double: return numberText(v.toDouble());
    case QMetaType::LongLong: return numberText(v.toLongLong());
    case QMetaType::Int: return numberText(v.toInt());
    default: return QStringLiteral("<unexpected type %1>").arg(QString::fromLatin1(v.typeName()));
    }
}

// The same through the path of a C++ library without floating-point to_chars (the web build's).
QString printfTextOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Float: return numberTextViaPrintf(v.value<float>());
    case QMetaType::Double: return numberTextViaPrintf(v.toDouble());
    default: return textOf(v);
    }
}

template <typename F, typename Bits>
F fromBits(Bits bits)
{
    static_assert(sizeof(F) == sizeof(Bits));
    F f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Every finite value of F in `values`, with its neighbours one step below and above, and its
// negative: the boundaries where shortest digits change are next to powers of two and ten.
template <typename F>
std::vector<F> withNeighbours(const std::vector<F>& values)
{
    std::vector<F> out;
    for (const F v : values)
        for (const F w : {std::nextafter(v, F(0)), v, std::nextafter(v, std::numeric_limits<F>::infinity())})
            if (std::isfinite(w)) {
                out.push_back(w);
                out.push_back(-w);
            }
    return out;
}

// Values of every magnitude: random bit patterns, powers of two and of ten, the limits of
// fixed notation, and numbers a label meets (wavelengths, slit widths, their fractions).
template <typename F, typename Bits>
std::vector<F> sweep(int randomCount)
{
    std::vector<F> values;
    std::mt19937_64 random(20261224);
    while (static_cast<int>(values.size()) < randomCount) {
        const F f = fromBits<F>(static_cast<Bits>(random()));
        if (std::isfinite(f))
            values.push_back(f);
    }
    for (int e = std::numeric_limits<F>::min_exponent - std::numeric_limits<F>::digits;
         e <= std::numeric_limits<F>::max_exponent; ++e)
        values.push_back(std::ldexp(F(1), e));
    for (int e = -40; e <= 40; ++e)
        values.push_back(static_cast<F>(std::pow(10.0L, e)));
    for (int n = 1; n <= 20000; ++n) {
        values.push_back(static_cast<F>(n) / F(1000));
        values.push_back(static_cast<F>(n) / F(7));
        values.push_back(F(380) + static_cast<F>(n) / F(50));
    }
    return withNeighbours(values);
}

template <typename F>
int printfDifferences(const std::vector<F>& values, QString& first)
{
    int differences = 0;
    for (const F v : values) {
        const QString a = numberText(v);
        const QString b = numberTextViaPrintf(v);
        if (a != b && differences++ == 0)
            first = QStringLiteral("%1: %2 against %3").arg(double(v), 0, 'g', 17).arg(a, b);
    }
    return differences;
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void decimalCommaLocale_data();
    void decimalCommaLocale();
    // The web build's path gives every text the ordinary one gives.
    void printfPathAgrees();
};

void TestNumberText::text_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.3f") << QVariant::fromValue(0.3f) << " .3";
    QTest::newRow("int 1") << QVariant(1) << " 1";
    QTest::newRow("0.656f") << QVariant::fromValue(0.656f) << " .656";
    QTest::newRow("int 700") << QVariant(700) << " 700";
    QTest::newRow("700f") << QVariant::fromValue(700.0f) << " 700";
    QTest::newRow("0.7f") << QVariant::fromValue(0.7f) << " .7";
    QTest::newRow("int -1") << QVariant(-1) << "-1";
    QTest::newRow("-1f") << QVariant::fromValue(-1.0f) << "-1";
    QTest::newRow("int 16777215") << QVariant(16777215) << " 16777215";
    QTest::newRow("16777215f") << QVariant::fromValue(16777215.0f) << " 16777215";
    QTest::newRow("int 65536") << QVariant(65536) << " 65536";
    QTest::newRow("65536.0") << QVariant(65536.0) << " 65536";
    QTest::newRow("int 0") << QVariant(0) << " 0";
    QTest::newRow("0f") << QVariant::fromValue(0.0f) << " 0";
    // Quotients of whole numbers by a float literal stay in single precision.
    QTest::newRow("3/10f") << QVariant::fromValue(3 / 10.0f) << " .3";
    QTest::newRow("1/10f") << QVariant::fromValue(1 / 10.0f) << " .1";
    QTest::newRow("10/10f") << QVariant::fromValue(10 / 10.0f) << " 1";
    QTest::newRow("656/1000f") << QVariant::fromValue(656 / 1000.0f) << " .656";
    // A float's fraction never shows more than seven significant digits, even where the
    // shortest exact form would need eight or nine.
    QTest::newRow("1/3f") << QVariant::fromValue(1 / 3.0f) << " .3333333";
    QTest::newRow("2/3f") << QVariant::fromValue(2 / 3.0f) << " .6666667";
    QTest::newRow("12345.678f") << QVariant::fromValue(12345.678f) << " 12345.68";
    QTest::newRow("-1/7f") << QVariant::fromValue(-1 / 7.0f) << "-.1428571";
    QTest::newRow("-0.25f") << QVariant::fromValue(-0.25f) << "-.25";
    QTest::newRow("12.5f") << QVariant::fromValue(12.5f) << " 12.5";
    QTest::newRow("-0.5") << QVariant(-0.5) << "-.5";
    QTest::newRow("0.3") << QVariant(0.3) << " .3";
    // The same float, once widened, carries all of its binary digits.
    QTest::newRow("0.3f as double") << QVariant(double(0.3f)) << " .30000001192092896";
    QTest::newRow("15 digits") << QVariant(0.123456789012345) << " .123456789012345";
    QTest::newRow("16 digits") << QVariant(1 / 3.0) << " .3333333333333333";
    QTest::newRow("17 digits") << QVariant(0.1 + 0.2) << " .30000000000000004";
    QTest::newRow("15 digits > 1") << QVariant(-123456789.123456) << "-123456789.123456";
    QTest::newRow("long long min") << QVariant::fromValue(static_cast<long long>(-9223372036854775807LL - 1))
                                   << "-9223372036854775808";
}

void TestNumberText::text()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(textOf(value), expected);
    QCOMPARE(printfTextOf(value), expected);
}

void TestNumberText::decimalCommaLocale_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.656f") << QVariant::fromValue(0.656f) << " .656";
    QTest::newRow("-0.5") << QVariant(-0.5) << "-.5";
    QTest::newRow("1234.5") << QVariant(1234.5) << " 1234.5";
    QTest::newRow("int 16777215") << QVariant(16777215) << " 16777215";
}

void TestNumberText::decimalCommaLocale()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    const QLocale previousDefault;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's locale only changes where the system has it installed.
    // Windows' C library knows the locale by other names.
    const bool cLocaleSet = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE.utf8")
        || std::setlocale(LC_ALL, "German_Germany.1252") || std::setlocale(LC_ALL, "de-DE");
    if (!cLocaleSet)
        qInfo("de_DE.UTF-8 is not installed; only Qt's default locale uses a decimal comma");

    const QString localePoint = QLocale().decimalPoint();
    const QString text = textOf(value);
    const QString printfText = printfTextOf(value);

    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previousDefault);
    QCOMPARE(localePoint, QStringLiteral(","));
    QCOMPARE(text, expected);
    QCOMPARE(printfText, expected);
}

void TestNumberText::printfPathAgrees()
{
#ifdef Q_OS_WIN
    // Windows' C library writes some doubles' 17th digit differently from the exact value, so it
    // cannot stand in for to_chars there; the printf path serves the web build, checked on Linux.
    QSKIP("the Windows C library's %.17g is not exact");
#endif
    QString first;
    const int floats = printfDifferences(sweep<float, quint32>(50000), first);
    QVERIFY2(floats == 0, qPrintable(QStringLiteral("%1 floats differ, first %2").arg(floats).arg(first)));
    const int doubles = printfDifferences(sweep<double, quint64>(50000), first);
    QVERIFY2(doubles == 0, qPrintable(QStringLiteral("%1 doubles differ, first %2").arg(doubles).arg(first)));
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
