/*
 * Appends JSON strings and numbers to the caller's string. Number text is parsed to a double first
 * and then takes the same path as a double, so both come out in one form. That path writes whole
 * numbers up to 2^53 as integers and rebuilds the rest from their shortest digits, after comparing
 * the lengths of the two notations.
 */
#include "batch/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace punchcheck {

void AppendJsonString(std::string& s, std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    s += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // The test needs the unsigned value: where char is signed, a UTF-8 byte from 0x80 up would
        // be negative and be escaped.
        if (u >= 0x20 && c != '"' && c != '\\') {
            s += c;
            continue;
        }
        s += '\\';
        switch (c) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '\b': s += 'b'; break;
        case '\f': s += 'f'; break;
        case '\n': s += 'n'; break;
        case '\r': s += 'r'; break;
        case '\t': s += 't'; break;
        default:
            s += "u00";
            s += Hex[u >> 4];
            s += Hex[u & 0xF];
        }
    }
    s += '"';
}

void AppendJsonNumber(std::string& s, double value) {
    if (!std::isfinite(value)) {
        s += "null";
        return;
    }
    // Whole numbers a double holds exactly are written as integers, with
    // all their digits (1000000000000000, not 1e+15); minus zero is 0.
    constexpr double Exact = 9007199254740992.0;  // 2^53
    // The zero fill ends the text for atoi below, since to_chars writes no terminator.
    std::array<char, 32> text{};
    // The bound also keeps the cast to int64_t within range.
    if (std::trunc(value) == value && std::fabs(value) <= Exact) {
        const char* end = std::to_chars(text.data(), text.data() + text.size(), static_cast<std::int64_t>(value)).ptr;
        s.append(text.data(), static_cast<std::size_t>(end - text.data()));
        return;
    }
    // The shortest digits, from the exponent form "-d.ddde+XX".
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific).ptr;
    const std::string_view sci(text.data(), static_cast<std::size_t>(end - text.data()));
    const bool minus = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits(sci.substr(minus ? 1 : 0, e - (minus ? 1 : 0)));
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    const int exponent = std::atoi(sci.data() + e + 1);
    const int n = static_cast<int>(digits.size());
    const int point = exponent + 1;  // digits before the point in fixed form
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    // For 1.5e-05 the digits are 15, n is 2 and point is -4: the fixed form 0.000015 takes 2 + 4 +
    // 2 = 8 characters and the exponent form 2 + 1 + 2 + 2 = 7, so the exponent form is written.
    // 0.001 takes 5 either way and stays fixed. The sign is left out of both lengths.
    const int fixedLength = point <= 0 ? 2 - point + n : (point < n ? n + 1 : point);
    const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    if (minus) s += '-';
    if (exponentLength < fixedLength) {
        s += digits[0];
        if (n > 1) {
            s += '.';
            s.append(digits, 1);
        }
        s += exponent < 0 ? "e-" : "e+";
        if (exponentDigits == 2 && std::abs(exponent) < 10) s += '0';
        s += std::to_string(std::abs(exponent));
    } else if (point <= 0) {
        s += "0.";
        s.append(static_cast<std::size_t>(-point), '0');
        s += digits;
    } else if (point < n) {
        s.append(digits, 0, static_cast<std::size_t>(point));
        s += '.';
        s.append(digits, static_cast<std::size_t>(point));
    } else {
        s += digits;
        s.append(static_cast<std::size_t>(point - n), '0');
    }
}

void AppendJsonNumberText(std::string& s, std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Characters left over, as in "12 mm", or a value out of a double's range also give null.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        s += "null";
        return;
    }
    AppendJsonNumber(s, value);
}

}  // namespace punchcheck
