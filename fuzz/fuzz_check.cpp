// The punching check on arbitrary records and case indices: whatever the
// inputs, a passing verdict means the stored Vc is at least the stored V,
// no result is left that is not a number, and a stop changes no result.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/number_text.h"
#include "calc/punching_check.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

struct Notes : CheckDisplay {
    int perimeters = 0, zeroStops = 0, rangeStops = 0, verdicts = 0;
    std::string verdict;
    void ShowPerimeter(const std::string&) override { ++perimeters; }
    void ZeroValueStop() override { ++zeroStops; }
    void OutOfRangeStop() override { ++rangeStops; }
    void ShowVerdict(const std::string& v) override {
        ++verdicts;
        verdict = v;
    }
};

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
    d.Circular = static_cast<std::int16_t>(data[sizeof inputs + 2] & 1);
    const bool factor = data[sizeof inputs + 3] & 1;

    const DesignData before = d;
    Notes notes;
    CalcCheck(d, factor, notes);

    if (notes.perimeters != 1 || notes.zeroStops + notes.rangeStops + notes.verdicts != 1) {
        Fail("not one perimeter and one outcome");
    }
    if (notes.verdicts == 1) {
        for (float r : {d.A, d.K, d.Qnet, d.V, d.Vc}) {
            if (!std::isfinite(r)) Fail("a verdict with a result that is not a number");
        }
        if (notes.verdict == VerdictOk && !(d.Vc >= d.V)) Fail("OK with Vc below V");
        if (notes.verdict != VerdictOk && notes.verdict != VerdictNotOk) Fail("an unknown verdict");
    } else {
        if (d.A != before.A || d.K != before.K || d.Qnet != before.Qnet || d.V != before.V || d.Vc != before.Vc) {
            Fail("a stop changed a result");
        }
    }
    for (const std::string& box :
         {FormatValue(d.Qnet), FormatValue(d.V), FormatValue(d.Vc), FormatPerimeter(d.P)}) {
        if (ShowsNonNumber(box)) Fail("a box shows a text that is not a number");
    }
    return 0;
}
