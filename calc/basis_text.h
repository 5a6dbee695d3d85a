#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace punchcheck {

// The pieces a code's design basis is written with, as HTML.

// `text` with each %1 .. %99 replaced by its argument, every place it
// stands; a number past the arguments stays as it is.
std::string FilledIn(std::string_view text, const std::vector<std::string>& args);

// A constant as the design basis writes it: up to 6 significant digits, no
// trailing zeros ("0.79", "1.15", "460").
std::string BasisNumber(double value);

// The text with <, >, & and " written as HTML's entities.
std::string HtmlEscaped(std::string_view text);

// The marks a code's design basis leaves for the views to fill: the table
// of its results, its stops (which every code makes alike, testing the
// inputs it uses), the rows of the table of cases with their pictures, and
// the verdict's two words.
inline constexpr std::string_view ResultsMark = "@results@";
inline constexpr std::string_view StopsMark = "@stops@";
inline constexpr std::string_view CaseRowsMark = "@caserows@";
inline constexpr std::string_view PassMark = "@pass@";
inline constexpr std::string_view FailMark = "@fail@";

}  // namespace punchcheck
