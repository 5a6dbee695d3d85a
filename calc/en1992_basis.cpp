#include <iterator>
#include <string>
#include <vector>

#include "calc/basis_text.h"
#include "calc/en1992.h"

namespace punchcheck {

std::string en1992::BasisText(const NationalChoices& choices) {
    std::string classes;
    for (const StrengthClass& c : StrengthClasses) classes += (classes.empty() ? "" : ", ") + std::string(c.name);
    const bool uk = choices.maxFck < 1e9;
    return FilledIn(
               "<h2>Design basis: %1</h2>\n"
               "<p>The check of one column for punching shear to EN 1992-1-1%2, in the window's inputs and "
               "units.</p>\n"
               "<h3>Concrete</h3>\n"
               "<p>The Fcu box is the cube strength. It belongs to the highest strength class whose cube "
               "strength it reaches, and fck is that class's, with no step between two classes: a cube strength "
               "of 35 is C28/35, fck 28, where earlier versions took a value between two classes that could lie "
               "on the unsafe side. The classes are EN 206's with BS 8500's C28/35 and C32/40 (%3). A cube "
               "strength below %4 or above %5 N/mm2 stops the check. The window's further checks, the page and "
               "the batch name the class.</p>\n"
               "<h3>Load, depth and steel</h3>\n"
               "<p>VEd = Q &middot; 10 kN. No slab load is taken off, which is conservative and differs from the "
               "BS 8110 check: W enters no formula, so a zero W does not stop the check, and the window greys "
               "its box. d is the effective depth in both directions, and &rho;l = As / (100 d) with As in "
               "cm2/m, the same both ways, taken as at most %6. &beta; = 1 unless the case factor is ticked; then "
               "%7 for an interior column (case 1), %8 at an edge (cases 2, 3, 10, 11) and %9 at a corner "
               "(case 4).</p>\n"
               "<h3>Control perimeter</h3>\n"
               "<p>u1 at %10d from the faces with rounded corners: 2a + 2b + 4&pi;d inside the slab (a circular "
               "column: &pi;(D + 4d)), a + 2b + 2&pi;d or 2a + b + 2&pi;d at an edge, a + b + &pi;d at a "
               "corner; for cases 10 and 11 the smaller of the perimeter all round and the one out to the edge "
               "40 cm off. Cases 5 to 9 (openings, re-entrant corners) and a circular column anywhere but case "
               "1 are not covered: the check stops and points to BS 8110.</p>\n"
               "<h3>Face</h3>\n"
               "<p>vEd,0 = &beta; VEd / (u0 d), u0 = 2a + 2b inside the slab (&pi;D circular), the lesser of "
               "a + 3d and a + 2b, or of b + 3d and b + 2a, at an edge, and the lesser of 3d and a + b at a "
               "corner. It may reach vRd,max = %11 &nu; fcd, &nu; = %12 (1 - fck/%13), fcd = fck / %14.</p>\n"
               "<h3>Resistance and verdict</h3>\n"
               "<p>vRd,c = max(%15 k (100 &rho;l fck)<sup>1/3</sup>, %16 k<sup>1.5</sup> fck<sup>0.5</sup>), "
               "k = 1 + &radic;(200/d) (d in mm) and at most %17%18. vEd = &beta; VEd / (u1 d). OK when "
               "vEd,0 &lt;= vRd,max and vEd &lt;= vRd,c, compared unrounded.</p>\n"
               "<h3>Links</h3>\n"
               "<p>Where vEd &gt; vRd,c, links are permitted only where the face holds%19. Radial spacing "
               "sr = %20d, vertical legs; Asw = (vEd - %21 vRd,c) sr u1 / (%22 fywd,ef) on each perimeter, "
               "fywd,ef = %23 + %24 d (mm), at most Fy / %25. uout = &beta; VEd / (vRd,c d), at r_out from the "
               "faces; the outermost links stand within r_out - %26d. The least area of one leg is "
               "%27 &radic;fck sr st / (%28 Fy), st = %29d.</p>\n"
               "<h3>What passes</h3>\n"
               "<p>The least d from which every deeper 0.1 cm step up to 500 cm passes both the face and u1, "
               "and the least As with which vEd &lt;= vRd,c, up to &rho;l = %6; none where the face fails.</p>\n",
        {choices.name, uk ? " with the UK National Annex" : ", recommended values of the 2004 text with its 2014 amendment",
         classes, BasisNumber(StrengthClasses[0].cube), BasisNumber(std::end(StrengthClasses)[-1].cube),
         BasisNumber(MaxSteelRatio), BasisNumber(Beta(0, true)), BasisNumber(Beta(1, true)), BasisNumber(Beta(3, true)),
         BasisNumber(ControlDistance), BasisNumber(choices.faceFactor), BasisNumber(NuFactor), BasisNumber(NuReference),
         BasisNumber(ConcreteSafetyFactor), BasisNumber(ShearCoefficient), BasisNumber(MinStressCoefficient),
         BasisNumber(MaxSizeFactor), uk ? "; fck counts as at most " + BasisNumber(choices.maxFck) + " in both terms" : "",
         uk ? ", and vEd &lt;= " + BasisNumber(LinksLimitTimesVRdc) + " vRd,c" : "", BasisNumber(RadialSpacing),
         BasisNumber(ConcreteShareWithLinks), BasisNumber(LinkEfficiency), BasisNumber(LinkStrengthBase),
         BasisNumber(LinkStrengthPerDepth), BasisNumber(SteelSafetyFactor), BasisNumber(OutermostLinkInside),
         BasisNumber(MinLegCoefficient), BasisNumber(MinLegFactor), BasisNumber(TangentialSpacing)}) +
           std::string(StopsMark) + std::string(ResultsMark);
}

}  // namespace punchcheck
