#include "batch/column_schedule.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "calc/case_table.h"
#include "calc/concrete_strength.h"
#include "calc/failure.h"
#include "calc/own_factor.h"
#include "calc/quantity.h"
#include "calc/units.h"

namespace punchcheck {

namespace {

// Each field's name: an input's key from the table of inputs.
constexpr std::array<const char*, ScheduleFieldCount> FieldNames = [] {
    std::array<const char*, ScheduleFieldCount> names{};
    names[static_cast<std::size_t>(ScheduleField::ID)] = "ID";
    for (const auto& [field, input] : InputFields) names[static_cast<std::size_t>(field)] = RowOf(input).key;
    names[static_cast<std::size_t>(ScheduleField::Case)] = "Case";
    names[static_cast<std::size_t>(ScheduleField::Circular)] = "Circular";
    names[static_cast<std::size_t>(ScheduleField::Factor)] = "Factor";
    names[static_cast<std::size_t>(ScheduleField::Element)] = "Element";
    return names;
}();

const std::string NotACaseNumber = "is not a case number from 1 to " + std::to_string(CaseCount);

// The pad's sides are a footing's alone: a schedule of slabs leaves them out.
bool IsOptional(ScheduleField f) {
    const InputRow* input = InputOf(f);
    return f == ScheduleField::Circular || f == ScheduleField::Factor || f == ScheduleField::Element ||
           (input != nullptr && input->footingOnly);
}

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Letters compared case aside, A to Z only: every name matched is ASCII,
// and the system's locale has no say.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

constexpr const char* NotAnElement = "is not slab or footing";

// The element of a cell: its key in any case, or the run's where it is empty.
std::optional<Element> ReadElement(std::string_view text, Element otherwise) {
    const std::string_view t = Trimmed(text);
    if (t.empty()) return otherwise;
    return ElementWithKey(t);
}

std::optional<bool> ReadYesNo(std::string_view text) {
    const std::string_view t = Trimmed(text);
    if (t.empty() || t == "0" || SameLetters(t, "no") || SameLetters(t, "false")) return false;
    if (t == "1" || SameLetters(t, "yes") || SameLetters(t, "true")) return true;
    return std::nullopt;
}

// The Factor cell: the case factor asked for or not, as 0/1, yes/no or
// true/false, or the engineer's own factor, a number above 1 ("1" is
// the case factor's yes). The own factor's value, if any, goes to `own`.
struct FactorCell {
    bool caseFactor = false;
    std::optional<float> own;
};
constexpr const char* NotAFactor = "is not 0/1, yes/no, true/false or an own factor above 1";
std::optional<FactorCell> ReadFactor(std::string_view text, bool decimalComma) {
    if (const std::optional<bool> asked = ReadYesNo(text)) return FactorCell{*asked, std::nullopt};
    double value = 0;
    if (ReadStrictNumber(text, value, decimalComma) != nullptr || !(value > LeastOwnFactor) ||
        value > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return FactorCell{false, static_cast<float>(value)};
}

// A number cell as the input it holds, read strictly: nullptr, or what is
// wrong with it. The inputs are floats: a value beyond the largest is out
// of range as its text stands, and no infinity reaches the check.
// Read as the double it is typed as: a value typed in another unit than
// the program's is converted and rounded as its box shows it before the
// float it is held in narrows it.
const char* ReadInput(std::string_view text, double& input, bool decimalComma) {
    double value = 0;
    if (const char* problem = ReadStrictNumber(text, value, decimalComma)) return problem;
    if (std::abs(value) > std::numeric_limits<float>::max()) return "is out of range";
    input = value;
    return nullptr;
}

// The case index 0..10 of a case number cell, 1..11 as the window shows it.
std::optional<std::int16_t> ReadCaseIndex(std::string_view text) {
    double caseNumber = 0;
    if (ReadStrictNumber(text, caseNumber) || caseNumber != std::floor(caseNumber) || caseNumber < 1 ||
        caseNumber > CaseCount) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(caseNumber - 1);
}

}  // namespace

std::string_view CellOf(const ScheduleHeader& header, std::span<const std::string_view> cells, ScheduleField field) {
    const int index = header.At(field);
    return index >= 0 && static_cast<std::size_t>(index) < cells.size() ? cells[index] : std::string_view();
}

const char* ReadStrictNumber(std::string_view text, double& value, bool decimalComma) {
    std::string_view t = Trimmed(text);
    if (t.empty()) return "is empty";
    // from_chars takes no "+", and would also take "inf" and "nan": only
    // decimal text counts here, so a digit or a point must follow the sign.
    std::size_t digitsAt = 0;
    if (t[0] == '+') t.remove_prefix(1);
    else if (t[0] == '-') digitsAt = 1;
    if (digitsAt >= t.size() || !(t[digitsAt] == '.' || (t[digitsAt] >= '0' && t[digitsAt] <= '9'))) {
        return "is not a number";
    }
    // from_chars knows only the point: a decimal comma is read as one.
    std::string copy;
    if (decimalComma && t.find(',') != std::string_view::npos) {
        copy.assign(t);
        std::replace(copy.begin(), copy.end(), ',', '.');
        t = copy;
    }
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    if (result.ptr != t.data() + t.size()) return "is not a number";
    if (result.ec == std::errc::result_out_of_range) return "is out of range";
    if (result.ec != std::errc()) return "is not a number";
    return nullptr;
}

namespace {

// Levenshtein's distance from `text` to field f's name: the fewest letters
// changed, added or dropped, letters compared case aside. The table is
// filled a row of the name's letters at a time, for each byte of the text.
std::size_t DistanceToField(std::string_view text, std::size_t f) {
    const std::string_view field = FieldNames[f];
    std::vector<std::size_t> row(field.size() + 1);
    for (std::size_t k = 0; k <= field.size(); ++k) row[k] = k;
    for (const char c : text) {
        std::size_t diagonal = row[0]++;
        for (std::size_t k = 1; k <= field.size(); ++k) {
            const std::size_t changed = diagonal + (AsciiLower(c) == AsciiLower(field[k - 1]) ? 0 : 1);
            diagonal = row[k];
            row[k] = std::min({changed, row[k] + 1, row[k - 1] + 1});
        }
    }
    return row[field.size()];
}

}  // namespace

const char* NearestFieldName(const std::string& name) {
    const std::string_view trimmed = Trimmed(name);
    std::size_t nearest = 0;
    std::size_t best = DistanceToField(trimmed, 0);
    for (std::size_t f = 1; f < ScheduleFieldCount; ++f) {
        if (const std::size_t d = DistanceToField(trimmed, f); d < best) best = d, nearest = f;
    }
    return FieldNames[nearest];
}

ScheduleHeader ReadScheduleHeader(const std::vector<std::string>& names, bool ignoreUnknown,
                                  const UnitSystem& system) {
    ScheduleHeader header;
    header.index.fill(-1);
    header.width = names.size();
    header.columns = names.size();
    header.system = &system;
    for (const InputRow& row : InputTable) header.units[static_cast<std::size_t>(row.input)] = row.UnitIn(system);
    while (header.columns > 0 && Trimmed(names[header.columns - 1]).empty()) --header.columns;
    for (std::size_t column = 0; column < header.columns; ++column) {
        const NamedUnit named = SplitNamedUnit(names[column]);
        const std::string cell = "the header cell \"" + names[column] + "\" ";
        bool known = false;
        for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
            const InputRow* input = InputOf(static_cast<ScheduleField>(f));
            const StrengthName* strength = input == &RowOf(Input::Fcu) ? FindStrengthName(named.name) : nullptr;
            if (!strength && !SameLetters(named.name, FieldNames[f])) continue;
            if (header.index[f] >= 0 && strength && strength->kind != header.strength) {
                throw Failure("the header names both Fcu and fck: the concrete's strength is the cube strength Fcu "
                              "or the cylinder strength fck (fc, f'c), not both");
            }
            if (header.index[f] >= 0) {
                throw Failure(std::string("the column ") + FieldNames[f] + " is named twice in the header");
            }
            header.index[f] = static_cast<int>(column);
            if (strength) header.strength = strength->kind;
            known = true;
            if (!named.unit) continue;
            if (!input) throw Failure(cell + "names a unit: only a column of numbers with units takes one");
            const UnitReading unit = ReadUnitWord(*named.unit, input->role);
            if (!unit.unit) throw Failure(cell + "names a unit of another kind: " + unit.refusal);
            header.units[static_cast<std::size_t>(input->input)] = *unit.unit;
        }
        if (known) continue;
        if (!ignoreUnknown) {
            throw Failure("the header names a column \"" + names[column] + "\" that is not known (the nearest is " +
                          NearestFieldName(names[column]) + "); --ignore-unknown-columns leaves such columns out");
        }
        header.ignored.push_back(names[column]);
    }
    std::string missing;
    for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
        if (header.index[f] < 0 && !IsOptional(static_cast<ScheduleField>(f))) {
            missing += (missing.empty() ? "" : ", ") + std::string(FieldNames[f]);
        }
    }
    if (!missing.empty()) throw Failure("the header has no column " + missing);
    return header;
}

