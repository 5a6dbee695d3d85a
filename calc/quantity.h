#pragma once

#include <string>
#include <string_view>

#include "calc/units.h"

namespace punchcheck {

// A value with its kind, measured in the unit of the formulas that made it
// (or of the box it was read from). The unit it is shown in is chosen only
// when it is shown, from the unit system and the role of the field.
struct Quantity {
    Kind kind;
    double value;
    Unit unit;
};

// How a shown value is written: "###0.00", or the perimeter's "#####0",
// both as calc/number_text.h writes them; or a word that is no number
// ("C32/40"), which a result may be and which no number is written as.
enum class NumberFormat : std::uint8_t { TwoDecimals, WholeNumber, Word };

// Throws std::invalid_argument for a word's format.
std::string FormatNumber(double x, NumberFormat format);

// FormatNumber's text written at `out`, which has MaxValueTextSize bytes
// of room; gives the text's end.
char* WriteNumber(char* out, double x, NumberFormat format);

// The number of `q` in the unit `shownIn`, without the unit's words: a
// quantity shown in the unit it is measured in is written as it stands.
// Throws std::invalid_argument when `shownIn` does not measure q's kind.
std::string FormatQuantity(const Quantity& q, Unit shownIn, NumberFormat format);

// The same in the unit the system shows the role in. Throws
// std::invalid_argument when the role is not of q's kind.
std::string FormatQuantity(const Quantity& q, const UnitSystem& system, UnitRole role, NumberFormat format);

// A value of the unit as a box shows it: with the unit's decimals, two as
// FormatValue writes them, or three for in2/ft.
std::string FormatInBox(double x, Unit unit);
// What that text reads back as: the value a box shows, and a check takes.
double ShownInBox(double x, Unit unit);

// A box's text read as a value of a role: a number, or a number with a
// unit's word after it, with or without blanks between.
struct QuantityReading {
    double value = 0;  // in the unit read into; 0 where refused
    // Whether the whole text went into the value, as ReadNumberPart tells
    // it for a plain number; always with a unit's word that reads.
    bool whole = false;
    // Why text after the number cannot be read: neither a unit of the
    // role's kind nor blanks. Empty when the text reads.
    std::string refusal;
};

// Reads `text` into the unit `into`, which measures the role's kind. The
// number is read as ReadNumber reads it: blanks inside it are ignored, and
// a text with no number at all reads as 0, not whole. The window turns a
// decimal comma into a point before. A unit's word after the number
// converts the number from that unit: "175mm" into cm reads 17.5. Anything
// else after it is refused, naming the text and the units of the role in
// the unit systems: "\"500 kx\" is not a force (t)". Throws
// std::invalid_argument when `into` does not measure the role's kind.
QuantityReading ReadQuantity(std::string_view text, UnitRole role, Unit into);

}  // namespace punchcheck
