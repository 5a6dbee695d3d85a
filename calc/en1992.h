#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/case_table.h"
#include "calc/check_warnings.h"
#include "calc/design_code.h"
#include "calc/design_data.h"

namespace punchcheck {

// EN 1992-1-1's punching rules for a slab, in the window's inputs and
// units: the control perimeter at 2d with rounded corners, the stress at
// the column face against vRd,max, the concrete's resistance vRd,c, and
// the links where vEd passes it. The recommended values of the 2004 text
// with its 2014 amendment, or those of the UK National Annex.
const DesignCode& En1992();
const DesignCode& En1992Uk();

namespace en1992 {

// Every national choice the check makes, in one place.
struct NationalChoices {
    const char* name;
    double faceFactor;  // c in vRd,max = c nu fcd
    double maxFck;      // fck in vRd,c and vmin taken as at most this
    bool linksWithinTwiceVRdc;  // links only where vEd <= 2 vRd,c
};
inline constexpr NationalChoices Recommended = {"EN 1992-1-1", 0.4, 1e300, false};
inline constexpr NationalChoices UnitedKingdom = {"EN 1992-1-1, UK National Annex", 0.5, 50, true};

// What the code's rules make worth a warning: a column near an edge
// counts as an edge column, and links need a slab 200 mm deep.
inline constexpr WarningRules Warnings = {.clearOfEdgeTransfersMoment = true,
                                          .linksNeedDepth = true,
                                          .perimeterStopsAtOpening = false};

inline constexpr double ShearCoefficient = 0.12;  // CRd,c = 0.18 / 1.5
inline constexpr double MinStressCoefficient = 0.035;  // vmin = 0.035 k^1.5 fck^0.5
inline constexpr double MaxSizeFactor = 2;
inline constexpr double SizeReference = 200;  // mm, in k = 1 + sqrt(200 / d)
inline constexpr double MaxSteelRatio = 0.02;
inline constexpr double PerCent = 100;  // a ratio in per cent, as vRd,c takes rho_l and the page shows it
inline constexpr double ConcreteSafetyFactor = 1.5;  // fcd = fck / 1.5
inline constexpr double NuFactor = 0.6;             // nu = 0.6 (1 - fck / 250)
inline constexpr double NuReference = 250;
inline constexpr double ControlDistance = 2;        // u1 at 2d from the faces
inline constexpr double FaceDepthShare = 3;         // u0 at an edge: c2 + 3d
// The links: radial spacing sr = 0.75 d, legs st = 1.5 d apart round a
// perimeter, fywd,ef = 250 + 0.25 d (mm) and at most Fy / 1.15; their
// part of the resistance is 1.5 d / sr Asw fywd,ef / (u1 d), beside
// 0.75 vRd,c; the outermost perimeter stands within 1.5 d of uout.
inline constexpr double RadialSpacing = 0.75;
inline constexpr double TangentialSpacing = 1.5;
inline constexpr double LinkStrengthBase = 250;
inline constexpr double LinkStrengthPerDepth = 0.25;
inline constexpr double SteelSafetyFactor = 1.15;
inline constexpr double ConcreteShareWithLinks = 0.75;
inline constexpr double LinkEfficiency = 1.5;
inline constexpr double OutermostLinkInside = 1.5;  // d inside uout
inline constexpr double MinLegCoefficient = 0.08;   // Asw,min = 0.08 sqrt(fck) sr st / (1.5 fyk)
inline constexpr double MinLegFactor = 1.5;
inline constexpr double LinksLimitTimesVRdc = 2;    // the UK annex's limit with links

// A pad footing (6.4.4): perimeters at r = k d / 20 from the faces, k = 1
// to 40, out to 2d and short of the pad's nearer edge; the ground pressure
// inside each is taken off, and its resistance is vRd,c 2d / r.
inline constexpr int FootingSteps = 40;
inline constexpr double FootingStepsPerDepth = 20;  // r = k d / 20
inline constexpr double FootingEnhancement = 2;     // vRd = vRd,c 2d / r
static_assert(FootingSteps / FootingStepsPerDepth == ControlDistance, "a footing's perimeters reach out to 2d");
inline constexpr const char* PadTooSmallReason =
    "Under EN 1992-1-1 no perimeter fits inside the pad: the pad is hardly larger than the column.";

// Why the check stops where the rules give no perimeter.
inline constexpr const char* NotCoveredReason =
    "EN 1992-1-1 gives no control perimeter for this column here (an opening, a re-entrant corner, or a circular "
    "column anywhere but case 1): check it to BS 8110.";

// The formulas, in N and mm, as the code writes them.
double SizeFactor(double dMillimetres);
// vRd,c, with fck capped as the national choice says, vmin included.
double ShearResistance(double k, double rho, double fck, const NationalChoices& choices);
double FaceResistance(double fck, const NationalChoices& choices);
// fywd,ef, N/mm2.
double EffectiveLinkStrength(double dMillimetres, double Fy);
// Asw on one perimeter, mm2, for vEd, vRd,c, the depth and u1 in mm.
double LinkArea(double vEd, double vRdc, double dMillimetres, double u1, double fywdEf);
double LeastLegArea(double fck, double dMillimetres, double Fy);

// The design basis under the national choices, with the places of the
// common parts.
BasisBlocks BasisText(const NationalChoices& choices);

// beta with the case factor, for a column's place; 1 where the rules do
// not cover the place.
double BetaAt(ColumnPlace place);
// beta, with the case factor asked for or not.
double Beta(int caseIdx, bool factor);
// Whether the rules give a perimeter for the case and the column shape.
bool Covers(int caseIdx, bool circular);
// u1 and u0, cm, and the distance from the faces, cm, at which the case's
// perimeter with rounded corners is u cm long.
double ControlPerimeter(const DesignData& data);
double FaceLength(const DesignData& data);
double DistanceOfPerimeter(const DesignData& data, double u);
// The concrete: the strength class the typed strength reaches and the fck
// taken, "C32/40, fck = 32 N/mm2": the class's own, or the one typed, in
// the system's unit of stresses as StrengthText writes it.
std::string ConcreteText(std::string_view name, double fck, const UnitSystem& system);
// The page's words for the strength as typed: its symbol and what it is.
struct TypedStrengthWords {
    const char* symbol;
    const char* description;
    const char* classDescription;
};
TypedStrengthWords WordsOfTyped(StrengthKind kind);
// The page's rows of the column's size and of the strength as typed, a
// slab's and a footing's alike.
PageRow SizeRowOf(const DesignData& d, const UnitSystem& units = OwnUnits);
PageRow StrengthRowOf(const DesignData& d, const UnitSystem& units = OwnUnits);
// rho_l: As over the slab's section a metre wide, counted up to MaxSteelRatio.
double SteelRatio(const DesignData& data);

// The check of a pad footing, whose results name `footing`'s fields.
CheckOutcome CheckFooting(const DesignCode& footing, const DesignData& data, const NationalChoices& choices);
// The code of a footing's results under the national choices.
const DesignCode& FootingCode(const NationalChoices& choices);

}  // namespace en1992

}  // namespace punchcheck
