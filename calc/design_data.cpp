#include "calc/design_data.h"

#include "calc/input_table.h"
#include "calc/number_text.h"
#include "calc/quantity.h"

namespace punchcheck {

namespace {

float AsShown(float x) { return static_cast<float>(ShownValue(x)); }

}  // namespace

DesignData InputsAsShown(DesignData data, const UnitSystem& system) {
    for (const InputRow& row : InputTable) {
        float& value = data.*row.value;
        if (&system == &OwnUnits) {
            value = AsShown(value);
            continue;
        }
        const Unit own = row.UnitIn(OwnUnits), shown = row.UnitIn(system);
        value = static_cast<float>(Convert(ShownInBox(Convert(value, own, shown), shown), shown, own));
    }
    // The diameter's box is read back into b as well.
    FollowShape(data);
    return data;
}

}  // namespace punchcheck
