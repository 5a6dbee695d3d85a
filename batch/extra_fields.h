#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/column_schedule.h"

namespace punchcheck {

// Why the row's fields past the header's last name make it unreadable, or
// empty. Text there means its values would stand under the wrong names: an
// unquoted "2,5" in a file separated by "," is two fields. Empty fields
// there are a spreadsheet's trailing separators, up to the header's own
// width where it ends in empty cells. The message gives both counts and,
// in a file separated by "," (`decimalComma` false), blames a decimal
// comma where the row reads, every cell, once some pairs of whole numbers
// are each taken as one decimal number.
std::string ExtraFieldsProblem(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma);

}  // namespace punchcheck
