#include "batch/extra_fields.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace punchcheck {

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

bool Digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the first `used` cells all read under the header's names once
// `joins` pairs of neighbouring cells ("2" and "5", "-0" and "25") are
// each read as one number with a decimal comma; under the header's empty
// cells at its end only empty cells read. reach[i][m]: the first i cells
// fill the first i - m columns with m pairs joined.
bool ReadsWithDecimalCommas(const ScheduleHeader& header, std::span<const std::string_view> cells, std::size_t used,
                            std::size_t joins) {
    std::vector<std::optional<ScheduleField>> fields(std::max(header.columns, header.width));
    for (std::size_t f = 0; f < ScheduleFieldCount; ++f) {
        if (header.index[f] >= 0) fields[header.index[f]] = static_cast<ScheduleField>(f);
    }
    // A name left out reads anything, and takes a number a comma can split.
    const auto reads = [&](std::size_t column, std::string_view text) {
        if (column >= header.columns) return Blank(text);
        return !fields[column] || CellReads(*fields[column], text, false);
    };
    const auto joined = [&](std::size_t column, std::string_view whole, std::string_view fraction) {
        if (fields[column] && !InputOf(*fields[column])) return false;
        if (!Digits(whole.starts_with('-') ? whole.substr(1) : whole) || !Digits(fraction)) return false;
        return reads(column, std::string(whole) + "." + std::string(fraction));
    };
    std::vector<std::vector<char>> reach(used + 1, std::vector<char>(joins + 1, 0));
    reach[0][0] = 1;
    for (std::size_t i = 0; i < used; ++i) {
        for (std::size_t m = 0; m <= std::min(joins, i); ++m) {
            const std::size_t column = i - m;
            if (!reach[i][m] || column >= fields.size()) continue;
            if (reads(column, cells[i])) reach[i + 1][m] = 1;
            if (m < joins && i + 1 < used && joined(column, cells[i], cells[i + 1])) reach[i + 2][m + 1] = 1;
        }
    }
    return reach[used][joins] != 0;
}

}  // namespace

std::string ExtraFieldsProblem(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma) {
    if (cells.size() <= header.columns) return {};
    // A spreadsheet writes every row as wide as a header that ends in empty
    // cells: a row wider than that was shifted, even by empty cells.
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
