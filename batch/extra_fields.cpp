#include "batch/extra_fields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace punchcheck {

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2" and "5" of "2,5", "-0" and "25" of "-0,25": the halves of a number
// with a decimal comma, parted at it.
bool SplitDecimal(std::string_view whole, std::string_view fraction) {
    if (whole.starts_with('-')) whole.remove_prefix(1);
    return Digits(whole) && Digits(fraction);
}

// What stands under each of the header's names: a field, or nothing the
// row is read for (a name left out).
std::vector<std::optional<ScheduleField>> FieldsByColumn(const ScheduleHeader& header) {
    std::vector<std::optional<ScheduleField>> fields(std::max(header.columns, header.width));
    for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
        const int column = header.index[f];
        if (column >= 0 && static_cast<std::size_t>(column) < fields.size()) fields[column] = static_cast<ScheduleField>(f);
    }
    return fields;
}

// Whether the first `used` cells read, every one of them, under the
// header's cells once `joins` pairs of neighbouring cells are each taken
// as one number with a decimal comma; under the empty cells at the
// header's end only empty cells read. Row by row of a table: reach[i][m]
// is whether the first i cells fill the first i - m header cells with m
// pairs joined, so each cell is tried once for each count of joins before it.
bool ReadsWithDecimalCommas(const ScheduleHeader& header, std::span<const std::string_view> cells, std::size_t used,
                            std::size_t joins) {
    const std::vector<std::optional<ScheduleField>> fields = FieldsByColumn(header);
    const auto reads = [&](std::size_t column, std::string_view text) {
        if (column >= header.columns) return Blank(text);
        return !fields[column] || CellReads(*fields[column], text, false);
    };
    const auto holdsNumber = [&](std::size_t column) {
        // The inputs' fields hold a number a decimal comma can split.
        return !fields[column] || InputOf(*fields[column]) != nullptr;
    };
    const std::size_t width = joins + 1;
    std::vector<char> reach((used + 1) * width, 0);
    reach[0] = 1;
    for (std::size_t i = 0; i < used; ++i) {
        for (std::size_t m = 0; m <= joins && m <= i; ++m) {
            if (!reach[i * width + m]) continue;
            const std::size_t column = i - m;
            if (column >= fields.size()) continue;
            if (reads(column, cells[i])) reach[(i + 1) * width + m] = 1;
            if (m < joins && i + 1 < used && SplitDecimal(cells[i], cells[i + 1]) && holdsNumber(column) &&
                reads(column, std::string(cells[i]) + "." + std::string(cells[i + 1]))) {
                reach[(i + 2) * width + m + 1] = 1;
            }
        }
    }
    return reach[used * width + joins] != 0;
}

}  // namespace

std::string ExtraFieldsProblem(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma) {
    if (cells.size() <= header.columns) return {};
    // A header that ends in empty cells is a spreadsheet's, which writes
    // every row as wide as the header: a row wider than that was shifted,
    // even where the cells it pushed past the names are empty.
    const bool wider = header.width > header.columns && cells.size() > header.width;
    std::size_t used = cells.size();
    if (!wider) {
        while (used > header.columns && Blank(cells[used - 1])) --used;
        if (used <= header.columns) return {};
    }
    std::string problem = "the row has " + std::to_string(used) + " fields and the header only " +
                          std::to_string(header.columns);
    // Each decimal comma adds one field, and a row has so many numbers.
    const std::size_t extra = used - (wider ? header.width : header.columns);
    if (!decimalComma && extra <= InputFields.size() && ReadsWithDecimalCommas(header, cells, used, extra)) {
        problem += "; a decimal comma may have split a number in two: in a file separated by \",\" write 2.5, not "
                   "2,5, or separate the fields by \";\"";
    }
    return problem;
}

}  // namespace punchcheck
