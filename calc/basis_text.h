#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/units.h"

namespace punchcheck {

// A code's design basis as a neutral text that Help, the README and the
// man page each write in their own markup (report/design_basis.h).
//
// Its words are plain UTF-8 ("<=", "π", "√fcu") with one mark of their
// own: "^(1/3)" raises what the brackets hold, as HTML's <sup>.

enum class BasisPart {
    Title,      // the basis's heading ("Design basis")
    Heading,    // a heading inside it ("Critical perimeter")
    Paragraph,  // text
    Items,      // a list, an item a text
    Table,      // rows of cells, the first row the heads
    // The places where the common parts go, which every code words alike
    // and the design-basis writer fills from the tables the check uses:
    Stops,    // the stops before any verdict, testing the inputs the code uses
    Inputs,   // how every code takes its inputs: as the boxes show them
    Results,  // the table of the code's results
    Cases,    // the table of the eleven cases, with its heading
};

struct BasisBlock {
    BasisPart part;
    std::string text;                             // Title, Heading, Paragraph
    std::vector<std::string> items;               // Items
    std::vector<std::vector<std::string>> rows;   // Table: the heads, then a row a line
    // A table of the cases: Help writes each case's picture after its number.
    bool casePictures = false;
};
using BasisBlocks = std::vector<BasisBlock>;

inline BasisBlock BasisTitle(std::string text) { return {BasisPart::Title, std::move(text), {}, {}}; }
inline BasisBlock BasisHeading(std::string text) { return {BasisPart::Heading, std::move(text), {}, {}}; }
inline BasisBlock BasisParagraph(std::string text) { return {BasisPart::Paragraph, std::move(text), {}, {}}; }
inline BasisBlock BasisItems(std::vector<std::string> items) { return {BasisPart::Items, {}, std::move(items), {}}; }
inline BasisBlock BasisMark(BasisPart part) { return {part, {}, {}, {}}; }

// `text` with each %1 .. %99 replaced by its argument, every place it
// stands; a number past the arguments stays as it is.
std::string FilledIn(std::string_view text, const std::vector<std::string>& args);

// A constant as the design basis writes it: up to 6 significant digits, no
// trailing zeros ("0.79", "1.15", "460").
std::string BasisNumber(double value);

// A unit as the design basis writes it: as every view shows it ("cm2/m").
inline std::string BasisUnit(Unit unit) { return std::string(RowOf(unit).shown); }

// The marks a paragraph leaves for the verdict's two words, which the
// writer fills in as the batch writes them.
inline constexpr std::string_view PassMark = "@pass@";
inline constexpr std::string_view FailMark = "@fail@";

}  // namespace punchcheck
