/*
 * Builds the written design basis for the BS 8110 check as one ordered list of headings,
 * paragraphs and marks; it describes the check and works out no column itself. BasisText starts
 * the list, then passes it by reference to FurtherRules and NearEdgeRules, which append their own
 * blocks. Limits, factors and area formulas come from the bs8110 constants and the case table
 * through numbered marks that FilledIn replaces, so those follow a change of constant. Numbers
 * typed into the sentences, such as 1.5d, 0.79/1.25 and the worked columns, do not, and have to be
 * edited by hand. The order of the blocks matters because some paragraphs refer to others as
 * "below".
 */
#include <string>
#include <vector>

#include "calc/basis_text.h"
#include "calc/bs8110.h"
#include "calc/case_table.h"
#include "calc/check_warnings.h"
#include "calc/concrete_strength.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

namespace {

using namespace bs8110;

// The formulas' units, the program's own, as the basis names them.
const std::string Cm = BasisUnit(Unit::Centimetre);
// These strings are filled during static initialisation, whose order between source files C++
// leaves open, so BasisText must not be called from another file's static initialiser.
const std::string Mm = BasisUnit(Unit::Millimetre);
const std::string M2 = BasisUnit(Unit::SquareMetre);
const std::string Cm2 = BasisUnit(Unit::SquareCentimetre);
const std::string Cm2PerM = BasisUnit(Unit::SquareCentimetrePerMetre);
// Takes the unit from StrengthUnit instead of naming one here, so every stress in the text follows
// that one setting.
const std::string Stress = BasisUnit(StrengthUnit);

std::string CasesWithFactor(double factor) {
    // Exact equality of doubles works because the callers pass a Factor read from the same table.
    // 1.15 finds cases 1, 10 and 11, and 1.25 finds cases 2 to 9; a factor reached by arithmetic
    // could miss its rows by a last bit.
    return CaseNumbersWhere([factor](const CaseRow& row) { return row.Factor == factor; });
}

// A column clear of its edge against the perimeter all round it, and why
// it is so; then case 11's area, and why it changed.
void NearEdgeRules(BasisBlocks& basis) {
    // Selected by flag, not by position: ClearOfEdge is true for cases 10 and 11 alone, and
    // another row given the flag would join the list by itself.
    const std::string cases = CaseNumbersWhere([](const CaseRow& row) { return row.ClearOfEdge; });
    // Indices count from 0, so 9 and 10 are cases 10 and 11. Unlike the list above, these depend
    // on the order of the table: moving rows would put another case's area formula into the text.
    const CaseRow &ten = CaseTable[9], &eleven = CaseTable[10];
    basis.push_back(BasisHeading("A column near an edge"));
    // The 80 is twice EdgeGap, typed by hand. The limits come from setting the two perimeters side
    // by side: a + 2b + 6d + 80 exceeds 2a + 2b + 12d exactly when a + 6d < 80. For the 20 x 20
    // column with d = 8, a + 6d = 68, so going all round is shorter: u = 176 against 188, which
    // times 10 gives the 1760 and 1880 quoted.
    basis.push_back(BasisParagraph(FilledIn(
        "A column near an edge (cases %1) is never better off than inside the slab. At every distance x "
        "from the faces (the first perimeter, each further one, and every step of the search for the least "
        "d and As that pass), the perimeter out to the edge with its area and the perimeter all round the "
        "column, case 1's, with its area are both worked out, and the one whose V is the larger before it "
        "is cut to two decimals governs; on a tie, the one out to the edge. P, A and the table of "
        "perimeters show the one that governs, and where it is the one all round the further checks and "
        "the page say \"%2 at perimeter 1\" (or perimeters 1-2, ...); the sketch still draws the "
        "case. A check that stops at a zero input shows the case's own P. An earlier version used the "
        "perimeter out to the edge alone; this was unsafe because where a + 6d < 80 %3 (case 10) or "
        "b + 6d < 80 %3 (case 11) the perimeter all round is the shorter, so that the column came out "
        "with a lower stress than the same column inside the slab and could pass where it fails: a 20 x 20 "
        "column, d = 8, Q = 11.5, W = 1, As = 4 gave P = 1880 and OK in case 10, P = 1760 and NOT OK in "
        "case 1; it now gives 1760 and NOT OK in both.",
        {cases, AllRoundGoverns, Cm})));
    // The two area formulas come from the table, while the 40 and the example are typed. The two
    // versions of the area differ by 40(a - b - 1.5d), hence the condition a > b + 1.5d. For a =
    // 150, b = 30, d = 40 that is 40 x 60 = 2400 cm2, the 0.24 m2 between 3.99 and 3.75.
    basis.push_back(BasisParagraph(FilledIn(
        "Case 11 is case 10 turned a quarter: its area, %1, holds the strip out to the edge beyond the "
        "top face, as case 10's, %2, holds it beyond the left face, and the same column in either, a and b "
        "swapped, gives the same P and A at every x. An earlier version used (a + 1.5d)(b + 3d + 40), the "
        "40 %3 on the wrong side; this was unsafe because where a > b + 1.5d it overstated the area, and "
        "so the slab load taken off the column load, and could pass a column that fails: a 150 x 30 column, "
        "d = 40, Q = 258, W = 30, As = 20 gave A = 3.99 %4 and OK in case 11, where the same column turned "
        "into case 10 gives A = 3.75 and NOT OK, as it now does in both.",
        {eleven.AreaFormula, ten.AreaFormula, Cm, M2})));
}

// The stress at the face, the further perimeters and their links, and
// the least depth and steel that pass.
void FurtherRules(BasisBlocks& basis) {
    basis.push_back(BasisHeading("Stress at the column face"));
    // The marks need not appear in number order: %4, the unit, stands before %3. The cap of 5
    // takes over from fcu of about 39.1, as 0.8 √39.1 is 5.0; at fcu = 30 the limit is 4.38.
    basis.push_back(BasisParagraph(FilledIn(
        "v0 = K Q / (u0 d), with no slab load taken off, u0 the length of the faces on no free edge "
        "or opening (all four in cases 10 and 11, which stand clear of the edge; a circular column's "
        "face is π/4 of its square's, πD inside the slab). It may reach vmax = the lesser of "
        "%1 √fcu and %2 %4, fcu as typed, not taken as at most %3.",
        {BasisNumber(FaceStressFactor), BasisNumber(FaceStressCap), BasisNumber(MaxFcu), Stress})));
    basis.push_back(BasisHeading("Further perimeters and shear links"));
    // With the spacing of 0.75, perimeter 3 lies at 1.5d + 1.5d = 3d and the 50th at 38.25d. Vc
    // stays the same because it depends on fcu, As and d, not on x.
    basis.push_back(BasisParagraph(FilledIn(
        "Perimeter i lies at x = 1.5d + %1d (i - 1) from the faces: the case's perimeter and area with "
        "1.5d replaced by x (in cases 10 and 11 the one that governs there, below), and P, A, Qnet and V "
        "worked out as for the first; Vc is the same for all. "
        "The list runs out to the first perimeter with V <= Vc, which is listed too, and stops at "
        "%2.",
        {BasisNumber(PerimeterSpacing), std::to_string(MaxPerimeters)})));
    // Fifteen values, numbers first and units from %12 on; a value added in the middle renumbers
    // all the marks after it. The two link formulas meet at 1.6 Vc, where both give 0.6 Vc, so
    // changing one band constant alone makes the stress jump there. With Vc = 0.5, V = 0.7 gives
    // 0.2, raised to the least 0.4, and V = 0.9 gives 5 (0.63 - 0.5) = 0.65.
    basis.push_back(BasisParagraph(FilledIn(
        "Round each perimeter with V > Vc, links carry max(V - Vc, %1) up to %2 Vc, and "
        "max(%3 (%4 V - Vc), %1) up to %5 Vc; past %5 Vc links are not permitted and the slab must be "
        "deeper or the column larger. Σ Asv = that stress times P 10d / (%6 fyv), in %12 of "
        "vertical legs, with fyv = Fy taken as at most %7 %13: Fy is the strength of the links. The "
        "first row of links stands at most %8d from the face, rows at most %9d apart, legs at most "
        "%10d apart round each row. Links work only in a slab at least 200 %14 deep overall: below "
        "d = %11 %15 a warning says that the slab is probably too thin for them.",
        {BasisNumber(MinLinkStress), BasisNumber(InnerBandTop), BasisNumber(OuterBandFactor),
         BasisNumber(OuterBandShare), BasisNumber(OuterBandTop), BasisNumber(LinkSteelFactor),
         BasisNumber(MaxLinkStrength), BasisNumber(FirstLinkRow), BasisNumber(LinkRowSpacing),
         BasisNumber(LinkLegSpacing), BasisNumber(MinDepthForLinks), Cm2, Stress, Mm, Cm})));
    basis.push_back(BasisHeading("Pad footing"));
    // No marks here, so the text needs no FilledIn. Case 1's perimeter measures b + 3d by a + 3d:
    // a 40 x 40 column with d = 50 gives a square of 190 cm, which just reaches the edges of a 190
    // cm pad.
    basis.push_back(BasisParagraph(
        "A pad footing, its column at the pad's centre, is checked as case 1 only (rectangular or "
        "circular), W being the net upward ground pressure, taken off inside each perimeter as the slab "
        "load is, and Lx, Ly the pad's sides along b and a. A first perimeter that reaches the pad's edge "
        "is still checked, with a warning that punching does not govern there; further perimeters stop "
        "before the pad's edge, and the list says so. A footing takes no links: one that fails must be "
        "deeper."));
    basis.push_back(BasisHeading("What passes"));
    // The std::string wrapper gives + a string to work on, and the shared ending is joined before
    // FilledIn runs, so a mark inside it would be filled from this same list. As = 3d is where the
    // steel ratio meets its cap, since 100 As/(b d) equals As/d in these units: at d = 20, steel
    // beyond 60 cm2 per metre no longer raises Vc.
    basis.push_back(BasisParagraph(FilledIn(
        std::string("The least d, in steps of %1 %5 up to %2 %5, from which every deeper step passes, every "
        "other input unchanged: the depths are tried downwards from the deepest, not by halving, since "
        "the cuts to hundredths leave single passing depths below failing ones. The least As, in steps "
        "of %3 %6, with which the column passes: none where the face fails, which steel cannot help, "
        "or where even As = %4d fails, the steel ratio being counted as at most %4 per cent.") +
            NoPassingSizeBasis,
        {BasisNumber(DepthStep), BasisNumber(DepthSteps * DepthStep), BasisNumber(SteelStep),
         BasisNumber(MaxSteelRatio), Cm, Cm2PerM})));
}

}  // namespace

