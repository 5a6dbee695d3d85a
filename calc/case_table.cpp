#include "calc/case_table.h"

#include "calc/number_text.h"

// Cases 9 and 10 have a free edge 40 cm from a column face; the perimeter
// runs out to that edge on both sides, hence the 80.
const std::array<CaseRow, CaseCount> CaseTable = {{
    // 0: interior
    {[](double a, double b, double d) { return 2 * a + 2 * b + 12 * d; },
     [](double a, double b, double d) { return (a + 3 * d) * (b + 3 * d); }, 1.15},
    // 1: free edge along the left face
    {[](double a, double b, double d) { return a + 2 * b + 6 * d; },
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d); }, 1.25},
    // 2: free edge along the top face
    {[](double a, double b, double d) { return 2 * a + b + 6 * d; },
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d); }, 1.25},
    // 3: corner, free edges along the top and left faces
    {[](double a, double b, double d) { return a + b + 3 * d; },
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 1.5 * d); }, 1.25},
    // 4: opening above-left, bounded by the left face's line down to the bottom face
    {[](double a, double b, double d) { return a + 2 * b + 9 * d; },
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d) + 2.25 * d * d; }, 1.25},
    // 5: opening above-left, bounded by the top face's line out to the right face
    {[](double a, double b, double d) { return 2 * a + b + 9 * d; },
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d) + 2.25 * d * d; }, 1.25},
    // 6: re-entrant corner, opening in the quadrant above-left of the column
    {[](double a, double b, double d) { return 2 * a + 2 * b + 9 * d; },
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d) + 1.5 * d * (b + 1.5 * d); }, 1.25},
    // 7: free edges along the left face and along the top face to the right face.
    // The area is the band around the column only: the column's own a b is left out.
    {[](double a, double b, double d) { return a + b + 6 * d; },
     [](double a, double b, double d) { return 1.5 * d * (a + b + 3 * d); }, 1.25},
    // 8: free edges along the top face and along the left face to the bottom face
    {[](double a, double b, double d) { return a + b + 6 * d; },
     [](double a, double b, double d) { return 1.5 * d * (a + b + 3 * d); }, 1.25},
    // 9: free edge parallel to the left face, 40 cm from it
    {[](double a, double b, double d) { return a + 2 * b + 6 * d + 80; },
     [](double a, double b, double d) { return (a + 3 * d) * (b + 1.5 * d + 40); }, 1.15},
    // 10: free edge parallel to the top face, 40 cm from it
    {[](double a, double b, double d) { return 2 * a + b + 6 * d + 80; },
     [](double a, double b, double d) { return (a + 1.5 * d) * (b + 3 * d + 40); }, 1.15},
}};

void CalcPerimeter(DesignData& data) {
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) {
        data.P = 0;
        return;
    }
    const double u = CaseTable[data.CaseIdx].Perimeter(data.a, data.b, data.d);
    data.P = static_cast<float>(10 * u);
}

int PictureNumber(int caseIdx, int circular) { return caseIdx + CaseCount * circular; }

std::string CaseCaption(int caseIdx) { return "Case" + NumText(static_cast<float>(caseIdx + 1)); }
