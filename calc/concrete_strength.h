#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/quantity.h"
#include "calc/units.h"

namespace punchcheck {

// The concrete's strength as a design code states it: the cube strength
// (BS 8110's fcu) or the cylinder strength (EN 1992-1-1's fck). A strength
// of one kind stands for one of the other through the strength classes.
enum class StrengthKind : std::uint8_t { Cube, Cylinder };

// How a code states the strength: its kind, and the symbol its box, its
// page and its messages give it ("Fcu", "fck"). Each code declares its own
// (DesignCode::Strength).
struct StatedStrength {
    StrengthKind kind;
    const char* symbol;
};
inline constexpr StatedStrength CubeStrength{StrengthKind::Cube, "Fcu"};
inline constexpr StatedStrength CylinderStrength{StrengthKind::Cylinder, "fck"};

// The strength classes: EN 206's, with BS 8500's C28/35 and C32/40, the
// two common in the UK. Their name, cylinder and cube strength, N/mm2.
struct StrengthClass {
    const char* name;
    double fck, cube;
};
inline constexpr std::array<StrengthClass, 16> StrengthClasses = {{
    {"C12/15", 12, 15},  {"C16/20", 16, 20}, {"C20/25", 20, 25}, {"C25/30", 25, 30},  {"C28/35", 28, 35},
    {"C30/37", 30, 37},  {"C32/40", 32, 40}, {"C35/45", 35, 45}, {"C40/50", 40, 50},  {"C45/55", 45, 55},
    {"C50/60", 50, 60},  {"C55/67", 55, 67}, {"C60/75", 60, 75}, {"C70/85", 70, 85},  {"C80/95", 80, 95},
    {"C90/105", 90, 105},
}};
// The unit the classes are written in, and every strength the check takes.
inline constexpr Unit StrengthUnit = Unit::NewtonPerSquareMillimetre;

// A class's strength of the kind.
constexpr double StrengthIn(const StrengthClass& c, StrengthKind kind) {
    return kind == StrengthKind::Cube ? c.cube : c.fck;
}

// The strengths of a kind that are accepted: those of the classes, from
// the lowest's to the highest's (12 to 90 N/mm2 for a cylinder, 15 to 105
// for a cube), both ends included. NaN lies within none.
constexpr double LeastStrength(StrengthKind kind) { return StrengthIn(StrengthClasses.front(), kind); }
constexpr double MostStrength(StrengthKind kind) { return StrengthIn(StrengthClasses.back(), kind); }
constexpr bool StrengthAccepted(double strength, StrengthKind kind) {
    return strength >= LeastStrength(kind) && strength <= MostStrength(kind);
}

// The symbol a strength of the kind goes by where no code names it: Fcu
// for a cube strength, fck for a cylinder strength.
constexpr const StatedStrength& StatementOf(StrengthKind kind) {
    return kind == StrengthKind::Cube ? CubeStrength : CylinderStrength;
}

// The class a strength of the kind reaches: the highest whose strength of
// that kind it reaches, with no step between two classes (a cube strength
// of 39 is C30/37's, an fck of 33 C32/40's). None outside the accepted
// strengths.
const StrengthClass* ClassReached(double strength, StrengthKind kind);

// The strength, in StrengthUnit, of kind `kind` that a box of unit `unit`
// shows when it holds `value` (of that unit), with its decimals: a class's
// strength where the box shows the class's strength as it shows `value`,
// else the value as the box shows it. So the class a strength reaches, and
// whether it is accepted, are judged in the unit it is shown in, against
// each class's strength rounded as the box rounds it: C30/37's fck of 30 is
// 4351.1321 psi, which a box shows as 4351.13, and 4351.13 psi in a box is
// fck = 30 exactly, not the 29.99998 of C28/35 it converts to.
double StrengthAsShown(double value, Unit unit, StrengthKind kind);

// The strength of kind `to` that a strength of kind `from` stands for: the
// strength itself where the kinds are one ("fck = 33" stays 33), else the
// class it reaches, then that class's other strength (a cube strength of
// 39 stands for an fck of 30). None outside the accepted strengths.
std::optional<double> StrengthAs(double strength, StrengthKind from, StrengthKind to);

// A strength, in StrengthUnit, as the views write it in the system's unit
// of stresses, after its symbol: in StrengthUnit as the float it is held
// as, with no trailing zeros ("33 N/mm2"); in another unit, which it does
// not go into in so few digits, as a box shows it ("4786.27 psi").
std::string StrengthText(double strength, const UnitSystem& system);

// The class of that name, in any case and with blanks round it ("c32/40");
// none for a text that names no class.
const StrengthClass* FindStrengthClass(std::string_view name);

// Why a strength of the kind, in the box of that symbol, stops the check:
// "fck must lie within the strength classes, from 12 to 90 N/mm2 (C12/15 to
// C90/105)." The text lives as long as the program.
const char* StrengthRangeReason(std::string_view symbol, StrengthKind kind);

// A strength box's text read into the unit `into` as a strength of the
// kind: a class's name gives that class's strength of the kind ("C32/40"
// is fck = 32 or Fcu = 40); anything else is read as a stress is
// (ReadQuantity).
QuantityReading ReadStrength(std::string_view text, StrengthKind kind, Unit into);

}  // namespace punchcheck
