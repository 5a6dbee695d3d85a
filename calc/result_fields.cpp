#include "calc/result_fields.h"

#include <cstring>

#include "calc/number_text.h"

namespace punchcheck {

std::string FieldText(const ResultField& field, const CheckOutcome& outcome) {
    std::string text(MaxValueTextSize, '\0');
    text.resize(static_cast<std::size_t>(WriteFieldText(text.data(), field, outcome) - text.data()));
    return text;
}

std::string PageRowText(const ResultField& field, const CheckOutcome& outcome) {
    std::string text = field.label + FieldText(field, outcome);
    const bool absent = field.lacks && field.lacks(outcome);
    const bool bare = *field.unit == '\0' || std::strcmp(field.unit, PlainNumber) == 0;
    if (!absent && !bare) text.append("  ").append(field.unit);
    return text;
}

char* WriteFieldText(char* out, const ResultField& field, const CheckOutcome& outcome) {
    if (field.lacks && field.lacks(outcome)) {
        const std::size_t n = std::strlen(field.absentText);
        std::memcpy(out, field.absentText, n);
        return out + n;
    }
    if (field.format == FieldFormat::Word) {
        // A word is one of the code's own short names, far within the room.
        const std::string_view word = field.word(outcome).substr(0, MaxValueTextSize);
        std::memcpy(out, word.data(), word.size());
        return out + word.size();
    }
    const double value = field.read(outcome);
    return field.format == FieldFormat::WholeNumber ? WritePerimeter(out, value) : WriteValue(out, value);
}

}  // namespace punchcheck
