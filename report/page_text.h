#pragma once

#include <string>

namespace punchcheck {

class Printer;

// Placing the report's texts on the page, in twips and the printer's current font.

// Marks a text cut short of the room it was given.
inline constexpr const char* Ellipsis = "\u2026";

// Prints `text` with its cell's top left corner at (x, y).
void PrintAt(Printer& printer, double x, double y, const std::string& text);

// The text as it fits between x and `right`: whole, or cut by whole
// characters and ended with an ellipsis.
std::string FittedAt(Printer& printer, double x, double right, const std::string& text);

}  // namespace punchcheck
