/*
 * Holds the table of design codes and finds one by its key; the first row is the one DefaultCode
 * gives.
 */
#include "calc/code_choices.h"

#include "calc/aci318.h"
#include "calc/bs8110.h"
#include "calc/en1992.h"

namespace punchcheck {

CodeRegistry CodeChoices{
    {"bs8110", Bs8110},
    {"en1992", En1992},
    {"en1992-uk", En1992Uk},
    {"aci318", Aci318},
};

const CodeChoice* CodeWithKey(std::string_view key) {
    for (const CodeChoice& choice : CodeChoices) {
        if (key == choice.key) return &choice;
    }
    return nullptr;
}

CodeRegistry::TestCode::TestCode(CodeRegistry& registry, const CodeChoice& choice) : registry_(registry) {
    // Adding or removing at a deque's end leaves the other elements at their addresses, so
    // pointers to them stay good.
    registry_.choices_.push_back(choice);
}

// Removes whichever choice is last, so guards must go in the reverse order of their making.
CodeRegistry::TestCode::~TestCode() { registry_.choices_.pop_back(); }

const CodeChoice& CodeRegistry::TestCode::choice() const { return registry_.choices_.back(); }

}  // namespace punchcheck
