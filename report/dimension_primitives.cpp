/*
 * Turns arcs, boxes and dimension chains into straight lines and text cells on a Printer, in twips
 * with y growing downwards. Arcs are stepped by angle, and their end points are snapped so that
 * they meet straight lines drawn to the same points. Both chains add up three lengths into four
 * boundaries, draw the base line and ticks, then measure and place each label. Nothing is kept
 * between calls except the state left on the printer.
 */
#include "report/dimension_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/printer.h"

namespace punchcheck {

namespace {

// Ticks and the base line's overrun past the chain's ends, twips.
constexpr double TickHalf = 50;

// A label's width as a whole number of twips, an exact half going to the
// even neighbour.
double WholeTwips(double width) {
    // 120.5 gives 120 and 121.5 gives 122; floor keeps the fraction within 0 to 1 for negative
    // widths too.
    const double down = std::floor(width);
    const double fraction = width - down;
    if (fraction > 0.5) return down + 1;
    if (fraction < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// cos and sin of an angle in degrees, exact at multiples of 90 degrees,
// where the library's leave a remainder of about 1e-16.
double Snapped(double value) { return std::abs(value) < 1e-12 ? 0 : value; }
double CosDegrees(double degrees) { return Snapped(std::cos(degrees * std::numbers::pi / 180)); }
double SinDegrees(double degrees) { return Snapped(std::sin(degrees * std::numbers::pi / 180)); }

}  // namespace

void DrawArc(Printer& printer, double cx, double cy, double r, double from, double to) {
    // A quarter circle takes 90 / 5.625 = 16 chords. The 1e-9 keeps a rounding error just above a
    // whole number from adding a chord, and equal angles still give one, of zero length.
    const int chords = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / MaxChordDegrees - 1e-9)));
    double x = cx + r * CosDegrees(from), y = cy + r * SinDegrees(from);
    for (int i = 1; i <= chords; ++i) {
        // The last chord takes `to` itself, since the sum could miss it by a rounding error.
        const double angle = i == chords ? to : from + (to - from) * i / chords;
        const double nextX = cx + r * CosDegrees(angle), nextY = cy + r * SinDegrees(angle);
        printer.Line(x, y, nextX, nextY);
        x = nextX;
        y = nextY;
    }
}

void DrawBox(Printer& printer, double x, double y, double width, double height) {
    printer.SetCurrentX(x);
    printer.SetCurrentY(y);
    printer.Line(x, y, x + width, y);
    printer.Line(x + width, y, x + width, y + height);
    printer.Line(x + width, y + height, x, y + height);
    printer.Line(x, y + height, x, y);
}

void DimHoriz(Printer& printer, double x, double y, double len1, double len2, double len3,
              const std::string& text1, const std::string& text2, const std::string& text3) {
    const std::array<double, 3> lengths = {len1, len2, len3};
    const std::array<const std::string*, 3> texts = {&text1, &text2, &text3};
    const std::array<double, 4> bounds = {x, x + len1, x + len1 + len2, x + len1 + len2 + len3};

    // The pen stays at width 1 afterwards, so a caller drawing thick must set its width again.
    printer.SetDrawWidth(1);
    printer.Line(x - TickHalf, y, bounds[3] + TickHalf, y);
    for (double s : bounds) printer.Line(s, y - TickHalf, s, y + TickHalf);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& text = *texts[i];
        if (text.empty()) continue;
        const double w = WholeTwips(printer.TextWidth(text));
        const double h = printer.TextHeight(text);
        // A label 121 wide on a 500 segment starts 189.5 in; one wider than its segment overhangs
        // both ends equally.
        printer.SetCurrentX(bounds[i] + (lengths[i] - w) / 2);
        printer.SetCurrentY(y - h);  // the text cell ends on the line
        printer.Print(text);
    }
}

void DimVert(Printer& printer, double x, double y, double len1, double len2, double len3,
             const std::string& text1, const std::string& text2, const std::string& text3) {
    const std::array<double, 3> lengths = {len1, len2, len3};
    const std::array<const std::string*, 3> texts = {&text1, &text2, &text3};
    const std::array<double, 4> bounds = {y, y + len1, y + len1 + len2, y + len1 + len2 + len3};

    printer.SetDrawWidth(1);
    printer.Line(x, y - TickHalf, x, bounds[3] + TickHalf);
    for (double s : bounds) printer.Line(x - TickHalf, s, x + TickHalf, s);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& text = *texts[i];
        if (text.empty()) continue;
        // Measured just before Print, so that a printer remembering its last measured text, as the
        // sketch's AreaTracer does, can reuse the height.
        const double h = printer.TextHeight(text);
        printer.SetCurrentX(x);
        printer.SetCurrentY(bounds[i] + (lengths[i] - h) / 2);
        printer.Print(text);
    }
}

}  // namespace punchcheck
