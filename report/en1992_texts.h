#pragma once

#include <string>
#include <vector>

#include "calc/check_outcome.h"

namespace punchcheck {

// The words of EN 1992-1-1's further checks, for the window's panel and
// the page.

// The concrete: its strength class and that class's fck, "C32/40, fck = 32 N/mm2".
std::string En1992ConcreteLine(const En1992Detail& detail);

// "Face: vEd,0 = 2.97 <= vRd,max = 5.28 N/mm2  OK".
std::string En1992FaceLine(const FaceCheck& face);
// The line a failed face adds under the page's verdict, so that no page
// reads as a pass that the check refused.
inline constexpr const char* En1992FaceFailedLine = "NOT OK at the column face: vEd,0 is above vRd,max";

// What the links come to: none needed; or Asw on each perimeter, uout and
// its distance r_out, how far out the links reach and the least leg, with
// whether they are permitted and why not.
std::vector<std::string> En1992LinkLines(const CheckResults& results);

}  // namespace punchcheck
