/*
 * Checks the unit table and what is built on it: converting values, reading a unit from a typed
 * word, and choosing the unit in which a unit system shows a role. The conversion tests work at
 * two strengths. Rows of known pairs are compared within a relative tolerance, while identity and
 * power-of-ten conversions must match bit for bit over a shared set of awkward doubles. The lookup
 * tests go from word to unit, from key to system, and from system and role to the caption shown.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/units.h"
#include "std_string_compare.h"

using namespace punchcheck;

// QtTest stores column values by their meta type, so the enums used in addColumn and QFETCH are
// declared here, at global scope and with full names.
Q_DECLARE_METATYPE(punchcheck::Unit)
Q_DECLARE_METATYPE(punchcheck::UnitRole)
Q_DECLARE_METATYPE(punchcheck::Kind)

namespace {

// The bits of a double, so that a comparison tells 0 from -0 and one
// rounding from another, where QCOMPARE would forgive a relative 1e-12.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Runs f and turns the outcome into text, so that a missing exception shows up in the comparison
// as a readable mismatch. Only std::invalid_argument is caught; an exception of another type
// leaves the helper and fails the test.
template <typename F>
QString ThrownMessage(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return QString::fromStdString(e.what());
    }
    return "nothing thrown";
}

// Doubles of every kind: random bit patterns and plain decimals, and the
// edges.
std::vector<double> AwkwardValues() {
    // The edges include a negative zero, whose sign a careless sum would lose, a subnormal
    // (1e-310), and the largest double, which becomes infinity when multiplied by 10.
    std::vector<double> values = {0.0, -0.0, 0.1, 17.5, -3.25, 1e-310, 1e300,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator random(30);
    for (int i = 0; i < 2000; ++i) {
        // A random pattern can be a NaN, so callers that compare bits have to treat NaN apart.
        values.push_back(std::bit_cast<double>(random.generate64()));
        // Gives 0 to 199.999 in steps of a thousandth, rounded to float before widening: 17500
        // becomes 17.5, but 100 becomes the float nearest 0.1, which is not the double 0.1.
        values.push_back(static_cast<double>(static_cast<float>(random.bounded(200000)) / 1000.0f));
    }
    return values;
}

}  // namespace

// QtTest calls the private slots in the order declared. A slot ending in _data supplies rows to
// the slot it is named after, so the two names must change together.
class UnitsTest : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void conversionToItselfIsTheValue();
    void powersOfTenConvertAsTheFormulasWrite_data();
    void powersOfTenConvertAsTheFormulasWrite();
    void factors();
    void unitsOfDifferentMeasuresDoNotConvert_data();
    void unitsOfDifferentMeasuresDoNotConvert();
    void findUnit_data();
    void findUnit();
    void everyWordNamesOneUnit();
    void programsOwnUnits_data();
    void programsOwnUnits();
    void findUnitSystem();
    void systemsUnits_data();
    void systemsUnits();
    void boxDecimals();
};

void UnitsTest::conversions_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<Unit>("from");
    QTest::addColumn<Unit>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("cm to mm") << 17.5 << Unit::Centimetre << Unit::Millimetre << 175.0;
    QTest::newRow("mm to cm") << 175.0 << Unit::Millimetre << Unit::Centimetre << 17.5;
    QTest::newRow("m to cm") << 0.25 << Unit::Metre << Unit::Centimetre << 25.0;
    QTest::newRow("mm to m") << 4108.0 << Unit::Millimetre << Unit::Metre << 4.108;
    QTest::newRow("tons to N: 1 ton is 10 kN") << 130.19 << Unit::Ton << Unit::Newton << 1301900.0;
    QTest::newRow("N to tons") << 1301900.0 << Unit::Newton << Unit::Ton << 130.19;
    // There are 10000 cm2 in 1 m2: 12345 / 10000 = 1.2345.
    QTest::newRow("cm2 to m2") << 12345.0 << Unit::SquareCentimetre << Unit::SquareMetre << 1.2345;
    QTest::newRow("m2 to cm2") << 1.5 << Unit::SquareMetre << Unit::SquareCentimetre << 15000.0;
    QTest::newRow("mm2 to cm2") << 1234.0 << Unit::SquareMillimetre << Unit::SquareCentimetre << 12.34;
    QTest::newRow("mm2 to m2") << 2.5e6 << Unit::SquareMillimetre << Unit::SquareMetre << 2.5;
    QTest::newRow("cm2/m to mm2/m") << 7.5 << Unit::SquareCentimetrePerMetre << Unit::SquareMillimetrePerMetre
                                    << 750.0;
    QTest::newRow("mm2/m to cm2/m") << 1608.0 << Unit::SquareMillimetrePerMetre << Unit::SquareCentimetrePerMetre
                                    << 16.08;
    // 1 N/mm2 is 1000 kN/m2, which is 100 tons/m2 at 10 kN to the ton, so 0.54 becomes 54.
    QTest::newRow("N/mm2 to ton/m2") << 0.54 << Unit::NewtonPerSquareMillimetre << Unit::TonPerSquareMetre << 54.0;
    QTest::newRow("ton/m2 to N/mm2") << 1.5 << Unit::TonPerSquareMetre << Unit::NewtonPerSquareMillimetre << 0.015;
    QTest::newRow("negative") << -3.0 << Unit::Centimetre << Unit::Millimetre << -30.0;
    QTest::newRow("infinity stays") << std::numeric_limits<double>::infinity() << Unit::Millimetre
                                    << Unit::Centimetre << std::numeric_limits<double>::infinity();
    QTest::newRow("plain number to itself") << 1.15 << Unit::Number << Unit::Number << 1.15;
    // The units of the other two systems, each against the program's own
    // and against SI, from the factors as the units are defined: 1 ton =
    // 10 kN, 1 kip = 4.4482216152605 kN, 1 in = 25.4 mm, 1 ft = 304.8 mm,
    // 1 psi = 0.0068947572931684 N/mm2, 1 ksi = 1000 psi, 1 psf =
    // 0.047880258980336 kN/m2. Each row is tried both ways.
    const double kip = 4.4482216152605;  // kN
    // Expected values below are computed from these constants instead of being typed as rounded
    // decimals, since a figure short of about twelve correct digits would fail the comparison.
    const double inch = 25.4;            // mm
    const double foot = 304.8;           // mm
    const double psi = 0.0068947572931684;  // N/mm2
    const double psf = 0.047880258980336;   // kN/m2
    QTest::newRow("kN to N") << 1.5 << Unit::Kilonewton << Unit::Newton << 1500.0;
    QTest::newRow("kN to tons: 1 ton is 10 kN") << 500.0 << Unit::Kilonewton << Unit::Ton << 50.0;
    QTest::newRow("kip to kN") << 1.0 << Unit::Kip << Unit::Kilonewton << kip;
    QTest::newRow("kip to N") << 250.0 << Unit::Kip << Unit::Newton << 250 * kip * 1000;
    // 100 kip is 444.82 kN, and a tenth of that is 44.48 tons.
    QTest::newRow("kip to tons") << 100.0 << Unit::Kip << Unit::Ton << 100 * kip / 10;
    QTest::newRow("in to mm") << 1.0 << Unit::Inch << Unit::Millimetre << inch;
    QTest::newRow("in to cm") << 8.25 << Unit::Inch << Unit::Centimetre << 8.25 * inch / 10;
    QTest::newRow("ft to mm") << 1.0 << Unit::Foot << Unit::Millimetre << foot;
    QTest::newRow("ft to in: 12") << 1.0 << Unit::Foot << Unit::Inch << 12.0;
    QTest::newRow("ft to cm") << 2.5 << Unit::Foot << Unit::Centimetre << 2.5 * foot / 10;
    QTest::newRow("in2 to mm2") << 1.0 << Unit::SquareInch << Unit::SquareMillimetre << inch * inch;
    QTest::newRow("in2 to cm2") << 0.31 << Unit::SquareInch << Unit::SquareCentimetre << 0.31 * inch * inch / 100;
    QTest::newRow("ft2 to m2") << 10.0 << Unit::SquareFoot << Unit::SquareMetre << 10 * foot * foot / 1e6;
    QTest::newRow("ft2 to in2: 144") << 1.0 << Unit::SquareFoot << Unit::SquareInch << 144.0;
    // Both the area and the width change: 645.16 mm2 over 0.3048 m is about 2116.67 mm2/m.
    QTest::newRow("in2/ft to mm2/m") << 1.0 << Unit::SquareInchPerFoot << Unit::SquareMillimetrePerMetre
                                     << inch * inch / (foot / 1000);
    // 0.6 in2 is 3.87 cm2; spread over 0.3048 m it makes 12.7 cm2/m.
    QTest::newRow("in2/ft to cm2/m") << 0.6 << Unit::SquareInchPerFoot << Unit::SquareCentimetrePerMetre
                                     << 0.6 * inch * inch / 100 / (foot / 1000);
    QTest::newRow("kN/m2 to ton/m2") << 16.25 << Unit::KilonewtonPerSquareMetre << Unit::TonPerSquareMetre << 1.625;
    // 1 kN/m2 is 1000 N over 1000000 mm2, or 0.001 N/mm2, which takes 16.25 to 0.01625.
    QTest::newRow("kN/m2 to N/mm2") << 16.25 << Unit::KilonewtonPerSquareMetre << Unit::NewtonPerSquareMillimetre
                                    << 0.01625;
    QTest::newRow("psi to N/mm2") << 4000.0 << Unit::Psi << Unit::NewtonPerSquareMillimetre << 4000 * psi;
    QTest::newRow("psi to ton/m2") << 1.0 << Unit::Psi << Unit::TonPerSquareMetre << psi * 100;
    QTest::newRow("ksi to N/mm2") << 60.0 << Unit::Ksi << Unit::NewtonPerSquareMillimetre << 60 * 1000 * psi;
    QTest::newRow("ksi to psi: 1000") << 1.0 << Unit::Ksi << Unit::Psi << 1000.0;
    QTest::newRow("psf to kN/m2") << 100.0 << Unit::Psf << Unit::KilonewtonPerSquareMetre << 100 * psf;
    // 200 psf is 9.576 kN/m2, and division by 10 kN to the ton gives 0.9576 ton/m2.
    QTest::newRow("psf to ton/m2") << 200.0 << Unit::Psf << Unit::TonPerSquareMetre << 200 * psf / 10;
    QTest::newRow("ksf to psf: 1000") << 1.0 << Unit::Ksf << Unit::Psf << 1000.0;
    QTest::newRow("ksf to kN/m2") << 2.0 << Unit::Ksf << Unit::KilonewtonPerSquareMetre << 2000 * psf;
}

// Converts the row's value and then converts the result back, so one row covers both directions.
// The way back starts from the converted value, not from the expected one, and must return to x
// within the same tolerance.
void UnitsTest::conversions() {
    QFETCH(double, x);
    QFETCH(Unit, from);
    QFETCH(Unit, to);
    QFETCH(double, expected);
    const double converted = Convert(x, from, to);
    QCOMPARE(converted, expected);  // to 1e-12 relative
    // The infinite row is checked in the forward direction only.
    if (std::isfinite(x)) QCOMPARE(Convert(converted, to, from), x);
}

// Takes each unit in the table to itself. A conversion that went through a base unit could fail
// here even with correct factors: the largest double times 10 and then over 10 is infinity, not
// the value it started from.
void UnitsTest::conversionToItselfIsTheValue() {
    const std::vector<double> values = AwkwardValues();
    for (const UnitRow& row : Units) {
        for (const double x : values) {
            const double same = Convert(x, row.unit, row.unit);
            if (std::isnan(x)) {
                // NaN is unequal to itself and arithmetic need not keep its bits, so being NaN is
                // all that is asked.
                QVERIFY(std::isnan(same));
            } else {
                QCOMPARE(Bits(same), Bits(x));
            }
        }
    }
}

// Between units that differ by a power of ten alone, the value is what
// the formulas get when they write the factor out: 10 * u for a perimeter
// in cm to mm, A / 10000 for cm2 to m2. So a code that converts through
// these units keeps every bit it had.
void UnitsTest::powersOfTenConvertAsTheFormulasWrite_data() {
    QTest::addColumn<Unit>("from");
    QTest::addColumn<Unit>("to");
    // The direction matters because 0.1 has no exact double: 3 / 10 gives the double nearest 0.3,
    // while 3 * 0.1 gives 0.30000000000000004. A conversion that multiplied by the inverse would
    // be one rounding off.
    QTest::addColumn<bool>("divides");  // over the power, else times it
    QTest::addColumn<double>("power");
    QTest::newRow("cm to mm: times 10") << Unit::Centimetre << Unit::Millimetre << false << 1e1;
    QTest::newRow("mm to cm: over 10") << Unit::Millimetre << Unit::Centimetre << true << 1e1;
    QTest::newRow("cm2 to m2: over 10000") << Unit::SquareCentimetre << Unit::SquareMetre << true << 1e4;
    QTest::newRow("mm2 to cm2: over 100") << Unit::SquareMillimetre << Unit::SquareCentimetre << true << 1e2;
    QTest::newRow("tons to N: times 10000") << Unit::Ton << Unit::Newton << false << 1e4;
    QTest::newRow("N to tons: over 10000") << Unit::Newton << Unit::Ton << true << 1e4;
    QTest::newRow("N/mm2 to ton/m2: times 100") << Unit::NewtonPerSquareMillimetre << Unit::TonPerSquareMetre
                                                << false << 1e2;
}

void UnitsTest::powersOfTenConvertAsTheFormulasWrite() {
    QFETCH(Unit, from);
    QFETCH(Unit, to);
    QFETCH(bool, divides);
    QFETCH(double, power);
    for (const double x : AwkwardValues()) {
        // The bits of a NaN result are not fixed by the arithmetic, so there is nothing exact to
        // compare.
        if (std::isnan(x)) continue;
        // Overflow is part of the check: the largest double times 10 is infinity here, and Convert
        // has to give the same.
        const double written = divides ? x / power : x * power;
        QCOMPARE(Bits(Convert(x, from, to)), Bits(written));
    }
}

// The constexpr variables are a test in themselves: Factor must be usable in a constant
// expression, or this slot does not compile. Two units of different measures would also stop the
// build there, because a throw cannot be part of a constant.
void UnitsTest::factors() {
    // Named constants of formulas, made at compile time.
    constexpr double tonsToNewtons = Factor(Unit::Ton, Unit::Newton);
    constexpr double cmToMm = Factor(Unit::Centimetre, Unit::Millimetre);
    QCOMPARE(tonsToNewtons, 1e4);
    QCOMPARE(cmToMm, 10.0);
    // Qnet tons over P mm and d cm gives N/mm2 through 1000, exactly.
    QCOMPARE(Bits(tonsToNewtons / cmToMm), Bits(1000.0));
    // The factor has to be the double nearest 0.01, as 1.0 / 100 gives it. Reaching it as 0.1 *
    // 0.1 would give 0.010000000000000002 and fail on the bits.
    QCOMPARE(Bits(Factor(Unit::SquareMillimetre, Unit::SquareCentimetre)), Bits(0.01));
    QCOMPARE(Bits(Factor(Unit::SquareCentimetrePerMetre, Unit::SquareMillimetrePerMetre)), Bits(100.0));
    QCOMPARE(Bits(Factor(Unit::Metre, Unit::Metre)), Bits(1.0));
}

// Pairs whose measures differ, including ones that dimensions alone would let through: 1 cm2/m is
// an area over a length and could be read as 0.1 mm, yet it must not convert to a length.
void UnitsTest::unitsOfDifferentMeasuresDoNotConvert_data() {
    QTest::addColumn<Unit>("from");
    QTest::addColumn<Unit>("to");
    QTest::newRow("force to length") << Unit::Ton << Unit::Centimetre;
    QTest::newRow("area per width to length") << Unit::SquareCentimetrePerMetre << Unit::Millimetre;
    QTest::newRow("area to area per width") << Unit::SquareCentimetre << Unit::SquareCentimetrePerMetre;
    QTest::newRow("plain number to stress") << Unit::Number << Unit::NewtonPerSquareMillimetre;
}

void UnitsTest::unitsOfDifferentMeasuresDoNotConvert() {
    QFETCH(Unit, from);
    QFETCH(Unit, to);
    const QString expected = "units of different measures do not convert";
    // The value is irrelevant, as the units alone decide. Convert and Factor must refuse with the
    // same message, so changing the wording in one place breaks this test.
    QCOMPARE(ThrownMessage([&] { Convert(1, from, to); }), expected);
    QCOMPARE(ThrownMessage([&] { Factor(from, to); }), expected);
}

// Words match in any case but otherwise exactly. Where no unit is expected, the unit column holds
// Number merely to fill the row, and the test does not read it.
void UnitsTest::findUnit_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Unit>("unit");
    QTest::newRow("t") << "t" << true << Unit::Ton;
    QTest::newRow("ton in capitals") << "TON" << true << Unit::Ton;
    QTest::newRow("tons as shown") << "tons" << true << Unit::Ton;
    QTest::newRow("newtons") << "n" << true << Unit::Newton;
    QTest::newRow("cm in capitals") << "CM" << true << Unit::Centimetre;
    QTest::newRow("mm") << "mm" << true << Unit::Millimetre;
    QTest::newRow("m") << "M" << true << Unit::Metre;
    QTest::newRow("N/mm2") << "N/mm2" << true << Unit::NewtonPerSquareMillimetre;
    // The superscript two is more than one byte in UTF-8, so the match must treat it as a sequence
    // of bytes and not as a single char.
    QTest::newRow("N/mm with a superscript two") << "n/MM\u00b2" << true << Unit::NewtonPerSquareMillimetre;
    // 1 MPa equals 1 N/mm2, so the word is another name for that unit and needs no factor of its
    // own.
    QTest::newRow("mpa") << "mpa" << true << Unit::NewtonPerSquareMillimetre;
    QTest::newRow("t/m2") << "t/m2" << true << Unit::TonPerSquareMetre;
    QTest::newRow("ton/m2") << "Ton/M2" << true << Unit::TonPerSquareMetre;
    QTest::newRow("cm2/m") << "cm2/m" << true << Unit::SquareCentimetrePerMetre;
    QTest::newRow("mm2/m") << "MM2/M" << true << Unit::SquareMillimetrePerMetre;
    QTest::newRow("cm2") << "cm2" << true << Unit::SquareCentimetre;
    QTest::newRow("kN") << "kN" << true << Unit::Kilonewton;
    QTest::newRow("KN") << "KN" << true << Unit::Kilonewton;
    QTest::newRow("kn") << "kn" << true << Unit::Kilonewton;
    QTest::newRow("kip") << "kip" << true << Unit::Kip;
    QTest::newRow("kips in capitals") << "KIPS" << true << Unit::Kip;
    QTest::newRow("in") << "in" << true << Unit::Inch;
    QTest::newRow("ft") << "Ft" << true << Unit::Foot;
    QTest::newRow("kPa") << "kPa" << true << Unit::KilonewtonPerSquareMetre;
    QTest::newRow("kN/m2") << "kn/m2" << true << Unit::KilonewtonPerSquareMetre;
    QTest::newRow("psi") << "PSI" << true << Unit::Psi;
    QTest::newRow("ksi") << "ksi" << true << Unit::Ksi;
    QTest::newRow("psf") << "psf" << true << Unit::Psf;
    QTest::newRow("ksf") << "KSF" << true << Unit::Ksf;
    QTest::newRow("in2/ft") << "IN2/FT" << true << Unit::SquareInchPerFoot;
    QTest::newRow("empty") << "" << false << Unit::Number;
    QTest::newRow("blank inside") << "c m" << false << Unit::Number;
    QTest::newRow("a point after") << "cm." << false << Unit::Number;
    // FindUnit does not trim, so the caller has to remove blanks around a word first.
    QTest::newRow("blank after: the reader trims") << "cm " << false << Unit::Number;
    QTest::newRow("unknown") << "kx" << false << Unit::Number;
}

void UnitsTest::findUnit() {
    QFETCH(QString, word);
    QFETCH(bool, found);
    QFETCH(Unit, unit);
    const std::optional<Unit> result = FindUnit(word.toStdString());
    QCOMPARE(result.has_value(), found);
    // QCOMPARE returns from the slot when it fails, so on reaching this line with found true,
    // result is known to hold a unit and may be dereferenced.
    if (found) QCOMPARE(static_cast<int>(*result), static_cast<int>(unit));
}

// A row added with a word another unit has, in any case, would read as
// the other unit.
void UnitsTest::everyWordNamesOneUnit() {
    // FindUnit gives a single unit for a word. If two rows shared one, the lookup could agree with
    // only one of them, and the comparison for the other row would fail.
    for (const UnitRow& row : Units) {
        // The plain number has no word to type, and it is the only unit allowed to have none in
        // first place.
        QCOMPARE(row.words[0].empty(), row.unit == Unit::Number);
        for (const std::string_view word : row.words) {
            // Empty entries are unused places in the row, and an empty word must find no unit.
            if (word.empty()) continue;
            const std::optional<Unit> found = FindUnit(word);
            // The message needs a null-terminated string, which a string_view does not promise,
            // hence the copy.
            QVERIFY2(found.has_value(), std::string(word).c_str());
            QCOMPARE(static_cast<int>(*found), static_cast<int>(row.unit));
        }
    }
}

// Where the program's own system shows each role: the window's and the
// page's captions as they have always stood.
void UnitsTest::programsOwnUnits_data() {
    QTest::addColumn<UnitRole>("role");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("shown");
    // Steel strength and concrete stress share a caption here but are separate roles, because the
    // kip-in system shows one in ksi and the other in psi.
    QTest::newRow("Fy") << UnitRole::SteelStrength << Kind::Stress << "N/mm2";
    QTest::newRow("Fcu and the stresses") << UnitRole::Stress << Kind::Stress << "N/mm2";
    // Slab load has a kind of its own, Pressure, although ton/m2 and N/mm2 convert into each
    // other.
    QTest::newRow("W") << UnitRole::SlabLoad << Kind::Pressure << "ton/m2";
    QTest::newRow("Q and Qnet") << UnitRole::Load << Kind::Force << "tons";
    QTest::newRow("d, a, b and x") << UnitRole::Size << Kind::Length << "cm";
    QTest::newRow("As") << UnitRole::SteelArea << Kind::AreaPerWidth << "cm2/m";
    QTest::newRow("P") << UnitRole::Perimeter << Kind::Length << "mm";
    QTest::newRow("A") << UnitRole::PlanArea << Kind::Area << "m2";
    QTest::newRow("Asv") << UnitRole::LinkArea << Kind::Area << "cm2";
    QTest::newRow("K") << UnitRole::Number << Kind::Number << "";
}

void UnitsTest::programsOwnUnits() {
    QFETCH(UnitRole, role);
    QFETCH(Kind, kind);
    QFETCH(QString, shown);
    QCOMPARE(static_cast<int>(RowOf(role).kind), static_cast<int>(kind));
    // Follows the whole path to a caption: the system and role give a unit, the unit gives its
    // row, and the row holds the text shown.
    QCOMPARE(Text(std::string(RowOf(UnitFor(OwnUnits, role)).shown)), shown);
}

void UnitsTest::findUnitSystem() {
    // Compares addresses, so the lookup must return the OwnUnits object itself and not an equal
    // copy.
    QCOMPARE(FindUnitSystem("t-cm"), &OwnUnits);
    QCOMPARE(Text(std::string(OwnUnits.name)), QString("Tons and cm"));
    // The null check comes first because the next line dereferences the result; a failed QVERIFY
    // leaves the slot.
    QVERIFY(FindUnitSystem("kN-mm") != nullptr);
    QCOMPARE(Text(std::string(FindUnitSystem("kN-mm")->name)), QString("kN and mm"));
    QVERIFY(FindUnitSystem("kip-in") != nullptr);
    QCOMPARE(Text(std::string(FindUnitSystem("kip-in")->name)), QString("kip and inch"));
    // Unlike the words for units, system keys are matched with their case, and a key that matches
    // none gives a null pointer.
    QCOMPARE(FindUnitSystem("kn-mm"), nullptr);
    QCOMPARE(FindUnitSystem("T-CM"), nullptr);  // keys are written as they stand
    QCOMPARE(FindUnitSystem(""), nullptr);
}

// Each system's unit of each role, as the window's and the page's captions
// write it.
void UnitsTest::systemsUnits_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<UnitRole>("role");
    QTest::addColumn<QString>("shown");
    const struct {
        UnitRole role;
        const char* name;
        // The position in this array selects the system, so its order must stay that of the
        // systems array below.
        const char* units[3];  // t-cm, kN-mm, kip-in
    } rows[] = {
        {UnitRole::SteelStrength, "Fy", {"N/mm2", "N/mm2", "ksi"}},
        {UnitRole::Stress, "concrete strength and stresses", {"N/mm2", "N/mm2", "psi"}},
        {UnitRole::SlabLoad, "W", {"ton/m2", "kN/m2", "psf"}},
        {UnitRole::Load, "Q and Qnet", {"tons", "kN", "kip"}},
        {UnitRole::Size, "d, a, b, x, r_out", {"cm", "mm", "in"}},
        {UnitRole::SteelArea, "As", {"cm2/m", "mm2/m", "in2/ft"}},
        {UnitRole::Perimeter, "P, u0, u1, uout", {"mm", "mm", "in"}},
        {UnitRole::PlanArea, "A", {"m2", "m2", "ft2"}},
        {UnitRole::LinkArea, "link areas", {"cm2", "mm2", "in2"}},
        {UnitRole::Number, "factors", {"", "", ""}},
    };
    const char* const systems[] = {"t-cm", "kN-mm", "kip-in"};
    for (const auto& row : rows) {
        for (int i = 0; i < 3; ++i) {
            // Each role yields one row per system, with the two names joined to tell failures
            // apart, as in "kN-mm, W".
            QTest::addRow("%s, %s", systems[i], row.name) << systems[i] << row.role << row.units[i];
        }
    }
}

void UnitsTest::systemsUnits() {
    QFETCH(QString, system);
    QFETCH(UnitRole, role);
    QFETCH(QString, shown);
    const UnitSystem* found = FindUnitSystem(system.toStdString());
    // Stops at an unknown key before the reference to the system is formed.
    QVERIFY(found != nullptr);
    QCOMPARE(Text(std::string(RowOf(UnitFor(*found, role)).shown)), shown);
}

// A box shows a value with its unit's decimals: two, but three for in2/ft,
// where two would turn 1 cm2/m into 6 % more steel than typed. In each
// system, 1 cm2/m as its box shows it stays within 1 % of what was typed.
void UnitsTest::boxDecimals() {
    for (const UnitSystem& system : UnitSystems) {
        const Unit unit = UnitFor(system, UnitRole::SteelArea);
        // Turns the number of decimals into a multiplier for rounding: three decimals give 1000.
        const double scale = std::pow(10.0, RowOf(unit).boxDecimals);
        // In in2/ft, 1 cm2/m is 0.04724, shown as 0.047.
        const double shown = std::round(Convert(1, Unit::SquareCentimetrePerMetre, unit) * scale) / scale;
        // Converted back, 0.047 in2/ft is about 0.995 cm2/m, half a percent low and inside the
        // limit.
        const double back = Convert(shown, unit, Unit::SquareCentimetrePerMetre);
        QVERIFY2(std::fabs(back - 1) < 0.01, std::string(system.key).c_str());
    }
    // The counter-check: with two decimals the same value shows as 0.05 in2/ft, which converts
    // back to about 1.058 cm2/m. It shows that the third decimal is needed for the limit above.
    const double twoDecimals = std::round(Convert(1, Unit::SquareCentimetrePerMetre, Unit::SquareInchPerFoot) * 100) / 100;
    QVERIFY(Convert(twoDecimals, Unit::SquareInchPerFoot, Unit::SquareCentimetrePerMetre) > 1.05);
}

// Supplies a main that creates no application object. The moc output is included after it because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(UnitsTest)
#include "tst_units.moc"
