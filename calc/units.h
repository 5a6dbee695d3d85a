#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace punchcheck {

// Units: what a value stands for, the units it may be measured in, and the
// unit systems a user may see it in. A value carries its kind; it is
// measured in the unit of the formulas that made it, and gets the unit it
// is shown in only when it is shown or read (calc/quantity.h).

// What a value stands for.
enum class Kind : std::uint8_t { Number, Force, Length, Area, AreaPerWidth, Stress, Pressure };

// What a unit measures. Kinds that share one convert into each other: a
// stress and a slab load are both a force on an area, so "0.015 N/mm2"
// reads into the slab load's box of ton/m2 as 1.5. A steel area per metre
// width is a measure of its own, never a length, whatever its dimension.
enum class Measure : std::uint8_t { None, Force, Length, Area, AreaPerWidth, ForceOnArea };

struct KindRow {
    Kind kind;
    Measure measure;
    std::string_view name;  // as a refusal names it: "a force"
};

inline constexpr std::array<KindRow, 7> Kinds = {{
    {Kind::Number, Measure::None, "a number"},
    {Kind::Force, Measure::Force, "a force"},
    {Kind::Length, Measure::Length, "a length"},
    {Kind::Area, Measure::Area, "an area"},
    {Kind::AreaPerWidth, Measure::AreaPerWidth, "an area per width"},
    {Kind::Stress, Measure::ForceOnArea, "a stress"},
    {Kind::Pressure, Measure::ForceOnArea, "a pressure"},
}};

constexpr const KindRow& RowOf(Kind kind) { return Kinds[static_cast<std::size_t>(kind)]; }

// A unit's size in SI units (N, m, N/m2), as significand times a power of
// ten. Two units of one significand differ by a power of ten alone, and a
// value goes from one to the other by one multiplication or one division
// by that power, exact or correctly rounded, as the formulas have always
// written "10 * u" and "A / 10000".
struct UnitScale {
    double significand;
    int powerOfTen;
};

constexpr UnitScale operator*(UnitScale a, UnitScale b) {
    return {a.significand * b.significand, a.powerOfTen + b.powerOfTen};
}
constexpr UnitScale operator/(UnitScale a, UnitScale b) {
    return {a.significand / b.significand, a.powerOfTen - b.powerOfTen};
}

// The sizes the units below are made of.
namespace scale {
// SI's prefixes, as powers of ten.
inline constexpr int Deci = -1;
inline constexpr int Centi = -2;
inline constexpr int Milli = -3;
inline constexpr int Kilo = 3;
inline constexpr int Mega = 6;

inline constexpr UnitScale One{1, 0};
inline constexpr UnitScale Newton = One;
inline constexpr UnitScale Metre = One;
inline constexpr UnitScale Centimetre{1, Centi};
inline constexpr UnitScale Millimetre{1, Milli};
inline constexpr UnitScale Kilonewton{1, Kilo};
// The program's ton is 10 kN, 10^4 N, as the check has always taken it.
inline constexpr UnitScale Ton{1, 4};
// The US customary units, by their exact definitions: a kip is
// 4.4482216152605 kN, an inch 25.4 mm and a foot 304.8 mm.
inline constexpr UnitScale Kip{4.4482216152605, Kilo};
inline constexpr UnitScale Inch{2.54, Centi};
inline constexpr UnitScale Foot{3.048, Deci};
// A psi is 0.0068947572931684 N/mm2 (6894.7572931684 N/m2) and a psf
// 0.047880258980336 kN/m2 (47.880258980336 N/m2), each as written, not
// worked out of the kip and the inch or foot; a ksi and a ksf are a
// thousand of them.
inline constexpr UnitScale Psi{6.8947572931684, Kilo};
inline constexpr UnitScale Ksi{6.8947572931684, Mega};
inline constexpr UnitScale Psf{4.7880258980336, 1};
inline constexpr UnitScale Ksf{4.7880258980336, 1 + Kilo};
}  // namespace scale

enum class Unit : std::uint8_t {
    Number,  // a plain number: no unit at all
    Newton,
    Ton,
    Metre,
    Centimetre,
    Millimetre,
    SquareMetre,
    SquareCentimetre,
    SquareMillimetre,
    SquareCentimetrePerMetre,
    SquareMillimetrePerMetre,
    NewtonPerSquareMillimetre,
    TonPerSquareMetre,
    Kilonewton,
    Kip,
    Inch,
    Foot,
    SquareInch,
    SquareFoot,
    SquareInchPerFoot,
    KilonewtonPerSquareMetre,
    Psi,
    Ksi,
    Psf,
    Ksf,
};

// The spellings of a unit read after a number.
inline constexpr std::size_t MaxUnitWords = 4;

struct UnitRow {
    Unit unit;
    Measure measure;
    std::string_view shown;  // how the window, the page and the batch write it: "tons"
    // The words read after a number, in any case; the first names the unit
    // in a refusal's list: "t".
    std::array<std::string_view, MaxUnitWords> words;
    UnitScale scale;
    // The decimals a box shows a value of it with: two, or three for in2/ft,
    // where two would make 1 cm2/m into 6 % more steel than typed.
    int boxDecimals = 2;
};

