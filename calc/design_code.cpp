/*
 * Gives the defaults a design code inherits: why an input is left out, a depth scan that asks the
 * code itself, and the line naming a converted strength's class. The set of used inputs is built
 * from the same reasons the window shows, so the two cannot disagree.
 */
#include "calc/design_code.h"

#include <cstring>

namespace punchcheck {

namespace {

// The column's inputs, asked of the code at each depth in turn.
class VerdictThroughPasses final : public DepthVerdict {
public:
    VerdictThroughPasses(const DesignCode& code, const DesignData& inputs) : code_(code), inputs_(inputs) {}
    bool PassesAt(float d) override {
        inputs_.d = d;
        return code_.Passes(inputs_);
    }

private:
    // Held by reference, so the code must outlive the verdict.
    const DesignCode& code_;
    // A copy, so a scan overwrites its own d and leaves the caller's inputs as they were.
    DesignData inputs_;
};

}  // namespace

const char* DesignCode::WhyUnused(Input /*input*/) const { return nullptr; }

namespace {

constexpr const char* PadSidesUnused = "Only a pad footing has plan sides: a slab's check leaves them out";

}  // namespace

const char* DesignCode::WhyUnusedIn(Input input, Element element) const {
    const InputRow& row = RowOf(input);
    // Settled before the code's own rules, which are therefore never asked about a footing-only
    // input.
    if (row.footingOnly) return element == Element::Footing ? nullptr : PadSidesUnused;
    // The ground pressure pushes up inside every footing's perimeter.
    if (element == Element::Footing && input == Input::W) return nullptr;
    // The rules for the element say what else they leave out.
    return ForElement(element).WhyUnused(input);
}

InputSet DesignCode::UsedInputs(Element element) const {
    InputSet used;
    for (const InputRow& row : InputTable) {
        if (WhyUnusedIn(row.input, element) == nullptr) used.Add(row.input);
    }
    return used;
}

std::unique_ptr<DepthVerdict> DesignCode::VerdictByDepth(const DesignData& inputs) const {
    return std::make_unique<VerdictThroughPasses>(*this, inputs);
}

std::string DesignCode::ConcreteLine(const DesignData& inputs, const CheckOutcome& /*outcome*/,
                                     const UnitSystem& system) const {
    const StatedStrength own = Strength();
    // Null for a strength of the code's own kind or outside the classes, and the line is then
    // empty. A cube strength of 39 under an fck code reaches C30/37 and is written as fck = 30,
    // from Fcu = 39.
    const StrengthClass* reached = inputs.FcuKind == own.kind ? nullptr : ClassReached(inputs.Fcu, inputs.FcuKind);
    if (reached == nullptr) return {};
    return std::string(reached->name) + ", " + own.symbol + " = " + StrengthText(StrengthIn(*reached, own.kind), system) +
           ", from " + StatementOf(inputs.FcuKind).symbol + " = " + StrengthText(inputs.Fcu, system);
}

const ResultField* FieldOf(const DesignCode& code, const char* key) {
    for (const ResultField& field : code.Fields()) {
        // Compares the characters, not the pointers, so neither key may be null.
        if (std::strcmp(field.key, key) == 0) return &field;
    }
    return nullptr;
}

}  // namespace punchcheck
