// punchcheck-design-basis: writes the design basis of every code.
//
//   punchcheck-design-basis markdown|roff|html   the basis on standard output
//   punchcheck-design-basis markdown|roff FILE   FILE's written part renewed in place
//
// scripts/design-basis renews the README's and the man page's copies with it.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "calc/failure.h"
#include "report/basis_section.h"
#include "report/design_basis.h"

using namespace punchcheck;

namespace {

// Differs from the 1 a Failure gives, so that a calling script can tell a wrong command line from
// a failed read or write.
constexpr int UsageStatus = 64;

// Read in binary so that line ends come through unchanged and main can compare the old and new
// text byte for byte. An empty file gives an empty string: copying nothing sets the fail bit of
// text, not the bad bit of in tested here.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Failure("cannot read " + path);
    return text.str();
}

void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered bytes may reach the disk only now; a failed open is
    // caught by the same test.
    out.close();
    if (!out) throw Failure("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view markup = argc > 1 ? argv[1] : "";
    const bool known = markup == "markdown" || markup == "roff" || markup == "html";
    // With no argument markup is empty, so it counts as unknown and ends here too.
    if (!known || argc > 3 || (argc == 3 && markup == "html")) {
        std::cerr << "usage: punchcheck-design-basis markdown|roff|html [FILE]\n";
        return UsageStatus;
    }
    try {
        if (argc == 2) {
            const BasisBlocks basis = EveryCodeBasis();
            std::cout << (markup == "markdown" ? BasisMarkdown(basis)
                          : markup == "roff"   ? BasisRoff(basis)
                                               : BasisHtml(basis, {}));
            // Flushed first, so that a full disk or closed pipe shows in the test below.
            std::cout.flush();
            if (!std::cout) throw Failure("cannot write the standard output");
            return 0;
        }
        const std::string path = argv[2];
        const std::string before = ReadWhole(path);
        // Anything but markdown is roff here, as html with a FILE was refused above.
        const std::string after = WithDesignBasis(before, markup == "markdown" ? BasisFile::Markdown : BasisFile::Roff);
        // An up-to-date file is not opened for writing, so its modification time stays.
        if (after != before) WriteWhole(path, after);
        return 0;
    } catch (const Failure& failure) {
        std::cerr << "punchcheck-design-basis: " << failure.what() << "\n";
        return 1;
    }
}
