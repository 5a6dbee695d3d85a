#include "batch/text_encoding.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <iconv.h>
#include <stdexcept>

namespace punchcheck {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";     // U+2026

// The C library's conversions, opened once by each thread that reads one: from a code page to UTF-8,
// and from UTF-8 to its characters, which no locale of the system's has a say in.
iconv_t Conversion(InputEncoding encoding) {
    struct Open {
        Open(const char* to, const char* from) : conversion(::iconv_open(to, from)) {
            // iconv_open gives (iconv_t) -1 when it has no such conversion.
            if (reinterpret_cast<std::intptr_t>(conversion) == -1) throw std::runtime_error(std::string("no conversion from ") + from);
        }
        ~Open() { ::iconv_close(conversion); }
        iconv_t conversion;
    };
    if (encoding == InputEncoding::Utf8) {
        thread_local const Open utf8("WCHAR_T", "UTF-8");
        return utf8.conversion;
    }
    thread_local const Open latin1("UTF-8", "ISO-8859-1"), cp1252("UTF-8", "CP1252");
    return (encoding == InputEncoding::Cp1252 ? cp1252 : latin1).conversion;
}

// The terminal's widths are the C library's, of its UTF-8 locale set for this thread meanwhile: the
// program's own locale stays "C", as its number texts need.
struct Utf8Locale {
    static locale_t Made() {
        static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return utf8 != nullptr ? utf8 : LC_GLOBAL_LOCALE;
    }
    const locale_t before = ::uselocale(Made());
    ~Utf8Locale() { ::uselocale(before); }
};

// The character at `i` of the UTF-8 `text`, `i` moved past it. A byte of no well-formed character
// stands alone: the C library reads forms above U+10FFFF too, which are none.
wchar_t Next(std::string_view text, std::size_t& i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) return text[i++];  // ASCII stands for itself
    wchar_t c = 0;
    char* in = const_cast<char*>(text.data() + i);  // iconv's own signature; it does not write there
    char* out = reinterpret_cast<char*>(&c);
    std::size_t left = text.size() - i, room = sizeof c;
    // With room for one character, it reads one, or none at a byte of no character.
    const iconv_t utf8 = Conversion(InputEncoding::Utf8);
    ::iconv(utf8, &in, &left, &out, &room);
    if (room != 0 || c > 0x10FFFF) {
        ::iconv(utf8, nullptr, nullptr, nullptr, nullptr);  // nothing of the bytes read is kept
        return static_cast<unsigned char>(text[i++]);
    }
    i = static_cast<std::size_t>(in - text.data());
    return c;
}

// `text` as UTF-8 into `out`, each byte of no character made U+FFFD; gives the first such, or npos.
std::size_t Convert(std::string_view text, InputEncoding encoding, std::string& out) {
    std::size_t first = std::string_view::npos;
    if (encoding == InputEncoding::Utf8) {
        for (std::size_t i = 0, start = 0; i < text.size(); start = i) {
            // A byte that stands alone and is no ASCII is no character.
            const bool character = Next(text, i) < 0x80 || i - start > 1;
            if (!character) first = std::min(first, start);
            out += character ? text.substr(start, i - start) : Replacement;
        }
        return first;
    }
    out.resize(Replacement.size() * text.size());  // the most a code page's byte becomes
    char* in = const_cast<char*>(text.data());     // iconv's own signature; it does not write there
    char* written = out.data();
    std::size_t left = text.size(), room = out.size();
    // With room for all, it stops only at a byte of no character.
    while (::iconv(Conversion(encoding), &in, &left, &written, &room) == static_cast<std::size_t>(-1)) {
        first = std::min(first, static_cast<std::size_t>(in - text.data()));
        written = std::copy(Replacement.begin(), Replacement.end(), written);
        room -= Replacement.size(), ++in, --left;
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
    return first;
}

// A control character as an escape a reader knows ("\t", "\n" or "\r", else its code in
// hexadecimal); empty for any other character.
std::string Escaped(wchar_t c) {
    if (c >= 0x20 && (c < 0x7F || c >= 0xA0)) return {};
    if (c == '\t' || c == '\n' || c == '\r') return c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
    return text.data();
}

// The columns of a character: one for a control character, NUL too, and for one the C library
// has no width for.
std::size_t Width(wchar_t c) {
    const int width = ::wcwidth(c);
    return width < 0 || c == 0 ? 1 : static_cast<std::size_t>(width);
}

}  // namespace

bool IsAscii(std::string_view text) {
    // A vector loop: what it costs a row is mostly the first touch of the row's bytes.
    unsigned char any = 0;
    for (const char ch : text) any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding) {
    if (encoding == InputEncoding::Latin1 || IsAscii(text)) return std::string_view::npos;
    std::string read;
    return Convert(text, encoding, read);
}

std::string ToUtf8(std::string_view text, InputEncoding encoding) {
    if (IsAscii(text)) return std::string(text);
    std::string out;
    Convert(text, encoding, out);
    return out;
}

std::size_t DisplayWidth(std::string_view text) {
    if (IsAscii(text)) return text.size();
    const Utf8Locale locale;
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) width += Width(Next(text, i));
    return width;
}

std::string TerminalText(std::string_view text, std::size_t columns) {
    // Most IDs are short printable ASCII, shown as they stand.
    if (text.size() <= columns && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return std::string(text);
    }
    const Utf8Locale locale;
    std::string shown;
    std::size_t width = 0, cut = 0;  // cut: after the last character that leaves a column for the "…"
    for (std::size_t i = 0, start = 0; i < text.size(); start = i) {
        const wchar_t c = Next(text, i);
        const std::string escape = Escaped(c);
        const std::size_t columnsOf = escape.empty() ? Width(c) : escape.size();
        if (width + columnsOf > columns) return shown.substr(0, cut).append(Ellipsis);
        width += columnsOf;
        shown += escape.empty() ? text.substr(start, i - start) : escape;
        if (width < columns) cut = shown.size();
    }
    return shown;
}

}  // namespace punchcheck
