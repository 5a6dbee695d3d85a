#pragma once

#include "calc/design_code.h"

namespace punchcheck {

// BS 8110's punching rules for a slab without shear reinforcement, in the
// window's units: the perimeter at 1.5 d, the enlargement factors of the
// case table, and the concrete's design shear stress vc.
const DesignCode& Bs8110();

namespace bs8110 {

// The limits of the code's table of vc that the check applies.
inline constexpr double MaxFcu = 40;         // fcu above 40 N/mm2 counts as 40
inline constexpr double MaxSteelRatio = 3;   // 100 As / (b d) above 3 per cent counts as 3
inline constexpr double MinSizeTerm = 0.67;  // (400 / d)^(1/4) is never taken below 0.67

}  // namespace bs8110

}  // namespace punchcheck
