#pragma once

#include "calc/design_data.h"

namespace punchcheck {

class Printer;

// The part of the page a sketch takes, twips: every line, circle and text
// cell it draws lies between top and bottom, at or right of left.
struct SketchArea {
    double left, top, bottom;
};

// The perimeter a sketch shows: BS 8110's critical perimeter, square at
// 1.5 d from the faces, or EN 1992-1-1's control perimeter at 2d, with a
// quarter circle of radius 2d round each column corner it passes.
enum class PerimeterShape { SquareAt1_5d, RoundedAt2d };

// The dimensioned plan sketch of the record's column case, below the
// verdict line at verdictY: the column drawn thick, the perimeter of
// `shape` thin, free edges and opening edges thick, and two dimension
// chains. The sketch is symbolic: every size is a fixed number of twips
// (1.5 d and 2d alike are drawn 1000 twips), and the chains name the
// distances instead of giving them. Gives the area it drew on, so that the
// page's other texts can keep out of it. The rounded perimeter is drawn for
// the cases EN 1992-1-1 gives one for (1 to 4, 10 and 11, and case 1 of a
// circular column); for any other only the column is drawn.
SketchArea DrawSketch(Printer& printer, const DesignData& data, double verdictY,
                      PerimeterShape shape = PerimeterShape::SquareAt1_5d);

// The area DrawSketch would draw on, its labels measured in the printer's
// current font, without drawing or setting anything.
SketchArea SketchAreaOf(Printer& printer, const DesignData& data, double verdictY,
                        PerimeterShape shape = PerimeterShape::SquareAt1_5d);

}  // namespace punchcheck
