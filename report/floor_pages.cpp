/*
 * Gathers a floor's rows and checked columns, then prints them as one run of numbered pages. Add
 * fills the two lists; Write paginates the rows first, since each foot needs the total count. Both
 * summary and column pages print through one FootedPages, which carries the page number across
 * them.
 */
#include "report/floor_pages.h"

#include <span>
#include <utility>

#include "platform/printer.h"
#include "report/check_texts.h"
#include "report/page_text.h"
#include "report/print_report.h"

namespace punchcheck {

namespace {

// The printer as the pages of a floor see it: the foot's band is not
// theirs, and each page they end gets its foot first, in the rows' font.
class FootedPages : public ForwardingPrinter {
public:
    FootedPages(Printer& target, std::size_t count) : ForwardingPrinter(target), count_(count) {}

    double PageHeight() override { return Target().PageHeight() - PageFootRoom; }
    void EndDoc() override {
        // The foot goes to the target, whose height is the full one, so it lands in the band that
        // PageHeight above holds back. The font is set before TextHeight measures, whatever font
        // the page left behind.
        Printer& t = Target();
        const std::string foot = PageFootText(++page_, count_);
        t.SetFontSize(12);
        t.SetFontBold(false);
        t.SetFontUnderline(false);
        PrintAt(t, PageLabelX, t.PageHeight() - t.TextHeight(foot), foot);
        t.EndDoc();
    }

private:
    std::size_t count_;
    std::size_t page_ = 0;
};

}  // namespace

std::string PageFootText(std::size_t page, std::size_t count) {
    return "page " + std::to_string(page) + " of " + std::to_string(count);
}

void FloorPages::Add(ListedColumn row, const DesignData* inputs, const CheckOutcome* outcome,
                     const std::optional<PassingSizes>& sizes) {
    // A stopped outcome adds no page, but its row is still listed.
    if (inputs && outcome && !outcome->Stopped()) {
        row.ratio = StressRatio(outcome->Results());
        columns_.push_back({*inputs, *outcome, sizes});
    }
    rows_.push_back(std::move(row));
}

void FloorPages::Write(Printer& printer) const {
    const std::vector<std::size_t> ends = SummaryPageEnds(rows_, printer.PageHeight() - PageFootRoom);
    // Two summary pages and five columns give "of 7"; with no rows, ends is {0}, still one page.
    FootedPages pages(printer, ends.size() + columns_.size());
    const std::span<const ListedColumn> rows(rows_);
    std::size_t first = 0;
    for (const std::size_t end : ends) {
        WriteSummaryPage(pages, code_, rows.subspan(first, end - first));
        pages.EndDoc();
        first = end;
    }
    for (const ColumnPage& column : columns_) WriteReportPage(pages, column.inputs, column.outcome, column.sizes, units_);
}

}  // namespace punchcheck
