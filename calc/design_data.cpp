#include "calc/design_data.h"

#include <cmath>

#include "calc/concrete_strength.h"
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
        // The strength as its box shows it: a class's strength shown there
        // is that strength exactly, and reaches its class.
        value = static_cast<float>(row.input == Input::Fcu
                                       ? Convert(StrengthAsShown(Convert(value, own, shown), shown, data.FcuKind),
                                                 StrengthUnit, own)
                                       : Convert(ShownInBox(Convert(value, own, shown), shown), shown, own));
    }
    // The own factor has no unit: its box shows it alike in every system.
    // One that is no number stays one: its stop says so.
    if (data.OwnFactor && !std::isnan(*data.OwnFactor)) data.OwnFactor = AsShown(*data.OwnFactor);
    // The diameter's box is read back into b as well.
    FollowShape(data);
    return data;
}

}  // namespace punchcheck
