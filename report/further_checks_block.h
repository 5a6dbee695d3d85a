#pragma once

#include <optional>

#include "calc/check_outcome.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"
#include "report/case_sketch.h"

namespace punchcheck {

class Printer;

// Where the page's further checks may stand: from (x, top) down to the
// printable area's foot, keeping out of the sketch's area.
struct BlockFrame {
    double x;    // twips: the left edge of the block's texts
    double top;  // twips: the first line's top
    SketchArea sketch;
};

// The checks beyond the first perimeter, under the verdict line, in the
// page's normal font: the face line; where the face fails, the bold line
// that says so; the warnings; the outcome's table with a header row; the
// code's further lines; the least d and As where they were worked out
// (`sizes`). A text wraps at its blanks where it is wider than the room at
// its height. The block stays on the page: where the table is too long for
// the room left, it shows its first rows, a row "…" and its last row, and
// where even that leaves too little room, the whole block is set smaller,
// down to 9 points. Every value and unit is in `units`.
// Throws what the printer throws.
void WriteFurtherChecks(Printer& printer, const BlockFrame& frame, const DesignData& inputs,
                        const CheckOutcome& outcome, const std::optional<PassingSizes>& sizes,
                        const UnitSystem& units = OwnUnits);

}  // namespace punchcheck
