#include "report/check_texts.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "calc/number_text.h"

namespace punchcheck {

namespace {

// A value as the note writes it: seven significant digits at most, with
// no trailing zeros ("0", "-17", "1.27E+19"); beyond a double's range as
// the boxes write a value beyond a float's ("1E+39").
std::string NoteValueText(double x) {
    if (!std::isfinite(x)) return FormatValue(x);
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), x, std::chars_format::general, 7);
    std::string shown(text, written.ptr);
    for (char& c : shown) {
        if (c == 'e') c = 'E';
    }
    return shown;
}

// "W = 0 ton/m2"; "As is not a number" for a value that is none.
std::string NoteLine(const char* label, std::string_view unit, double value) {
    if (std::isnan(value)) return std::string(label) + " is not a number";
    std::string line = std::string(label) + " = " + NoteValueText(value);
    if (!unit.empty()) line.append(" ").append(unit);
    return line;
}

}  // namespace

std::string StopNote(const StopCause& cause, const DesignData& inputs) {
    std::string note;
    const auto add = [&note](const std::string& line) { note.append(note.empty() ? "" : "\n").append(line); };
    for (const InputRow& row : InputTable) {
        // A circular column's b follows its diameter and is named with it.
        const char* label = row.LabelFor(inputs);
        if (cause.inputs.Has(row.input) && label != nullptr) add(NoteLine(label, row.UnitWord(), row.ValueIn(inputs)));
    }
    if (cause.result) add(NoteLine(cause.result->label, UnitText(cause.result->unit), cause.result->value));
    if (cause.stop == CheckStop::OwnFactorRefused && inputs.OwnFactor) add(NoteLine(OwnFactorName, "", *inputs.OwnFactor));
    return note;
}

}  // namespace punchcheck
