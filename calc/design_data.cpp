#include "calc/design_data.h"

#include <string_view>

#include "calc/number_text.h"

namespace punchcheck {

namespace {

// FormatValue's text, written on the stack: the batch rounds the eight
// inputs of every row, and a string each would cost an allocation.
float AsShown(float x) {
    char text[MaxValueTextSize];
    const char* end = WriteValue(text, x);
    return static_cast<float>(ReadNumber(std::string_view(text, static_cast<std::size_t>(end - text))));
}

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
