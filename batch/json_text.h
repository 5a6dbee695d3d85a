#pragma once

#include <string>
#include <string_view>

namespace punchcheck {

// JSON values written as QJsonDocument writes them in its compact form, so
// that the batch's JSON stays the bytes a Qt program would write, with no
// Qt behind it.

// A string in quotes. `utf8` is valid UTF-8: its non-ASCII characters
// stand as they are; quote, backslash and the control characters below
// 0x20 are escaped, the common ones by letter (\n), the rest as \u00XX.
void AppendJsonString(std::string& s, std::string_view utf8);

// A finite double: an integral value up to 2^53 as a whole number, any
// other as the shortest digits that read back the same, in fixed or
// exponent form (1e+16, 1.5e-05) whichever is shorter, fixed on a tie.
// A value that is not finite is null.
void AppendJsonNumber(std::string& s, double value);

// A number text of the window's ("-12.50", "3740") as the double it reads
// as; null when the text is empty or is no number.
void AppendJsonNumberText(std::string& s, std::string_view text);

}  // namespace punchcheck