bool ReadScheduleRow(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma,
                     std::vector<CellError>& errors, DesignData& row) {
    errors.clear();
    auto cell = [&](ScheduleField f) { return CellOf(header, cells, f); };
    auto fail = [&](ScheduleField f, const char* problem) {
        errors.push_back({FieldNames[static_cast<std::size_t>(f)], std::string(cell(f)), problem});
    };

    row.Comment = cell(ScheduleField::ID);
    const auto circular = ReadYesNo(cell(ScheduleField::Circular));
    if (!circular) fail(ScheduleField::Circular, "is not 0/1, yes/no or true/false");
    const auto factor = ReadFactor(cell(ScheduleField::Factor), decimalComma);
    if (!factor) fail(ScheduleField::Factor, NotAFactor);
    row.caseFactor = factor && factor->caseFactor;
    row.OwnFactor = factor ? factor->own : std::nullopt;
    row.Circular = circular.value_or(false);
    const auto element = ReadElement(cell(ScheduleField::Element), header.element);
    if (!element) fail(ScheduleField::Element, NotAnElement);
    row.element = element.value_or(header.element);

    for (const auto& [field, input] : InputFields) {
        // A circular column has a diameter only: its b is its a. A slab
        // has no pad.
        const InputRow& inputRow = RowOf(input);
        if (inputRow.footingOnly && row.element != Element::Footing) {
            row.*inputRow.value = 0;
            continue;
        }
        if (!inputRow.IsInputFor(row)) continue;
        double value = 0;
        if (const char* problem = ReadInput(cell(field), value, decimalComma)) {
            fail(field, problem);
            continue;
        }
        // Held in the program's own unit, as the window holds a box's value:
        // one typed in another is taken as the box of the run's system
        // shows it, converted from the unit typed, as the window takes it;
        // the strength as StrengthAsShown takes that box.
        const Unit typed = header.units[static_cast<std::size_t>(input)];
        const Unit box = inputRow.UnitIn(*header.system);
        double own = value;
        if (typed != inputRow.UnitIn() && input == Input::Fcu) {
            own = Convert(StrengthAsShown(Convert(value, typed, box), box, header.strength), StrengthUnit,
                          inputRow.UnitIn());
        } else if (typed != inputRow.UnitIn()) {
            own = TypedAsShown(value, typed, box, inputRow.UnitIn());
        }
        if (std::abs(own) > std::numeric_limits<float>::max()) {
            fail(field, "is out of range");
            continue;
        }
        row.*inputRow.value = static_cast<float>(own);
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
    case ScheduleField::Factor: return ReadFactor(text, decimalComma).has_value();
    case ScheduleField::Case: return ReadCaseIndex(text).has_value();
    case ScheduleField::Element: return ReadElement(text, Element::Slab).has_value();
    default:
        // An input that follows another for a circular column, as b
        // follows the diameter, may be empty.
        if (const InputRow* inputRow = InputOf(field);
            inputRow != nullptr && (inputRow->follows != nullptr || inputRow->footingOnly) && Trimmed(text).empty()) {
            return true;
        }
        break;
    }
    double input = 0;
    return ReadInput(text, input, decimalComma) == nullptr;
}

}  // namespace punchcheck
