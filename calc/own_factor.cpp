/*
 * Checks, applies and words an own load factor, which takes precedence over the case factor.
 */
#include "calc/own_factor.h"

#include "calc/design_code.h"
#include "calc/number_text.h"

namespace punchcheck {

// A NaN factor fails too, since it compares false with the bound.
bool OwnFactorHolds(const DesignData& data) { return !data.OwnFactor || *data.OwnFactor >= LeastOwnFactor; }

double FactorOnLoad(const DesignData& data, double caseFactor) {
    if (data.OwnFactor) return *data.OwnFactor;
    return data.caseFactor ? caseFactor : 1.0;
}

std::string OwnFactorLine(const CheckResults& results) {
    // A null code gives an empty line.
    const OwnFactorWords* words = results.code != nullptr ? results.code->OwnFactor() : nullptr;
    if (!results.ownFactor || words == nullptr) return {};
    return words->before + FormatValue(results.Value(words->field)) + " (own)";
}

}  // namespace punchcheck
