#include <string>
#include <vector>

#include "calc/basis_text.h"
#include "calc/bs8110.h"
#include "calc/case_table.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

namespace {

using namespace bs8110;

// The case numbers whose rows `pick`: "1, 10, 11".
template <typename Pick>
std::string CasesWhere(Pick pick) {
    std::string cases;
    for (int i = 0; i < CaseCount; ++i) {
        if (pick(CaseTable[i])) cases += (cases.empty() ? "" : ", ") + BasisNumber(i + 1);
    }
    return cases;
}

std::string CasesWithFactor(double factor) {
    return CasesWhere([factor](const CaseRow& row) { return row.Factor == factor; });
}

// A column clear of its edge against the perimeter all round it, and why
// it is so; then case 11's area, and why it changed.
std::string NearEdgeRules() {
    const std::string cases = CasesWhere([](const CaseRow& row) { return row.ClearOfEdge; });
    const CaseRow &ten = CaseTable[9], &eleven = CaseTable[10];
    return FilledIn(
               "<h3>A column near an edge</h3>\n"
               "<p>A column near an edge (cases %1) is never better off than inside the slab. At every distance x "
               "from the faces (the first perimeter, each further one, and every step of the search for the least "
               "d and As that pass), the perimeter out to the edge with its area and the perimeter all round the "
               "column, case 1's, with its area are both worked out, and the one whose V is the larger before it "
               "is cut to two decimals governs; on a tie, the one out to the edge. P, A and the table of "
               "perimeters show the one that governs, and where it is the one all round the further checks and "
               "the page say &quot;%2 at perimeter 1&quot; (or perimeters 1-2, ...); the sketch still draws the "
               "case. A check that stops at a zero input shows the case's own P. An earlier version used the "
               "perimeter out to the edge alone; this was unsafe because where a + 6d &lt; 80 cm (case 10) or "
               "b + 6d &lt; 80 cm (case 11) the perimeter all round is the shorter, so that the column came out "
               "with a lower stress than the same column inside the slab and could pass where it fails.</p>\n"
               "<p>Case 11 is case 10 turned a quarter: its area, %3, holds the strip out to the edge beyond the "
               "top face, as case 10's, %4, holds it beyond the left face, and the same column in either, a and b "
               "swapped, gives the same P and A at every x. An earlier version used (a + 1.5d)(b + 3d + 40), the "
               "40 cm on the wrong side; this was unsafe because where a &gt; b + 1.5d it overstated the area, and "
               "so the slab load taken off the column load, and could pass a column that fails.</p>\n",
        {cases, AllRoundGoverns, HtmlEscaped(eleven.AreaFormula), HtmlEscaped(ten.AreaFormula)});
}

// The stress at the face, the further perimeters and their links, and
// the least depth and steel that pass.
std::string FurtherRules() {
    return FilledIn(
               "<h3>Stress at the column face</h3>\n"
               "<p>v0 = K Q / (u0 d), with no slab load taken off, u0 the length of the faces on no free edge "
               "or opening (all four in cases 10 and 11, which stand clear of the edge; a circular column's "
               "face is &pi;/4 of its square's, &pi;D inside the slab). It may reach vmax = the lesser of "
               "%1 &radic;fcu and %2 N/mm2, fcu as typed, not taken as at most %3.</p>\n"
               "<h3>Further perimeters and shear links</h3>\n"
               "<p>Perimeter i lies at x = 1.5d + %4d (i - 1) from the faces: the case's perimeter and area with "
               "1.5d replaced by x (in cases 10 and 11 the one that governs there, below), and P, A, Qnet and V "
               "worked out as for the first; Vc is the same for all. "
               "The list runs out to the first perimeter with V &lt;= Vc, which is listed too, and stops at "
               "%5.</p>\n"
               "<p>Round each perimeter with V &gt; Vc, links carry max(V - Vc, %6) up to %7 Vc, and "
               "max(%8 (%9 V - Vc), %6) up to %10 Vc; past %10 Vc links are not permitted and the slab must be "
               "deeper or the column larger. &Sigma; Asv = that stress times P 10d / (%11 fyv), in cm2 of "
               "vertical legs, with fyv = Fy taken as at most %12 N/mm2: Fy is the strength of the links. The "
               "first row of links stands at most %13d from the face, rows at most %14d apart, legs at most "
               "%15d apart round each row. Links work only in a slab at least 200 mm deep overall: below "
               "d = %16 cm the summary warns that the slab is probably too thin for them.</p>\n"
               "<h3>What passes</h3>\n"
               "<p>The least d, in steps of %17 cm up to %18 cm, from which every deeper step passes, every "
               "other input unchanged: the depths are tried downwards from the deepest, not by halving, since "
               "the cuts to hundredths leave single passing depths below failing ones. The least As, in steps "
               "of %19 cm2/m, with which the column passes: none where the face fails, which steel cannot help, "
               "or where even As = %20d fails, the steel ratio being counted as at most %20 per cent.</p>\n",
        {BasisNumber(FaceStressFactor), BasisNumber(FaceStressCap), BasisNumber(MaxFcu), BasisNumber(PerimeterSpacing),
         std::to_string(MaxPerimeters), BasisNumber(MinLinkStress), BasisNumber(InnerBandTop),
         BasisNumber(OuterBandFactor), BasisNumber(OuterBandShare), BasisNumber(OuterBandTop),
         BasisNumber(LinkSteelFactor), BasisNumber(MaxLinkStrength), BasisNumber(FirstLinkRow),
         BasisNumber(LinkRowSpacing), BasisNumber(LinkLegSpacing), BasisNumber(MinDepthForLinks),
         BasisNumber(DepthStep), BasisNumber(DepthSteps * DepthStep), BasisNumber(SteelStep),
         BasisNumber(MaxSteelRatio)});
}

}  // namespace

