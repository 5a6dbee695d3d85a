#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace punchcheck {

// Number texts: how every value enters or leaves a text box or the report.
// None of them depends on the system locale: the decimal separator is always
// a point.

// Lenient reading of a box's text. Blanks anywhere are ignored; the value is
// that of the longest leading part forming a decimal number (sign, digits,
// one point, exponent); no leading number reads as 0. A number too large for
// a double reads as an infinity of its sign.
double ReadNumber(std::string_view text);

// ReadNumber's value, and whether the whole text went into it: false when
// anything but blanks follows the number ("3O" reads as 3), or when a text
// that is not blank holds no number at all.
struct NumberReading {
    double value;
    bool whole;
};
NumberReading ReadNumberPart(std::string_view text);

// The number at the start of a text, read as ReadNumber reads it, and
// where it ends: from `end` on stands what follows the number, with any
// blanks before it. A text with no leading number gives 0, not found, and
// an end of 0.
struct LeadingNumber {
    double value;
    bool found;
    std::size_t end;
};
LeadingNumber ReadLeadingNumber(std::string_view text);

// "###0.00": two decimals, rounded to the nearest hundredth, an exact half
// away from zero; no minus sign on a value that rounds to zero.
std::string FormatValue(double x);

// What FormatValue's text of x reads back as: ReadNumber(FormatValue(x)),
// worked out without the text for any value below 10^13. Every input is
// checked as it is shown, and the batch rounds eight of them a row.
double ShownValue(double x);

// "#####0": the perimeter in whole millimetres, rounded as FormatValue rounds.
std::string FormatPerimeter(double x);

// Room for any text of FormatValue or FormatPerimeter: the 309 digits of
// the largest double, a sign, a point and two decimals.
inline constexpr std::size_t MaxValueTextSize = 320;

// FormatValue's and FormatPerimeter's texts written at `out`, which has
// MaxValueTextSize bytes of room; give the text's end. For callers that
// hold the text in place of their own.
char* WriteValue(char* out, double x);
char* WritePerimeter(char* out, double x);

// Whether `text` is a number as those write one: digits, a minus before
// them and a point with digits after it; not a word a view writes in place
// of a value ("none", "not permitted"), nor an empty text.
bool IsNumberText(std::string_view text);

// The plain number text of an unformatted value in the report: a leading
// blank (a minus sign for negative values), then the float to 7 significant
// digits with no trailing zeros and no zero before the point (" 17.5",
// " .25", "-2"). Magnitudes from ten million up, or below one ten-millionth,
// take an exponent form (" 1.5E+07", "-2E-08").
std::string NumText(float x);

// A constant of a design code's formulas as the code writes it ("0.035",
// "2"): the shortest text that reads back as the same double.
std::string ConstantText(double x);

// The value cut down to hundredths as a whole number of them: floor(100 x),
// with the product rounded to a float first so that a stored 0.29 stays 0.29.
inline double TruncHundredths(float x) {
    const auto hundredths = static_cast<double>(static_cast<float>(static_cast<double>(x) * 100.0));
    // The floor, through a whole number where one holds it: a stress's
    // hundredths are far below 2^52, where every double is exact. A zero
    // keeps its sign as floor keeps it.
    if (hundredths != 0 && std::fabs(hundredths) < 0x1p52) {
        const auto below = static_cast<double>(static_cast<std::int64_t>(hundredths));
        return below > hundredths ? below - 1 : below;
    }
    return std::floor(hundredths);
}

// The value of so many hundredths, as a float.
inline float FromHundredths(double hundredths) { return static_cast<float>(hundredths / 100.0); }

// The value cut down to hundredths: floor(100 x) / 100. It is finite
// exactly where its TruncHundredths is.
inline float Trunc2(float x) { return FromHundredths(TruncHundredths(x)); }

// Whether FromHundredths(a) <= FromHundredths(b), mostly without their
// divisions: fewer hundredths never give more once divided. Where a has
// more, the two may still meet, past the hundredths a float tells apart.
inline bool CutNotAbove(double a, double b) { return a <= b || FromHundredths(a) <= FromHundredths(b); }

}  // namespace punchcheck
