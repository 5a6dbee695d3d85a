#pragma once

#include <optional>
#include <string>

#include "calc/basis_text.h"
#include "calc/check_warnings.h"
#include "calc/design_code.h"

namespace punchcheck {

// BS 8110's punching rules for a slab without shear reinforcement, in the
// window's units: the perimeter at 1.5 d, the enlargement factors of the
// case table, and the concrete's design shear stress vc.
const DesignCode& Bs8110();

namespace bs8110 {

// vc's reference values: fcu is taken against 25 N/mm2, d against 400 mm.
inline constexpr double VcStrengthReference = 25;  // N/mm2
inline constexpr double VcDepthReference = 40;     // cm

// The limits of the code's table of vc that the check applies.
inline constexpr double MaxFcu = 40;         // fcu above 40 N/mm2 counts as 40
inline constexpr double MaxSteelRatio = 3;   // 100 As / (b d) above 3 per cent counts as 3
inline constexpr double MinSizeTerm = 0.67;  // (400 / d)^(1/4) is never taken below 0.67

// The column face: v0 may reach 0.8 sqrt(fcu), fcu as typed, and never 5 N/mm2.
inline constexpr double FaceStressFactor = 0.8;
inline constexpr double FaceStressCap = 5;
// A circular column's face against its square's of side D.
inline constexpr double CircularFaceShare = 3.14159265358979323846 / 4;

// Further perimeters lie 0.75 d apart, out from the first at 1.5 d; the
// list ends at the first that needs no links, or at the 50th.
inline constexpr double PerimeterSpacing = 0.75;
inline constexpr int MaxPerimeters = 50;

// Shear links: their design strength fyv is Fy, at most 460 N/mm2. Up to
// 1.6 Vc they carry V - Vc, up to 2 Vc they carry 5 (0.7 V - Vc), and
// never less than 0.4 N/mm2; past 2 Vc links are not permitted. Their area
// round a perimeter is that stress on P 10 d over 0.95 fyv.
inline constexpr double MaxLinkStrength = 460;
inline constexpr double MinLinkStress = 0.4;
inline constexpr double InnerBandTop = 1.6;  // times Vc
inline constexpr double OuterBandTop = 2;    // times Vc
inline constexpr double OuterBandFactor = 5;
inline constexpr double OuterBandShare = 0.7;
inline constexpr double LinkSteelFactor = 0.95;

// The shear stress the links round a perimeter carry, N/mm2: 0 where
// V <= Vc, none where links are not permitted (V > 2 Vc).
std::optional<double> LinkStress(float V, float Vc);

// Where the links stand, in d: the first row at most 0.5 d from the face,
// rows at most 0.75 d apart, legs at most 1.5 d apart round each row.
inline constexpr double FirstLinkRow = 0.5;
inline constexpr double LinkRowSpacing = 0.75;
inline constexpr double LinkLegSpacing = 1.5;

// What the code's rules make worth a warning: the cases clear of their
// edge take the interior's factor, and the perimeter stops at an opening.
inline constexpr WarningRules Warnings = {.clearOfEdgeTransfersMoment = false,
                                          .linksNeedDepth = true,
                                          .perimeterStopsAtOpening = true};

// The words that begin the further checks' line where the closed perimeter
// all round a column near an edge governs.
inline constexpr const char* AllRoundGoverns = "the perimeter all round governs";

// Where the closed perimeter all round the column governs some of the
// list's perimeters (the code's table), the one line that says which: "the
// perimeter all round governs at perimeters 1-2, 4."; empty where none.
std::string AllRoundLine(const ResultTable& list);

// The design basis of the code's rules, with the places of the common parts.
BasisBlocks BasisText();

}  // namespace bs8110

}  // namespace punchcheck
