#include "calc/result_fields.h"

#include "calc/number_text.h"

namespace punchcheck {

std::string FieldText(const ResultField& field, const CheckOutcome& outcome) {
    const double value = field.read(outcome);
    return field.format == FieldFormat::WholeNumber ? FormatPerimeter(value) : FormatValue(value);
}

}  // namespace punchcheck
