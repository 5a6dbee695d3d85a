#include "calc/check_stops.h"

#include "calc/case_table.h"
#include "calc/own_factor.h"

namespace punchcheck {

std::optional<StopCause> StopOfInputs(const DesignData& data, InputSet used) {
    InputSet zero, outOfRange;
    for (const InputRow& row : InputTable) {
        if (!used.Has(row.input)) continue;
        const float x = row.ValueIn(data);
        // A value typed beyond a float's range is held as an infinity; NaN
        // lies within no limits and is out of range too.
        if (x == 0) zero.Add(row.input);
        else if (!row.limits.Holds(x)) outOfRange.Add(row.input);
    }
    if (!zero.Empty()) return StopCause{CheckStop::ZeroValue, zero, {}};
    if (!outOfRange.Empty()) return StopCause{CheckStop::OutOfRange, outOfRange, {}};
    if (!OwnFactorHolds(data)) return StopCause{CheckStop::OwnFactorRefused, {}, {}};
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return StopCause{CheckStop::OutOfRange, {}, {}};
    return std::nullopt;
}

DesignData WithStrengthIn(DesignData data, StrengthKind kind) {
    if (const std::optional<double> strength = StrengthAs(data.Fcu, data.FcuKind, kind)) {
        data.Fcu = static_cast<float>(*strength);
        data.FcuKind = kind;
    }
    return data;
}

std::optional<StopCause> StopOfStrength(const DesignData& data, const StatedStrength& own) {
    if (StrengthAccepted(data.Fcu, data.FcuKind)) return std::nullopt;
    const char* symbol = data.FcuKind == own.kind ? own.symbol : StatementOf(data.FcuKind).symbol;
    // The reason names the box and the strengths it takes; no note repeats
    // the value under another symbol.
    return StopCause{CheckStop::StrengthNotInClasses, {}, {}, StrengthRangeReason(symbol, data.FcuKind)};
}

std::optional<StopCause> FirstBeyondRange(std::initializer_list<NamedResult> results) {
    for (const NamedResult& result : results) {
        if (!FloatHolds(result.value)) return StopCause{CheckStop::OutOfRange, {}, result};
    }
    return std::nullopt;
}

}  // namespace punchcheck
