#pragma once

#include <optional>

#include "calc/basis_text.h"
#include "calc/check_warnings.h"
#include "calc/design_code.h"
#include "calc/design_data.h"

namespace punchcheck {

// ACI 318-19's two-way shear for a slab without shear reinforcement, in
// N and mm: the critical section at d/2 from the faces with square
// corners, and the least of its three terms of vc against vu, with
// phi = 0.75. No check at the column face, no shear reinforcement
// designed, and no case factor.
const DesignCode& Aci318();

namespace aci318 {

inline constexpr const char* CodeName = "ACI 318-19";
// f'c is the cylinder strength.
inline constexpr StatedStrength SpecifiedStrength{StrengthKind::Cylinder, "f'c"};

// sqrt(f'c) is taken as at most 8.3 N/mm2 (22.6.3.1's 100 psi); lambda = 1
// for normal-weight concrete.
inline constexpr double MaxRootStrength = 8.3;  // N/mm2
inline constexpr double Lambda = 1;

// The size factor lambda_s = sqrt(2 / (1 + 0.004 d)), d in mm, at most 1.
inline constexpr double SizeFactorTop = 2;
inline constexpr double SizeFactorPerDepth = 0.004;  // a mm
inline constexpr double MaxSizeFactor = 1;

// vc = lambda_s lambda sqrt(f'c) times the least of
//   (a) 0.33, (b) 0.17 (1 + 2 / beta_c), (c) 0.083 (2 + alpha_s d / bo).
inline constexpr double TermA = 0.33;
inline constexpr double TermBFactor = 0.17;
inline constexpr double TermBShape = 2;  // over beta_c
inline constexpr double TermCFactor = 0.083;
inline constexpr double TermCBase = 2;

// vu <= phi vc.
inline constexpr double Phi = 0.75;

// alpha_s by the sides of the critical section.
inline constexpr double AlphaFourSides = 40;
inline constexpr double AlphaThreeSides = 30;
inline constexpr double AlphaTwoSides = 20;

// The critical section lies at d/2 from the faces.
inline constexpr double SectionDistance = 0.5;  // times d

// A critical section's length, cm, as the column's sides and d, each
// times its count: all round the column, along three faces where a free
// edge runs beside the left or the top face, and along two at a corner.
struct SectionRule {
    int sides;
    double perA, perB, perD;
    double At(double a, double b, double d) const { return perA * a + perB * b + perD * d; }
};
inline constexpr SectionRule AllRound = {4, 2, 2, 4};    // 2a + 2b + 4d
inline constexpr SectionRule EdgeAtLeft = {3, 1, 2, 2};  // a + 2b + 2d
inline constexpr SectionRule EdgeAtTop = {3, 2, 1, 2};   // 2a + b + 2d
inline constexpr SectionRule AtCorner = {2, 1, 1, 1};    // a + b + d
// A column clear of its free edge (cases 10 and 11): the section out to
// the edge runs the gap to it on both sides, 2 x 40 = 80 cm more.
inline constexpr double EdgeRuns = 2;

// The critical section of a case: its length bo, cm, its sides, and the
// rule it follows, with the runs out to a free edge where it has them. A
// column clear of its edge takes the shorter of the section all round and
// the one out to the edge; on a tie, the one out to the edge.
struct Section {
    double bo;
    const SectionRule* rule;
    bool toEdge = false;
    int Sides() const { return rule->sides; }
};
// None for a case the rules do not cover (5 to 9), or a circular column.
std::optional<Section> SectionOf(const DesignData& data);

double AlphaS(int sides);
// The longer column side over the shorter.
double BetaC(double a, double b);
double SizeFactor(double dMillimetres);
double RootStrength(double fc);

// The three terms and the one that governs: the least, the first of a tie.
struct Terms {
    double a, b, c;
    char governing;  // 'a', 'b' or 'c'
    double Least() const { return governing == 'a' ? a : governing == 'b' ? b : c; }
};
// The term that governs, 'a', 'b' or 'c': the least; of a tie, the first.
char GoverningTerm(double a, double b, double c);
Terms TermsOf(double betaC, double alphaS, double dMillimetres, double boMillimetres);

// Why the check stops at a case or a column the rules here do not cover.
inline constexpr const char* NotCoveredReason =
    "ACI 318-19 is not covered here for this column (an opening or a re-entrant corner, cases 5 to 9, or a "
    "circular column): work it by hand. ACI 318 removes the part of bo between tangents from the column's centre "
    "to an opening.";

// The words every check carries, and those of what the code leaves out.
inline constexpr const char* FlexuralSteelWarning =
    "check the minimum flexural steel near the column (ACI 318-19 8.6.1.2) by hand";
inline constexpr const char* NotDesignedLine =
    "shear reinforcement: not designed here; a deeper slab or a larger column passes";
inline constexpr const char* NoFaceLine = "Face: no separate check at the column face under ACI 318-19";
inline constexpr const char* NoSteelWords = "steel does not change vc under ACI 318";
inline constexpr const char* NoLinksWords = "shear reinforcement is not designed under ACI 318-19";
inline constexpr const char* NoFactorCaption = "No case factor under ACI 318-19: Vu = Q";

// What the code's rules make worth a warning beside the flexural steel:
// an edge or corner column with no factor of the engineer's own on Vu.
inline constexpr WarningRules Warnings = {.clearOfEdgeTransfersMoment = false,
                                          .linksNeedDepth = false,
                                          .perimeterStopsAtOpening = false};

BasisBlocks BasisText();

}  // namespace aci318

}  // namespace punchcheck
