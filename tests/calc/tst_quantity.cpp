/*
 * Checks how a value with a unit is turned into text and how typed text is turned back into a
 * value. The formatting tests send a kind, a value and its unit through FormatQuantity, then
 * compare the text with a literal or with what the plain number formats write. The reading tests
 * pass text, a role and a target unit to ReadQuantity and look at the value, the refusal and the
 * whole flag of the reading it returns. Two sorts of failure are kept apart: text that does not
 * fit its role comes back as a refusal message, while a mismatched kind, role, unit or format in
 * the call itself throws std::invalid_argument. The tests share no state, so each can run alone.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "calc/number_text.h"
#include "calc/quantity.h"
#include "calc/result_fields.h"
#include "std_string_compare.h"

using namespace punchcheck;

// addColumn, newRow and QFETCH carry a row's cells as QVariants, and these declarations let the
// four types travel that way. The macro specialises a Qt template, so it has to stand outside any
// namespace, which is why the names are written in full.
Q_DECLARE_METATYPE(punchcheck::Unit)
Q_DECLARE_METATYPE(punchcheck::UnitRole)
Q_DECLARE_METATYPE(punchcheck::Kind)
Q_DECLARE_METATYPE(punchcheck::NumberFormat)

namespace {

// Runs f and hands back the text of the std::invalid_argument it throws, so that a test can
// compare the exact message. Only that type is caught; another exception leaves the function and
// is not mistaken for the expected one.
template <typename F>
QString ThrownMessage(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return QString::fromStdString(e.what());
    }
    // Reached only when f returned normally. The words match none of the expected messages, so a
    // missing throw makes the comparison fail and says why.
    return "nothing thrown";
}

// toStdString gives UTF-8, so the superscript two in some rows reaches ReadQuantity as two bytes,
// not as one character.
QuantityReading Read(const QString& text, UnitRole role, Unit into) {
    return ReadQuantity(text.toStdString(), role, into);
}

}  // namespace

// Qt Test runs the private slots in the order declared here and finds a test's rows by name:
// readQuantity takes them from readQuantity_data. Rename one of a pair without the other and
// QFETCH finds no data.
class QuantityTest : public QObject {
    Q_OBJECT
private slots:
    void formatQuantity_data();
    void formatQuantity();
    void formatInOwnUnitIsTheNumberFormat();
    void formatInASystemsRole();
    void formatRefusesAnotherKind();
    void wordIsNoNumberFormat();
    void fieldUnitText_data();
    void fieldUnitText();
    void pageUnitText();
    void readQuantity_data();
    void readQuantity();
    void plainNumberReadsAsReadNumber_data();
    void plainNumberReadsAsReadNumber();
    void refusals_data();
    void refusals();
    void readRefusesAUnitOfAnotherKind();
};

// Each row gives a value in the unit it was computed in and the unit it is shown in. The
// conversion comes first and the rounding after it, so the expected text is the rounded converted
// value.
void QuantityTest::formatQuantity_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<Unit>("shownIn");
    QTest::addColumn<NumberFormat>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("d as it stands") << Kind::Length << 17.5 << Unit::Centimetre << Unit::Centimetre
                                    << NumberFormat::TwoDecimals << "17.50";
    // A half goes up to 1235; rounding halves to the even neighbour would give 1234.
    QTest::newRow("perimeter in whole mm") << Kind::Length << 1234.5 << Unit::Millimetre << Unit::Millimetre
                                           << NumberFormat::WholeNumber << "1235";
    QTest::newRow("cm shown in mm") << Kind::Length << 17.5 << Unit::Centimetre << Unit::Millimetre
                                    << NumberFormat::WholeNumber << "175";
    // 1.25 mm is 0.125 cm, which a double holds exactly, so this is a true tie between 0.12 and
    // 0.13 and not a product of binary error.
    QTest::newRow("an exact half after the division rounds up")
        << Kind::Length << 1.25 << Unit::Millimetre << Unit::Centimetre << NumberFormat::TwoDecimals << "0.13";
    // Converting -0.0 keeps its sign bit, so the minus has to be dropped when the text is written,
    // or the row would read -0.00.
    QTest::newRow("negative zero has no sign") << Kind::Length << -0.0 << Unit::Centimetre << Unit::Millimetre
                                               << NumberFormat::TwoDecimals << "0.00";
    // A ton here is 10 kN, that is 10000 N: 1301900 / 10000 = 130.19.
    QTest::newRow("load computed in N shown in tons") << Kind::Force << 1301900.0 << Unit::Newton << Unit::Ton
                                                      << NumberFormat::TwoDecimals << "130.19";
    QTest::newRow("links computed in mm2 shown in cm2")
        << Kind::Area << 1234.0 << Unit::SquareMillimetre << Unit::SquareCentimetre << NumberFormat::TwoDecimals
        << "12.34";
    // A square metre has 10000 cm2, so 8820 cm2 is 0.882 m2, cut to two decimals as 0.88.
    QTest::newRow("area inside in m2") << Kind::Area << 8820.0 << Unit::SquareCentimetre << Unit::SquareMetre
                                       << NumberFormat::TwoDecimals << "0.88";
    // 0.015 N/mm2 is 15000 N/m2, or 15 kN/m2, and at 10 kN to the ton that makes 1.5 ton/m2.
    QTest::newRow("a slab load in N/mm2 shown in ton/m2")
        << Kind::Pressure << 0.015 << Unit::NewtonPerSquareMillimetre << Unit::TonPerSquareMetre
        << NumberFormat::TwoDecimals << "1.50";
    QTest::newRow("a factor") << Kind::Number << 1.15 << Unit::Number << Unit::Number << NumberFormat::TwoDecimals
                              << "1.15";
    // Infinity is written as a number just past the largest float, about 3.4E+38, and not as a
    // word such as inf.
    QTest::newRow("too large for a float") << Kind::Force << std::numeric_limits<double>::infinity() << Unit::Ton
                                           << Unit::Ton << NumberFormat::TwoDecimals << "1E+39";
}

void QuantityTest::formatQuantity() {
    QFETCH(Kind, kind);
    QFETCH(double, value);
    QFETCH(Unit, unit);
    QFETCH(Unit, shownIn);
    QFETCH(NumberFormat, format);
    QFETCH(QString, expected);
    QCOMPARE(Text(FormatQuantity({kind, value, unit}, shownIn, format)), expected);
    // The same number is written a second time by hand, with Convert and then WriteNumber into a
    // buffer of MaxValueTextSize characters. This ties FormatQuantity to its two steps: a change
    // to one path alone shows up here.
    std::string written(MaxValueTextSize, '\0');
    // WriteNumber returns the position just past the last character written, so the distance from
    // the start is the length. Without the resize the unused zero characters would stay in the
    // string and spoil the comparison.
    written.resize(static_cast<std::size_t>(
        WriteNumber(written.data(), Convert(value, unit, shownIn), format) - written.data()));
    QCOMPARE(Text(written), expected);
}

// BS 8110's numbers, computed in the units they are shown in, are written
// as the number formats write them, whatever their bits.
void QuantityTest::formatInOwnUnitIsTheNumberFormat() {
    // The fixed seed gives the same 5000 values on every run, so a failure can be repeated.
    QRandomGenerator random(33);
    for (int i = 0; i < 5000; ++i) {
        // Random bits taken as a float reach NaNs, infinities, subnormals and both signs, which
        // evenly spread numbers would hardly touch. The widening to double is exact. Texts are
        // compared, not numbers, because a NaN never equals itself.
        const auto x = static_cast<double>(std::bit_cast<float>(random.generate()));
        const Quantity stress{Kind::Stress, x, Unit::NewtonPerSquareMillimetre};
        QCOMPARE(Text(FormatQuantity(stress, OwnUnits, UnitRole::Stress, NumberFormat::TwoDecimals)),
                 Text(FormatValue(x)));
        const Quantity perimeter{Kind::Length, x, Unit::Millimetre};
        QCOMPARE(Text(FormatQuantity(perimeter, OwnUnits, UnitRole::Perimeter, NumberFormat::WholeNumber)),
                 Text(FormatPerimeter(x)));
    }
}

// Here the caller names a role and the unit system picks the unit: Size shows in cm, so 4108 mm
// becomes 410.80. The two areas show why the role matters, since LinkArea gives cm2 and PlanArea
// gives m2 for the same kind.
void QuantityTest::formatInASystemsRole() {
    QCOMPARE(Text(FormatQuantity({Kind::Length, 4108, Unit::Millimetre}, OwnUnits, UnitRole::Size,
                                 NumberFormat::TwoDecimals)),
             QString("410.80"));
    QCOMPARE(Text(FormatQuantity({Kind::Area, 1234, Unit::SquareMillimetre}, OwnUnits, UnitRole::LinkArea,
                                 NumberFormat::TwoDecimals)),
             QString("12.34"));
    QCOMPARE(Text(FormatQuantity({Kind::Area, 8820, Unit::SquareCentimetre}, OwnUnits, UnitRole::PlanArea,
                                 NumberFormat::TwoDecimals)),
             QString("0.88"));
}

void QuantityTest::formatRefusesAnotherKind() {
    QCOMPARE(ThrownMessage([] {
                 FormatQuantity({Kind::Force, 1, Unit::Ton}, Unit::Centimetre, NumberFormat::TwoDecimals);
             }),
             QString("a quantity shown in a unit of another kind"));
    // Here the unit shown in suits a force, but the quantity itself is inconsistent: a force
    // counted in centimetres. Both units have to be checked against the kind, not just the target.
    QCOMPARE(ThrownMessage([] {
                 FormatQuantity({Kind::Force, 1, Unit::Centimetre}, Unit::Ton, NumberFormat::TwoDecimals);
             }),
             QString("a quantity shown in a unit of another kind"));
    // A stress and a slab load share their units, but not their roles.
    QCOMPARE(ThrownMessage([] {
                 FormatQuantity({Kind::Stress, 1, Unit::NewtonPerSquareMillimetre}, OwnUnits, UnitRole::SlabLoad,
                                NumberFormat::TwoDecimals);
             }),
             QString("a quantity shown in the role of another kind"));
}

// A word's format is a result's that is no number: writing a number in
// it is a fault of the caller, never a text.
void QuantityTest::wordIsNoNumberFormat() {
    // Both entrances are tried, the one that returns a text and the one that writes into the
    // caller's buffer, and both must refuse with the same message.
    QCOMPARE(ThrownMessage([] { FormatNumber(1, NumberFormat::Word); }), QString("a number written as a word"));
    QCOMPARE(ThrownMessage([] {
                 std::string room(MaxValueTextSize, '\0');
                 WriteNumber(room.data(), 1, NumberFormat::Word);
             }),
             QString("a number written as a word"));
}

// The words every view writes after a result, as the page, the window,
// the batch's JSON and Help have always written them.
void QuantityTest::fieldUnitText_data() {
    QTest::addColumn<int>("role");  // -1 for a plain number's words
    QTest::addColumn<QString>("numberWords");
    QTest::addColumn<QString>("expected");
    // The column holds an int so that -1 can stand for no role at all; a scoped enum does not turn
    // into an int by itself.
    const auto role = [](UnitRole r) { return static_cast<int>(r); };
    QTest::newRow("a perimeter in mm") << role(UnitRole::Perimeter) << QString() << QString("mm");
    QTest::newRow("a distance in cm") << role(UnitRole::Size) << QString() << QString("cm");
    QTest::newRow("a load in tons") << role(UnitRole::Load) << QString() << QString("tons");
    QTest::newRow("a stress in N/mm2") << role(UnitRole::Stress) << QString() << QString("N/mm2");
    QTest::newRow("the steel's strength") << role(UnitRole::SteelStrength) << QString() << QString("N/mm2");
    QTest::newRow("a slab load in ton/m2") << role(UnitRole::SlabLoad) << QString() << QString("ton/m2");
    QTest::newRow("a steel area in cm2/m") << role(UnitRole::SteelArea) << QString() << QString("cm2/m");
    QTest::newRow("the area inside in m2") << role(UnitRole::PlanArea) << QString() << QString("m2");
    QTest::newRow("a link area in cm2") << role(UnitRole::LinkArea) << QString() << QString("cm2");
    QTest::newRow("a factor") << -1 << QString(PlainNumber) << QString("factor");
    QTest::newRow("a ratio in per cent") << -1 << QString("%") << QString("%");
    QTest::newRow("a word") << -1 << QString("") << QString("");
}

void QuantityTest::fieldUnitText() {
    QFETCH(int, role);
    QFETCH(QString, numberWords);
    QFETCH(QString, expected);
    // The bytes are kept in a named variable because constData only points into them. A temporary
    // would be gone after the line that builds the unit, leaving a pointer to freed memory for
    // UnitText.
    const QByteArray words = numberWords.toUtf8();
    // A FieldUnit is built either from a role, whose words come from the unit system, or from
    // fixed words, which must come back unchanged.
    const FieldUnit unit = role < 0 ? FieldUnit(words.constData()) : FieldUnit(static_cast<UnitRole>(role));
    QCOMPARE(QString::fromUtf8(UnitText(unit)), expected);
    // Leaving the system out has to mean the same as naming OwnUnits.
    QCOMPARE(QString::fromUtf8(UnitText(unit, OwnUnits)), expected);
}

// The page's input rows keep their own spelling of cm and cm2/m; its
// other units are the system's.
void QuantityTest::pageUnitText() {
    QCOMPARE(QString(PageUnitText(UnitRole::Size)), QString("Cm"));
    QCOMPARE(QString(PageUnitText(UnitRole::SteelArea)), QString("Cm2"));
    QCOMPARE(QString(PageUnitText(UnitRole::SlabLoad)), QString("ton/m2"));
    QCOMPARE(QString(PageUnitText(UnitRole::Load)), QString("tons"));
}

// The whole column tells whether the text was read completely. Text without a number gives 0 with
// whole false but is no refusal, while empty text gives 0 and counts as whole.
void QuantityTest::readQuantity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<UnitRole>("role");
    QTest::addColumn<Unit>("into");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("whole");
    const Unit cm = Unit::Centimetre;
    const Unit tons = Unit::Ton;
    const Unit nmm2 = Unit::NewtonPerSquareMillimetre;
    const Unit tm2 = Unit::TonPerSquareMetre;
    const Unit cm2m = Unit::SquareCentimetrePerMetre;
    QTest::newRow("plain number") << "17.5" << UnitRole::Size << cm << 17.5 << true;
    QTest::newRow("the box's own unit") << "17.5 cm" << UnitRole::Size << cm << 17.5 << true;
    QTest::newRow("mm into cm, no blank") << "175mm" << UnitRole::Size << cm << 17.5 << true;
    QTest::newRow("unit in capitals") << "175 MM" << UnitRole::Size << cm << 17.5 << true;
    QTest::newRow("blanks and a tab around") << " 175\tmm " << UnitRole::Size << cm << 17.5 << true;
    QTest::newRow("m into cm") << "0.25m" << UnitRole::Size << cm << 25.0 << true;
    // Blanks between digits are skipped, so this is 175 mm, or 17.5 cm. Blanks inside a unit are
    // not; refusals_data has that case.
    QTest::newRow("blanks inside the number") << "1 7 5 mm" << UnitRole::Size << cm << 17.5 << true;
    // The e belongs to the number and not to the unit: 2e2 is 200, and 200 mm is 20 cm.
    QTest::newRow("exponent then unit") << "2e2mm" << UnitRole::Size << cm << 20.0 << true;
    QTest::newRow("negative") << "-17.5cm" << UnitRole::Size << cm << -17.5 << true;
    QTest::newRow("into mm, as a column named in mm") << "17.5 cm" << UnitRole::Size << Unit::Millimetre << 175.0
                                                      << true;
    QTest::newRow("too large") << "1e400 mm" << UnitRole::Size << cm << std::numeric_limits<double>::infinity()
                               << true;
    QTest::newRow("empty") << "" << UnitRole::Size << cm << 0.0 << true;
    QTest::newRow("a unit alone reads as 0, as letters do") << "cm" << UnitRole::Size << cm << 0.0 << false;
    QTest::newRow("letters alone") << "abc" << UnitRole::Load << tons << 0.0 << false;
    QTest::newRow("t") << "3 t" << UnitRole::Load << tons << 3.0 << true;
    QTest::newRow("tons") << "3tons" << UnitRole::Load << tons << 3.0 << true;
    QTest::newRow("ton in capitals") << "3 TON" << UnitRole::Load << tons << 3.0 << true;
    QTest::newRow("N into tons: 1 ton is 10 kN") << "30000 N" << UnitRole::Load << tons << 3.0 << true;
    QTest::newRow("MPa") << "0.5 MPa" << UnitRole::Stress << nmm2 << 0.5 << true;
    QTest::newRow("n/mm with a superscript two") << "460 n/mm\u00b2" << UnitRole::SteelStrength << nmm2 << 460.0
                                                 << true;
    QTest::newRow("t/m2") << "1.5 t/m2" << UnitRole::SlabLoad << tm2 << 1.5 << true;
    // A slab load takes a stress's unit, because both are a force over an area: 0.015 N/mm2 is 15
    // kN/m2, or 1.5 ton/m2.
    QTest::newRow("a stress's unit into a slab load") << "0.015 N/mm2" << UnitRole::SlabLoad << tm2 << 1.5
                                                      << true;
    QTest::newRow("cm2/m") << "7.5 cm2/m" << UnitRole::SteelArea << cm2m << 7.5 << true;
    QTest::newRow("mm2/m into cm2/m") << "1608 mm2/m" << UnitRole::SteelArea << cm2m << 16.08 << true;
    QTest::newRow("a plain number's box") << "2" << UnitRole::Number << Unit::Number << 2.0 << true;
    // Every listed word, with and without a blank, into the boxes of each
    // system: the issue's own examples first.
    const Unit mm = Unit::Millimetre;
    const Unit inch = Unit::Inch;
    QTest::newRow("209mm into cm") << "209mm" << UnitRole::Size << cm << 20.9 << true;
    QTest::newRow("20.9 cm into mm") << "20.9 cm" << UnitRole::Size << mm << 209.0 << true;
    QTest::newRow("500 kN into tons") << "500 kN" << UnitRole::Load << tons << 50.0 << true;
    QTest::newRow("16.25 kPa into ton/m2") << "16.25 kPa" << UnitRole::SlabLoad << tm2 << 1.625 << true;
    QTest::newRow("4000psi into N/mm2") << "4000psi" << UnitRole::Stress << nmm2 << 4000 * 0.0068947572931684
                                        << true;
    QTest::newRow("1608 mm2/m into cm2/m") << "1608 mm2/m" << UnitRole::SteelArea << cm2m << 16.08 << true;
    QTest::newRow("ton") << "2ton" << UnitRole::Load << Unit::Kilonewton << 20.0 << true;
    QTest::newRow("KN in capitals") << "5 KN" << UnitRole::Load << tons << 0.5 << true;
    QTest::newRow("kn in small letters") << "5kn" << UnitRole::Load << tons << 0.5 << true;
    QTest::newRow("N into kN") << "1500 N" << UnitRole::Load << Unit::Kilonewton << 1.5 << true;
    QTest::newRow("kip into kN") << "1 kip" << UnitRole::Load << Unit::Kilonewton << 4.4482216152605 << true;
    // Two factors are chained: 10 kips are 44.482 kN, and at 10 kN to the ton that is 4.4482 tons.
    QTest::newRow("kips into tons") << "10kips" << UnitRole::Load << tons << 4.4482216152605 << true;
    QTest::newRow("tons into kip") << "4.4482216152605 tons" << UnitRole::Load << Unit::Kip << 10.0 << true;
    QTest::newRow("in into cm") << "10 in" << UnitRole::Size << cm << 25.4 << true;
    QTest::newRow("ft into in") << "1.5ft" << UnitRole::Size << inch << 18.0 << true;
    QTest::newRow("mm into in") << "254 mm" << UnitRole::Size << inch << 10.0 << true;
    QTest::newRow("m into mm") << "0.4 m" << UnitRole::Size << mm << 400.0 << true;
    QTest::newRow("N/mm2 into psi") << "6.8947572931684 N/mm2" << UnitRole::Stress << Unit::Psi << 1000.0 << true;
    QTest::newRow("mpa in small letters") << "30mpa" << UnitRole::Stress << nmm2 << 30.0 << true;
    QTest::newRow("N/mm with a superscript two, no blank") << "30N/mm\u00b2" << UnitRole::Stress << nmm2 << 30.0
                                                         << true;
    QTest::newRow("ksi into N/mm2") << "60 ksi" << UnitRole::SteelStrength << nmm2 << 60 * 6.8947572931684 << true;
    QTest::newRow("MPa into ksi") << "413.685437590104MPa" << UnitRole::SteelStrength << Unit::Ksi << 60.0 << true;
    QTest::newRow("kN/m2 into ton/m2") << "20 kN/m2" << UnitRole::SlabLoad << tm2 << 2.0 << true;
    QTest::newRow("ton/m2 into kN/m2") << "2ton/m2" << UnitRole::SlabLoad << Unit::KilonewtonPerSquareMetre << 20.0
                                       << true;
    QTest::newRow("psf into kN/m2") << "100 psf" << UnitRole::SlabLoad << Unit::KilonewtonPerSquareMetre
                                    << 4.7880258980336 << true;
    QTest::newRow("ksf into psf") << "0.4ksf" << UnitRole::SlabLoad << Unit::Psf << 400.0 << true;
    // A square inch is 645.16 mm2 and a foot is 0.3048 m, so the quotient is about 2116.67 mm2/m.
    // The next row goes back from the same steel, given as 21.1667 cm2/m.
    QTest::newRow("in2/ft into mm2/m") << "1 in2/ft" << UnitRole::SteelArea << Unit::SquareMillimetrePerMetre
                                       << 645.16 / 0.3048 << true;
    QTest::newRow("cm2/m into in2/ft") << "21.1666666666667cm2/m" << UnitRole::SteelArea << Unit::SquareInchPerFoot
                                       << 1.0 << true;
    QTest::newRow("a decimal number with blanks inside, then a unit") << "2 0 9 . 5 mm" << UnitRole::Size << cm
                                                                      << 20.95 << true;
}

void QuantityTest::readQuantity() {
    QFETCH(QString, text);
    QFETCH(UnitRole, role);
    QFETCH(Unit, into);
    QFETCH(double, value);
    QFETCH(bool, whole);
    const QuantityReading reading = Read(text, role, into);
    // Compared first because QCOMPARE leaves the test at the first mismatch: a text refused by
    // mistake then shows its message and not just a wrong 0.
    QCOMPARE(Text(reading.refusal), QString());
    // QCOMPARE on doubles allows a relative difference of about 1e-12. The rows need that, since a
    // typed 21.1666666666667 is itself rounded and need not convert to exactly 1.
    QCOMPARE(reading.value, value);
    QCOMPARE(reading.whole, whole);
}

// A number with no unit after it reads as the window reads it today, bit
// for bit, whole or not.
void QuantityTest::plainNumberReadsAsReadNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone point") << ".";
    QTest::newRow("decimal") << "0.1";
    QTest::newRow("blanks between digits") << " 1 7 . 5 ";
    QTest::newRow("blank after sign") << "- 4";
    QTest::newRow("trailing point") << "7.";
    QTest::newRow("exponent") << "1.5e3";
    QTest::newRow("beyond a float") << "1e39";
    QTest::newRow("overflow") << "-1e400";
    QTest::newRow("underflow") << "1e-400";
    QTest::newRow("many digits") << "3.14159265358979323846264338327950288";
    QTest::newRow("letters alone") << "nan";
}

// Text with no unit must take the same path as ReadNumberPart, and the target is already the
// centimetre that Size is read in, so no conversion may touch the value.
void QuantityTest::plainNumberReadsAsReadNumber() {
    QFETCH(QString, text);
    const std::string t = text.toStdString();
    const NumberReading plain = ReadNumberPart(t);
    const QuantityReading reading = ReadQuantity(t, UnitRole::Size, Unit::Centimetre);
    QCOMPARE(Text(reading.refusal), QString());
    // The bits are compared because QCOMPARE's tolerance would pass a change in the last digits,
    // and an ordinary comparison takes -0.0 and 0.0 for equal.
    QCOMPARE(std::bit_cast<std::uint64_t>(reading.value), std::bit_cast<std::uint64_t>(plain.value));
    QCOMPARE(reading.whole, plain.whole);
}

// A refusal quotes the text and lists units to use instead. The list follows the role and not the
// target unit, and it is shorter than what is accepted: N reads as a force, yet the message names
// only t, kN and kip.
void QuantityTest::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<UnitRole>("role");
    QTest::addColumn<Unit>("into");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown word") << "500 kx" << UnitRole::Load << Unit::Ton << R"("500 kx" is not a force (t, kN or kip))";
    QTest::newRow("a length into a force") << "500 mm" << UnitRole::Load << Unit::Ton
                                           << R"("500 mm" is not a force (t, kN or kip))";
    QTest::newRow("an area into a length") << "17.5cm2" << UnitRole::Size << Unit::Centimetre
                                           << R"("17.5cm2" is not a length (cm, mm or in))";
    // The comma is no decimal point here, so the reading stops after 17 and the rest is no unit.
    // The quoted text has lost its outer blanks.
    QTest::newRow("blanks round the text are left out") << "  17,5 cm " << UnitRole::Size << Unit::Centimetre
                                                        << R"("17,5 cm" is not a length (cm, mm or in))";
    // The last character is the letter O, not a zero. Once a number has been read, stray letters
    // are refused; letters alone, as in readQuantity_data, are let through as 0.
    QTest::newRow("a letter that reads leniently as nothing") << "3O" << UnitRole::Size << Unit::Centimetre
                                                              << R"("3O" is not a length (cm, mm or in))";
    QTest::newRow("blank inside the unit") << "17.5 c m" << UnitRole::Size << Unit::Centimetre
                                           << R"("17.5 c m" is not a length (cm, mm or in))";
    QTest::newRow("two units") << "17.5 cm mm" << UnitRole::Size << Unit::Centimetre
                               << R"("17.5 cm mm" is not a length (cm, mm or in))";
    // Perimeter and Size are both lengths, but this role's message offers only mm and in, without
    // cm.
    QTest::newRow("the perimeter's units") << "2 t" << UnitRole::Perimeter << Unit::Millimetre
                                           << R"("2 t" is not a length (mm or in))";
    QTest::newRow("a length into steel per width") << "7.5 cm" << UnitRole::SteelArea
                                                   << Unit::SquareCentimetrePerMetre
                                                   << R"("7.5 cm" is not an area per width (cm2/m, mm2/m or in2/ft))";
    QTest::newRow("a force into a slab load") << "5 tons" << UnitRole::SlabLoad << Unit::TonPerSquareMetre
                                              << R"("5 tons" is not a pressure (t/m2, kN/m2 or psf))";
    // The two stress roles also differ in their lists: ksi is offered for the steel's strength and
    // psi for Stress.
    QTest::newRow("a steel strength") << "460 N" << UnitRole::SteelStrength << Unit::NewtonPerSquareMillimetre
                                      << R"("460 N" is not a stress (N/mm2 or ksi))";
    QTest::newRow("a unit into a plain number") << "1 N/mm2" << UnitRole::Number << Unit::Number
                                                << R"("1 N/mm2" is not a number)";
    QTest::newRow("a pressure into a force, in kN") << "5 kPa" << UnitRole::Load << Unit::Kilonewton
                                                    << R"("5 kPa" is not a force (t, kN or kip))";
    QTest::newRow("an area per width into a length, in inches") << "2 in2/ft" << UnitRole::Size << Unit::Inch
                                                               << R"("2 in2/ft" is not a length (cm, mm or in))";
    QTest::newRow("a length into a stress") << "30 in" << UnitRole::Stress << Unit::Psi
                                            << R"("30 in" is not a stress (N/mm2 or psi))";
    QTest::newRow("a stress into steel per width") << "5 psi" << UnitRole::SteelArea << Unit::SquareInchPerFoot
                                                   << R"("5 psi" is not an area per width (cm2/m, mm2/m or in2/ft))";
    QTest::newRow("a superscript two elsewhere") << "20 cm\u00b2/m" << UnitRole::SteelArea
                                                 << Unit::SquareCentimetrePerMetre
                                                 << "\"20 cm\u00b2/m\" is not an area per width (cm2/m, mm2/m or in2/ft)";
}

void QuantityTest::refusals() {
    QFETCH(QString, text);
    QFETCH(UnitRole, role);
    QFETCH(Unit, into);
    QFETCH(QString, message);
    const QuantityReading reading = Read(text, role, into);
    QCOMPARE(Text(reading.refusal), message);
    // A refused text leaves no partial number behind: 500 kx gives 0 and not 500, so a caller that
    // overlooks the refusal does not carry on with a value in the wrong unit.
    QCOMPARE(reading.value, 0.0);
    QCOMPARE(reading.whole, false);
}

// The text is a plain 1 that would read without trouble, so the throw can only come from the role
// and the target unit not matching. The second case is the close one: cm2 is an area, while
// SteelArea needs an area per width such as cm2/m.
void QuantityTest::readRefusesAUnitOfAnotherKind() {
    QCOMPARE(ThrownMessage([] { ReadQuantity("1", UnitRole::Load, Unit::Centimetre); }),
             QString("a quantity read into a unit of another kind"));
    QCOMPARE(ThrownMessage([] { ReadQuantity("1", UnitRole::SteelArea, Unit::SquareCentimetre); }),
             QString("a quantity read into a unit of another kind"));
}

// Runs the tests without creating an application object, so nothing called here may depend on one.
// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below it or
// the meta-object code would be missing at link time.
QTEST_APPLESS_MAIN(QuantityTest)
#include "tst_quantity.moc"
