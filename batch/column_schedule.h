#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_data.h"
#include "calc/input_table.h"

namespace punchcheck {

// The columns of a column schedule: a header row naming them, in any order
// and any case, then one row per column of the floor.
enum class ScheduleField { ID, Fcu, Fy, W, Q, d, As, a, b, Lx, Ly, Case, Circular, Factor, Element };
inline constexpr std::size_t ScheduleFieldCount = 15;

// The fields that hold an input, in the order of ScheduleField: the order
// the batch lists its columns in (a header's missing ones, a row's rejected
// cells, the nearest name on a tie), the concrete before the steel. A new
// input takes its place here; its key in the table of inputs is its name.
inline constexpr std::array<std::pair<ScheduleField, Input>, InputCount> InputFields = {{
    {ScheduleField::Fcu, Input::Fcu}, {ScheduleField::Fy, Input::Fy}, {ScheduleField::W, Input::W},
    {ScheduleField::Q, Input::Q},     {ScheduleField::d, Input::d},   {ScheduleField::As, Input::As},
    {ScheduleField::a, Input::a},     {ScheduleField::b, Input::b},   {ScheduleField::Lx, Input::Lx},
    {ScheduleField::Ly, Input::Ly},
}};

// The input field f holds; nullptr for the ID and the case's fields.
constexpr const InputRow* InputOf(ScheduleField f) {
    const auto i = static_cast<std::size_t>(f) - 1;  // the ID's wraps past the inputs
    return i < InputCount ? &RowOf(InputFields[i].second) : nullptr;
}
static_assert([] {
    InputSet seen;  // ten fields, each input once
    for (std::size_t i = 0; i < InputCount; ++i) {
        if (InputFields[i].first != ScheduleField(i + 1)) return false;
        seen.Add(InputFields[i].second);
    }
    return seen == InputSet::All();
}(), "InputFields gives every input one field, in the order of ScheduleField");

// Where each field stands in a row; -1 for an optional field left out.
struct ScheduleHeader {
    std::array<int, ScheduleFieldCount> index{};
    int At(ScheduleField f) const { return index[static_cast<std::size_t>(f)]; }
    std::vector<std::string> ignored;  // names that are no field, where they may be
    std::size_t columns = 0;  // its names: a row's fields past them stand under none
    std::size_t width = 0;    // its cells, with the empty ones a spreadsheet writes at its end
    // Each input's unit by Input: the one its name gives ("Q [kN]"), or the system's.
    std::array<Unit, InputCount> units{};
    StrengthKind strength = StrengthKind::Cube;  // Fcu's cube, or fck's cylinder
    const UnitSystem* system = &OwnUnits;        // the run's, in which inputs are shown and checked
    // The element of a row with no Element cell, or an empty one (--element).
    punchcheck::Element element = punchcheck::Element::Slab;
    bool MayHoldFootings() const { return At(ScheduleField::Element) >= 0 || element == punchcheck::Element::Footing; }
};

// Reads the header row, its empty cells at the end left out. Throws
// Failure on a missing required field, one named twice, or, unless
// `ignoreUnknown`, a name that is no field (a misspelt "Factors" would
// leave the factor silently unapplied), naming the nearest. A name may
// give its unit in brackets ("Q [kN]"); the strength is Fcu or fck (fc,
// f'c), never both. The inputs are in `system`'s units where none is named.
ScheduleHeader ReadScheduleHeader(const std::vector<std::string>& names, bool ignoreUnknown,
                                  const UnitSystem& system = OwnUnits);

// The field fewest letters changed, added or dropped from `name`, case aside.
const char* NearestFieldName(const std::string& name);

// The row's cell of `field`; empty where the header or a short row has none.
inline std::string_view CellOf(const ScheduleHeader& header, std::span<const std::string_view> cells,
                               ScheduleField field) {
    const auto index = static_cast<std::size_t>(header.At(field));  // -1 wraps past every row's end
    return index < cells.size() ? cells[index] : std::string_view();
}

// A cell that could not be read: its column's name, its text, and what is wrong.
struct CellError {
    const char* field;
    std::string text;
    const char* problem;  // lives as long as the program
};

// Reads one row strictly into `row`, as the window holds it: the inputs in
// the program's own units (one in another unit taken as the run's box
// shows it), the ID as their comment, the case index 0..10, the factor and
// the element; a slab's pad sides 0. "abc" is an error, not 0; "17,5" is
// 17.5 with `decimalComma` and an error without. True when read; else
// `errors` gives every bad cell. What a schedule does not name is left as
// it is in `row`, which a caller may use again for the next row.
bool ReadScheduleRow(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma,
                     std::vector<CellError>& errors, DesignData& row);

// Whether `text` reads as ReadScheduleRow reads field's cell; an empty b
// or pad side reads, as a circular column's or a slab's.
bool CellReads(ScheduleField field, std::string_view text, bool decimalComma);

// A cell's strict number: sign, digits with at most one decimal mark (a
// point, or with `decimalComma` also a comma), exponent, blanks around;
// nothing else. Gives nullptr and the value, or what is wrong.
const char* ReadStrictNumber(std::string_view text, double& value, bool decimalComma = false);

}  // namespace punchcheck
