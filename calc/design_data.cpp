#include "calc/design_data.h"

#include <cmath>

#include "calc/input_table.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace {

float AsShown(float x) { return static_cast<float>(ShownValue(x)); }

}  // namespace

DesignData InputsAsShown(DesignData data) {
    for (const InputRow& row : InputTable) data.*row.value = AsShown(data.*row.value);
    // An own factor that is no number stays one: its stop says so.
    if (data.OwnFactor && !std::isnan(*data.OwnFactor)) data.OwnFactor = AsShown(*data.OwnFactor);
    // The diameter's box is read back into b as well.
    FollowShape(data);
    return data;
}

}  // namespace punchcheck
