/*
 * Builds the written design basis of the EN 1992-1-1 punching check as a sequence of title,
 * heading, paragraph and mark blocks, and decides no check itself. One function serves both sets
 * of national choices: the choices passed in supply the name, the face factor and the phrases that
 * differ. Most figures in the prose are filled in from the header's constants, from the strength
 * limits and from the case table, so that the text follows them when they change. The warnings'
 * blocks are made separately and slotted in near the end, before the three closing marks.
 */
#include <iterator>
#include <string>
#include <vector>

#include "calc/basis_text.h"
#include "calc/case_table.h"
#include "calc/en1992.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

namespace {

// The cases of a column's place, as the basis names them: "case 4",
// "cases 2, 3, 10, 11".
std::string CasesAt(ColumnPlace place) {
    // The list is picked from the case table by place, so a case moved to another place in the
    // table moves in the text too. The lambda holds its own copy of place.
    const std::string numbers = CaseNumbersWhere([place](const CaseRow& row) { return row.Place == place; });
    // A comma in the list means more than one case: "4" gives "case 4", and "2, 3, 10, 11" gives
    // "cases 2, 3, 10, 11". The parentheses matter, since without them the numbers would be joined
    // to the plural word alone and a single case would lose its number. An empty list would leave
    // "case " with nothing after it.
    return (numbers.find(',') == std::string::npos ? "case " : "cases ") + numbers;
}

// The program's ton as the check takes it: "10 kN".
const std::string TonText =
    BasisNumber(Convert(1, Unit::Ton, Unit::Kilonewton)) + " " + BasisUnit(Unit::Kilonewton);

}  // namespace

