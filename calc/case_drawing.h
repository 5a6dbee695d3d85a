#pragma once

#include <utility>
#include <vector>

namespace punchcheck {

// What the window's case picture and the report's case sketch draw of one
// case, as plain data: the views hold the sizes and the drawing, the case
// table holds what is drawn.

// Where a pixel of the case picture lies against the column's faces.
struct PicturePlace {
    bool LeftOfColumn;      // left of the left face
    bool AboveColumn;       // above the top face
    bool NotBelowColumn;    // not below the bottom face
    bool NotRightOfColumn;  // not right of the right face
    bool BeyondLeftEdge;    // left of an edge parallel to the left face, a gap away from it
    bool BeyondTopEdge;     // above an edge parallel to the top face, a gap away from it
};

// The free edge of cases 10 and 11 stands this far from a column face, cm;
// the case table's perimeters and areas, the codes and the sketch's chain
// all take it from here.
inline constexpr double EdgeGap = 40;
inline constexpr const char* EdgeGapText = "40";

// The sketch's sizes, twips, y growing downwards.
struct SketchGeometry {
    double X0, Y0;  // the column's top left corner
    double Ah;      // column side a, along y
    double Bw;      // column side b, along x
    double m;       // the 1.5 d between a column face and the perimeter
    double e;       // how far free edges and opening edges run past the perimeter
};

struct SketchPoint {
    double X, Y;
};

using SketchLine = std::pair<SketchPoint, SketchPoint>;

// The critical perimeter: a closed box, or an open path that stops at free
// edges and openings.
struct SketchPerimeter {
    bool IsBox = false;
    double BoxX = 0, BoxY = 0, BoxW = 0, BoxH = 0;  // the box's top left corner and size
    std::vector<SketchPoint> Path;
};

// Where a dimension chain starts and its first segment: the distance from
// the perimeter to a face (empty when the perimeter starts at the face).
// The column side and the 1.5 d beyond it follow.
struct SketchChain {
    double Start, Len1;
    const char* Text1;
};

// The figure of one case: the perimeter, the thick edge lines, and the
// horizontal chain below and the vertical chain to the right.
struct SketchFigure {
    SketchPerimeter Perimeter;
    std::vector<SketchLine> Thick;
    SketchChain Horizontal, Vertical;
};

namespace detail {

// Each case's figure, in the order of the case table.
SketchFigure SketchInterior(const SketchGeometry& g);
SketchFigure SketchEdgeLeft(const SketchGeometry& g);
SketchFigure SketchEdgeTop(const SketchGeometry& g);
SketchFigure SketchCorner(const SketchGeometry& g);
SketchFigure SketchOpeningToBottomFace(const SketchGeometry& g);
SketchFigure SketchOpeningToRightFace(const SketchGeometry& g);
SketchFigure SketchReEntrantCorner(const SketchGeometry& g);
SketchFigure SketchEdgesLeftAndTop(const SketchGeometry& g);
SketchFigure SketchEdgesTopAndLeft(const SketchGeometry& g);
SketchFigure SketchEdgeLeftAtDistance(const SketchGeometry& g);
SketchFigure SketchEdgeTopAtDistance(const SketchGeometry& g);

}  // namespace detail

}  // namespace punchcheck
