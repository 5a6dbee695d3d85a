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

std::optional<StopCause> FirstBeyondRange(std::initializer_list<NamedResult> results) {
    for (const NamedResult& result : results) {
        if (!FloatHolds(result.value)) return StopCause{CheckStop::OutOfRange, {}, result};
    }
    return std::nullopt;
}

}  // namespace punchcheck
