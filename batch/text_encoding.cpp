#include "batch/text_encoding.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <iconv.h>
#include <stdexcept>

namespace punchcheck {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";     // U+2026
const iconv_t Unopened = reinterpret_cast<iconv_t>(-1);  // as iconv_open gives it when it cannot

// The C library's conversion from a code page to UTF-8, opened once by each thread that reads one.
iconv_t CodePage(InputEncoding encoding) {
    struct Open {
        iconv_t conversion = Unopened;
        ~Open() { if (conversion != Unopened) ::iconv_close(conversion); }
    };
    thread_local std::array<Open, 3> open;
    iconv_t& conversion = open[static_cast<std::size_t>(encoding)].conversion;
    const char* const name = encoding == InputEncoding::Cp1252 ? "CP1252" : "ISO-8859-1";
    if (conversion == Unopened) conversion = ::iconv_open("UTF-8", name);
    if (conversion == Unopened) throw std::runtime_error(std::string("no conversion from ") + name);
    return conversion;
}

// Calls `each` with each character of the UTF-8 `text` and its bytes, until it gives false. A byte of
// no well-formed character stands alone: the C library's reader takes forms above U+10FFFF, which
// are none. Its widths are the terminal's, of its UTF-8 locale set for this thread meanwhile: the
// program's own stays "C", as its number texts need.
void ForEachCharacter(std::string_view text, const std::function<bool(wchar_t, std::string_view)>& each) {
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const locale_t before = ::uselocale(utf8 != nullptr ? utf8 : LC_GLOBAL_LOCALE);
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        wchar_t c = 0;
        std::mbstate_t state{};
        length = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
        if (length == 0 || length > text.size() - i || c > 0x10FFFF) {
            c = static_cast<unsigned char>(text[i]);
            length = 1;
        }
        if (!each(c, text.substr(i, length))) break;
    }
    ::uselocale(before);
}

// `text` as UTF-8 into `out`, each byte of no character made U+FFFD; gives the first such, or npos.
std::size_t Convert(std::string_view text, InputEncoding encoding, std::string& out) {
    std::size_t first = std::string_view::npos;
    if (encoding == InputEncoding::Utf8) {
        ForEachCharacter(text, [&](wchar_t, std::string_view bytes) {
            const bool character = bytes.size() > 1 || static_cast<unsigned char>(bytes[0]) < 0x80;
            if (!character) first = std::min(first, static_cast<std::size_t>(bytes.data() - text.data()));
            out += character ? bytes : Replacement;
            return true;
        });
        return first;
    }
    out.resize(Replacement.size() * text.size());  // the most a code page's byte becomes
    char* in = const_cast<char*>(text.data());     // iconv's own signature; it does not write there
    char* written = out.data();
    std::size_t left = text.size(), room = out.size();
    // It stops only at a byte of no character.
    while (::iconv(CodePage(encoding), &in, &left, &written, &room) == static_cast<std::size_t>(-1)) {
        first = std::min(first, static_cast<std::size_t>(in - text.data()));
        written = std::copy(Replacement.begin(), Replacement.end(), written);
        room -= Replacement.size();
        ++in, --left;
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
    return first;
}

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The columns of a character that is no control character.
std::size_t Width(wchar_t c) {
    const int width = ::wcwidth(c);
    return width < 0 ? 1 : static_cast<std::size_t>(width);
}

// A control character as an escape a reader knows: "\t", "\n" or "\r", else its code in hexadecimal.
std::string Escaped(wchar_t c) {
    if (c == '\t' || c == '\n' || c == '\r') return c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
    return text.data();
}

}  // namespace

bool IsAscii(std::string_view text) {
    // The compiler makes this a vector loop: what it costs a row is mostly the first touch of its bytes.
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
    std::size_t width = 0;
    ForEachCharacter(text, [&](wchar_t c, std::string_view) {
        width += IsControl(c) ? 1 : Width(c);
        return true;
    });
    return width;
}

std::string TerminalText(std::string_view text, std::size_t columns) {
    // Most IDs are short printable ASCII, shown as they stand.
    if (text.size() <= columns && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return std::string(text);
    }
    std::string shown;
    std::size_t width = 0, cut = 0;  // cut: after the last character that leaves a column for the "…"
    ForEachCharacter(text, [&](wchar_t c, std::string_view bytes) {
        const std::string escape = IsControl(c) ? Escaped(c) : std::string();
        const std::size_t of = IsControl(c) ? escape.size() : Width(c);
        if (width + of > columns) {
            shown.resize(cut);
            shown += Ellipsis;
            return false;
        }
        width += of;
        shown += escape.empty() ? bytes : escape;
        if (width < columns) cut = shown.size();
        return true;
    });
    return shown;
}

}  // namespace punchcheck
