#pragma once

#include <array>
#include <string_view>

#include "calc/design_code.h"

namespace punchcheck {

// The design codes a check may be made to, as every view offers them.
struct CodeChoice {
    const char* key;  // the batch's --code and a saved check's "code": "en1992-uk"
    // Named by its Name(): the menu's item and the page's line.
    const DesignCode& (*code)();
};

// BS 8110 first: the program's own code, and the one a check without a
// choice is made to.
extern const std::array<CodeChoice, 3> CodeChoices;
inline const CodeChoice& DefaultCode() { return CodeChoices[0]; }

// The choice with this key; nullptr when there is none.
const CodeChoice* CodeWithKey(std::string_view key);

}  // namespace punchcheck
