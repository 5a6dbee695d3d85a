#pragma once

#include <optional>

#include "calc/design_code.h"
#include "calc/design_data.h"
#include "calc/units.h"

namespace punchcheck {

// The depth and the steel with which a column passes, every other input
// as it is; none where no such value exists.
struct PassingSizes {
    // The least d of 0.1 cm steps (k / 10, k = 1 .. 5000, each a float)
    // from which every deeper step up to 500 cm passes.
    std::optional<float> d;
    // The least As of 0.01 cm2/m steps (j / 100, each a float) with which
    // the column passes, up to the first step at which the code counts no
    // more steel.
    std::optional<float> As;
};

// The steps are a millimetre of depth and a square millimetre of steel a
// metre, in the inputs' cm and cm2/m.
inline constexpr int DepthSteps = 5000;  // up to 500 cm
inline constexpr double DepthStep = Factor(Unit::Millimetre, Unit::Centimetre);  // 0.1 cm
inline constexpr double SteelStep = Factor(Unit::SquareMillimetrePerMetre, Unit::SquareCentimetrePerMetre);  // 0.01 cm2/m
static_assert(DepthStep == 0.1 && SteelStep == 0.01);

// The depth of step k, cm, as a float.
inline float DepthAtStep(int k) { return static_cast<float>(k * DepthStep); }

PassingSizes FindPassingSizes(const DesignCode& code, const DesignData& inputs);

// How the batch tells a size that does not exist, for each code's design
// basis to say after its sizes.
inline constexpr const char* NoPassingSizeBasis =
    " Where none passes, the batch's table writes none in d_pass or As_pass, its CSV leaves the cell "
    "empty and its JSON gives null.";

}  // namespace punchcheck
