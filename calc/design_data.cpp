#include "calc/design_data.h"

#include "calc/number_text.h"

namespace punchcheck {

namespace {

float AsShown(float x) { return static_cast<float>(ShownValue(x)); }

}  // namespace

DesignData InputsAsShown(DesignData data) {
    for (float DesignData::*field : {&DesignData::Fy, &DesignData::Fcu, &DesignData::W, &DesignData::Q,
                                     &DesignData::d, &DesignData::As, &DesignData::a, &DesignData::b}) {
        data.*field = AsShown(data.*field);
    }
    // The diameter's box is read back into b as well.
    if (data.Circular) data.b = data.a;
    return data;
}

}  // namespace punchcheck
