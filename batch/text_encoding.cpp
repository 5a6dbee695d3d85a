/*
 * Checks, converts, repairs and measures text in three encodings. DecodeAt alone judges UTF-8: the
 * validity scan, the repair and the width count step by the length it returns, and a 0 marks one
 * bad byte. Conversion from the single-byte encodings goes through code points and AppendUtf8
 * instead. The functions share no state but the constant table, so they can be called in any
 * order.
 */
#include "batch/text_encoding.h"

#include <array>

namespace punchcheck {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Windows-1252's 0x80..0x9F; the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// are U+FFFD, which no defined byte gives.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Expects a code point up to U+10FFFF and checks nothing. U+20AC takes the three-byte branch: 0xE0
// | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed sequence at `i` and its code point, or 0.
std::size_t DecodeAt(std::string_view t, std::size_t i, char32_t& c) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // 0x80..0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07, min = 0x10000;
    else return 0;
    // Must come before the loop, which would otherwise read past the end when the text stops
    // inside a sequence.
    if (i + length > t.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below its min of 0x800, and
    // F4 90 80 80 to 0x110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

bool IsWide(char32_t c) {
    // U+303F lies inside the wide range but takes one column.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsCombining(char32_t c) {
    // The last two, the zero-width space and joiner, are no combining marks but take no column
    // either.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200B || c == 0x200D;
}

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    // The top bit survives the OR if a single byte has it. Empty text leaves 0 and counts as
    // ASCII.
    for (char ch : text) any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

}  // namespace

std::size_t FirstInvalidUtf8(std::string_view text) {
    // Schedules are mostly ASCII: that is checked in one pass the compiler
    // can widen, and only other text is decoded.
    if (IsAscii(text)) return std::string_view::npos;
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodeAt(text, i, c);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding) {
    switch (encoding) {
    case InputEncoding::Utf8: return FirstInvalidUtf8(text);
    case InputEncoding::Latin1: return std::string_view::npos;
    case InputEncoding::Cp1252: break;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 && byte <= 0x9F && Cp1252High[byte - 0x80] == Replacement) return i;
    }
    return std::string_view::npos;
}

void ToUtf8(std::string& text, InputEncoding encoding) {
    // ASCII bytes mean the same in all three encodings. Text said to be UTF-8 is left as it is,
    // unchecked.
    if (encoding == InputEncoding::Utf8 || IsAscii(text)) return;
    std::string out;
    // Only a starting size: a Latin-1 byte needs at most two bytes, but some remapped ones, such
    // as 0x80 (U+20AC), need three.
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool remapped = encoding == InputEncoding::Cp1252 && byte >= 0x80 && byte <= 0x9F;
        // Outside the remapped range the byte is its own code point: 0xE9 becomes C3 A9.
        AppendUtf8(out, remapped ? Cp1252High[byte - 0x80] : byte);
    }
    text = std::move(out);
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t c = 0;
    // Well-formed bytes are copied a run at a time, up to each bad byte.
    std::size_t runFrom = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = DecodeAt(text, i, c);
        if (length != 0) {
            i += length;
            continue;
        }
        out.append(text.substr(runFrom, i - runFrom));
        AppendUtf8(out, Replacement);
        // Moves on by one byte, not by the length the lead promised, so a cut-off E2 82 gives two
        // U+FFFD and a good character right after a bad byte is kept.
        runFrom = ++i;
    }
    // After a bad last byte runFrom equals the size, which substr allows and answers with an empty
    // view.
    out.append(text.substr(runFrom));
    return out;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        // An ASCII character takes one column: the number texts are all such.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++width;
            ++i;
            continue;
        }
        const std::size_t length = DecodeAt(text, i, c);
        if (length == 0) {
            ++width;
            ++i;
            continue;
        }
        i += length;
        // An "e" followed by U+0301 takes one column, U+4E2D takes two.
        width += IsCombining(c) ? 0 : IsWide(c) ? 2 : 1;
    }
    return width;
}

}  // namespace punchcheck
