#include "batch/column_schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "calc/case_table.h"
#include "calc/concrete_strength.h"
#include "calc/failure.h"
#include "calc/own_factor.h"
#include "calc/quantity.h"
#include "calc/units.h"

namespace punchcheck {

namespace {

// Each field's name, in the order of ScheduleField: an input's is its key.
constexpr std::array<const char*, ScheduleFieldCount> FieldNames = [] {
    std::array<const char*, ScheduleFieldCount> names{"ID"};
    for (const auto& [field, input] : InputFields) names[static_cast<std::size_t>(field)] = RowOf(input).key;
    std::ranges::copy(std::array{"Case", "Circular", "Factor", "Element"}, names.begin() + 1 + InputCount);
    return names;
}();

const char* NameOf(ScheduleField f) { return FieldNames[static_cast<std::size_t>(f)]; }

const std::string NotACaseNumber = "is not a case number from 1 to " + std::to_string(CaseCount);
constexpr const char* NotAFactor = "is not 0/1, yes/no, true/false or an own factor above 1";

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A to Z only: every name matched is ASCII, and the system's locale has no say.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower); }

std::optional<bool> ReadYesNo(std::string_view text) {
    const std::string_view t = Trimmed(text);
    if (t.empty() || t == "0" || SameLetters(t, "no") || SameLetters(t, "false")) return false;
    if (t == "1" || SameLetters(t, "yes") || SameLetters(t, "true")) return true;
    return std::nullopt;
}

// The element's key in any case, or `otherwise` for an empty cell.
std::optional<Element> ReadElement(std::string_view text, Element otherwise) {
    const std::string_view t = Trimmed(text);
    return t.empty() ? std::optional(otherwise) : ElementWithKey(t);
}

// The Factor cell into `row`: the case factor asked for or not, as
// ReadYesNo reads it, or the engineer's own factor, a number above 1 ("1"
// is yes); false, and neither, for another text.
bool ReadFactor(std::string_view text, bool decimalComma, DesignData& row) {
    row.caseFactor = false;
    row.OwnFactor.reset();
    if (const std::optional<bool> asked = ReadYesNo(text)) return (row.caseFactor = *asked), true;
    double value = 0;
    if (ReadStrictNumber(text, value, decimalComma) || !(value > LeastOwnFactor) ||
        value > std::numeric_limits<float>::max()) {
        return false;
    }
    row.OwnFactor = static_cast<float>(value);
    return true;
}

// An input's number, or what is wrong with it. Inputs are floats: a value
// beyond the largest is out of range as typed, and no infinity reaches the
// check. It stays the double it is typed as until its unit is converted.
const char* ReadInput(std::string_view text, double& value, bool decimalComma) {
    if (const char* problem = ReadStrictNumber(text, value, decimalComma)) return problem;
    return std::abs(value) > std::numeric_limits<float>::max() ? "is out of range" : nullptr;
}

// The case index 0..10 of the case number 1..11 the window shows.
std::optional<std::int16_t> ReadCaseIndex(std::string_view text) {
    double number = 0;
    if (ReadStrictNumber(text, number) || number != std::floor(number) || number < 1 || number > CaseCount) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(number - 1);
}

// Levenshtein's distance, letters compared case aside: the table filled a
// row of the name's letters at a time, for each byte of the text.
std::size_t Distance(std::string_view text, std::string_view name) {
    std::vector<std::size_t> row(name.size() + 1);
    for (std::size_t k = 0; k <= name.size(); ++k) row[k] = k;
    for (const char c : text) {
        std::size_t diagonal = row[0]++;
        for (std::size_t k = 1; k <= name.size(); ++k) {
            const std::size_t changed = diagonal + (AsciiLower(c) == AsciiLower(name[k - 1]) ? 0 : 1);
            diagonal = row[k];
            row[k] = std::min({changed, row[k] + 1, row[k - 1] + 1});
        }
    }
    return row.back();
}

}  // namespace

const char* ReadStrictNumber(std::string_view text, double& value, bool decimalComma) {
    std::string_view t = Trimmed(text);
    if (t.empty()) return "is empty";
    // from_chars takes no "+", and takes "inf" and "nan": only decimal
    // text counts, so a digit or a point must follow the sign.
    std::size_t digitsAt = 0;
    if (t[0] == '+') t.remove_prefix(1);
    else if (t[0] == '-') digitsAt = 1;
    if (digitsAt >= t.size() || !(t[digitsAt] == '.' || (t[digitsAt] >= '0' && t[digitsAt] <= '9'))) {
        return "is not a number";
    }
    std::string pointed;  // from_chars knows only the point
    if (decimalComma && t.find(',') != t.npos) {
        pointed.assign(t);
        std::ranges::replace(pointed, ',', '.');
        t = pointed;
    }
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (end != t.data() + t.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return "is not a number";
    }
    return ec == std::errc() ? nullptr : "is out of range";
}

const char* NearestFieldName(const std::string& name) {
    const std::string_view trimmed = Trimmed(name);
    // The first of fields as near, in the order of ScheduleField.
    return *std::ranges::min_element(FieldNames, {}, [&](const char* field) { return Distance(trimmed, field); });
}

ScheduleHeader ReadScheduleHeader(const std::vector<std::string>& names, bool ignoreUnknown,
                                  const UnitSystem& system) {
    ScheduleHeader header;
    header.index.fill(-1);
    header.width = header.columns = names.size();
    header.system = &system;
    for (const InputRow& row : InputTable) header.units[static_cast<std::size_t>(row.input)] = row.UnitIn(system);
    while (header.columns > 0 && Trimmed(names[header.columns - 1]).empty()) --header.columns;
    for (std::size_t column = 0; column < header.columns; ++column) {
        const std::string& text = names[column];
        const NamedUnit named = SplitNamedUnit(text);
        // The strength's column goes by any of its names.
        const StrengthName* strength = FindStrengthName(named.name);
        std::size_t f = strength ? static_cast<std::size_t>(ScheduleField::Fcu) : 0;
        while (!strength && f < ScheduleFieldCount && !SameLetters(named.name, FieldNames[f])) ++f;
        if (f == ScheduleFieldCount) {
            if (!ignoreUnknown) {
                throw Failure("the header names a column \"" + text + "\" that is not known (the nearest is " +
                              NearestFieldName(text) + "); --ignore-unknown-columns leaves such columns out");
            }
            header.ignored.push_back(text);
            continue;
        }
        if (header.index[f] >= 0 && strength && strength->kind != header.strength) {
            throw Failure("the header names both Fcu and fck: the concrete's strength is the cube strength Fcu "
                          "or the cylinder strength fck (fc, f'c), not both");
        }
        if (header.index[f] >= 0) throw Failure(std::string("the column ") + FieldNames[f] + " is named twice in the header");
        header.index[f] = static_cast<int>(column);
        if (strength) header.strength = strength->kind;
        if (!named.unit) continue;
        const InputRow* input = InputOf(static_cast<ScheduleField>(f));
        const std::string cell = "the header cell \"" + text + "\" ";
        if (!input) throw Failure(cell + "names a unit: only a column of numbers with units takes one");
        const UnitReading unit = ReadUnitWord(*named.unit, input->role);
        if (!unit.unit) throw Failure(cell + "names a unit of another kind: " + unit.refusal);
        header.units[static_cast<std::size_t>(input->input)] = *unit.unit;
    }
    std::string missing;
    for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
        // The case's switches and the element may be left out, and so may a
        // pad's sides by a schedule of slabs.
        const auto field = static_cast<ScheduleField>(f);
        const bool optional = field >= ScheduleField::Circular || (InputOf(field) && InputOf(field)->footingOnly);
        if (header.index[f] < 0 && !optional) missing += (missing.empty() ? "" : ", ") + std::string(FieldNames[f]);
    }
    if (!missing.empty()) throw Failure("the header has no column " + missing);
    return header;
}

