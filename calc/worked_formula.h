#pragma once

#include <string>

#include "calc/quantity.h"
#include "calc/units.h"

namespace punchcheck {

// The page's formulas worked out in numbers, in a unit system that writes
// them in one set of units (FormulaUnits), each number with its unit, so
// that a checker can redo them: "V = 1301900 N / (4108 mm × 209.00 mm) =
// 1.52 N/mm2". Values come in the program's own unit of their role, as
// the check holds them.

// The signs between a formula's terms.
inline constexpr const char* TimesSign = " \u00d7 ";
inline constexpr const char* MinusSign = " - ";
inline constexpr const char* OverSign = " / ";
inline constexpr const char* EqualsSign = " = ";

// A number as a worked formula writes it: whole from 1000 up, where the
// units' ones are already finer than the inputs; below, with four
// significant digits but never fewer than two decimals (209.00, 2.901,
// 0.02000), so that a slab load of 0.02 N/mm2 keeps its digits.
std::string WorkedNumber(double x);

// A term of the role: its number in the formula unit of its measure, and
// that unit: "1301900 N"; a plain number alone, with two decimals.
std::string WorkedTerm(double ownValue, UnitRole role, const FormulaUnits& units);

// A formula's result, in the formula unit of its measure, with the format
// of the result's own row: " = 1.52 N/mm2".
std::string WorkedResult(double ownValue, UnitRole role, const FormulaUnits& units, NumberFormat format);

}  // namespace punchcheck
