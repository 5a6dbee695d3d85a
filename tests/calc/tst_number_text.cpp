/*
 * Checks the number parser and the number writers of calc/number_text.h, and the cutting of values
 * to hundredths, from two sides. Tables of rows pin exact texts and values, and seeded random
 * sweeps compare a fast routine with a slower reference worked out in the test. Text goes through
 * ReadNumber to a double and through the writers back to text, and the ShownValue test closes that
 * loop bit by bit. The tests share no data, but one of them changes the process locale, so its
 * guard has to put the locale back before it returns.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <bit>
#include <clocale>
#include <cstring>
#include <QRandomGenerator>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "std_string_compare.h"

using namespace punchcheck;

// Puts the process into a German locale (decimal comma) for as long as it
// lives, with the locale built into a temporary folder.
class GermanLocaleGuard {
public:
    // Each step needs the one before it, and an early return leaves active_ false. LOCPATH has to
    // be set before setlocale is called, because that is when the C library looks for the locale's
    // folder.
    GermanLocaleGuard() {
        if (!dir_.isValid()) return;
        const QString target = dir_.path() + "/de_DE.UTF-8";
        // QProcess::execute gives a negative result when the program can't be started or crashes,
        // so a machine without localedef ends here just like one where the build of the locale
        // fails.
        if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", target}) != 0) return;
        qputenv("LOCPATH", dir_.path().toLocal8Bit());
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Runs after a failed construction too, where both calls do no harm. It sets "C" rather than a
    // remembered locale, so the guard suits only a process that was in "C" before.
    ~GermanLocaleGuard() {
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    // Owns the folder and removes it when destroyed. Members go after the destructor's body has
    // run, so the process has left the German locale before its files disappear.
    QTemporaryDir dir_;
    bool active_ = false;
};

// Floats of every bit pattern and plain decimals with three places, from
// one seed: `count` of each, pushed in turns onto `values`.
void AddRandomFloats(std::vector<float>& values, quint32 seed, int count, int thousandths) {
    // The seed alone fixes the sequence, so a failing value turns up again on the next run.
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        // All 32 bits are random, so NaNs, infinities and subnormal floats come up as well. A
        // caller that can't compare a NaN has to skip it.
        const quint32 b = random.generate();
        float f = 0;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
        // bounded(2 * thousandths) gives 0 up to one less than its argument, so the decimals run
        // from -thousandths to thousandths - 1, over 1000. With 1000 that is -1.000 to 0.999. The
        // argument must be above zero and twice its value must fit an int.
        values.push_back(static_cast<float>(random.bounded(2 * thousandths) - thousandths) / 1000.0f);
    }
}

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row, so renaming one of a pair breaks the link to its rows.
class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void isNumberText_data();
    void isNumberText();
    void readNumber_data();
    void readNumber();
    void readNumberOfHugeTexts();
    void formatValue_data();
    void formatValue();
    void formatValueAgreesWithExactDecimalExpansion();
    void shownValueIsTheTextReadBack();
    void formatPerimeter_data();
    void formatPerimeter();
    void numText_data();
    void numText();
    void trunc2_data();
    void trunc2();
    void constantText_data();
    void constantText();
    void trunc2OfEveryKindOfFloat();
    void cutStressesCompareInHundredths();
    void textsIgnoreTheSystemLocale();
};

// The rows describe a forgiving reader: blanks are dropped even between digits, the longest number
// at the start counts, whatever follows is ignored, and a text with no number at its start gives
// 0. Nothing is reported as an error.
void NumberTextTest::readNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone plus") << "+" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("sign and point") << "-." << 0.0;
    QTest::newRow("integer") << "30" << 30.0;
    QTest::newRow("decimal") << "17.5" << 17.5;
    QTest::newRow("blanks between digits") << " 1 7 . 5 " << 17.5;
    QTest::newRow("tab inside") << "1\t7" << 17.0;
    QTest::newRow("comma stops the number") << "17,5" << 17.0;
    QTest::newRow("number then letters") << "12abc" << 12.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("blank after sign") << "- 4" << -4.0;
    QTest::newRow("no digit before point") << ".25" << 0.25;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("capital exponent with sign") << "2E-2" << 0.02;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
    QTest::newRow("letters after exponent") << "2e2cm" << 200.0;
    // Above the largest float, about 3.4e38, but well inside a double, so the reader must not
    // narrow its result to float.
    QTest::newRow("beyond a float still finite") << "1e39" << 1e39;
    QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << "-1e400" << -std::numeric_limits<double>::infinity();
    QTest::newRow("underflow") << "1e-400" << 0.0;
    // The digits alone, about 1e500, would overflow a double, yet with the exponent the value is
    // about 1e200. Overflow can only be judged once digits and exponent are taken together. The
    // next two rows do the same with 1e397, which overflows, and 1e-397, which falls to zero.
    QTest::newRow("many digits before a negative exponent") << QString(500, '9') + "e-300" << 1e200;
    QTest::newRow("fraction with an overflowing exponent") << "0.001e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("many digits with an underflowing exponent") << "1000e-400" << 0.0;
    QTest::newRow("not a number text") << "nan" << 0.0;
    QTest::newRow("inf text") << "inf" << 0.0;
    QTest::newRow("hex") << "0x10" << 0.0;
}

// QCOMPARE allows doubles a relative difference of about 1e-12 and takes both zeros as equal, so
// these rows don't pin the last bits or the sign of a zero.
void NumberTextTest::readNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ReadNumber(text.toStdString()), expected);
}

void NumberTextTest::readNumberOfHugeTexts() {
    // An exponent of thousands of digits, and a hundred thousand characters.
    QCOMPARE(ReadNumber("1e" + std::string(5000, '9')), std::numeric_limits<double>::infinity());
    QCOMPARE(ReadNumber("1e-" + std::string(5000, '9')), 0.0);
    // Five thousand leading zeros still leave an exponent of 1, hence 20. A limit on the exponent
    // has to go by its value, not by its count of digits.
    QCOMPARE(ReadNumber("2e" + std::string(5000, '0') + "1"), 20.0);
    QCOMPARE(ReadNumber(std::string(100000, '1')), std::numeric_limits<double>::infinity());
    QCOMPARE(ReadNumber("0." + std::string(100000, '0')), 0.0);
    QCOMPARE(ReadNumber("5" + std::string(100000, 'x')), 5.0);
    QCOMPARE(ReadNumber(std::string(100000, ' ') + "8"), 8.0);
}

// Rounding is half away from zero on the value as stored, not on the decimal typed: 0.125 is an
// exact half and gives 0.13, while the float 1.005 is really about 1.004999995 and gives 1.00. A
// result of zero carries no minus sign.
void NumberTextTest::formatValue_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("whole") << 30.0 << "30.00";
    QTest::newRow("rounds up") << 0.257 << "0.26";
    QTest::newRow("one decimal") << 1234.5 << "1234.50";
    QTest::newRow("no thousands separator") << 1234567.0 << "1234567.00";
    QTest::newRow("negative") << -3.456 << "-3.46";
    QTest::newRow("exact half away from zero") << 0.125 << "0.13";
    QTest::newRow("negative exact half away from zero") << -0.125 << "-0.13";
    QTest::newRow("small negative rounds to zero") << -0.004 << "0.00";
    QTest::newRow("carry through nines") << 9.999 << "10.00";
    QTest::newRow("stored float of 8.7078") << double(8.7078f) << "8.71";
    QTest::newRow("stored float of 1.005 lies below the half") << double(1.005f) << "1.00";
    QTest::newRow("stored float of 17.456") << double(17.456f) << "17.46";
    QTest::newRow("largest float") << double(std::numeric_limits<float>::max())
                                   << "340282346638528859811704183484516925440.00";
    QTest::newRow("overflowed float") << double(std::numeric_limits<float>::infinity()) << "1E+39";
    // A minus, 309 digits, the point and two decimals make 313 characters, which MaxValueTextSize
    // must have room for.
    QTest::newRow("most negative double, the longest text") << std::numeric_limits<double>::lowest()
                                                            << "-179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.00";
    QTest::newRow("negative overflowed float") << -double(std::numeric_limits<float>::infinity()) << "-1E+39";
}

void NumberTextTest::formatValue() {
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(Text(FormatValue(x)), expected);
    // Written in place, in the room the header promises.
    std::array<char, MaxValueTextSize> room{};
    // WriteValue returns the number of characters written, and that count alone ends the text
    // here, so no closing zero is needed.
    QCOMPARE(Text(std::string(room.data(), WriteValue(room.data(), x))), expected);
}

// printf writes a double's exact decimal expansion; rounding that by hand
// must give what FormatValue gives, over floats of every size and over
// exact halves.
void NumberTextTest::formatValueAgreesWithExactDecimalExpansion() {
    // Rounds the magnitude by hand on its digits. For 9.999 the digits kept are "999" and the next
    // one is at least 5; the carry turns them into "000", a 1 goes in front, and "1000" becomes
    // "10.00".
    auto reference = [](double x) {
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.80f", std::fabs(x));
        std::string exact(buf);
        const std::size_t point = exact.find('.');
        std::string digits = exact.substr(0, point) + exact.substr(point + 1, 2);
        // The third decimal settles it alone: from 5 on, the rest is a half or more, and a half
        // goes away from zero. This works because the sign was taken off first.
        if (exact[point + 3] >= '5') {
            int k = static_cast<int>(digits.size()) - 1;
            while (k >= 0 && digits[k] == '9') digits[k--] = '0';
            if (k >= 0) ++digits[k];
            else digits.insert(digits.begin(), '1');
        }
        // Judged after rounding, so -0.004, whose digits are "000", loses its minus.
        const bool zero = digits.find_first_not_of('0') == std::string::npos;
        const std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
        return QString::fromStdString((x < 0 && !zero ? "-" : "") + text);
    };
    QRandomGenerator random(20261214);
    for (int i = 0; i < 200000; ++i) {
        float f;
        const quint32 bits = random.generate();
        std::memcpy(&f, &bits, sizeof f);
        // printf writes infinities and NaNs as words, without the point at which the reference
        // cuts the digits.
        if (!std::isfinite(f)) continue;
        QCOMPARE(Text(FormatValue(f)), reference(f));
        // Gives values from -9999.995 to 9999.995 that end in half a hundredth: a draw of 1000012
        // becomes 12.5 / 100 = 0.125. Many such decimals have no exact double and lie just beside
        // the half, and the reference follows the stored value.
        const double half = (static_cast<double>(random.bounded(2000000)) - 1000000 + 0.5) / 100;
        QCOMPARE(Text(FormatValue(half)), reference(half));
        // Doubles just below 2e13 are 1/256 apart, still finer than a hundredth, so rounding to
        // two decimals has work to do over the whole range.
        const double near = random.generateDouble() * 2e13;
        QCOMPARE(Text(FormatValue(near)), reference(near));
    }
}

// ShownValue works FormatValue's text out without writing it: it must be
// what the text reads back as, to the bit, for floats of every bit
// pattern, exact halves of both signs, values that round to zero, and
// values past where it writes the text after all.
void NumberTextTest::shownValueIsTheTextReadBack() {
    // Comparing bits tells -0.0 from 0.0 and lets a NaN match itself, neither of which a
    // comparison of doubles would do.
    const auto bits = [](double x) { return std::bit_cast<quint64>(x); };
    const auto readBack = [](double x) { return ReadNumber(FormatValue(x)); };
    // The text drops some of the value: -0.004 is written "0.00" and so must come back as a
    // positive zero, and an infinity is written "1E+39" and so must come back finite.
    std::vector<double> values = {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.125, -0.125, 17.456, 32.975, 9.995,
                                  1e-300, 123456789012.0, 9999999999999.995, 1e13, -1e13, 3.4e38, 1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    QRandomGenerator random(20260105);
    for (int i = 0; i < 100000; ++i) {
        float f;
        const quint32 b = random.generate();
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
        values.push_back((static_cast<double>(random.bounded(2000000)) - 1000000 + 0.5) / 100);
        values.push_back((random.generateDouble() - 0.5) * 2e13);
    }
    for (const double x : values) {
        if (bits(ShownValue(x)) != bits(readBack(x))) {
            // Seventeen significant digits tell any two different finite doubles apart, so a
            // difference in the last bit still shows in the message.
            QFAIL(qPrintable(QString("ShownValue(%1) = %2, the text \"%3\" reads back as %4")
                                 .arg(x, 0, 'g', 17).arg(ShownValue(x), 0, 'g', 17)
                                 .arg(Text(FormatValue(x))).arg(readBack(x), 0, 'g', 17)));
        }
    }
}

// Whole numbers, with halves going away from zero: 3240.5 gives 3241 and -12.5 gives -13. A NaN
// gives an empty text.
void NumberTextTest::formatPerimeter_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start values") << 3240.0 << "3240";
    QTest::newRow("rounds down") << 3240.4 << "3240";
    QTest::newRow("exact half up") << 3240.5 << "3241";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below a half") << 0.4 << "0";
    QTest::newRow("negative") << -12.5 << "-13";
    QTest::newRow("negative rounds to zero") << -0.4 << "0";
    QTest::newRow("no separator") << 1234567.0 << "1234567";
    QTest::newRow("not a number") << std::nan("") << "";
}

void NumberTextTest::formatPerimeter() {
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(Text(FormatPerimeter(x)), expected);
    std::array<char, MaxValueTextSize> room{};
    // For the NaN row the text is empty, so WritePerimeter has to return 0 there.
    QCOMPARE(Text(std::string(room.data(), WritePerimeter(room.data(), x))), expected);
}

// A value that isn't negative gets a blank where the minus would stand. At most seven significant
// digits are kept, no zero is written before the point, and the exponent form with at least two
// exponent digits starts at ten million and returns below one ten-millionth.
void NumberTextTest::numText_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30") << 30.0f << " 30";
    QTest::newRow("420") << 420.0f << " 420";
    QTest::newRow("zero") << 0.0f << " 0";
    QTest::newRow("negative zero") << -0.0f << " 0";
    QTest::newRow("17.5") << 17.5f << " 17.5";
    QTest::newRow("no zero before the point") << 0.25f << " .25";
    QTest::newRow("negative whole") << -2.0f << "-2";
    QTest::newRow("negative fraction") << -0.5f << "-.5";
    QTest::newRow("seven digits of a float") << 17.46f << " 17.46";
    QTest::newRow("0.1 as a float") << 0.1f << " .1";
    QTest::newRow("7 significant digits") << 1.23456789f << " 1.234568";
    QTest::newRow("rounding carries to a new digit") << 9.9999999f << " 10";
    QTest::newRow("perimeter") << 3240.0f << " 3240";
    QTest::newRow("just below ten million") << 9999999.0f << " 9999999";
    QTest::newRow("ten million") << 1e7f << " 1E+07";
    QTest::newRow("fifteen million") << 1.5e7f << " 1.5E+07";
    QTest::newRow("large") << 3.4e38f << " 3.4E+38";
    QTest::newRow("one ten-millionth") << 1e-7f << " .0000001";
    QTest::newRow("below one ten-millionth") << -2e-8f << "-2E-08";
    QTest::newRow("small") << 1.25e-20f << " 1.25E-20";
    QTest::newRow("overflowed float") << std::numeric_limits<float>::infinity() << " 1E+39";
}

void NumberTextTest::numText() {
    QFETCH(float, x);
    QFETCH(QString, expected);
    QCOMPARE(Text(NumText(x)), expected);
}

// Unlike NumText, a positive constant gets no blank in front, and the zero before the point stays.
void NumberTextTest::constantText_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole, no point") << 2.0 << "2";
    QTest::newRow("a coefficient") << 0.035 << "0.035";
    QTest::newRow("0.18 / 1.5 as the double it is") << 0.18 / 1.5 << "0.12";
    QTest::newRow("a percentage") << 100 * 0.02 << "2";
    QTest::newRow("large") << 250.0 << "250";
}

void NumberTextTest::constantText() {
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(Text(ConstantText(x)), expected);
}

// The cut goes down, not towards zero: -1.231 is -123.1 hundredths, whose floor is -124, giving
// -1.24.
void NumberTextTest::trunc2_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");
    QTest::newRow("0.999") << 0.999f << 0.99f;
    QTest::newRow("1.005 is stored below itself") << 1.005f << 1.0f;
    QTest::newRow("stored 0.29 stays") << 0.29f << 0.29f;
    QTest::newRow("exact hundredths") << 0.15f << 0.15f;
    QTest::newRow("0.158") << 0.15809f << 0.15f;
    QTest::newRow("steel from five 12 mm bars") << 5.655f << 5.65f;
    QTest::newRow("zero") << 0.0f << 0.0f;
    QTest::newRow("negative goes down") << -1.231f << -1.24f;
    QTest::newRow("whole") << 12.0f << 12.0f;
}

void NumberTextTest::trunc2() {
    QFETCH(float, x);
    QFETCH(float, expected);
    // Widened to double because QCOMPARE on floats allows a relative difference of about 1e-5. At
    // the tolerance for doubles, even neighbouring floats count as different.
    QCOMPARE(double(Trunc2(x)), double(expected));
}

// Trunc2 takes its floor through a whole number where it can: over floats
// of every size and sign, zeros and infinities, it must give the float
// that floor gives, bit for bit.
void NumberTextTest::trunc2OfEveryKindOfFloat() {
    auto reference = [](float x) {
        // The narrowing to float before the floor matters. The float 0.29 is about 0.28999999, and
        // its product 28.99999917 rounds to 29 as a float, so 0.29 stays 0.29. A floor of the
        // double product would give 0.28.
        const float hundredths = static_cast<float>(static_cast<double>(x) * 100.0);
        return static_cast<float>(std::floor(static_cast<double>(hundredths)) / 100.0);
    };
    auto bits = [](float x) {
        quint32 b = 0;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    // Small values test the sign: -1e-30 has a floor of -1 hundredth and gives -0.01, while -0.0
    // must keep its sign bit. The largest float overflows to infinity when its hundredths are
    // narrowed.
    std::vector<float> values = {0.0f, -0.0f, 1e-30f, -1e-30f, -0.004f, 0.004f, 4.5e13f, -4.5e13f, 1e20f, -1e20f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    AddRandomFloats(values, 20261215, 200000, 100000);
    for (const float x : values) {
        if (std::isnan(x)) continue;
        QVERIFY2(bits(Trunc2(x)) == bits(reference(x)), qPrintable(QString::number(double(x), 'g', 9)));
    }
}

// The scans compare stresses cut to hundredths before dividing: over pairs
// of floats of every size, sign and kind, and of neighbours where a float
// is coarser than a hundredth, the answer must be that of the floats
// Trunc2 gives.
void NumberTextTest::cutStressesCompareInHundredths() {
    std::vector<float> values = {0.0f, -0.0f, 1e-30f, -0.004f, 0.004f, 0.29f, 0.3f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // Tops the eleven values above up to 60 with consecutive floats from 300000 on. They are 1/32
    // apart there, about three hundredths, so cutting and comparing can't rely on every hundredth
    // having its own float.
    for (float neighbour = 3e5f; values.size() < 60; neighbour = std::nextafter(neighbour, 1e9f)) {
        values.push_back(neighbour);
    }
    // The plain decimals lie between -1.000 and 0.999, close enough for many pairs to share a
    // hundredth: 0.291 and 0.299 both cut to 0.29, so neither is above the other.
    AddRandomFloats(values, 20261218, 200, 1000);
    for (const float a : values) {
        // Both forms must leave the finite range together, as they do when a huge float's
        // hundredths overflow.
        QCOMPARE(std::isfinite(TruncHundredths(a)), std::isfinite(Trunc2(a)));
        for (const float b : values) {
            // Each pair is tried in both orders, and each value against itself. Where Trunc2 gives
            // a NaN, <= is false whichever side it is on, so CutNotAbove can't be written as the
            // negation of "greater than".
            QVERIFY2(CutNotAbove(TruncHundredths(a), TruncHundredths(b)) == (Trunc2(a) <= Trunc2(b)),
                     qPrintable(QString("%1 against %2").arg(double(a), 0, 'g', 9).arg(double(b), 0, 'g', 9)));
        }
    }
}

// The guard has to live to the end of the test. QSKIP returns from the function, so the locale is
// put back on that way out too.
void NumberTextTest::textsIgnoreTheSystemLocale() {
    GermanLocaleGuard german;
    if (!german.active()) QSKIP("no German locale could be built here (localedef)");
    // Proves that the decimal comma is in force; without it the checks below would pass in any
    // case.
    QCOMPARE(std::localeconv()->decimal_point, ",");
    QCOMPARE(ReadNumber("17.5"), 17.5);
    QCOMPARE(ReadNumber("17,5"), 17.0);
    QCOMPARE(Text(FormatValue(1234.5)), QString("1234.50"));
    QCOMPARE(Text(NumText(0.25f)), QString(" .25"));
    QCOMPARE(Text(NumText(1.5e7f)), QString(" 1.5E+07"));
}

// What the batch's CSV keeps in a number column: the window's number
// texts, never the words written in place of a value.
void NumberTextTest::isNumberText_data() {
    // The shape wanted is one optional minus, digits, and optionally a point with digits after it,
    // up to the end of the text. This is stricter than ReadNumber, which takes a value from "17.",
    // ".5" and "17,50" as well.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("two decimals") << "17.50" << true;
    QTest::newRow("whole millimetres") << "3240" << true;
    QTest::newRow("negative") << "-0.25" << true;
    QTest::newRow("FormatValue of a huge value") << QString::fromStdString(FormatValue(1e30)) << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a minus alone") << "-" << false;
    QTest::newRow("a point with nothing after it") << "17." << false;
    QTest::newRow("no whole part") << ".5" << false;
    QTest::newRow("none") << "none" << false;
    QTest::newRow("not permitted") << "not permitted" << false;
    QTest::newRow("a decimal comma") << "17,50" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("two minus signs") << "--5" << false;
    QTest::newRow("a minus before the point") << "-.5" << false;
    QTest::newRow("a letter after the decimals") << "17.5a" << false;
    QTest::newRow("a blank after the whole part") << "17 " << false;
}

void NumberTextTest::isNumberText() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(IsNumberText(text.toStdString()), number);
}

// The main made here creates no application object. On Unix, QCoreApplication would switch the
// process to the system's locale, whereas this way the tests start in "C", the locale
// GermanLocaleGuard returns to.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
