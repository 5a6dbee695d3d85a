#pragma once

#include <string>

#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/units.h"

namespace punchcheck {

// An input's number as the page writes it in its rows. In the program's
// own units as the page always has: a plain number (" 17.5", NumText's)
// or two decimals, as its row says. In another system, its value in that
// system's unit as its box shows it (two decimals, three for in2/ft),
// after a blank where the own system writes a plain number, so that the
// rows keep their shape.
std::string PageInputText(Input input, const DesignData& data, const UnitSystem& system);

// The input's row text after its label: its number, two blanks and its
// unit as the page writes it: " 17  Cm".
std::string PageInputValue(Input input, const DesignData& data, const UnitSystem& system);

}  // namespace punchcheck
