#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/check_outcome.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

// The words of the checks beyond the first perimeter, as the window's
// panel, the page and the batch write them, each value and unit in the
// system's units.

// "none", "needed" or "not permitted": the batch's links column.
const char* LinkNeedWord(LinkNeed need);

// "Face: v0 = 2.94 <= vmax = 4.38 N/mm2  OK" (or "> ... NOT OK"), in the
// check line's own symbols.
std::string CheckLineText(const CheckLine& line, const UnitSystem& system = OwnUnits);
// The face's line of a check: CheckLineText of its face, or the code's
// words where it makes no check at the face.
std::string FaceLineText(const CheckResults& results, const UnitSystem& system = OwnUnits);
// The bold line a failed check adds under the verdict, so that no page
// reads as a pass that the check refused: "NOT OK at the column face: v0
// is above vmax".
std::string FailedLineText(const CheckLine& line);

// A cell of an outcome's table as the page and the panel write it: its
// value in its column's format, or the column's absent text.
std::string CellText(const TableColumn& column, const TableCell& cell, const UnitSystem& system = OwnUnits);
// The columns of the table shown on the page and in the panel, by their
// place in the table.
std::vector<std::size_t> ShownColumns(const ResultTable& table);

// The lines of the further checks under the table: the code's further lines.
std::vector<std::string> FurtherLines(const DesignData& inputs, const CheckOutcome& outcome,
                                      const UnitSystem& system = OwnUnits);
// The outcome's warnings as the panel and the page write them, a line
// each: "Warning: the slab is probably too thin for links (less than 200
// mm deep)".
std::vector<std::string> WarningLines(const CheckResults& results);

// "Least d that passes: 23.40 cm   Least As: 7.12 cm2/m", "none" for either;
// the code's words in place of the least As where steel changes no result.
std::string PassingSizesLine(const PassingSizes& sizes, const char* noSteel = nullptr,
                             const UnitSystem& system = OwnUnits);

}  // namespace punchcheck
