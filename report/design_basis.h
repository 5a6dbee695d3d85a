#pragma once

#include <functional>
#include <string>

#include "calc/basis_text.h"
#include "calc/design_code.h"

namespace punchcheck {

// What the check computes, as the engineer reads it: each code's own text
// with the parts every code words alike filled in from the tables the
// check itself uses (the inputs it tests, its results, the cases), so that
// the text cannot drift from the check. Help shows one code's; the README
// and the man page carry every code's, written by punchcheck-design-basis.

// One code's design basis, as Help shows it.
BasisBlocks CodeBasis(const DesignCode& code);
// Every code in the registry's order, each under its name, then the parts
// every code shares (how the inputs are taken, the table of cases) once.
BasisBlocks EveryCodeBasis();

// The case pictures a table of cases shows in HTML: the name of case N's
// (from 0) and the size it is drawn at, in pixels.
struct BasisPictures {
    std::function<std::string(int caseIdx)> name;
    int size = 0;
};

// The basis written as Help's HTML, as the README's Markdown and as the man
// page's roff.
std::string BasisHtml(const BasisBlocks& basis, const BasisPictures& pictures);
std::string BasisMarkdown(const BasisBlocks& basis);
std::string BasisRoff(const BasisBlocks& basis);

}  // namespace punchcheck