// The rules, with the places of the common parts: the stops, the inputs,
// the table of results and the table of cases.
BasisBlocks bs8110::BasisText() {
    // Rows 0 and 1 stand for the two factors in the table, 1.15 and 1.25; a row with a third
    // factor would appear in neither list of cases. In the Vc formula, fcu = 25, d = 40 cm and As
    // = 40 make each bracket 1, so Vc = 0.79/1.25 = 0.632. The floor of 0.67 on the depth term
    // takes hold from a d of about 198.5 cm.
    BasisBlocks basis{
        BasisTitle("Design basis"),
        BasisParagraph("The check of one column for punching shear through a slab without shear reinforcement, "
                       "to BS 8110's punching rules."),
        BasisHeading("Critical perimeter"),
        BasisParagraph(FilledIn("A rectangle with square corners at 1.5d from the column's faces, d the effective "
                                "depth of the slab. Where a free edge or an opening cuts it, it stops at the edge. A "
                                "circular column of diameter D is checked as a square of side D. P = 10 u, u in %1, "
                                "P in %2.",
                                {Cm, Mm})),
        BasisHeading("Net punching load"),
        BasisParagraph("Qnet = K Q - A W, never below zero: the column load Q times the case factor K, less the "
                       "slab load W on the area A inside the perimeter."),
        BasisHeading("Case factor"),
        BasisParagraph(FilledIn(
            "K = 1 unless the case factor is ticked; then %1 for an interior column and a column near "
            "an edge (cases %2), and %3 for a column at a free edge, in a corner or beside an opening "
            "(cases %4), as the table below gives for each case. The engineer's own factor (Veff/Vt from "
            "the unbalanced moments, at least 1), where one is given, is K in place of the case's.",
            {BasisNumber(CaseTable[0].Factor), CasesWithFactor(CaseTable[0].Factor),
             BasisNumber(CaseTable[1].Factor), CasesWithFactor(CaseTable[1].Factor)})),
        BasisHeading("Punching stress"),
        BasisParagraph("V = Qnet / (P d), in " + Stress + "."),
        BasisHeading("Critical punching stress"),
        BasisParagraph("Vc = 0.79/1.25 (fcu/25)^(1/3) (100 As/(b d))^(1/3) (400/d)^(1/4)"),
        BasisItems({"fcu is taken as at most " + BasisNumber(MaxFcu) + " " + Stress + ";",
                    "100 As/(b d) is taken as at most " + BasisNumber(MaxSteelRatio) + " (per cent);",
                    "(400/d)^(1/4) is taken as not below " + BasisNumber(MinSizeTerm) + "."}),
        BasisParagraph(FilledIn("1.25 is the partial safety factor. With As in %1 per metre width and d in %2, "
                                "100 As/(b d) is As/d.",
                                {Cm2, Cm})),
        BasisParagraph(FilledIn(
            "The Fcu box is the cube strength, taken as typed. A cube strength below %1 or above %2 %3 stops the "
            "check. A cylinder strength, typed under a code that takes one, stands for the cube strength of the "
            "highest strength class whose fck it reaches (fck = 33 is C32/40, Fcu 40).",
            {BasisNumber(LeastStrength(StrengthKind::Cube)), BasisNumber(MostStrength(StrengthKind::Cube)),
             Stress})),
        BasisHeading("Verdict"),
        BasisParagraph(
            "@pass@ when the column face holds (below) and V <= Vc, both cut to two decimals as the window "
            "shows them; @fail@ otherwise. A zero input stops the check. Earlier versions judged by V and Vc "
            "alone, and so could pass a column whose face is overstressed: the face is now part of the "
            "verdict. The page's verdict line still compares V and Vc at the first perimeter; the face has "
            "a line of its own."),
    };
    // Qnet is never below 0: the slab load may outweigh the column load.
    for (BasisBlock& block : WarningsBasis(Warnings, true, CubeStrength)) basis.push_back(std::move(block));
    // A mark holds the place of a part common to the codes, so this list fixes where that part
    // appears but not what it says.
    basis.push_back(BasisMark(BasisPart::Stops));
    basis.push_back(BasisMark(BasisPart::Inputs));
    // Has to come after the verdict paragraph, which sends the reader "below" for the column face.
    FurtherRules(basis);
    basis.push_back(BasisMark(BasisPart::Results));
    // Has to follow FurtherRules, whose paragraph on further perimeters points "below" to the rule
    // for cases 10 and 11.
    NearEdgeRules(basis);
    // The table of cases closes the list, which keeps true the case factor paragraph's words "the
    // table below".
    basis.push_back(BasisMark(BasisPart::Cases));
    return basis;
}

}  // namespace punchcheck
