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
class FootedPages : public Printer {
public:
    FootedPages(Printer& target, std::size_t count) : t_(target), count_(count) {}

    void SetCurrentX(double x) override { t_.SetCurrentX(x); }
    void SetCurrentY(double y) override { t_.SetCurrentY(y); }
    void SetFontSize(double points) override { t_.SetFontSize(points); }
    void SetFontBold(bool bold) override { t_.SetFontBold(bold); }
    void SetFontUnderline(bool underline) override { t_.SetFontUnderline(underline); }
    void SetDrawStyle(int style) override { t_.SetDrawStyle(style); }
    void SetDrawWidth(int dots) override { t_.SetDrawWidth(dots); }
    void Line(double x1, double y1, double x2, double y2) override { t_.Line(x1, y1, x2, y2); }
    void Circle(double x, double y, double r) override { t_.Circle(x, y, r); }
    void Print(const std::string& text) override { t_.Print(text); }
    double TextWidth(const std::string& text) override { return t_.TextWidth(text); }
    double TextHeight(const std::string& text) override { return t_.TextHeight(text); }
    double PageWidth() override { return t_.PageWidth(); }
    double PageHeight() override { return t_.PageHeight() - PageFootRoom; }
    void EndDoc() override {
        const std::string foot = PageFootText(++page_, count_);
        t_.SetFontSize(12);
        t_.SetFontBold(false);
        t_.SetFontUnderline(false);
        PrintAt(t_, PageLabelX, t_.PageHeight() - t_.TextHeight(foot), foot);
        t_.EndDoc();
    }

private:
    Printer& t_;
    std::size_t count_;
    std::size_t page_ = 0;
};

}  // namespace

std::string PageFootText(std::size_t page, std::size_t count) {
    return "page " + std::to_string(page) + " of " + std::to_string(count);
}

void FloorPages::Add(ListedColumn row, const DesignData* inputs, const CheckOutcome* outcome,
                     const std::optional<PassingSizes>& sizes) {
    if (inputs && outcome && !outcome->Stopped()) {
        row.ratio = StressRatio(outcome->Results());
        columns_.push_back({*inputs, *outcome, sizes});
    }
    rows_.push_back(std::move(row));
}

void FloorPages::Write(Printer& printer) const {
    const std::vector<std::size_t> ends = SummaryPageEnds(rows_, printer.PageHeight() - PageFootRoom);
    FootedPages pages(printer, ends.size() + columns_.size());
    const std::span<const ListedColumn> rows(rows_);
    std::size_t first = 0;
    for (const std::size_t end : ends) {
        WriteSummaryPage(pages, code_, rows.subspan(first, end - first));
        pages.EndDoc();
        first = end;
    }
    for (const ColumnPage& column : columns_) WriteReportPage(pages, column.inputs, column.outcome, column.sizes);
}

}  // namespace punchcheck
