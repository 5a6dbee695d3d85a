#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace punchcheck {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of `text`, blanks left out, in the form
// from_chars takes: no '+' sign. `decimalMagnitude` is the power of ten of
// its first significant digit, which tells an overflow from an underflow
// when from_chars finds the value out of range.
struct ScannedNumber {
    std::string chars;
    bool negative = false;
    long decimalMagnitude = 0;
    bool hasDigits = false;
    std::size_t end = 0;  // where the number ends in the text
};

ScannedNumber ScanLeadingNumber(std::string_view text) {
    ScannedNumber n;
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < text.size() && IsBlank(text[i])) ++i; };
    auto peek = [&] { skipBlanks(); return i < text.size() ? text[i] : '\0'; };

    if (peek() == '+' || peek() == '-') {
        n.negative = text[i] == '-';
        if (n.negative) n.chars += '-';
        ++i;
    }
    long integerDigits = 0;      // significant digits before the point
    long leadingFractionZeros = 0;
    bool seenSignificant = false;
    for (char c = peek(); IsDigit(c); c = peek()) {
        n.chars += c;
        n.hasDigits = true;
        if (c != '0') seenSignificant = true;
        if (seenSignificant) ++integerDigits;
        ++i;
    }
    if (peek() == '.') {
        std::size_t pointAt = n.chars.size();
        n.chars += '.';
        ++i;
        bool fractionDigits = false;
        for (char c = peek(); IsDigit(c); c = peek()) {
            n.chars += c;
            fractionDigits = true;
            if (c != '0') seenSignificant = true;
            else if (!seenSignificant) ++leadingFractionZeros;
            ++i;
        }
        if (!fractionDigits) n.chars.resize(pointAt);
        n.hasDigits = n.hasDigits || fractionDigits;
    }
    if (!n.hasDigits) return n;

    // An exponent counts only when at least one digit follows the 'E'.
    std::size_t beforeExponent = i;
    std::size_t keep = n.chars.size();
    long exponent = 0;
    if (peek() == 'e' || peek() == 'E') {
        ++i;
        std::string exponentChars = "e";
        bool exponentNegative = false;
        if (peek() == '+' || peek() == '-') {
            exponentNegative = text[i] == '-';
            if (exponentNegative) exponentChars += '-';
            ++i;
        }
        bool exponentDigits = false;
        for (char c = peek(); IsDigit(c); c = peek()) {
            exponentChars += c;
            exponentDigits = true;
            exponent = std::min(exponent * 10 + (c - '0'), 100'000'000L);
            ++i;
        }
        if (exponentDigits) {
            n.chars += exponentChars;
            if (exponentNegative) exponent = -exponent;
        } else {
            i = beforeExponent;
            n.chars.resize(keep);
            exponent = 0;
        }
    }
    n.decimalMagnitude = integerDigits > 0 ? integerDigits - 1 + exponent
                                           : -(leadingFractionZeros + 1) + exponent;
    n.end = i;
    return n;
}

// The magnitude of a finite x written with `decimals` fraction digits,
// rounded with an exact half going up. to_chars with 60 fraction digits
// writes every double from 2^-8 upwards exactly, and every value that can
// round up at the second decimal is larger than that.
std::string RoundedMagnitude(double x, int decimals, bool& allZero) {
    char buf[512];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 60);
    std::string exact(buf, result.ptr);
    std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    char next = exact[point + 1 + decimals];
    if (next >= '5') {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) ++digits[k];
        else digits.insert(digits.begin(), '1');
    }
    allZero = digits.find_first_not_of('0') == std::string::npos;
    std::size_t integerLength = digits.size() - decimals;
    std::string text = digits.substr(0, integerLength);
    if (decimals > 0) {
        text += '.';
        text.append(digits, integerLength);
    }
    return text;
}

// A value that overflowed a float is shown as the smallest decimal text
// that overflows a float again, so that reading the box back keeps the
// value and the check keeps refusing it. A perimeter made of infinities of
// both signs has no value to show.
std::string NonFiniteText(double x) {
    if (std::isnan(x)) return "";
    return x > 0 ? "1E+39" : "-1E+39";
}

// Below this magnitude 10^decimals x, and the candidates n and n + 0.5,
// are exact in a double, and fma tells on which side of them x lies.
constexpr double FastMagnitudeLimit = 1e13;

// The same rounding without writing out the exact value: the nearest
// whole number of hundredths (or units) to a magnitude below
// FastMagnitudeLimit, an exact half going up.
std::uint64_t RoundedWhole(double magnitude, int decimals) {
    // Below FastMagnitudeLimit, 100 times the magnitude is a whole number
    // of far fewer than 63 bits: its integer part is its floor. It is held
    // signed, which the processor converts to and from a double in one step,
    // and the half that rounds up is added, not branched on: which side of
    // a half a value lies is no pattern a processor could learn.
    std::int64_t whole = 0;
    if (decimals == 0) {
        // Whole units: the magnitude itself is exact, and so is its fraction.
        whole = static_cast<std::int64_t>(magnitude);
        whole += static_cast<std::int64_t>(magnitude - static_cast<double>(whole) >= 0.5);
    } else {
        // The product is rounded; fma gives what the rounding took off, so
        // that scaled + error is 100 x exactly. The fraction is a whole
        // number of the product's units in the last place, and the error at
        // most half of one, so the error decides only at a fraction of
        // exactly 0 (never across a half) or exactly one half, and is
        // worked out only then.
        const double scaled = magnitude * 100;
        whole = static_cast<std::int64_t>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        whole += static_cast<std::int64_t>(fraction > 0.5);
        if (fraction == 0.5 && std::fma(magnitude, 100, -scaled) >= 0) ++whole;
    }
    return static_cast<std::uint64_t>(whole);
}

