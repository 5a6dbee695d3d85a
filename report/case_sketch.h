#pragma once

#include "calc/design_data.h"

namespace punchcheck {

class Printer;

// The part of the page a sketch takes, twips: every line, circle and text
// cell it draws lies between top and bottom, at or right of left.
struct SketchArea {
    double left, top, bottom;
};

// The dimensioned plan sketch of the record's column case, below the
// verdict line at verdictY: the column drawn thick, the critical perimeter
// thin, free edges and opening edges thick, and two dimension chains. The
// sketch is symbolic: every size is a fixed number of twips, and the chains
// name the distances instead of giving them. Gives the area it drew on,
// so that the page's other texts can keep out of it.
SketchArea DrawSketch(Printer& printer, const DesignData& data, double verdictY);

}  // namespace punchcheck
