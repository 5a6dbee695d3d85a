/*
 * Builds the written account of the ACI 318-19 check as an ordered list of title, headings and
 * paragraphs. Where a sentence holds %1, %2 and so on, FilledIn sets in figures that BasisNumber
 * writes from the check's own constants and the shared limits, so a changed constant changes the
 * words with it. The warnings are composed apart by WarningsBasis and spliced in ahead of three
 * closing marks, which carry no text of their own. Nothing is kept between calls: the list is
 * built afresh each time.
 */
#include <string>

#include "calc/aci318.h"
#include "calc/basis_text.h"
#include "calc/case_drawing.h"
#include "calc/concrete_strength.h"
#include "calc/passing_sizes.h"
#include "calc/units.h"

namespace punchcheck {

// The section lengths (2a + 2b + 4d and the rest), their counts of sides and the d/2 are typed
// into the sentences, not read from AllRound, EdgeAtLeft, EdgeAtTop, AtCorner or SectionDistance,
// so a change to those rules has to be made in these words too. The runs out to a free edge are
// worked out, EdgeRuns * EdgeGap = 2 x 40 = 80 cm, as is the load's factor, a ton being 10 kN.
BasisBlocks aci318::BasisText() {
    // The blocks stand in the order they are to be read. A %n counts places in its own paragraph's
    // argument list, not in the sentence: under Concrete, %3 comes before %1, and %5, the unit, is
    // used three times. An argument put in the middle of a list therefore renumbers those after
    // it; in the Resistance paragraph %10 is SizeFactorPerDepth, 0.004. The @pass@ and @fail@
    // marks go through FilledIn unchanged, since it replaces only a % with a digit after it.
    BasisBlocks basis{
        BasisTitle(std::string("Design basis: ") + CodeName),
        BasisParagraph("The two-way shear check of one column through a slab without shear reinforcement to "
                       "ACI 318-19 (22.6.4.1, Table 22.6.5.2), worked in N and mm from the window's inputs."),
        BasisHeading("Concrete"),
        BasisParagraph(FilledIn(
            "f'c is the cylinder strength, taken as typed. A cube strength (typed under a code that takes "
            "one, or the batch's Fcu) stands for the cylinder strength of the highest strength class whose "
            "cube strength it reaches, as under EN 1992-1-1. A cylinder strength below %3 or above %4 %5, or a "
            "cube strength below %6 or above %7 %5, stops the check. √f'c is taken as at most %1 %5 "
            "(22.6.3.1's 100 psi). λ = %2, normal-weight concrete.",
            {BasisNumber(MaxRootStrength), BasisNumber(Lambda), BasisNumber(LeastStrength(StrengthKind::Cylinder)),
             BasisNumber(MostStrength(StrengthKind::Cylinder)), BasisUnit(StrengthUnit),
             BasisNumber(LeastStrength(StrengthKind::Cube)), BasisNumber(MostStrength(StrengthKind::Cube))})),
        BasisHeading("Load"),
        BasisParagraph(FilledIn(
            "Vu = Q · %1. ACI 318 has no simplified case factor: under this code the case-factor box is "
            "disabled, and a schedule's Factor of yes is ignored with a warning on the row. The engineer's own "
            "factor from the unbalanced moments (at least 1), where one is given, multiplies Q. No slab load is "
            "taken off, which is conservative, as under EN 1992-1-1: W enters no formula, so a zero W does "
            "not stop the check, and its box is greyed.",
            {BasisNumber(Convert(1, Unit::Ton, Unit::Kilonewton)) + " " + BasisUnit(Unit::Kilonewton)})),
        BasisHeading("Critical section"),
        BasisParagraph(FilledIn(
            "At d/2 from the faces, with square corners; bo in cm, P = 10 bo in mm: 2a + 2b + 4d inside the "
            "slab (4 sides), a + 2b + 2d or 2a + b + 2d at an edge (3 sides), a + b + d at a corner (2 sides). "
            "For cases 10 and 11 the smaller of 2a + 2b + 4d (4 sides) and the section out to the edge "
            "%1 cm off, a + 2b + 2d + %2 or 2a + b + 2d + %2 (3 sides); on a tie, the one of 3 sides.",
            {BasisNumber(EdgeGap), BasisNumber(EdgeRuns * EdgeGap)})),
        BasisHeading("Not covered"),
        BasisParagraph(
            "Cases 5 to 9 (openings, re-entrant corners) and circular columns stop the check with a reason "
            "that says so. ACI 318 removes the part of bo between tangents from the column's centre to an "
            "opening: work such a column by hand. There is no separate check at the column face under this "
            "code, and shear reinforcement is not designed: a column that fails needs a deeper slab or a "
            "larger column. The minimum flexural steel near the column (8.6.1.2) is left to be checked by "
            "hand, as a warning on every check says."),
        BasisHeading("Resistance"),
        BasisParagraph(FilledIn(
            "vc = λs λ √f'c times the least of (a) %1, (b) %2 (1 + %3/βc) and (c) %4 (%5 + αs d / bo), "
            "in N/mm2; the one that governs is named, the first of a tie. αs = %6 for a section of 4 sides, "
            "%7 for 3 and %8 for 2; βc is the longer column side over the shorter; "
            "λs = √(%9 / (1 + %10 d)), d in mm, at most %11.",
            {BasisNumber(TermA), BasisNumber(TermBFactor), BasisNumber(TermBShape), BasisNumber(TermCFactor),
             BasisNumber(TermCBase), BasisNumber(AlphaFourSides), BasisNumber(AlphaThreeSides),
             BasisNumber(AlphaTwoSides), BasisNumber(SizeFactorTop), BasisNumber(SizeFactorPerDepth),
             BasisNumber(MaxSizeFactor)})),
        BasisHeading("Verdict"),
        BasisParagraph(FilledIn("vu = Vu / (bo d). @pass@ when vu <= φ vc, φ = %1, compared unrounded; "
                                "@fail@ otherwise.",
                                {BasisNumber(Phi)})),
        BasisHeading("Pad footing"),
        BasisParagraph(
            "A pad footing, its column at the pad's centre, is checked as case 1 only (a rectangular column: a "
            "circular one is not covered here), W being the net upward ground pressure and Lx, Ly the pad's "
            "sides along b and a: Vu = Q less W (a + d)(b + d), the ground pressure inside the section at d/2, "
            "never below 0; everything else as for a slab. A footing that fails must be deeper."),
        BasisHeading("What passes"),
        BasisParagraph(FilledIn("The least d from which every deeper %1 cm step up to %2 cm passes. There is "
                                "no least As: As enters no term, and steel does not change vc under ACI 318.",
                                {BasisNumber(DepthStep), BasisNumber(DepthSteps * DepthStep)})),
        BasisMark(BasisPart::Stops),
        BasisMark(BasisPart::Inputs),
        BasisMark(BasisPart::Results),
    };
    // Beside the flexural steel's: no slab load is taken off, so none can outweigh the column load.
    BasisBlocks warnings = WarningsBasis(Warnings, false, SpecifiedStrength);
    // The 3 is the count of marks that end the list, Stops, Inputs and Results, so the warnings
    // land after "What passes" and before the stops. A mark added to or taken from that end needs
    // the 3 changed with it, or the warnings fall among the marks or ahead of the last paragraph.
    basis.insert(basis.end() - 3, warnings.begin(), warnings.end());
    return basis;
}

}  // namespace punchcheck
