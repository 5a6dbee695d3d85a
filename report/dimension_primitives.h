#pragma once

#include <string>

namespace punchcheck {

class Printer;

// The outline of the rectangle with its top left corner at (x, y), in the
// pen width in force.
void DrawBox(Printer& printer, double x, double y, double width, double height);

// A dimension chain of three consecutive segments, thin, with a tick at
// every boundary and each non-empty label centred on its segment. The
// horizontal chain lies at height y and runs right from x, its labels
// standing on the line; the vertical chain lies at x and runs down from y,
// its labels beginning on the line.
void DimHoriz(Printer& printer, double x, double y, double len1, double len2, double len3,
              const std::string& text1, const std::string& text2, const std::string& text3);
void DimVert(Printer& printer, double x, double y, double len1, double len2, double len3,
             const std::string& text1, const std::string& text2, const std::string& text3);

}  // namespace punchcheck
