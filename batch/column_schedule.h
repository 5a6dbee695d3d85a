#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/design_data.h"

namespace punchcheck {

// The columns of a column schedule as a spreadsheet exports it: a header
// row naming them, in any order and any case, then one row per column of
// the floor. Units are the window's.
enum class ScheduleField { ID, Fcu, Fy, W, Q, d, As, a, b, Case, Circular, Factor };
inline constexpr std::size_t ScheduleFieldCount = 12;

// Where each field stands in a row; -1 for an optional field left out.
struct ScheduleHeader {
    std::array<int, ScheduleFieldCount> index{};
    int At(ScheduleField f) const { return index[static_cast<std::size_t>(f)]; }
};

// Reads the header row. On a missing required field, or a field named
// twice, gives nothing and says why in `error`.
std::optional<ScheduleHeader> ReadScheduleHeader(const std::vector<std::string>& names, std::string& error);

// One cell that could not be read: the field's name, the text as it stood,
// and what is wrong with it.
struct CellError {
    std::string field;
    std::string text;
    std::string problem;
};

// One row as the window would hold it: the inputs in the record, the ID as
// its comment, the case index 0..10 and whether the case factor applies.
struct ScheduleRow {
    DesignData data;
    bool factorApplied = false;
};

// Reads one row strictly: numbers must be whole decimal numbers ("17,5" or
// "abc" is an error, not 17 or 0). Gives every bad cell in `errors`.
std::optional<ScheduleRow> ReadScheduleRow(const ScheduleHeader& header, const std::vector<std::string>& cells,
                                           std::vector<CellError>& errors);

// The strict number of a cell: optional sign, digits with at most one
// point, optional exponent, blanks around allowed; nothing else. Gives
// nullptr and the value, or what is wrong with the text.
const char* ReadStrictNumber(const std::string& text, double& value);

}  // namespace punchcheck
