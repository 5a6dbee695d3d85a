/*
 * Turns a value held in its role's own unit into the text of a worked formula. Terms and results
 * share one path: convert to the formula unit, write the number, append the unit. They differ in
 * how the number is formatted.
 */
#include "calc/worked_formula.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "calc/number_text.h"

namespace punchcheck {

namespace {

// Digits a term keeps below 1000, and the fewest and most decimals.
constexpr int SignificantDigits = 4;
constexpr int LeastDecimals = 2;
constexpr int MostDecimals = 8;
constexpr double WholeFrom = 1000;

Unit OwnUnitOf(UnitRole role) { return UnitFor(OwnUnits, role); }

double InFormulaUnit(double ownValue, UnitRole role, const FormulaUnits& units) {
    // The role gives a kind, the kind a measure, and the measure picks the unit.
    const Unit unit = FormulaUnit(units, RowOf(RowOf(role).kind).measure);
    return Convert(ownValue, OwnUnitOf(role), unit);
}

std::string WithUnit(std::string number, UnitRole role, const FormulaUnits& units) {
    const Unit unit = FormulaUnit(units, RowOf(RowOf(role).kind).measure);
    if (unit == Unit::Number) return number;
    return number.append(" ").append(RowOf(unit).shown);
}

}  // namespace

std::string WorkedNumber(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= WholeFrom) return FormatPerimeter(x);
    // Zero must leave here: its log10 is minus infinity, which no int can hold.
    if (x == 0) return FormatValue(x);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    // 0.05 has magnitude -2, so 3 + 2 = 5 decimals: 0.05000. For 209 the sum gives 1, raised to 2.
    const int decimals = std::clamp(SignificantDigits - 1 - magnitude, LeastDecimals, MostDecimals);
    // No locale: to_chars always writes a point.
    std::array<char, MaxValueTextSize> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the end pointer sets the length.
    return {text.data(), written.ptr};
}

std::string WorkedTerm(double ownValue, UnitRole role, const FormulaUnits& units) {
    if (role == UnitRole::Number) return FormatValue(ownValue);
    return WithUnit(WorkedNumber(InFormulaUnit(ownValue, role, units)), role, units);
}

std::string WorkedResult(double ownValue, UnitRole role, const FormulaUnits& units, NumberFormat format) {
    return EqualsSign + WithUnit(FormatNumber(InFormulaUnit(ownValue, role, units), format), role, units);
}

}  // namespace punchcheck
