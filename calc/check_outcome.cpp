/*
 * Looks a result up by its key through the code's own field list, with MaxResultFields as the
 * answer for "not found"; without a code no key is found.
 */
#include "calc/check_outcome.h"

#include "calc/design_code.h"

namespace punchcheck {

std::size_t CheckResults::FieldIndex(std::string_view key) const {
    if (!code) return MaxResultFields;
    const std::span<const ResultField> fields = code->Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (key == fields[i].key) return i;
    }
    return MaxResultFields;
}

double CheckResults::Value(std::string_view key) const {
    const std::size_t i = FieldIndex(key);
    return i < MaxResultFields ? values[i] : 0;
}

}  // namespace punchcheck
