#include "calc/case_table.h"

#include "calc/number_text.h"

namespace punchcheck {

// Cases 9 and 10 have a free edge 40 cm from a column face; the perimeter
// runs out to that edge on both sides, hence the 80.
const std::array<CaseRow, CaseCount> CaseTable = {{
    {"interior",
     [](double a, double b, double d) { return 2 * a + 2 * b + 12 * d; }, "2a + 2b + 12d",
     [](double a, double b, double d) { return (a + 3 * d) * (b + 3 * d); }, "(a + 3d)(b + 3d)", 1.15},
    {"free edge along the column's left face",
     [](double a, double b, double d) { return a + 2 * b + 6 * d; }, "a + 2b + 6d",
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d); }, "(a + 3d)(b + 1.5d)", 1.25},
    {"free edge along the column's top face",
     [](double a, double b, double d) { return 2 * a + b + 6 * d; }, "2a + b + 6d",
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d); }, "(a + 1.5d)(b + 3d)", 1.25},
    {"corner: free edges along the top and left faces",
     [](double a, double b, double d) { return a + b + 3 * d; }, "a + b + 3d",
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 1.5 * d); }, "(a + 1.5d)(b + 1.5d)", 1.25},
    {"opening above-left, bounded by the line of the left face down to the level of the bottom face",
     [](double a, double b, double d) { return a + 2 * b + 9 * d; }, "a + 2b + 9d",
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d) + 2.25 * d * d; }, "(a + 3d)(b + 1.5d) + 2.25d²", 1.25},
    {"opening above-left, bounded by the line of the top face out to the line of the right face",
     [](double a, double b, double d) { return 2 * a + b + 9 * d; }, "2a + b + 9d",
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d) + 2.25 * d * d; }, "(a + 1.5d)(b + 3d) + 2.25d²", 1.25},
    {"re-entrant corner: opening in the quadrant above-left of the column's top-left corner",
     [](double a, double b, double d) { return 2 * a + 2 * b + 9 * d; }, "2a + 2b + 9d",
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d) + 1.5 * d * (b + 1.5 * d); }, "(a + 1.5d)(b + 3d) + 1.5d(b + 1.5d)", 1.25},
    // The area is the band around the column only: the column's own a b is left out.
    {"free edges along the left face (full height) and along the top face out to the line of the right face",
     [](double a, double b, double d) { return a + b + 6 * d; }, "a + b + 6d",
     [](double a, double b, double d) { return 1.5 * d * (a + b + 3 * d); }, "1.5d(a + b + 3d)", 1.25},
    {"free edges along the top face (full width) and along the left face down to the level of the bottom face",
     [](double a, double b, double d) { return a + b + 6 * d; }, "a + b + 6d",
     [](double a, double b, double d) { return 1.5 * d * (a + b + 3 * d); }, "1.5d(a + b + 3d)", 1.25},
    {"free edge parallel to the left face, 40 cm from it",
     [](double a, double b, double d) { return a + 2 * b + 6 * d + 80; }, "a + 2b + 6d + 80",
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d + 40); }, "(a + 3d)(b + 1.5d + 40)", 1.15},
    {"free edge parallel to the top face, 40 cm from it",
     [](double a, double b, double d) { return 2 * a + b + 6 * d + 80; }, "2a + b + 6d + 80",
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d + 40); }, "(a + 1.5d)(b + 3d + 40)", 1.15},
}};

float PerimeterOf(const DesignData& data) {
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return 0;
    const double u = CaseTable[data.CaseIdx].Perimeter(data.a, data.b, data.d);
    return static_cast<float>(10 * u);
}

void CalcPerimeter(DesignData& data) { data.P = PerimeterOf(data); }

int PictureNumber(int caseIdx, bool circular) { return caseIdx + (circular ? CaseCount : 0); }

std::string CaseCaption(int caseIdx) { return "Case" + NumText(static_cast<float>(caseIdx + 1)); }

}  // namespace punchcheck
