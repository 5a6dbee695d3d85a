#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace punchcheck {

// How a schedule's bytes are read: spreadsheets write UTF-8 today, older ones the Western code pages.
enum class InputEncoding { Utf8, Latin1, Cp1252 };

// Whether every byte of `text` is ASCII, which every encoding reads alike.
bool IsAscii(std::string_view text);
// The offset of the first byte of `text` that stands for no character, or npos: in UTF-8, the first of
// no well-formed sequence (no overlong form, surrogate or code above U+10FFFF); Latin-1 reads every
// byte; Windows-1252 has no character for 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
std::size_t FirstUndefinedByte(std::string_view text, InputEncoding encoding);
inline std::size_t FirstInvalidUtf8(std::string_view text) { return FirstUndefinedByte(text, InputEncoding::Utf8); }
// `text` as UTF-8, each byte of no character made U+FFFD: what is shown of a refused text is valid.
std::string ToUtf8(std::string_view text, InputEncoding encoding);

// The columns the valid UTF-8 `text` takes on a terminal: two for a wide East Asian letter or an
// emoji, none for a combining mark.
std::size_t DisplayWidth(std::string_view text);
// The valid UTF-8 `text` in at most `columns` of a terminal (two or more; npos, no limit): each control
// character escaped ("\n", "\x1B", "\u009B") so that none acts on it, and a text too wide cut with "…".
std::string TerminalText(std::string_view text, std::size_t columns);

}  // namespace punchcheck
