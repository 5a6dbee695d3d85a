#pragma once

#include <string>

#include "calc/check_outcome.h"
#include "calc/design_data.h"

namespace punchcheck {

// The engineer's own factor on the column load, worked out from the
// unbalanced moments: BS 8110's Veff/Vt, EN 1992-1-1's beta, a factor on
// Vu under ACI 318. Where the inputs hold one it replaces the case factor,
// under every code that names it (DesignCode::OwnFactor).

// The least own factor: the load is never taken as less than it is.
inline constexpr double LeastOwnFactor = 1;

// Whether the inputs' own factor, where they hold one, is a number of at least 1.
bool OwnFactorHolds(const DesignData& data);

// The factor on the column load: the own factor where the inputs hold one,
// else `caseFactor` where the case factor is asked for, else 1.
double FactorOnLoad(const DesignData& data, double caseFactor);

// How a code names its factor where it takes the engineer's own: the key
// of the result field that holds it, and the words before its value.
struct OwnFactorWords {
    const char* field;   // "K"
    const char* before;  // "K = "
};

// The page's words for the own factor's row.
inline constexpr const char* OwnFactorDescription = "Own factor for moment transfer";

// The factor the check took, where it was the engineer's own: "K = 1.32
// (own)", in its code's words; empty where the check took the case's.
std::string OwnFactorLine(const CheckResults& results);

}  // namespace punchcheck
