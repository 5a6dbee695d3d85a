#pragma once

#include "calc/check_outcome.h"
#include "calc/design_data.h"

namespace punchcheck {

class Printer;

// The part of the page a sketch takes, twips: every line, circle and text
// cell it draws lies between top and bottom, at or right of left.
struct SketchArea {
    double left, top, bottom;
};

// The dimensioned plan sketch of the record's column case, below the
// verdict line at verdictY: the column drawn thick, the perimeter the
// plan describes thin (square at its distance from the faces, or with a
// quarter circle round each column corner it passes), free edges and
// opening edges thick, and two dimension chains. The sketch is symbolic:
// every size is a fixed number of twips (the distance to the perimeter is
// drawn 1000 twips), and the chains name the distances, as the plan names
// them, instead of giving them. Gives the area it drew on, so that the
// page's other texts can keep out of it. Where the plan draws no
// perimeter, only the column is drawn.
SketchArea DrawSketch(Printer& printer, const DesignData& data, double verdictY, const SketchPlan& plan = {});

// The area DrawSketch would draw on, its labels measured in the printer's
// current font, without drawing or setting anything.
SketchArea SketchAreaOf(Printer& printer, const DesignData& data, double verdictY, const SketchPlan& plan = {});

}  // namespace punchcheck
