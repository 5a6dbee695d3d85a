#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/column_schedule.h"

namespace punchcheck {

// Why a row cannot be read for its fields past the header's last name, or
// empty. A field there that holds text means the row's values would stand
// under the wrong names: an unquoted "2,5" in a file separated by "," is
// two fields, and every value after it would be read one column on. Empty
// fields there are only a spreadsheet's trailing separators and are no
// fault, up to the header row's own width where it ends in empty cells. The message gives both counts and, in a file whose separator is
// "," (`decimalComma` false), says where a decimal comma is the likely
// cause: the row reads, every cell of it, once some of its pairs of whole
// numbers are taken as one decimal number each.
std::string ExtraFieldsProblem(const ScheduleHeader& header, std::span<const std::string_view> cells, bool decimalComma);

}  // namespace punchcheck
