/*
 * Takes a file's text, finds the two mark lines in it and returns the text with all between them
 * swapped for a newly written design basis. It opens no file itself. Both marks stay in the
 * result, so that it can be passed in again the next time.
 */
#include "report/basis_section.h"

#include "calc/failure.h"
#include "report/design_basis.h"

namespace punchcheck {

namespace {

// The search looks for these exact words: a file that still holds an older wording is refused with
// a Failure.
constexpr const char* Said =
    "The design basis from here to its end mark is written by scripts/design-basis from the check's own "
    "texts and tables: edit those, not this.";
constexpr const char* EndSaid = "End of the design basis written by scripts/design-basis.";

std::string BeginMark(BasisFile markup) {
    return markup == BasisFile::Markdown ? std::string("<!-- ") + Said + " -->" : std::string(".\\\" ") + Said;
}
std::string EndMark(BasisFile markup) {
    return markup == BasisFile::Markdown ? std::string("<!-- ") + EndSaid + " -->" : std::string(".\\\" ") + EndSaid;
}

// Where `mark` stands as a whole line of `file`, which holds it once.
std::size_t LineAt(const std::string& file, const std::string& mark) {
    std::size_t found = std::string::npos;
    for (std::size_t at = file.find(mark); at != std::string::npos; at = file.find(mark, at + 1)) {
        // A mark quoted inside a longer line does not count.
        const bool wholeLine = (at == 0 || file[at - 1] == '\n') &&
                               (at + mark.size() == file.size() || file[at + mark.size()] == '\n');
        if (!wholeLine) continue;
        if (found != std::string::npos) throw Failure("the design basis's mark stands twice: " + mark);
        found = at;
    }
    if (found == std::string::npos) throw Failure("the design basis's mark is missing: " + mark);
    return found;
}

}  // namespace

std::string WithDesignBasis(const std::string& file, BasisFile markup) {
    const std::string begin = BeginMark(markup), end = EndMark(markup);
    // The 1 steps over the mark's newline. Where the text ends with the begin mark, from lies past
    // the end, and the order check throws before substr is reached.
    const std::size_t from = LineAt(file, begin) + begin.size() + 1;
    const std::size_t to = LineAt(file, end);
    if (to < from) throw Failure("the design basis's end mark stands before its beginning");
    const BasisBlocks basis = EveryCodeBasis();
    // Roff gets no blank lines round the text, as it would print them as space.
    const std::string written = markup == BasisFile::Markdown ? "\n" + BasisMarkdown(basis) + "\n" : BasisRoff(basis);
    return file.substr(0, from) + written + file.substr(to);
}

}  // namespace punchcheck
