#include "calc/case_table.h"

#include "calc/number_text.h"
#include "calc/units.h"

namespace punchcheck {

// u and Ac are written with x, the distance of the perimeter from the
// faces, in the order of operations of the formulas with d that the texts
// give: for a float d, x = 1.5 d, 2x = 3d, 4x = 6d, 6x = 9d, 8x = 12d and
// x x = 2.25 d d are the same doubles, so that u and Ac at 1.5 d are to the
// bit what those formulas give. The areas of cases 8 and 9 are the band
// around the column only: the column's own a b is left out. Cases 10 and
// 11 have a free edge 40 cm from a column face; the perimeter runs out to
// that edge on both sides, hence the 80, and encloses the strip out to the
// edge beside the face it faces: case 11's area is case 10's with a and b
// swapped. Their column stands clear of the edge, so that all its faces
// carry load, and a perimeter may also run all round it, as case 1's does.
const std::array<CaseRow, CaseCount> CaseTable = {{
    {"interior",
     [](double a, double b, double x) { return 2 * a + 2 * b + 8 * x; }, "2a + 2b + 12d",
     [](double a, double b, double x) { return (a + 2 * x) * (b + 2 * x); }, "(a + 3d)(b + 3d)", 1.15,
     {true, true, true, true}, false, ColumnPlace::Interior, {false, false},
     [](const PicturePlace&) { return false; },
     detail::SketchInterior},
    {"free edge along the column's left face",
     [](double a, double b, double x) { return a + 2 * b + 4 * x; }, "a + 2b + 6d",
     [](double a, double b, double x) { return (a + 2 * x) * (b + x); }, "(a + 3d)(b + 1.5d)", 1.25,
     {false, true, true, true}, false, ColumnPlace::Edge, {true, false},
     [](const PicturePlace& p) { return p.LeftOfColumn; },
     detail::SketchEdgeLeft},
    {"free edge along the column's top face",
     [](double a, double b, double x) { return 2 * a + b + 4 * x; }, "2a + b + 6d",
     [](double a, double b, double x) { return (a + x) * (b + 2 * x); }, "(a + 1.5d)(b + 3d)", 1.25,
     {true, false, true, true}, false, ColumnPlace::Edge, {false, true},
     [](const PicturePlace& p) { return p.AboveColumn; },
     detail::SketchEdgeTop},
    {"corner: free edges along the top and left faces",
     [](double a, double b, double x) { return a + b + 2 * x; }, "a + b + 3d",
     [](double a, double b, double x) { return (a + x) * (b + x); }, "(a + 1.5d)(b + 1.5d)", 1.25,
     {false, false, true, true}, false, ColumnPlace::Corner, {true, true},
     [](const PicturePlace& p) { return p.LeftOfColumn || p.AboveColumn; },
     detail::SketchCorner},
    {"opening above-left, bounded by the line of the left face down to the level of the bottom face",
     [](double a, double b, double x) { return a + 2 * b + 6 * x; }, "a + 2b + 9d",
     [](double a, double b, double x) { return (a + 2 * x) * (b + x) + x * x; }, "(a + 3d)(b + 1.5d) + 2.25d²", 1.25,
     {false, true, true, true}, false, ColumnPlace::Irregular, {false, false},
     [](const PicturePlace& p) { return p.LeftOfColumn && p.NotBelowColumn; },
     detail::SketchOpeningToBottomFace},
    {"opening above-left, bounded by the line of the top face out to the line of the right face",
     [](double a, double b, double x) { return 2 * a + b + 6 * x; }, "2a + b + 9d",
     [](double a, double b, double x) { return (a + x) * (b + 2 * x) + x * x; }, "(a + 1.5d)(b + 3d) + 2.25d²", 1.25,
     {true, false, true, true}, false, ColumnPlace::Irregular, {false, false},
     [](const PicturePlace& p) { return p.AboveColumn && p.NotRightOfColumn; },
     detail::SketchOpeningToRightFace},
    {"re-entrant corner: opening in the quadrant above-left of the column's top-left corner",
     [](double a, double b, double x) { return 2 * a + 2 * b + 6 * x; }, "2a + 2b + 9d",
     [](double a, double b, double x) { return (a + x) * (b + 2 * x) + x * (b + x); },
     "(a + 1.5d)(b + 3d) + 1.5d(b + 1.5d)", 1.25,
     {true, true, true, true}, false, ColumnPlace::Irregular, {false, false},
     [](const PicturePlace& p) { return p.LeftOfColumn && p.AboveColumn; },
     detail::SketchReEntrantCorner},
    {"free edges along the left face (full height) and along the top face out to the line of the right face",
     [](double a, double b, double x) { return a + b + 4 * x; }, "a + b + 6d",
     [](double a, double b, double x) { return x * (a + b + 2 * x); }, "1.5d(a + b + 3d)", 1.25,
     {false, false, true, true}, false, ColumnPlace::Irregular, {true, true},
     [](const PicturePlace& p) { return p.LeftOfColumn || (p.AboveColumn && p.NotRightOfColumn); },
     detail::SketchEdgesLeftAndTop},
    {"free edges along the top face (full width) and along the left face down to the level of the bottom face",
     [](double a, double b, double x) { return a + b + 4 * x; }, "a + b + 6d",
     [](double a, double b, double x) { return x * (a + b + 2 * x); }, "1.5d(a + b + 3d)", 1.25,
     {false, false, true, true}, false, ColumnPlace::Irregular, {true, true},
     [](const PicturePlace& p) { return p.AboveColumn || (p.LeftOfColumn && p.NotBelowColumn); },
     detail::SketchEdgesTopAndLeft},
    {"free edge parallel to the left face, 40 cm from it",
     [](double a, double b, double x) { return a + 2 * b + 4 * x + 2 * EdgeGap; }, "a + 2b + 6d + 80",
     [](double a, double b, double x) { return (a + 2 * x) * (b + x + EdgeGap); }, "(a + 3d)(b + 1.5d + 40)", 1.15,
     {true, true, true, true}, true, ColumnPlace::Edge, {true, false},
     [](const PicturePlace& p) { return p.BeyondLeftEdge; },
     detail::SketchEdgeLeftAtDistance},
    {"free edge parallel to the top face, 40 cm from it",
     [](double a, double b, double x) { return 2 * a + b + 4 * x + 2 * EdgeGap; }, "2a + b + 6d + 80",
     [](double a, double b, double x) { return (a + x + EdgeGap) * (b + 2 * x); }, "(a + 1.5d + 40)(b + 3d)", 1.15,
     {true, true, true, true}, true, ColumnPlace::Edge, {false, true},
     [](const PicturePlace& p) { return p.BeyondTopEdge; },
     detail::SketchEdgeTopAtDistance},
}};

// u0 = (faces a long) a + (faces b long) b.
double CaseRow::LoadedFaceLength(double a, double b) const {
    return (int(Loaded.Left) + int(Loaded.Right)) * a + (int(Loaded.Top) + int(Loaded.Bottom)) * b;
}

float PerimeterOf(const DesignData& data) {
    if (data.CaseIdx < 0 || data.CaseIdx >= CaseCount) return 0;
    const double u = CaseTable[data.CaseIdx].Perimeter(data.a, data.b, data.d);
    return static_cast<float>(Factor(Unit::Centimetre, Unit::Millimetre) * u);  // cm to mm
}

int PictureNumber(int caseIdx, bool circular) { return caseIdx + (circular ? CaseCount : 0); }

int PictureCase(int number) { return number % CaseCount; }

bool PictureIsCircular(int number) { return number >= CaseCount; }

std::string CaseCaption(int caseIdx) { return "Case" + NumText(static_cast<float>(caseIdx + 1)); }

}  // namespace punchcheck