bool ReadScheduleRow(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma,
                     std::vector<CellError>& errors, DesignData& row) {
    errors.clear();
    const auto cell = [&](ScheduleField f) { return CellOf(header, cells, f); };
    const auto fail = [&](ScheduleField f, const char* problem) {
        errors.push_back({NameOf(f), std::string(cell(f)), problem});
    };
    row.Comment = cell(ScheduleField::ID);
    const std::optional<bool> circular = ReadYesNo(cell(ScheduleField::Circular));
    if (!circular) fail(ScheduleField::Circular, "is not 0/1, yes/no or true/false");
    if (!ReadFactor(cell(ScheduleField::Factor), decimalComma, row)) fail(ScheduleField::Factor, NotAFactor);
    const std::optional<Element> element = ReadElement(cell(ScheduleField::Element), header.element);
    if (!element) fail(ScheduleField::Element, "is not slab or footing");
    row.Circular = circular.value_or(false);
    row.element = element.value_or(header.element);
    for (const auto& [field, input] : InputFields) {
        const InputRow& in = RowOf(input);
        if (in.footingOnly && row.element != Element::Footing) {
            row.*in.value = 0;  // a slab has no pad
            continue;
        }
        if (!in.IsInputFor(row)) continue;  // a circular column's b is its a
        double value = 0;
        if (const char* problem = ReadInput(cell(field), value, decimalComma)) {
            fail(field, problem);
            continue;
        }
        // Held in the program's own unit, as the window holds a box's value:
        // one typed in another is taken as the run's box shows it, the
        // strength as StrengthAsShown takes that box.
        if (const Unit typed = header.units[static_cast<std::size_t>(input)], own = in.UnitIn(); typed != own) {
            const Unit box = in.UnitIn(*header.system);
            value = input == Input::Fcu
                        ? Convert(StrengthAsShown(Convert(value, typed, box), box, header.strength), StrengthUnit, own)
                        : TypedAsShown(value, typed, box, own);
        }
        if (std::abs(value) > std::numeric_limits<float>::max()) {
            fail(field, "is out of range");
            continue;
        }
        row.*in.value = static_cast<float>(value);
    }
    row.FcuKind = header.strength;
    FollowShape(row);
    if (const auto caseIndex = ReadCaseIndex(cell(ScheduleField::Case))) row.CaseIdx = *caseIndex;
    else fail(ScheduleField::Case, NotACaseNumber.c_str());
    return errors.empty();
}

bool CellReads(ScheduleField field, std::string_view text, bool decimalComma) {
    switch (field) {
    case ScheduleField::ID: return true;
    case ScheduleField::Circular: return ReadYesNo(text).has_value();
    case ScheduleField::Factor: {
        DesignData row;
        return ReadFactor(text, decimalComma, row);
    }
    case ScheduleField::Case: return ReadCaseIndex(text).has_value();
    case ScheduleField::Element: return ReadElement(text, Element::Slab).has_value();
    default: break;
    }
    // An input that follows another for a circular column, as b follows
    // the diameter, or a pad's side, may be empty.
    const InputRow* input = InputOf(field);
    double value = 0;
    return (input && (input->follows || input->footingOnly) && Trimmed(text).empty()) ||
           ReadInput(text, value, decimalComma) == nullptr;
}

}  // namespace punchcheck
