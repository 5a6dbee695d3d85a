#pragma once

#include <string>

#include "calc/design_data.h"

namespace punchcheck::footing {

// What every code's check of a pad footing shares: the column stands at
// the pad's centre, inside it, and the net upward ground pressure W pushes
// up on the pad within each perimeter. Lengths in the inputs' cm. Each
// code checks a footing in its own Check, by the element of the inputs:
// BS 8110 as a slab, its list short of the pad's edge; EN 1992-1-1 by
// 6.4.4 (calc/en1992_footing.cpp); ACI 318-19 with the ground pressure
// inside its section at d/2 taken off Vu.

// A footing is checked as case 1 alone, its column rectangular or circular.
bool CaseFits(const DesignData& data);
inline constexpr const char* OnlyCaseOneReason =
    "A pad footing is checked as case 1 only, its column at the pad's centre: choose case 1.";

// The words of a footing that fails: no code offers it links.
inline constexpr const char* DeepenTheBase = "A footing takes no links: deepen the base.";

// The distance from the column's faces to the pad's nearer edge: half of
// Lx - b or of Ly - a, the less (a circular column's D for both). Not
// above 0 where the column is as wide as the pad, or wider.
double EdgeDistance(const DesignData& data);

// The column's own plan area, cm2: a b, or pi D^2 / 4.
double ColumnArea(const DesignData& data);

// The page's row of the pad's sides, as the column's size row writes its
// own: "Pad  (Lx= 260 X Ly= 260) Cm", and its words.
std::string PadRowText(const DesignData& data);
inline constexpr const char* PadRowWords = "Pad footing's plan sides";

}  // namespace punchcheck::footing
