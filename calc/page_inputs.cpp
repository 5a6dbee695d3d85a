/*
 * Writes an input's number and caption for the page, converting from OwnUnits only when another
 * system is asked for.
 */
#include "calc/page_inputs.h"

#include "calc/number_text.h"
#include "calc/quantity.h"

namespace punchcheck {

std::string PageInputText(Input input, const DesignData& data, const UnitSystem& system) {
    const InputRow& row = RowOf(input);
    const float value = row.ValueIn(data);
    // Systems are told apart by address, so a copy of OwnUnits would take the conversion path
    // below.
    if (&system == &OwnUnits) return row.pageNumber == PageNumber::Plain ? NumText(value) : FormatValue(value);
    const Unit unit = row.UnitIn(system);
    const std::string shown = FormatInBox(Convert(value, row.UnitIn(OwnUnits), unit), unit);
    return row.pageNumber == PageNumber::Plain ? " " + shown : shown;
}

std::string PageInputValue(Input input, const DesignData& data, const UnitSystem& system) {
    return PageInputText(input, data, system) + "  " + RowOf(input).Caption(system);
}

}  // namespace punchcheck
