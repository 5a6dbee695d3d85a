/*
 * Prints text at a point and shortens what is too wide, measuring in the font the printer holds at
 * the call.
 */
#include "report/page_text.h"

#include "platform/printer.h"

namespace punchcheck {

namespace {

// Drops the last character of UTF-8 text, whole.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // The lead byte goes last: "…" is E2 80 A6, so A6 and 80 are dropped above and E2 here.
    if (!text.empty()) text.pop_back();
}

}  // namespace

void PrintAt(Printer& printer, double x, double y, const std::string& text) {
    printer.SetCurrentX(x);
    printer.SetCurrentY(y);
    printer.Print(text);
}

std::string FittedAt(Printer& printer, double x, double right, const std::string& text) {
    const double room = right - x;
    if (printer.TextWidth(text) <= room) return text;
    std::string cut = text;
    while (!cut.empty() && printer.TextWidth(cut + Ellipsis) > room) DropLastCharacter(cut);
    // Where not even the ellipsis fits, it is still returned alone.
    return cut + Ellipsis;
}

}  // namespace punchcheck
