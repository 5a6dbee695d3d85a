#include "batch/text_encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace punchcheck {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";     // U+2026 in UTF-8

// One of the C library's conversions from `encoding`, opened on first use
// on each thread (a conversion holds state and is opened once, not for each
// cell). A code page converts to UTF-8, which is kept. UTF-8 converts to
// UTF-32, whose output is dropped: the library's UTF-8 reader takes forms
// beyond U+10FFFF, which its UTF-32 writer refuses, so that together they
// take exactly the well-formed text.
class Conversion {
public:
    explicit Conversion(InputEncoding encoding)
        : from_(encoding), descriptor_(::iconv_open(encoding == InputEncoding::Utf8 ? "UTF-32LE" : "UTF-8", Name(encoding))) {
        // iconv_open gives (iconv_t) -1 when it has no such conversion.
        if (reinterpret_cast<std::intptr_t>(descriptor_) == -1) {
            throw std::runtime_error(std::string("no conversion from ") + Name(encoding));
        }
    }
    ~Conversion() { ::iconv_close(descriptor_); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    static Conversion& For(InputEncoding encoding) {
        thread_local std::array<std::unique_ptr<Conversion>, 3> open;
        std::unique_ptr<Conversion>& conversion = open[static_cast<std::size_t>(encoding)];
        if (!conversion) conversion = std::make_unique<Conversion>(encoding);
        return *conversion;
    }

    // Reads `text` up to its first byte of no character: gives how many
    // bytes were read, all of them when there is none. The text read
    // is appended to `out` as UTF-8, when given.
    std::size_t Read(std::string_view text, std::string* out) {
        ::iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());  // iconv's own signature; it does not write there
        std::size_t left = text.size();
        std::array<char, 4096> piece{};
        while (left > 0) {
            char* written = piece.data();
            std::size_t room = piece.size();
            const std::size_t result = ::iconv(descriptor_, &in, &left, &written, &room);
            if (out && from_ != InputEncoding::Utf8) out->append(piece.data(), written);
            // EILSEQ, or EINVAL for a sequence the text ends inside: `in`
            // stands at a byte of no character. E2BIG: the piece is full.
            if (result != static_cast<std::size_t>(-1) || errno != E2BIG) break;
        }
        const auto read = static_cast<std::size_t>(in - text.data());
        // Well-formed UTF-8 is kept as it stands.
        if (out && from_ == InputEncoding::Utf8) out->append(text.substr(0, read));
        return read;
    }

private:
    static const char* Name(InputEncoding encoding) {
        switch (encoding) {
        case InputEncoding::Latin1: return "ISO-8859-1";
        case InputEncoding::Cp1252: return "CP1252";
        case InputEncoding::Utf8: break;
        }
        return "UTF-8";
    }

    InputEncoding from_;
    iconv_t descriptor_;
};

// The terminal's widths are the C library's, of the UTF-8 locale that it
// always has, set for this thread while a text is measured: the program's
// own locale stays "C", as its number texts need.
class Utf8Characters {
public:
    Utf8Characters() : before_(::uselocale(Locale())) {}
    ~Utf8Characters() { ::uselocale(before_); }
    Utf8Characters(const Utf8Characters&) = delete;
    Utf8Characters& operator=(const Utf8Characters&) = delete;

    // The character at the start of `text`, and its bytes; a byte of its
    // own where the text is not well formed there.
    std::size_t Next(std::string_view text, wchar_t& character) {
        std::mbstate_t state{};
        const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
        if (length == 0 || length > text.size()) {
            character = static_cast<wchar_t>(static_cast<unsigned char>(text[0]));
            return 1;
        }
        return length;
    }

    // The columns of a character that is no control character.
    static std::size_t Width(wchar_t character) {
        const int width = ::wcwidth(character);
        return width < 0 ? 1 : static_cast<std::size_t>(width);
    }

private:
    static locale_t Locale() {
        static const locale_t utf8 = [] {
            const locale_t made = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
            return made != nullptr ? made : LC_GLOBAL_LOCALE;
        }();
        return utf8;
    }

    locale_t before_;
};

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// A control character as an escape a reader knows: "\t", "\n" and "\r",
// else its code in hexadecimal.
std::string Escaped(wchar_t c) {
    if (c == '\t') return "\\t";
    if (c == '\n') return "\\n";
    if (c == '\r') return "\\r";
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
    return text.data();
}

}  // namespace

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char ch : text) any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding) {
    // Schedules are mostly ASCII, which every encoding reads alike; Latin-1
    // reads every byte.
    if (encoding == InputEncoding::Latin1 || IsAscii(text)) return std::string_view::npos;
    const std::size_t read = Conversion::For(encoding).Read(text, nullptr);
    return read == text.size() ? std::string_view::npos : read;
}

std::string ToUtf8(std::string_view text, InputEncoding encoding) {
    if (IsAscii(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    Conversion& conversion = Conversion::For(encoding);
    for (;;) {
        const std::size_t read = conversion.Read(text, &out);
        if (read == text.size()) return out;
        out += Replacement;
        text.remove_prefix(read + 1);
    }
}

std::size_t DisplayWidth(std::string_view text) {
    // An ASCII character takes one column: the number texts are all such.
    if (IsAscii(text)) return text.size();
    Utf8Characters characters;
    std::size_t width = 0;
    wchar_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        i += characters.Next(text.substr(i), c);
        width += IsControl(c) ? 1 : Utf8Characters::Width(c);
    }
    return width;
}

std::string TerminalText(std::string_view text, std::size_t columns) {
    // Most IDs are short printable ASCII, shown as they stand.
    if (text.size() <= columns && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        return std::string(text);
    }
    Utf8Characters characters;
    std::string shown;
    std::size_t width = 0;
    // Where the text is cut when it is too wide: after the last character
    // that leaves a column for the ellipsis.
    std::size_t cut = 0;
    wchar_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characters.Next(text.substr(i), c);
        const std::string escape = IsControl(c) ? Escaped(c) : std::string();
        const std::size_t columnsOf = IsControl(c) ? escape.size() : Utf8Characters::Width(c);
        if (width + columnsOf > columns) return shown.substr(0, cut).append(Ellipsis);
        width += columnsOf;
        if (width < columns) cut = shown.size() + (escape.empty() ? length : escape.size());
        if (escape.empty()) shown.append(text.substr(i, length));
        else shown += escape;
        i += length;
    }
    return shown;
}

}  // namespace punchcheck
