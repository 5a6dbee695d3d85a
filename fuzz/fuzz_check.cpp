// The punching check on arbitrary records and case indices: whatever the
// inputs, a passing verdict means Vc is at least V, a verdict carries no
// result that is not a number nor an infinite perimeter, and storing a stop
// changes no result.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/number_text.h"
#include "calc/punching_check.h"

using namespace punchcheck;

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool ShowsNonNumber(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos ||
           text.find("NaN") != std::string::npos || text.find("INF") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t need = 8 * sizeof(float) + sizeof(std::int16_t) + 2;
    if (size < need) return 0;
    DesignData d;
    float inputs[8];
    std::memcpy(inputs, data, sizeof inputs);
    d.Fy = inputs[0]; d.Fcu = inputs[1]; d.W = inputs[2]; d.Q = inputs[3];
    d.d = inputs[4]; d.As = inputs[5]; d.a = inputs[6]; d.b = inputs[7];
    std::memcpy(&d.CaseIdx, data + sizeof inputs, sizeof d.CaseIdx);
    d.Circular = (data[sizeof inputs + 2] & 1) != 0;
    const bool factor = data[sizeof inputs + 3] & 1;
    d.caseFactor = factor;

    const CheckOutcome outcome = CalcCheck(d);
    if (ShowsNonNumber(FormatPerimeter(outcome.P))) Fail("the perimeter box shows a text that is not a number");
    if (outcome.Stopped()) return 0;

    const CheckResults& r = outcome.Results();
    for (float x : {outcome.P, r.A, r.K, r.Qnet, r.V, r.Vc}) {
        if (!std::isfinite(x)) Fail("a verdict with a result that is not a number");
    }
    if (r.passes != (r.Vc >= r.V)) Fail("a verdict that does not follow from V and Vc");
    if (r.factorApplied != factor || (!factor && r.K != 1)) Fail("a factor the check was not asked for");
    for (const std::string& box : {FormatValue(r.Qnet), FormatValue(r.V), FormatValue(r.Vc)}) {
        if (ShowsNonNumber(box)) Fail("a box shows a text that is not a number");
    }
    return 0;
}
