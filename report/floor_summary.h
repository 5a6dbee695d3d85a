#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/code_choices.h"

namespace punchcheck {

class Printer;

// One row of a floor's schedule as its summary lists it.
struct ListedColumn {
    std::string id;
    int caseNumber = 0;           // 1..11, as the window shows it; 0 where the row was not read
    std::string status;           // "OK", "NOT OK" or "rejected", as the batch's status column
    std::optional<double> ratio;  // the first perimeter's stress over its limit, where checked
    std::string reason;           // why a rejected row was rejected
};

// Where each summary page's rows end, when the rows run from under the
// column heads down to `bottom` (twips): the first page's rows are
// [0, ends[0]), the next [ends[0], ends[1]), and so on. One page at the
// least, even for no rows.
std::vector<std::size_t> SummaryPageEnds(std::span<const ListedColumn> rows, double bottom);

// One summary page: the page's head, the code's name under the title,
// the column heads, then each row's ID, case, code, status and ratio, a
// rejected row's reason on a line under it. An ID stands as the comment
// of its column's page. Ends no page: the caller
// puts the page's foot under it.
void WriteSummaryPage(Printer& printer, const CodeChoice& code, std::span<const ListedColumn> rows);

}  // namespace punchcheck
