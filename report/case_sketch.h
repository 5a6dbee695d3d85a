#pragma once

#include "calc/design_data.h"

namespace punchcheck {

class Printer;

// The dimensioned plan sketch of the record's column case, below the
// verdict line at verdictY: the column drawn thick, the critical perimeter
// thin, free edges and opening edges thick, and two dimension chains. The
// sketch is symbolic: every size is a fixed number of twips, and the chains
// name the distances instead of giving them.
void DrawSketch(Printer& printer, const DesignData& data, double verdictY);

}  // namespace punchcheck
