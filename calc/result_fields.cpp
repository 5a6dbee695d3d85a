#include "calc/result_fields.h"

#include <cstring>

#include "calc/check_outcome.h"
#include "calc/design_code.h"
#include "calc/number_text.h"

namespace punchcheck {

namespace {

// Where the field stands among the fields of the code that gave the
// results; MaxResultFields where it is none of them.
std::size_t IndexIn(const ResultField& field, const CheckResults& results) {
    if (!results.code) return MaxResultFields;
    const std::span<const ResultField> fields = results.code->Fields();
    if (&field < fields.data() || &field >= fields.data() + fields.size()) return results.FieldIndex(field.key);
    return static_cast<std::size_t>(&field - fields.data());
}

// Whether the outcome lacks the field's value: its absent text stands.
bool Lacking(const ResultField& field, const CheckOutcome& outcome) {
    // The perimeter is none where the code's rules give none.
    if (field.knownBeforeStop) return !outcome.P;
    if (outcome.Stopped()) return false;
    const std::size_t i = IndexIn(field, outcome.Results());
    return i < MaxResultFields && outcome.Results().absent[i];
}

}  // namespace

std::string ValueText(double value, const FieldUnit& unit, const UnitSystem& system, NumberFormat format) {
    if (&system == &OwnUnits || unit.role == UnitRole::Number) return FormatNumber(value, format);
    return FormatQuantity({unit.KindOf(), value, UnitFor(OwnUnits, unit.role)}, system, unit.role, format);
}

std::string ValueWithUnit(double value, const FieldUnit& unit, const UnitSystem& system, NumberFormat format) {
    return ValueText(value, unit, system, format) + " " + UnitText(unit, system);
}

std::string FieldText(const ResultField& field, const CheckOutcome& outcome) {
    // Given the writer's full room first, then cut back to the end it returns.
    std::string text(MaxValueTextSize, '\0');
    text.resize(static_cast<std::size_t>(WriteFieldText(text.data(), field, outcome) - text.data()));
    return text;
}

std::string FieldText(const ResultField& field, const CheckOutcome& outcome, const UnitSystem& system) {
    const UnitRole role = field.unit.role;
    if (&system == &OwnUnits || role == UnitRole::Number || field.format == NumberFormat::Word ||
        Lacking(field, outcome)) {
        return FieldText(field, outcome);
    }
    double value = 0;
    if (field.knownBeforeStop) {
        value = *outcome.P;
    } else if (!outcome.Stopped()) {
        const std::size_t i = IndexIn(field, outcome.Results());
        if (i < MaxResultFields) value = outcome.Results().values[i];
    }
    return ValueText(value, field.unit, system, field.format);
}

std::string PageRowText(const ResultField& field, const CheckOutcome& outcome, const UnitSystem& system) {
    std::string text = field.label + FieldText(field, outcome, system);
    const char* unit = UnitText(field.unit, system);
    const bool bare = *unit == '\0' || std::strcmp(unit, PlainNumber) == 0;
    if (!Lacking(field, outcome) && !bare) text.append("  ").append(unit);
    return text;
}

char* WriteFieldText(char* out, const ResultField& field, const CheckOutcome& outcome) {
    // Where the field stands in the results, found once: a stopped check has none.
    const std::size_t i = outcome.Stopped() ? MaxResultFields : IndexIn(field, outcome.Results());
    const bool lacking = field.knownBeforeStop ? !outcome.P : i < MaxResultFields && outcome.Results().absent[i];
    // Results of another code, or none yet, read as zero.
    if (lacking) {
        const std::size_t n = std::strlen(field.absentText);
        std::memcpy(out, field.absentText, n);
        return out + n;
    }
    if (field.format == NumberFormat::Word) {
        if (i >= MaxResultFields) return out;
        // A word is one of the code's own short names, far within the room.
        const std::string_view word = outcome.Results().words[i].substr(0, MaxValueTextSize);
        std::memcpy(out, word.data(), word.size());
        return out + word.size();
    }
    double value = 0;
    if (field.knownBeforeStop) {
        value = *outcome.P;
    } else if (i < MaxResultFields) {
        value = outcome.Results().values[i];
    }
    return WriteNumber(out, value, field.format);
}

}  // namespace punchcheck
