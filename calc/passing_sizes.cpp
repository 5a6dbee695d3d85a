#include "calc/passing_sizes.h"

#include <algorithm>
#include <cmath>

namespace punchcheck {

namespace {

float SteelAt(double j) { return static_cast<float>(j * SteelStep); }

// Step numbers are whole doubles; past 2^52 they would no longer be.
constexpr double LastSteelStep = 4503599627370496.0;

// Scanned down from the deepest step to the first that fails. The cuts to
// hundredths leave single passing depths below a failing one: those are
// not offered, so the scan does not bisect.
std::optional<float> PassingDepth(const DesignCode& code, const DesignData& data) {
    const std::unique_ptr<DepthVerdict> verdict = code.VerdictByDepth(data);
    for (int k = DepthSteps; k >= 1; --k) {
        if (verdict->PassesAt(DepthAtStep(k))) continue;
        if (k == DepthSteps) return std::nullopt;
        return DepthAtStep(k + 1);
    }
    return DepthAtStep(1);
}

// More steel never lowers the resistance, so the least passing step is
// found by halving, between the first step and the one at the cap.
std::optional<float> PassingSteel(const DesignCode& code, DesignData data) {
    const double cap = code.SteelAtCap(data.d);
    double top = std::clamp(std::ceil(cap / SteelStep), 1.0, LastSteelStep);
    while (top > 1 && SteelAt(top - 1) >= cap) --top;
    while (top < LastSteelStep && SteelAt(top) < cap) ++top;
    data.As = SteelAt(top);
    if (!code.Passes(data)) return std::nullopt;
    double failing = 0;  // below every step: As = 0 is never a step
    while (top - failing > 1) {
        const double middle = std::floor(failing + (top - failing) / 2);
        data.As = SteelAt(middle);
        (code.Passes(data) ? top : failing) = middle;
    }
    return SteelAt(top);
}

}  // namespace

PassingSizes FindPassingSizes(const DesignCode& code, const DesignData& inputs) {
    // Where steel changes no result, no least As exists to be found.
    if (code.Scope().noSteel) return {PassingDepth(code, inputs), std::nullopt};
    return {PassingDepth(code, inputs), PassingSteel(code, inputs)};
}

}  // namespace punchcheck