BasisBlocks en1992::BasisText(const NationalChoices& choices) {
    std::string classes;
    // The separator goes in front of every name but the first, so the list has no comma at either
    // end. It fills %1 of the concrete paragraph.
    for (const StrengthClass& c : StrengthClasses) classes += (classes.empty() ? "" : ", ") + std::string(c.name);
    // The UK text is recognised by a real cap on fck: 50 is below 1e9, while the recommended 1e300
    // stands for no cap. The flag switches the opening paragraph, the cap on fck under "Resistance
    // and verdict" and the limit on vEd under "Links". That last phrase does not read
    // linksWithinTwiceVRdc, so the text relies on the two going together, as they do in both sets
    // of the header. A further set of choices with a cap would be described as the UK's.
    const bool uk = choices.maxFck < 1e9;
    // Each %n stands for the nth value of the list after its text, counted from 1, and may recur;
    // a value added in the middle of a list shifts the numbers after it. Some figures are written
    // out in the prose and do not follow the constants: 4πd is 2π times the 2d of ControlDistance,
    // and the 3d of the face and the 200 under the root repeat FaceDepthShare and SizeReference.
    // Change those by hand with the constant. In ρl = As / (100 d), the 100 is a metre's width in
    // cm: As = 10 and d = 20 give 0.005.
    BasisBlocks basis{
        BasisTitle(std::string("Design basis: ") + choices.name),
        BasisParagraph(std::string("The check of one column for punching shear to EN 1992-1-1") +
                       (uk ? " with the UK National Annex"
                           : ", recommended values of the 2004 text with its 2014 amendment") +
                       ", in the window's inputs and units."),
        BasisHeading("Concrete"),
        BasisParagraph(FilledIn(
            "The fck box is the cylinder strength, taken as typed: fck = 33 stays 33. A cube strength (typed "
            "under a code that takes one, or the batch's Fcu) belongs to the highest strength class whose cube "
            "strength it reaches, and fck is that class's, with no step between two classes: a cube strength "
            "of 35 is C28/35, fck 28, where earlier versions took a value between two classes that could lie "
            "on the unsafe side (28.57 for 35). The classes are EN 206's with BS 8500's C28/35 and C32/40 (%1). A "
            "cylinder strength below %2 or above %3 %6, or a cube strength below %4 or above %5 %6, stops the "
            "check. The window's further checks, the page and the batch name the class the strength reaches "
            "(\"C32/40, fck = 32 %6\").",
            {classes, BasisNumber(LeastStrength(StrengthKind::Cylinder)),
             BasisNumber(MostStrength(StrengthKind::Cylinder)), BasisNumber(LeastStrength(StrengthKind::Cube)),
             BasisNumber(MostStrength(StrengthKind::Cube)), BasisUnit(StrengthUnit)})),
        BasisHeading("Load, depth and steel"),
        BasisParagraph(FilledIn(
            "VEd = Q · %8. No slab load is taken off, which is conservative and differs from the "
            "BS 8110 check: W enters no formula, so a zero W does not stop the check, and the window greys "
            "its box, keeping its value, with a tooltip that says why. d is the effective depth in both directions, and ρl = As / (100 d) with As in "
            "%9, the same both ways, taken as at most %1. β = 1 unless the case factor is ticked; then "
            "%2 for an interior column (%5), %3 at an edge (%6) and %4 at a corner (%7). The engineer's own "
            "factor (from the unbalanced moments, at least 1), where one is given, is β in place of the case's.",
            {BasisNumber(MaxSteelRatio), BasisNumber(BetaAt(ColumnPlace::Interior)), BasisNumber(BetaAt(ColumnPlace::Edge)),
             BasisNumber(BetaAt(ColumnPlace::Corner)), CasesAt(ColumnPlace::Interior), CasesAt(ColumnPlace::Edge),
             CasesAt(ColumnPlace::Corner), TonText, BasisUnit(Unit::SquareCentimetrePerMetre)})),
        BasisHeading("Control perimeter"),
        BasisParagraph(FilledIn(
            "u1 at %1d from the faces with rounded corners: 2a + 2b + 4πd inside the slab (a circular "
            "column: π(D + 4d)), a + 2b + 2πd or 2a + b + 2πd at an edge, a + b + πd at a "
            "corner; for cases 10 and 11 the smaller of the perimeter all round and the one out to the edge "
            "40 %2 off. Cases 5 to 9 (openings, re-entrant corners) and a circular column anywhere but case "
            "1 are not covered: the check stops and points to BS 8110.",
            {BasisNumber(ControlDistance), BasisUnit(Unit::Centimetre)})),
        BasisHeading("Face"),
        BasisParagraph(FilledIn(
            "vEd,0 = β VEd / (u0 d), u0 = 2a + 2b inside the slab (πD circular), the lesser of "
            "a + 3d and a + 2b, or of b + 3d and b + 2a, at an edge, and the lesser of 3d and a + b at a "
            "corner. It may reach vRd,max = %1 ν fcd, ν = %2 (1 - fck/%3), fcd = fck / %4.",
            {BasisNumber(choices.faceFactor), BasisNumber(NuFactor), BasisNumber(NuReference),
             BasisNumber(ConcreteSafetyFactor)})),
        BasisHeading("Resistance and verdict"),
        BasisParagraph(FilledIn(
            "vRd,c = max(%1 k (100 ρl fck)^(1/3), %2 k^(1.5) fck^(0.5)), "
            "k = 1 + √(200/d) (d in %5) and at most %3%4. vEd = β VEd / (u1 d). OK when "
            "vEd,0 <= vRd,max and vEd <= vRd,c, compared unrounded.",
            {BasisNumber(ShearCoefficient), BasisNumber(MinStressCoefficient), BasisNumber(MaxSizeFactor),
             uk ? "; fck counts as at most " + BasisNumber(choices.maxFck) + " in both terms" : "",
             BasisUnit(Unit::Millimetre)})),
        BasisHeading("Links"),
        BasisParagraph(FilledIn(
            "Where vEd > vRd,c, links are permitted only where the face holds%1. Radial spacing "
            "sr = %2d, vertical legs; Asw = (vEd - %3 vRd,c) sr u1 / (%4 fywd,ef) on each perimeter, "
            "fywd,ef = %5 + %6 d (%12), at most Fy / %7. uout = β VEd / (vRd,c d), at r_out from the "
            "faces; the outermost links stand within r_out - %8d. The least area of one leg is "
            "%9 √fck sr st / (%10 Fy), st = %11d.",
            {uk ? ", and vEd <= " + BasisNumber(LinksLimitTimesVRdc) + " vRd,c" : "", BasisNumber(RadialSpacing),
             BasisNumber(ConcreteShareWithLinks), BasisNumber(LinkEfficiency), BasisNumber(LinkStrengthBase),
             BasisNumber(LinkStrengthPerDepth), BasisNumber(SteelSafetyFactor), BasisNumber(OutermostLinkInside),
             BasisNumber(MinLegCoefficient), BasisNumber(MinLegFactor), BasisNumber(TangentialSpacing),
             BasisUnit(Unit::Millimetre)})),
        BasisHeading("Pad footing"),
        BasisParagraph(FilledIn(
            "A pad footing (6.4.4), its column at the pad's centre, case 1 only (rectangular or circular), "
            "W the net upward ground pressure and Lx, Ly the pad's sides along b and a. Perimeters stand at "
            "r = k d/%1, k = 1 to %2, out to %3d and short of the pad's nearer edge; where none fits, the "
            "check stops: the pad is hardly larger than the column. u(r) = 2a + 2b + 2πr (π(D + 2r) "
            "circular), A(r) = ab + 2(a + b) r + π r² (π(D/2 + r)² circular); VEd,red = VEd - W A(r), "
            "never below 0; vEd(r) = β VEd,red / (u(r) d) against vRd(r) = vRd,c %4d / r, vRd,c with vmin "
            "as above. The face: vEd,0 = β (VEd - W times the column's area) / (u0 d), never below 0, "
            "against vRd,max. OK when the face holds and every perimeter passes; the governing one has the "
            "least vRd/vEd, the nearer on a tie. A footing takes no links: one that fails must be deeper, "
            "and Fy is not used.",
            {BasisNumber(FootingStepsPerDepth), std::to_string(FootingSteps), BasisNumber(ControlDistance),
             BasisNumber(FootingEnhancement)})),
        BasisHeading("What passes"),
        BasisParagraph(FilledIn(
            std::string("The least d from which every deeper %2 %4 step up to %3 %4 passes both the face and u1, "
            "and the least As with which vEd <= vRd,c, up to ρl = %1; none where the face fails.") +
                NoPassingSizeBasis,
            {BasisNumber(MaxSteelRatio), BasisNumber(DepthStep), BasisNumber(DepthSteps * DepthStep),
             BasisUnit(Unit::Centimetre)})),
        BasisMark(BasisPart::Stops),
        BasisMark(BasisPart::Inputs),
        BasisMark(BasisPart::Results),
    };
    // No slab load is taken off the column load, so none can outweigh it.
    BasisBlocks warnings = WarningsBasis(Warnings, false, CylinderStrength);
    // The 3 counts the closing marks Stops, Inputs and Results, so the warnings land straight
    // after "What passes" and ahead of the marks. Adding or removing a mark at the end of the list
    // above means changing this number, or the warnings will split the marks or cut "What passes"
    // off from its paragraph.
    basis.insert(basis.end() - 3, warnings.begin(), warnings.end());
    return basis;
}

}  // namespace punchcheck
