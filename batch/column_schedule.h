#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/design_data.h"
#include "calc/input_table.h"

namespace punchcheck {

// The columns of a column schedule as a spreadsheet exports it: a header
// row naming them, in any order and any case, then one row per column of
// the floor. Units are the window's.
enum class ScheduleField { ID, Fcu, Fy, W, Q, d, As, a, b, Lx, Ly, Case, Circular, Factor, Element };
inline constexpr std::size_t ScheduleFieldCount = 15;

// The fields that hold an input, named by its key in the table of inputs,
// in the order of ScheduleField: the order in which the batch lists its
// columns (a header's missing ones, a row's rejected cells, the nearest
// name on a tie), with the concrete's strength before the steel's where
// the window lists Fy first. A new input takes its place here.
inline constexpr std::array<std::pair<ScheduleField, Input>, InputCount> InputFields = {{
    {ScheduleField::Fcu, Input::Fcu},
    {ScheduleField::Fy, Input::Fy},
    {ScheduleField::W, Input::W},
    {ScheduleField::Q, Input::Q},
    {ScheduleField::d, Input::d},
    {ScheduleField::As, Input::As},
    {ScheduleField::a, Input::a},
    {ScheduleField::b, Input::b},
    {ScheduleField::Lx, Input::Lx},
    {ScheduleField::Ly, Input::Ly},
}};

// The input field f holds; nullptr for the ID and the case's fields.
constexpr const InputRow* InputOf(ScheduleField f) {
    for (const auto& [field, input] : InputFields) {
        if (field == f) return &RowOf(input);
    }
    return nullptr;
}

static_assert([] {
    // Each input once, and the fields in a row of ScheduleField's.
    InputSet seen;
    for (std::size_t i = 0; i < InputCount; ++i) {
        const auto [field, input] = InputFields[i];
        if (seen.Has(input) || static_cast<std::size_t>(field) != static_cast<std::size_t>(InputFields[0].first) + i) {
            return false;
        }
        seen.Add(input);
    }
    return seen == InputSet::All();
}(), "InputFields gives every input one field, in the order of ScheduleField");

// Where each field stands in a row; -1 for an optional field left out.
struct ScheduleHeader {
    std::array<int, ScheduleFieldCount> index{};
    int At(ScheduleField f) const { return index[static_cast<std::size_t>(f)]; }
    // The header's names that are no field, when they may be left out.
    std::vector<std::string> ignored;
    // How many names the header has: a row's fields beyond them stand under no name.
    std::size_t columns = 0;
    // How many cells the header row has: its names, then the empty cells a
    // spreadsheet writes at its end, which name nothing.
    std::size_t width = 0;
    // The element of a row whose Element cell is empty, or of every row
    // where the header has no such column (--element).
    punchcheck::Element element = punchcheck::Element::Slab;
    // Whether a row may be a footing: the header has an Element column, or
    // the rows are footings by default.
    bool MayHoldFootings() const { return At(ScheduleField::Element) >= 0 || element == punchcheck::Element::Footing; }
};

// Reads the header row; empty cells at its end are left out, and the rows'
// cells under them must be empty. On a missing required field, a field named twice,
// or a name that is no field (a misspelt "Factors" would otherwise leave
// the factor silently unapplied) unless `ignoreUnknown`, throws Failure
// saying why, naming the nearest field for a name it does not know.
ScheduleHeader ReadScheduleHeader(const std::vector<std::string>& names, bool ignoreUnknown);

// The field whose name is closest to `name` in letters changed, added or
// dropped, case aside.
const char* NearestFieldName(const std::string& name);

// The row's cell of `field`: empty for a field the header leaves out, or
// past the end of a short row.
std::string_view CellOf(const ScheduleHeader& header, std::span<const std::string_view> cells, ScheduleField field);

// One cell that could not be read: the field's name, the text as it stood,
// and what is wrong with it.
struct CellError {
    const char* field;  // the column's name
    std::string text;
    const char* problem;  // a text that lives as long as the program
};

// Reads one row strictly into `row`, as the window would hold it: the
// inputs, with the ID as their comment, the case index 0..10, whether the
// case factor applies and the element; a slab's row leaves the pad's
// sides out, 0. Numbers must be whole decimal numbers ("abc" is
// an error, not 0). "17,5" is 17.5 with `decimalComma`, which a file
// separated by ";" or tab allows, and an error otherwise, never 17. True
// when the row is read; else `errors` gives every bad cell and `row` holds
// a part of the row. What a schedule does not name (the results, the
// factor K) is left as it is in `row`, for a caller that reads row after
// row into one.
bool ReadScheduleRow(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma,
                     std::vector<CellError>& errors, DesignData& row);

// Whether `text` reads as the cell of `field` as ReadScheduleRow reads it:
// b as a rectangular column's, or empty as a circular column's; a pad's
// side as a footing's, or empty as a slab's; the element as a key or empty.
bool CellReads(ScheduleField field, std::string_view text, bool decimalComma);

// The strict number of a cell: optional sign, digits with at most one
// decimal mark (a point, or with `decimalComma` a point or a comma),
// optional exponent, blanks around allowed; nothing else. Gives nullptr
// and the value, or what is wrong with the text.
const char* ReadStrictNumber(std::string_view text, double& value, bool decimalComma = false);

}  // namespace punchcheck
