// The punching check under every design code on arbitrary records and case
// indices: whatever the inputs, a passing verdict means the face holds and
// the resistance is at least the stress, and a verdict carries no result
// that is not a number nor an infinite perimeter.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/results_view.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"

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

    for (const CodeChoice& choice : CodeChoices) {
        const CheckOutcome outcome = choice.code().Check(d);
        if (ShowsNonNumber(FormatPerimeter(outcome.P))) Fail("the perimeter box shows a text that is not a number");
        if (choice.code().Passes(d) != (!outcome.Stopped() && outcome.Results().passes)) {
            Fail("the verdict alone differs from the whole check's");
        }
        if (outcome.Stopped()) continue;

        const ResultsView r = ViewOf(outcome);
        for (float x : {outcome.P, r.A, r.K, r.Qnet, r.V, r.Vc, r.face.P0, r.face.v0, r.face.vmax}) {
            if (!std::isfinite(x)) Fail("a verdict with a result that is not a number");
        }
        if (r.passes != (r.face.passes && r.perimeterPasses)) Fail("a verdict that is not the face's and the perimeter's");
        // Stresses cut to hundredths compare as shown; unrounded ones keep
        // their order, ties aside, when held as floats.
        const auto follows = [&r](bool passes, float stress, float limit) {
            if (!r.en1992) return passes == (stress <= limit);
            return passes ? stress <= limit : stress >= limit;
        };
        if (!follows(r.perimeterPasses, r.V, r.Vc)) Fail("a perimeter's verdict that does not follow from V and Vc");
        if (!follows(r.face.passes, r.face.v0, r.face.vmax)) Fail("a face's verdict that does not follow from v0 and vmax");
        if (r.factorApplied != factor || (!factor && r.K != 1)) Fail("a factor the check was not asked for");
        for (const std::string& box : {FormatValue(r.Qnet), FormatValue(r.V), FormatValue(r.Vc)}) {
            if (ShowsNonNumber(box)) Fail("a box shows a text that is not a number");
        }
        for (const PerimeterView& p : r.perimeters) {
            for (float x : {p.x, p.P, p.A, p.Qnet, p.V, p.Asv.value_or(0)}) {
                if (!std::isfinite(x)) Fail("a perimeter with a result that is not a number");
            }
        }
        if (r.en1992 && r.en1992->links) {
            const LinksView& l = *r.en1992->links;
            for (float x : {l.Asw, l.uout, l.rOut, l.xLast, l.AswMinLeg}) {
                if (!std::isfinite(x)) Fail("links with a value that is not a number");
            }
        }
    }
    return 0;
}
