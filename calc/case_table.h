#pragma once

#include <array>
#include <string>

#include "calc/case_drawing.h"
#include "calc/design_data.h"

namespace punchcheck {

// The critical perimeter's distance from the column faces, 1.5 d (cm).
inline double CriticalDistance(double d) { return 1.5 * d; }

// The column faces that carry load into the slab: those on neither a free
// edge nor an opening. Faces a long (left, right) run vertically, faces b
// long (top, bottom) horizontally.
struct LoadedFaces {
    bool Left, Top, Right, Bottom;
};

// How the codes class a column's place in the slab: away from every edge,
// beside one free edge (at its face or clear of it), at the corner of two,
// or beside openings or edges that none of those describe.
enum class ColumnPlace { Interior, Edge, Corner, Irregular };

// The column's sides that a free edge runs beside, at the face or, for a
// column clear of its edge, EdgeGap from it. An opening is no free edge.
struct EdgeSides {
    bool Left, Top;
};

// One column position. Lengths in cm: side a runs vertically, side b
// horizontally, d is the slab's effective depth. A perimeter at distance x
// outside the column faces stops at free edges and openings; the critical
// one lies at x = 1.5 d.
struct CaseRow {
    const char* Position;                                 // where the column stands, in words
    double (*PerimeterAt)(double a, double b, double x);  // u, cm, at x from the faces
    const char* PerimeterFormula;                         // u at 1.5 d as the engineer writes it
    double (*AreaAt)(double a, double b, double x);       // Ac inside that perimeter, cm2
    const char* AreaFormula;                              // Ac at 1.5 d as the engineer writes it
    double Factor;                                        // K when the case factor is applied
    LoadedFaces Loaded;
    // The column stands clear of its free edge (cases 10 and 11): a closed
    // perimeter all round it, case 1's, fits the slab as well as the one
    // out to the edge.
    bool ClearOfEdge;
    ColumnPlace Place;
    EdgeSides Edges;
    // The window's picture: whether the slab is missing at a place (beyond
    // a free edge, or in an opening).
    bool (*SlabMissing)(const PicturePlace& place);
    // The report's sketch: perimeter, edge lines and chains.
    SketchFigure (*Sketch)(const SketchGeometry& g);

    // u and Ac of the critical perimeter, 1.5 d from the faces.
    double Perimeter(double a, double b, double d) const { return PerimeterAt(a, b, CriticalDistance(d)); }
    double Area(double a, double b, double d) const { return AreaAt(a, b, CriticalDistance(d)); }
    // u0, cm: the length of the loaded faces.
    double LoadedFaceLength(double a, double b) const;
    // The slab is missing beside the column where no free edge runs: an
    // opening (cases 5 to 7).
    constexpr bool BesideOpening() const { return Place == ColumnPlace::Irregular && !Edges.Left && !Edges.Top; }
};

inline constexpr int CaseCount = 11;

// Indexed by CaseIdx 0..10 (Case 1 .. Case 11).
extern const std::array<CaseRow, CaseCount> CaseTable;

// P = 10 u (cm to mm) for data.CaseIdx; an index outside 0..10 gives 0.
float PerimeterOf(const DesignData& data);

// The case pictures: every case with a rectangular column, then every case
// with a circular one.
inline constexpr int PictureCount = 2 * CaseCount;
// The case picture to show: 0..10 rectangular, 11..21 circular.
int PictureNumber(int caseIdx, bool circular);
// What picture 0..PictureCount - 1 shows: its case and its column's shape.
int PictureCase(int number);
bool PictureIsCircular(int number);

// The numbers of the cases whose rows `pick`, as the design basis lists
// them: "1, 10, 11".
template <typename Pick>
std::string CaseNumbersWhere(Pick pick) {
    std::string cases;
    for (int i = 0; i < CaseCount; ++i) {
        if (pick(CaseTable[i])) cases += (cases.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    return cases;
}

// "Case" followed by the plain number text of the case's number: "Case 1".
std::string CaseCaption(int caseIdx);

}  // namespace punchcheck
