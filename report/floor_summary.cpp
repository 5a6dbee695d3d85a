#include "report/floor_summary.h"

#include <array>

#include "calc/design_code.h"
#include "calc/number_text.h"
#include "platform/printer.h"
#include "report/page_text.h"
#include "report/print_report.h"

namespace punchcheck {

namespace {

// The heading where a column's page has its comment.
constexpr const char* SummaryHeading = "Summary of the columns";

// The summary's columns, twips from the paper's left: room for an ID of
// some twenty characters, then the case, the code's key, the status and
// the ratio. A rejected row's reason runs from the case's column to the
// page's edge.
struct SummaryColumn {
    const char* head;
    double x;
};
constexpr std::array<SummaryColumn, 5> Columns = {{
    {"ID", PageLabelX},
    {"Case", PageTitleX},
    {"Code", 4800},
    {"Status", 6300},
    {"Ratio", 7600},
}};
constexpr double ReasonX = Columns[1].x;
// The least room between an ID and the case beside it.
constexpr double CellGap = 200;
// The column heads stand where a column's page has its first row.
constexpr double HeadsY = PageFirstLineY + 6 * PageLineStep;

std::size_t LinesOf(const ListedColumn& row) { return row.reason.empty() ? 1 : 2; }

}  // namespace

std::vector<std::size_t> SummaryPageEnds(std::span<const ListedColumn> rows, double bottom) {
    std::vector<std::size_t> ends;
    double y = HeadsY + PageLineStep;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double end = y + static_cast<double>(LinesOf(rows[i])) * PageLineStep;
        // A page takes one row at the least, however short it is.
        const bool first = ends.empty() ? i == 0 : i == ends.back();
        if (end > bottom && !first) {
            ends.push_back(i);
            y = HeadsY + PageLineStep;
        }
        y += static_cast<double>(LinesOf(rows[i])) * PageLineStep;
    }
    ends.push_back(rows.size());
    return ends;
}

void WriteSummaryPage(Printer& printer, const CodeChoice& code, std::span<const ListedColumn> rows) {
    const double titleY = WritePageHead(printer, SummaryHeading);
    PrintAt(printer, PageTitleX, titleY + PageLineStep, code.code().Name());
    printer.SetFontBold(true);
    for (const SummaryColumn& column : Columns) PrintAt(printer, column.x, HeadsY, column.head);
    printer.SetFontBold(false);
    double y = HeadsY;
    for (const ListedColumn& row : rows) {
        y += PageLineStep;
        const std::array<std::string, Columns.size()> cells = {
            FittedAt(printer, Columns[0].x, Columns[1].x - CellGap, PrintedComment(row.id)),
            row.caseNumber > 0 ? std::to_string(row.caseNumber) : "",
            code.key,
            row.status,
            row.ratio ? FormatValue(*row.ratio) : "",
        };
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (!cells[c].empty()) PrintAt(printer, Columns[c].x, y, cells[c]);
        }
        if (row.reason.empty()) continue;
        y += PageLineStep;
        PrintAt(printer, ReasonX, y, FittedAt(printer, ReasonX, printer.PageWidth(), row.reason));
    }
}

}  // namespace punchcheck