// The rules, with marks where the views put the table of results, the
// rows of the table of cases and the verdict's words.
std::string bs8110::BasisText() {
    return FilledIn(
               "<h2>Design basis</h2>\n"
               "<p>The check of one column for punching shear through a slab without shear reinforcement, "
               "to BS 8110's punching rules.</p>\n"
               "<h3>Critical perimeter</h3>\n"
               "<p>A rectangle with square corners at 1.5d from the column's faces, d the effective depth of "
               "the slab. Where a free edge or an opening cuts it, it stops at the edge. A circular column of "
               "diameter D is checked as a square of side D. P = 10 u, u in cm, P in mm.</p>\n"
               "<h3>Net punching load</h3>\n"
               "<p>Qnet = K Q - A W, never below zero: the column load Q times the case factor K, less the "
               "slab load W on the area A inside the perimeter.</p>\n"
               "<h3>Case factor</h3>\n"
               "<p>K = 1 unless the case factor is ticked; then %1 for an interior column and a column near "
               "an edge (cases %2), and %3 for a column at a free edge, in a corner or beside an opening "
               "(cases %4), as the table below gives for each case.</p>\n"
               "<h3>Punching stress</h3>\n"
               "<p>V = Qnet / (P d), in N/mm2.</p>\n"
               "<h3>Critical punching stress</h3>\n"
               "<p>Vc = 0.79/1.25 (fcu/25)<sup>1/3</sup> (100 As/(b d))<sup>1/3</sup> (400/d)<sup>1/4</sup></p>\n"
               "<ul><li>fcu is taken as at most %5 N/mm2;</li>\n"
               "<li>100 As/(b d) is taken as at most %6 (per cent);</li>\n"
               "<li>(400/d)<sup>1/4</sup> is taken as not below %7.</li></ul>\n"
               "<p>With As in cm2 per metre width and d in cm, 100 As/(b d) is As/d.</p>\n"
               "<h3>Verdict</h3>\n"
               "<p>@pass@ when the column face holds (below) and V &lt;= Vc, both cut to two decimals as the window "
               "shows them; @fail@ otherwise. A zero input stops the check. Earlier versions judged by V and Vc "
               "alone, and so could pass a column whose face is overstressed: the face is now part of the "
               "verdict. The page's verdict line still compares V and Vc at the first perimeter; the face has "
               "a line of its own.</p>\n"
               "@stops@%8"
               "@results@"
               "%9"
               "<h3>The eleven cases</h3>\n"
               "<p>Lengths in cm: side a runs up and down the picture, side b across it.</p>\n"
               "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
               "<tr><th>Case</th><th>Picture</th><th>Column position</th><th>Perimeter</th><th>Area</th>"
               "<th>K</th></tr>\n@caserows@</table>\n",
        {BasisNumber(CaseTable[0].Factor), CasesWithFactor(CaseTable[0].Factor), BasisNumber(CaseTable[1].Factor),
         CasesWithFactor(CaseTable[1].Factor), BasisNumber(MaxFcu), BasisNumber(MaxSteelRatio),
         BasisNumber(MinSizeTerm), FurtherRules(), NearEdgeRules()});
}

}  // namespace punchcheck
