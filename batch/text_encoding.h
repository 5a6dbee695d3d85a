#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace punchcheck {

// How the bytes of a schedule are to be read. Spreadsheets write UTF-8
// today; older ones wrote the Western code pages.
enum class InputEncoding { Utf8, Latin1, Cp1252 };

// Whether every byte of `text` is ASCII, which every encoding reads alike.
bool IsAscii(std::string_view text);

// The offset of the first byte of `text` that stands for no character in
// `encoding`, or npos: for UTF-8, the first byte of no well-formed sequence
// (no overlong forms, no surrogates, nothing above U+10FFFF); Latin-1 has
// a character for every byte; Windows-1252 has none for 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D.
std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding);
inline std::size_t FirstInvalidUtf8(std::string_view text) { return FirstUndefinedByte(text, InputEncoding::Utf8); }

// `text` read in `encoding`, as UTF-8, with each byte that stands for no
// character replaced by U+FFFD: the caller rejects such text
// (FirstUndefinedByte), and what it shows of it is valid UTF-8.
std::string ToUtf8(std::string_view text, InputEncoding encoding);

// The columns `text` takes on a terminal: one for most characters, two for
// the wide East Asian ones and emoji, none for combining marks. `text`
// must be valid UTF-8.
std::size_t DisplayWidth(std::string_view text);

// `text` as a terminal may show it in at most `columns` columns (at least
// two): each control character written out as an escape ("\n", "\x1B",
// "\u009B"), so that none acts on the terminal, and a text too wide cut
// with "…" (never, with `columns` npos). `text` must be valid UTF-8.
std::string TerminalText(std::string_view text, std::size_t columns);

}  // namespace punchcheck
