#pragma once

#include <string>

namespace punchcheck {

class Printer;

// Placing the report's texts on the page, in twips and the printer's current font.

// The page's layout, twips: the label column, where the comment, every row
// and the verdict line begin; the title, 2500 right of it; the first
// line, and the step from line to line.
inline constexpr double PageLabelX = 1500;
inline constexpr double PageTitleX = PageLabelX + 2500;
inline constexpr double PageFirstLineY = 1500;
inline constexpr double PageLineStep = 400;

// Marks a text cut short of the room it was given.
inline constexpr const char* Ellipsis = "\u2026";

// Prints `text` with its cell's top left corner at (x, y).
void PrintAt(Printer& printer, double x, double y, const std::string& text);

// The text as it fits between x and `right`: whole, or cut by whole
// characters and ended with an ellipsis.
std::string FittedAt(Printer& printer, double x, double right, const std::string& text);

// The head every page of the report begins with: its first output, which
// shows nothing, the title and, three lines under it in the title's font,
// `heading` cut at the page's edge. Leaves the rows' font, 12 points and
// plain, in force, and gives the title's y: the code's name goes a line
// under it.
double WritePageHead(Printer& printer, const std::string& heading);

}  // namespace punchcheck