// Every unit the program reads or shows, or computes in, in Unit's order.
// Adding a unit is its name in Unit and its row here.
inline constexpr std::array<UnitRow, 25> Units = {{
    {Unit::Number, Measure::None, "", {}, scale::One},
    {Unit::Newton, Measure::Force, "N", {"N"}, scale::Newton},
    {Unit::Ton, Measure::Force, "tons", {"t", "ton", "tons"}, scale::Ton},
    {Unit::Metre, Measure::Length, "m", {"m"}, scale::Metre},
    {Unit::Centimetre, Measure::Length, "cm", {"cm"}, scale::Centimetre},
    {Unit::Millimetre, Measure::Length, "mm", {"mm"}, scale::Millimetre},
    {Unit::SquareMetre, Measure::Area, "m2", {"m2"}, scale::Metre * scale::Metre},
    {Unit::SquareCentimetre, Measure::Area, "cm2", {"cm2"}, scale::Centimetre * scale::Centimetre},
    {Unit::SquareMillimetre, Measure::Area, "mm2", {"mm2"}, scale::Millimetre * scale::Millimetre},
    {Unit::SquareCentimetrePerMetre, Measure::AreaPerWidth, "cm2/m", {"cm2/m"},
     scale::Centimetre * scale::Centimetre / scale::Metre},
    {Unit::SquareMillimetrePerMetre, Measure::AreaPerWidth, "mm2/m", {"mm2/m"},
     scale::Millimetre * scale::Millimetre / scale::Metre},
    {Unit::NewtonPerSquareMillimetre, Measure::ForceOnArea, "N/mm2", {"N/mm2", "N/mm\u00b2", "MPa"},
     scale::Newton / (scale::Millimetre * scale::Millimetre)},
    {Unit::TonPerSquareMetre, Measure::ForceOnArea, "ton/m2", {"t/m2", "ton/m2"},
     scale::Ton / (scale::Metre * scale::Metre)},
    {Unit::Kilonewton, Measure::Force, "kN", {"kN"}, scale::Kilonewton},
    {Unit::Kip, Measure::Force, "kip", {"kip", "kips"}, scale::Kip},
    {Unit::Inch, Measure::Length, "in", {"in"}, scale::Inch},
    {Unit::Foot, Measure::Length, "ft", {"ft"}, scale::Foot},
    {Unit::SquareInch, Measure::Area, "in2", {"in2"}, scale::Inch * scale::Inch},
    {Unit::SquareFoot, Measure::Area, "ft2", {"ft2"}, scale::Foot * scale::Foot},
    {Unit::SquareInchPerFoot, Measure::AreaPerWidth, "in2/ft", {"in2/ft"}, scale::Inch * scale::Inch / scale::Foot,
     3},
    {Unit::KilonewtonPerSquareMetre, Measure::ForceOnArea, "kN/m2", {"kN/m2", "kPa"},
     scale::Kilonewton / (scale::Metre * scale::Metre)},
    {Unit::Psi, Measure::ForceOnArea, "psi", {"psi"}, scale::Psi},
    {Unit::Ksi, Measure::ForceOnArea, "ksi", {"ksi"}, scale::Ksi},
    {Unit::Psf, Measure::ForceOnArea, "psf", {"psf"}, scale::Psf},
    {Unit::Ksf, Measure::ForceOnArea, "ksf", {"ksf"}, scale::Ksf},
}};

constexpr const UnitRow& RowOf(Unit unit) { return Units[static_cast<std::size_t>(unit)]; }

// Whether a value of the kind may be measured in the unit.
constexpr bool Measures(Unit unit, Kind kind) { return RowOf(unit).measure == RowOf(kind).measure; }

