#pragma once

#include <span>

#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/result_fields.h"

namespace punchcheck {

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
    // The steel area, cm2/m, past which the code counts no more steel in a
    // slab of effective depth d (cm). The resistance never falls as As grows.
    virtual double SteelAtCap(float d) const = 0;
    virtual std::span<const ResultField> Fields() const = 0;
};

// The field of `code` with this key; nullptr when it has none.
const ResultField* FieldOf(const DesignCode& code, const char* key);

}  // namespace punchcheck