// RoundedWhole's number written at `out` with its sign; gives the text's end.
char* WriteRoundedFast(char* out, double x, int decimals) {
    const std::uint64_t whole = RoundedWhole(std::fabs(x), decimals);
    // No minus sign on a value that rounds to zero.
    if (x < 0 && whole != 0) *out++ = '-';
    // Below 10^15 the whole part has at most 13 digits.
    out = std::to_chars(out, out + 24, decimals == 2 ? whole / 100 : whole).ptr;
    if (decimals == 2) {
        const auto hundredths = static_cast<unsigned>(whole % 100);
        *out++ = '.';
        *out++ = static_cast<char>('0' + hundredths / 10);
        *out++ = static_cast<char>('0' + hundredths % 10);
    }
    return out;
}

// The same for a value too large for WriteRoundedFast, or not finite.
// Kept out of line, so that the common short texts need none of its
// string's set-up.
[[gnu::noinline]] char* WriteRoundedLong(char* out, double x, int decimals) {
    std::string text;
    if (!std::isfinite(x)) {
        text = NonFiniteText(x);
    } else {
        bool allZero = false;
        text = RoundedMagnitude(x, decimals, allZero);
        if (x < 0 && !allZero) text.insert(0, 1, '-');
    }
    return std::copy(text.begin(), text.end(), out);
}

// x with `decimals` fraction digits (0 or 2), written at `out`, which has
// MaxValueTextSize bytes of room; gives the text's end.
char* WriteRounded(char* out, double x, int decimals) {
    if (std::isfinite(x) && std::fabs(x) < FastMagnitudeLimit) return WriteRoundedFast(out, x, decimals);
    return WriteRoundedLong(out, x, decimals);
}

void AppendRounded(std::string& out, double x, int decimals) {
    std::array<char, MaxValueTextSize> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
    out.append(text.data(), WriteRounded(text.data(), x, decimals));
}

}  // namespace

double ReadNumber(std::string_view text) { return ReadNumberPart(text).value; }

NumberReading ReadNumberPart(std::string_view text) {
    const LeadingNumber n = ReadLeadingNumber(text);
    // Only blanks may follow the number for the text to be read whole.
    const auto rest = text.substr(n.end);
    return {n.value, std::all_of(rest.begin(), rest.end(), IsBlank)};
}

LeadingNumber ReadLeadingNumber(std::string_view text) {
    const ScannedNumber n = ScanLeadingNumber(text);
    if (!n.hasDigits) return {0, false, 0};
    double value = 0;
    const char* first = n.chars.data();
    auto result = std::from_chars(first, first + n.chars.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = n.decimalMagnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (n.negative) value = -value;
    }
    return {value, true, n.end};
}

std::string FormatValue(double x) {
    std::string text;
    AppendRounded(text, x, 2);
    return text;
}

std::string FormatPerimeter(double x) {
    std::string text;
    AppendRounded(text, x, 0);
    return text;
}

char* WriteValue(char* out, double x) { return WriteRounded(out, x, 2); }

double ShownValue(double x) {
    if (!std::isfinite(x) || !(std::fabs(x) < FastMagnitudeLimit)) {
        std::array<char, MaxValueTextSize> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
        const char* end = WriteValue(text.data(), x);
        return ReadNumber(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
    }
    const std::uint64_t hundredths = RoundedWhole(std::fabs(x), 2);
    // "0.00" reads as 0, whatever the sign.
    if (hundredths == 0) return 0;
    // Both exact in a double: their quotient is the double nearest the
    // text's decimal, as reading it gives.
    const double value = static_cast<double>(hundredths) / 100;
    return x < 0 ? -value : value;
}

char* WritePerimeter(char* out, double x) { return WriteRounded(out, x, 0); }

bool IsNumberText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto whole = static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin());
    if (whole == 0) return false;
    if (whole == text.size()) return true;
    // A point, then digits to the end.
    const std::string_view fraction = text.substr(whole + 1);
    return text[whole] == '.' && !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

std::string NumText(float value) {
    const double x = value;
    const std::string sign = std::signbit(x) && x != 0 ? "-" : " ";
    if (!std::isfinite(x)) {
        if (std::isnan(x)) return "";
        std::string text = NonFiniteText(x);
        return x > 0 ? text.insert(0, 1, ' ') : text;
    }
    if (x == 0) return " 0";

    // 7 significant digits in scientific form: d.dddddde±XX.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 6);
    std::string sci(buf, result.ptr);
    std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    int exponent = std::stoi(sci.substr(e + 1));
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text;
    if (exponent >= 7 || exponent < -7) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(0, "0");
        text += exponent < 0 ? "E-" : "E+";
        text += power;
    } else if (exponent >= 0) {
        std::size_t integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            text = digits + std::string(integerLength - digits.size(), '0');
        } else {
            text = digits.substr(0, integerLength) + "." + digits.substr(integerLength);
        }
    } else {
        text = ".";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text.insert(0, sign);
}

std::string ConstantText(double x) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), x);
    return {text.data(), written.ptr};
}

}  // namespace punchcheck
