#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string_view>

#include "calc/design_code.h"

namespace punchcheck {

// The design codes a check may be made to, as every view offers them.
struct CodeChoice {
    const char* key;  // the batch's --code and a saved check's "code": "en1992-uk"
    // Named by its Name(): the menu's item and the page's line.
    const DesignCode& (*code)();
};

// The registry of codes, in the order every view lists them: the menu's
// items, --code's values and --help, "Compare codes…". A choice stays at
// its address for the whole run.
class CodeRegistry {
public:
    explicit CodeRegistry(std::initializer_list<CodeChoice> choices) : choices_(choices) {}
    std::size_t size() const { return choices_.size(); }
    const CodeChoice& operator[](std::size_t i) const { return choices_[i]; }
    auto begin() const { return choices_.begin(); }
    auto end() const { return choices_.end(); }

    // For tests alone: a code of the test's own joins the registry, last,
    // until the guard goes.
    class TestCode {
    public:
        TestCode(CodeRegistry& registry, const CodeChoice& choice);
        ~TestCode();
        TestCode(const TestCode&) = delete;
        TestCode& operator=(const TestCode&) = delete;
        const CodeChoice& choice() const;

    private:
        CodeRegistry& registry_;
    };

private:
    std::deque<CodeChoice> choices_;
};

// Every code the program knows, the program's own first: the one a check
// without a choice is made to. Adding a code is its own files and one line
// of this registry's table.
extern CodeRegistry CodeChoices;
inline const CodeChoice& DefaultCode() { return CodeChoices[0]; }

// The choice with this key; nullptr when there is none.
const CodeChoice* CodeWithKey(std::string_view key);

}  // namespace punchcheck