namespace detail {

// 10^n for n from 0 to 22: every such power is exact in a double.
constexpr double PowerOfTen(int n) {
    if (n < 0 || n > 22) throw std::invalid_argument("a power of ten beyond those a double holds exactly");
    double power = 1;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// How a value goes from one unit to another: times the ratio of their
// significands (none when they share one), then times 10^power, or over
// 10^-power when the power is negative.
struct UnitRatio {
    std::optional<double> significands;
    int power;
};

constexpr UnitRatio RatioOf(Unit from, Unit to) {
    const UnitRow& a = RowOf(from);
    const UnitRow& b = RowOf(to);
    if (a.measure != b.measure) throw std::invalid_argument("units of different measures do not convert");
    const UnitScale& s = a.scale;
    const UnitScale& t = b.scale;
    return {s.significand == t.significand ? std::nullopt : std::optional<double>(s.significand / t.significand),
            s.powerOfTen - t.powerOfTen};
}

}  // namespace detail

// How many of `to` one of `from` makes: 10 for cm to mm, 10^4 for tons to
// N. For a named constant of a formula that turns one unit into another.
// Throws std::invalid_argument for units of different measures: a
// constexpr constant made of two such units does not compile.
constexpr double Factor(Unit from, Unit to) {
    const detail::UnitRatio r = detail::RatioOf(from, to);
    const double significands = r.significands.value_or(1);
    return r.power >= 0 ? significands * detail::PowerOfTen(r.power)
                        : significands / detail::PowerOfTen(-r.power);
}

// The value `x` of `from` in `to`. From a unit to itself it is `x`, bit for
// bit; between units that differ by a power of ten alone, one exact or
// correctly rounded multiplication or division. Throws
// std::invalid_argument for units of different measures.
double Convert(double x, Unit from, Unit to);

// The unit one of whose words is `word`, in any case ("KN" is "kN", "mpa"
// is "MPa"); none for a word of no unit.
std::optional<Unit> FindUnit(std::string_view word);

// Where a value appears, which decides the unit each system shows it in:
// the perimeter and the column's sides are both lengths, in mm and in cm.
enum class UnitRole : std::uint8_t {
    Number,         // factors and ratios: K, k, beta
    SteelStrength,  // Fy
    Stress,         // the concrete's strength and the check's stresses
    SlabLoad,       // W
    Load,           // Q and Qnet
    Size,           // d, a, b and the distances from the faces
    SteelArea,      // As, per metre width
    Perimeter,      // P and the perimeters of the further checks
    PlanArea,       // A, inside the perimeter
    LinkArea,       // the links' areas
};

// The unit of each role, but a plain number's, in one system.
struct SystemUnits {
    Unit steelStrength;
    Unit stress;
    Unit slabLoad;
    Unit load;
    Unit size;
    Unit steelArea;
    Unit perimeter;
    Unit planArea;
    Unit linkArea;
};

struct RoleRow {
    UnitRole role;
    Kind kind;
    Unit SystemUnits::*unit;  // null for a plain number
};

inline constexpr std::array<RoleRow, 10> UnitRoles = {{
    {UnitRole::Number, Kind::Number, nullptr},
    {UnitRole::SteelStrength, Kind::Stress, &SystemUnits::steelStrength},
    {UnitRole::Stress, Kind::Stress, &SystemUnits::stress},
    {UnitRole::SlabLoad, Kind::Pressure, &SystemUnits::slabLoad},
    {UnitRole::Load, Kind::Force, &SystemUnits::load},
    {UnitRole::Size, Kind::Length, &SystemUnits::size},
    {UnitRole::SteelArea, Kind::AreaPerWidth, &SystemUnits::steelArea},
    {UnitRole::Perimeter, Kind::Length, &SystemUnits::perimeter},
    {UnitRole::PlanArea, Kind::Area, &SystemUnits::planArea},
    {UnitRole::LinkArea, Kind::Area, &SystemUnits::linkArea},
}};

constexpr const RoleRow& RowOf(UnitRole role) { return UnitRoles[static_cast<std::size_t>(role)]; }

struct UnitSystem {
    std::string_view key;   // how a saved check and the batch name it: "t-cm"
    std::string_view name;  // how the window names it: "Tons and cm"
    SystemUnits units;
};

// Every unit system a user may choose. Adding one is its row here (and the
// rows of its units in Units).
inline constexpr std::array<UnitSystem, 3> UnitSystems = {{
    {"t-cm",
     "Tons and cm",
     {.steelStrength = Unit::NewtonPerSquareMillimetre,
      .stress = Unit::NewtonPerSquareMillimetre,
      .slabLoad = Unit::TonPerSquareMetre,
      .load = Unit::Ton,
      .size = Unit::Centimetre,
      .steelArea = Unit::SquareCentimetrePerMetre,
      .perimeter = Unit::Millimetre,
      .planArea = Unit::SquareMetre,
      .linkArea = Unit::SquareCentimetre}},
    {"kN-mm",
     "kN and mm",
     {.steelStrength = Unit::NewtonPerSquareMillimetre,
      .stress = Unit::NewtonPerSquareMillimetre,
      .slabLoad = Unit::KilonewtonPerSquareMetre,
      .load = Unit::Kilonewton,
      .size = Unit::Millimetre,
      .steelArea = Unit::SquareMillimetrePerMetre,
      .perimeter = Unit::Millimetre,
      .planArea = Unit::SquareMetre,
      .linkArea = Unit::SquareMillimetre}},
    {"kip-in",
     "kip and inch",
     {.steelStrength = Unit::Ksi,
      .stress = Unit::Psi,
      .slabLoad = Unit::Psf,
      .load = Unit::Kip,
      .size = Unit::Inch,
      .steelArea = Unit::SquareInchPerFoot,
      .perimeter = Unit::Inch,
      .planArea = Unit::SquareFoot,
      .linkArea = Unit::SquareInch}},
}};

// The program's own units, in which the check has always been shown and
// in which BS 8110's formulas are written.
inline constexpr const UnitSystem& OwnUnits = UnitSystems[0];

// The unit in which the system shows a value of the role.
constexpr Unit UnitFor(const UnitSystem& system, UnitRole role) {
    const RoleRow& row = RowOf(role);
    return row.unit ? system.units.*row.unit : Unit::Number;
}

// The system of that key; null for a key of none.
const UnitSystem* FindUnitSystem(std::string_view key);

}  // namespace punchcheck
