#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/input_table.h"

namespace punchcheck {

// The stops every design code makes alike, before any verdict.

// Whether the program's floats hold x: finite, and no further from zero
// than 3.4028235e38, the largest float. A value kept as a float past it
// would be infinite, and a verdict made of it no verdict at all.
inline bool FloatHolds(double x) { return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max(); }

// Why the inputs stop the check, if they do, among those the code uses:
// any that is zero (each zero one named), else any that is negative or
// infinite (each named), else an own factor below 1 or no number, else a
// case outside the table.
std::optional<StopCause> StopOfInputs(const DesignData& data, InputSet used);

// The inputs with the strength in the kind `kind`: as typed where typed in
// it, else the strength of that kind of the class the typed one reaches.
// A strength that reaches no class stays as typed, for StopOfStrength to
// find.
DesignData WithStrengthIn(DesignData data, StrengthKind kind);

// The stop of a strength outside the strength classes of its kind, naming
// its box: the code's symbol where it is typed in the code's own kind, the
// kind's own (Fcu, fck) where it is not. None where the classes hold it.
std::optional<StopCause> StopOfStrength(const DesignData& data, const StatedStrength& own);

// The out-of-range stop that names the first of `results` no float holds;
// none where the floats hold them all.
std::optional<StopCause> FirstBeyondRange(std::initializer_list<NamedResult> results);

}  // namespace punchcheck
