#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace punchcheck {

// How the bytes of a schedule are to be read. Spreadsheets write UTF-8
// today; older ones wrote the Western code pages.
enum class InputEncoding { Utf8, Latin1, Cp1252 };

// The offset of the first byte that does not belong to well-formed UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF), or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// The offset of the first byte that stands for no character in `encoding`,
// or npos: for UTF-8, the first byte of no well-formed sequence; Latin-1
// has a character for every byte; Windows-1252 has none for 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D.
std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding);

// `text` read in `encoding`, as UTF-8, in place. Latin-1 maps every byte to
// the code point of its value; Windows-1252 differs in 0x80..0x9F, where
// each of its five undefined bytes becomes U+FFFD: the caller rejects such
// text (FirstUndefinedByte), and what it shows of it is valid UTF-8.
void ToUtf8(std::string& text, InputEncoding encoding);

// `text` with every byte that is not well-formed UTF-8 replaced by U+FFFD,
// so that what is written out is always valid UTF-8.
std::string ValidUtf8(std::string_view text);

// The columns `text` takes on a terminal: one for most characters, two for
// the wide East Asian ones and emoji, none for combining marks. `text`
// must be valid UTF-8.
std::size_t DisplayWidth(std::string_view text);

}  // namespace punchcheck
