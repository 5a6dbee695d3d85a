#pragma once

#include "calc/basis_text.h"
#include "calc/case_table.h"
#include "calc/check_outcome.h"
#include "calc/design_data.h"

namespace punchcheck {

// What a checking engineer would stop and look at, in the words every view
// shows: a line each in the window's panel, on the page and in the batch.
// No warning changes the verdict.
inline constexpr const char* NoMomentFactorWarning = "no factor for moment transfer at an edge or corner column";
inline constexpr const char* TooThinForLinksWarning =
    "the slab is probably too thin for links (less than 200 mm deep)";
inline constexpr const char* OpeningPerimeterWarning =
    "the perimeter stops at the opening's edge; the rule for openings near a column removes the part of the "
    "perimeter between tangents from the column's centre to the opening, which is shorter: check it by hand";
inline constexpr const char* SlabLoadWarning =
    "the slab load inside the perimeter exceeds the column load: check W and Q";
// After the input's symbol: "Fy: outside the usual range".
inline constexpr const char* UsualRangeWarning = "outside the usual range";

// Links work only in a slab at least 200 mm deep overall: below this
// effective depth, cm, it is probably too thin for them.
inline constexpr double MinDepthForLinks = 17.5;
// The usual range of the steel's yield stress, and the least usual
// concrete strength as a cube and as a cylinder, N/mm2 (StrengthUnit).
inline constexpr double LeastUsualFy = 250;
inline constexpr double MostUsualFy = 600;
inline constexpr double LeastUsualCube = 20;
inline constexpr double LeastUsualCylinder = 16;

// What a code's rules make worth a warning.
struct WarningRules {
    // A column clear of its free edge (cases 10 and 11) passes moment into
    // the slab as an edge column does.
    bool clearOfEdgeTransfersMoment = false;
    // Links need a slab of at least 200 mm overall.
    bool linksNeedDepth = false;
    // The perimeter beside an opening stops at the opening's edge, where
    // the rule for openings near a column would cut it shorter.
    bool perimeterStopsAtOpening = false;
};

// A column whose place passes unbalanced moment into the slab under the
// rules: at a free edge, a corner or an opening, or, where the code says
// so, clear of its edge.
bool TransfersMoment(const CaseRow& row, const WarningRules& rules);

// The warnings the inputs and the results call for under the code's
// rules, in the order every view lists them, appended to `results`:
// an edge or corner column with no factor at all, links in a slab too thin
// for them, a perimeter beside an opening, a slab load that outweighs the
// column load (`netLoadClamped`: the code took the net load as 0), and Fy
// or the concrete outside the usual range (where the code uses them), the
// concrete's strength as typed, of the kind `data` holds it in.
void AddWarnings(CheckResults& results, const DesignData& data, const WarningRules& rules, bool netLoadClamped);

// The design basis's words on the warnings under the rules, a heading and
// a list; `clampsNetLoad`: the code takes the slab load off the column
// load, never below 0; `strength`: how the code states the concrete's.
BasisBlocks WarningsBasis(const WarningRules& rules, bool clampsNetLoad, const StatedStrength& strength);

}  // namespace punchcheck
