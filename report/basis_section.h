#pragma once

#include <string>

namespace punchcheck {

// The design basis's copies in the project's own files, the README's in
// Markdown and the man page's in roff, each between two marks that say it
// is written, not edited.
enum class BasisFile { Markdown, Roff };

// `file`'s text with the written part between its marks replaced by every
// code's design basis as it is now. Throws Failure when the marks are not
// there, each once and in order.
std::string WithDesignBasis(const std::string& file, BasisFile markup);

}  // namespace punchcheck
