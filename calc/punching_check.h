#pragma once

#include "calc/bs8110.h"
#include "calc/check_outcome.h"
#include "calc/design_data.h"

namespace punchcheck {

// The punching check of data.CaseIdx from the inputs, under BS 8110, the
// program's design code: perimeter, enclosed area, case factor (when
// data.caseFactor), net punching load, punching stress, critical stress and
// verdict. The caller decides what to show of the outcome; nothing is
// written back into the inputs.
inline CheckOutcome CalcCheck(const DesignData& data) { return Bs8110().Check(data); }

}  // namespace punchcheck
