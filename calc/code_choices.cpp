/*
 * Ties each stored key to the function that returns its design code, and finds an entry by exact,
 * case-sensitive match.
 */
#include "calc/code_choices.h"

#include "calc/bs8110.h"
#include "calc/en1992.h"

namespace punchcheck {

const std::array<CodeChoice, 3> CodeChoices = {{
    {"bs8110", Bs8110},
    {"en1992", En1992},
    {"en1992-uk", En1992Uk},
}};

const CodeChoice* CodeWithKey(std::string_view key) {
    for (const CodeChoice& choice : CodeChoices) {
        if (key == choice.key) return &choice;
    }
    return nullptr;
}

}  // namespace punchcheck
