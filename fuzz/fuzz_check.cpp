// The punching check under every design code on arbitrary records and case
// indices: whatever the inputs, a passing verdict means the face holds and
// the resistance is at least the stress, and a verdict carries no result
// that is not a number nor an infinite perimeter, nor comes of an input the
// code uses that is not a positive finite number, nor of an own factor
// below 1 or no number. A zero or out-of-range stop names what is at
// fault, and that is at fault.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/case_table.h"
#include "calc/check_stops.h"
#include "tests/support/results_view.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"

using namespace punchcheck;

namespace {

// The abort is what makes the fuzzer record the input as a crash; a plain return would let the run
// go on.
void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

bool ShowsNonNumber(const std::string& text) {
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos ||
           text.find("NaN") != std::string::npos || text.find("INF") != std::string::npos;
}

// Whether the stop names what stopped it, and nothing else: every input
// it names is one the code uses, and zero for a zero stop or negative or
// infinite for a range stop; a range stop that names no input names a
// result no float holds, or the case lies outside the table.
bool NamesItsFault(const StopCause& cause, const DesignData& d, InputSet used) {
    if (cause.stop != CheckStop::ZeroValue && cause.stop != CheckStop::OutOfRange) return true;
    bool named = false;
    for (const InputRow& row : InputTable) {
        if (!cause.inputs.Has(row.input)) continue;
        const float x = row.ValueIn(d);
        const bool atFault = cause.stop == CheckStop::ZeroValue ? x == 0 : !(x > 0) || std::isinf(x);
        if (!used.Has(row.input) || !atFault) return false;
        named = true;
    }
    if (cause.stop == CheckStop::ZeroValue) return named && !cause.result;
    if (cause.result) return !named && !FloatHolds(cause.result->value);
    return named || d.CaseIdx < 0 || d.CaseIdx >= CaseCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A slab's inputs, which come first in the table: a footing's sides
    // are no part of a slab's check, and the seeds keep their meaning.
    constexpr std::size_t slabInputs = [] {
        std::size_t n = 0;
        while (n < InputCount && !InputTable[n].footingOnly) ++n;
        return n;
    }();
    constexpr std::size_t need = slabInputs * sizeof(float) + sizeof(std::int16_t) + 2;
    if (size < need) return 0;
    DesignData d;
    float inputs[slabInputs];
    std::memcpy(inputs, data, sizeof inputs);
    for (std::size_t i = 0; i < slabInputs; ++i) d.*InputTable[i].value = inputs[i];
    std::memcpy(&d.CaseIdx, data + sizeof inputs, sizeof d.CaseIdx);
    d.Circular = (data[sizeof inputs + 2] & 1) != 0;
    const bool factor = data[sizeof inputs + 3] & 1;
    d.caseFactor = factor;
    // The flags' next bit makes the column a pad footing, whose sides
    // follow where the input holds them (0, a zero stop, where not).
    if ((data[sizeof inputs + 3] & 2) != 0) d.element = Element::Footing;
    if (size >= need + 2 * sizeof(float)) {
        float pad[2];
        std::memcpy(pad, data + need, sizeof pad);
        d.Lx = pad[0];
        d.Ly = pad[1];
    }
    // Past the pad's sides, an own factor where the bytes give one.
    constexpr std::size_t ownAt = need + 2 * sizeof(float);
    if (size >= ownAt + 1 + sizeof(float) && (data[ownAt] & 1) != 0) {
        float own = 0;
        std::memcpy(&own, data + ownAt + 1, sizeof own);
        d.OwnFactor = own;
    }
    const bool ownRefused = d.OwnFactor && !(*d.OwnFactor >= 1);

    for (const CodeChoice& choice : CodeChoices) {
        const CheckOutcome outcome = choice.code().Check(d);
        // A case the code's rules do not cover has no perimeter: its box is empty.
        if (outcome.P && ShowsNonNumber(FormatPerimeter(*outcome.P))) {
            Fail("the perimeter box shows a text that is not a number");
        }
        if (choice.code().Passes(d) != (!outcome.Stopped() && outcome.Results().passes)) {
            Fail("the verdict alone differs from the whole check's");
        }
        const InputSet used = choice.code().UsedInputs(d.element);
        if (outcome.Stopped()) {
            if (!NamesItsFault(outcome.Cause(), d, used)) Fail("a stop that does not name what is at fault");
            if (outcome.Stop() == CheckStop::OwnFactorRefused && !ownRefused) {
                Fail("an own factor refused that is not at fault");
            }
            continue;
        }
        if (ownRefused) Fail("a verdict on an own factor below 1 or no number");
        for (const InputRow& row : InputTable) {
            const float x = row.ValueIn(d);
            if (used.Has(row.input) && !(x > 0 && std::isfinite(x))) Fail("a verdict on an input out of range");
        }

        const ResultsView r = ViewOf(outcome);
        for (float x : {*outcome.P, r.A, r.K, r.Qnet, r.V, r.Vc, r.face.P0, r.face.v0, r.face.vmax}) {
            if (!std::isfinite(x)) Fail("a verdict with a result that is not a number");
        }
        if (r.passes != (r.face.passes && r.perimeterPasses)) Fail("a verdict that is not the face's and the perimeter's");
        // Stresses cut to hundredths (the program's own code's) compare as
        // shown; unrounded ones keep their order, ties aside, when held as
        // floats.
        const bool cut = &choice == &DefaultCode();
        const auto follows = [cut](bool passes, float stress, float limit) {
            if (cut) return passes == (stress <= limit);
            return passes ? stress <= limit : stress >= limit;
        };
        if (!follows(r.perimeterPasses, r.V, r.Vc)) Fail("a perimeter's verdict that does not follow from V and Vc");
        if (!follows(r.face.passes, r.face.v0, r.face.vmax)) Fail("a face's verdict that does not follow from v0 and vmax");
        // A code without a case factor never applies one; the engineer's
        // own factor replaces it under a code that takes one.
        const bool offered = choice.code().Scope().noCaseFactor == nullptr;
        const bool own = d.OwnFactor.has_value() && choice.code().OwnFactor() != nullptr;
        if (r.factorApplied != (factor && offered && !own) || (!r.factorApplied && !own && r.K != 1)) {
            Fail("a factor the check was not asked for");
        }
        if (own && r.K != *d.OwnFactor) Fail("an own factor the check did not take");
        for (const std::string& box : {FormatValue(r.Qnet), FormatValue(r.V), FormatValue(r.Vc)}) {
            if (ShowsNonNumber(box)) Fail("a box shows a text that is not a number");
        }
        for (const PerimeterView& p : r.perimeters) {
            for (float x : {p.x, p.P, p.A, p.Qnet, p.V, p.Asv.value_or(0)}) {
                if (!std::isfinite(x)) Fail("a perimeter with a result that is not a number");
            }
        }
        if (r.en1992 && (r.en1992->strengthClass.empty() || !(r.en1992->fck > 0))) Fail("a verdict with no strength class");
        if (r.en1992 && r.en1992->links) {
            const LinksView& l = *r.en1992->links;
            for (float x : {l.Asw, l.uout, l.rOut, l.xLast, l.AswMinLeg}) {
                if (!std::isfinite(x)) Fail("links with a value that is not a number");
            }
        }
    }
    return 0;
}
