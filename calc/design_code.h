#pragma once

#include <memory>
#include <span>

#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/result_fields.h"

namespace punchcheck {

// One column's verdict at other effective depths, every other input as
// given: a scan of depths asks it thousands of times, so that a code may
// work out once what does not change with d.
class DepthVerdict {
public:
    virtual ~DepthVerdict() = default;
    // Whether the column passes with the effective depth d (cm); the same
    // answer as the code's Passes with d in the inputs.
    virtual bool PassesAt(float d) = 0;
};

// A design code's punching check: its name, the check of one column's
// inputs, and the results it gives, in the order the views list them. Any
// cache belongs inside a code, keyed by everything its results depend on.
class DesignCode {
public:
    virtual ~DesignCode() = default;
    virtual const char* Name() const = 0;
    virtual CheckOutcome Check(const DesignData& inputs) const = 0;
    // Whether the inputs pass: the check's verdict, without the parts that
    // do not decide it (a scan of depths asks it thousands of times).
    virtual bool Passes(const DesignData& inputs) const = 0;
    // Passes at each depth, for a scan of depths. This asks Passes itself;
    // a code that can answer sooner gives its own.
    virtual std::unique_ptr<DepthVerdict> VerdictByDepth(const DesignData& inputs) const;
    // The steel area, cm2/m, past which the code counts no more steel in a
    // slab of effective depth d (cm). The resistance never falls as As grows.
    virtual double SteelAtCap(float d) const = 0;
    virtual std::span<const ResultField> Fields() const = 0;
    // Why the check leaves `input` out of every formula, in words the
    // window shows beside its box; nullptr for an input it uses, as a
    // code uses every one unless it says otherwise.
    virtual const char* WhyUnused(Input input) const;
    // The inputs the check uses: its zero and range stops test these alone.
    InputSet UsedInputs() const;
};

// The field of `code` with this key; nullptr when it has none.
const ResultField* FieldOf(const DesignCode& code, const char* key);

}  // namespace punchcheck
