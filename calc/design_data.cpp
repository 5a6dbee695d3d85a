#include "calc/design_data.h"

#include "calc/input_table.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace {

float AsShown(float x) { return static_cast<float>(ReadNumber(FormatValue(x))); }

}  // namespace

DesignData InputsAsShown(const DesignData& data) {
    DesignData shown = data;
    for (const InputRow& row : InputTable) shown.*row.value = AsShown(data.*row.value);
    // The diameter's box is read back into b as well.
    FollowShape(shown);
    return shown;
}

}  // namespace punchcheck
