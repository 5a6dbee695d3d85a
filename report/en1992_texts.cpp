/*
 * Words an EN 1992 check that has already been made as lines of text for the concrete, the column
 * face and the links. The values come from the results passed in and are only formatted here. The
 * functions share no state and may be called in any order.
 */
#include "report/en1992_texts.h"

#include "calc/en1992.h"
#include "calc/number_text.h"
#include "report/check_texts.h"

namespace punchcheck {

std::string En1992ConcreteLine(const En1992Detail& detail) {
    // Every class's fck is a whole number of N/mm2, and is written as one.
    return std::string(detail.strengthClass) + ", fck = " + ConstantText(detail.fck) + " N/mm2";
}

// The sign follows face.passes, not the rounded values, so it agrees with the verdict even where
// both stresses print alike.
std::string En1992FaceLine(const FaceCheck& face) {
    return "Face: vEd,0 = " + FormatValue(face.v0) + (face.passes ? " <= " : " > ") + "vRd,max = " +
           FormatValue(face.vmax) + " N/mm2  " + Verdict(face.passes).batch;
}

// Gives one line where the results hold no links, otherwise three, whether or not links are
// permitted.
std::vector<std::string> En1992LinkLines(const CheckResults& results) {
    if (!results.en1992 || !results.en1992->links) return {"No links needed: vEd <= vRd,c."};
    const En1992Links& links = *results.en1992->links;
    std::vector<std::string> lines;
    if (links.permitted) {
        lines.push_back("Links: Asw = " + FormatValue(links.Asw) + " cm2 on each perimeter, " +
                        FormatValue(en1992::RadialSpacing) + "d apart");
    } else {
        // The face is named first: if it fails, the 2 vRd,c reason is not given.
        const char* why = results.face.passes ? "vEd is above 2 vRd,c" : "the face fails";
        lines.push_back(std::string("Links not permitted (") + why +
                        "): thicken the slab or enlarge the column. They would need Asw = " +
                        FormatValue(links.Asw) + " cm2 on each perimeter");
    }
    lines.push_back("uout = " + FormatPerimeter(links.uout) + " mm at r_out = " + FormatValue(links.rOut) +
                    " cm; the outermost links within " + FormatValue(links.xLast) + " cm of the faces");
    lines.push_back("Least area of one leg: " + FormatValue(links.AswMinLeg) + " cm2");
    return lines;
}

}  // namespace punchcheck
