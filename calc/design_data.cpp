#include "calc/design_data.h"

#include "calc/number_text.h"

namespace punchcheck {

namespace {

float AsShown(float x) { return static_cast<float>(ReadNumber(FormatValue(x))); }

}  // namespace

DesignData InputsAsShown(const DesignData& data) {
    DesignData shown = data;
    for (float DesignData::*field : {&DesignData::Fy, &DesignData::Fcu, &DesignData::W, &DesignData::Q,
                                     &DesignData::d, &DesignData::As, &DesignData::a, &DesignData::b}) {
        shown.*field = AsShown(data.*field);
    }
    // The diameter's box is read back into b as well.
    if (shown.Circular) shown.b = shown.a;
    return shown;
}

}  // namespace punchcheck
