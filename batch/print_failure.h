#pragma once

#include <string>
#include <string_view>

namespace punchcheck {

// What --print says when the pages could not be printed: the window's own
// first sentence, then `reason` (the print service's, mostly in lower case)
// as a sentence of its own.
std::string PrintFailureMessage(std::string_view reason);

}  // namespace punchcheck
