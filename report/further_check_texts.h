#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/check_outcome.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

// The words of the checks beyond the first perimeter, as the window's
// panel and the page both write them.

// Whether a column needs shear links, judged by the perimeter list; under
// EN 1992-1-1, by its links where vEd > vRd,c.
enum class LinkNeed { None, Needed, NotPermitted };
LinkNeed LinksOf(const CheckResults& results);
// "none", "needed" or "not permitted": the batch's links column.
const char* LinkNeedWord(LinkNeed need);

// "Face: v0 = 2.94 <= vmax = 4.38 N/mm2  OK" (or "> ... NOT OK").
std::string FaceLine(const FaceCheck& face);
// The line a failed face adds under the verdict, so that no page reads as
// a pass that the check refused.
inline constexpr const char* FaceFailedLine = "NOT OK at the column face: v0 is above vmax";

// The links round one perimeter: "13.25", or "not permitted".
std::string LinksText(const PerimeterCheck& perimeter);
inline constexpr const char* NotPermitted = "not permitted";

// The table of perimeters a column at a time: its head, its unit as the
// page writes units, and its text for one perimeter (x, P, Qnet, V, then
// the links).
struct PerimeterColumn {
    const char* head;
    const char* unit;
    std::string (*text)(const PerimeterCheck& perimeter);
};
extern const std::array<PerimeterColumn, 5> PerimeterColumns;

// Where the closed perimeter all round the column governs some of the
// list's perimeters, the one line that says which: "the perimeter all
// round governs at perimeters 1-2, 4."; empty where none.
std::string AllRoundLine(const CheckResults& results);
inline constexpr const char* AllRoundGoverns = "the perimeter all round governs";

// One line on what the list means: no links needed; links on perimeters
// 1-n (with a warning where d is under 17.5 cm, and a note where even the
// longest list ends failing); or links not permitted at the first such x.
std::string LinksSummary(const CheckResults& results, float d);

// Where the links stand, in cm, for a slab of effective depth d.
std::string LinkLayoutLine(float d);

// "Least d that passes: 23.40 cm   Least As: 7.12 cm2/m", "none" for either.
std::string PassingSizesLine(const PassingSizes& sizes);

}  // namespace punchcheck
