#pragma once

#include <string>

namespace punchcheck {

class Printer;

// The outline of the rectangle with its top left corner at (x, y), in the
// pen width in force.
void DrawBox(Printer& printer, double x, double y, double width, double height);

// The arc of the circle round (cx, cy) of radius r from angle `from` to
// angle `to`, in degrees, in the pen width in force: 0 points right and
// 90 down the page, as y grows downwards. Drawn as chords of at most
// MaxChordDegrees, which the print device draws as lines; its ends fall
// exactly on the points of the angles given where those are multiples of
// 90 degrees.
void DrawArc(Printer& printer, double cx, double cy, double r, double from, double to);
// A chord of 5.625 degrees stands at most r (1 - cos 2.8125) = 0.0012 r off
// its arc: 1.2 twips at the sketch's radius of 1000, a fiftieth of a
// millimetre.
inline constexpr double MaxChordDegrees = 90.0 / 16;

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
