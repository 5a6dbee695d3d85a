#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/check_outcome.h"
#include "calc/code_choices.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"
#include "report/floor_summary.h"

namespace punchcheck {

class Printer;

// The band at the foot of a floor's page, twips: the foot's line stands
// on the printable area's last line, and no other text reaches into it.
inline constexpr double PageFootRoom = 400;

// The foot of page `page` (from 1) of `count`.
std::string PageFootText(std::size_t page, std::size_t count);

// The pages of a whole floor, checked to one code: summary pages that
// list every row of the schedule, then the page of each checked column as
// the window prints it, every page with "page i of n" at its foot, under
// the room the page's own texts keep to. The columns are held until the
// pages are written: the summary comes first, and every page counts them
// all.
class FloorPages {
public:
    explicit FloorPages(const CodeChoice& code) : code_(code) {}

    // A row of the schedule, listed on the summary. With an outcome that
    // reached its verdict it is a checked column, and has a page too: of
    // its inputs as checked, beside the outcome and the least sizes that
    // pass where they were worked out. Its ratio comes from the outcome.
    void Add(ListedColumn row, const DesignData* inputs = nullptr, const CheckOutcome* outcome = nullptr,
             const std::optional<PassingSizes>& sizes = std::nullopt);

    std::size_t ColumnPages() const { return columns_.size(); }

    // Every page, each ended: the summary's first. Throws what the printer
    // throws.
    void Write(Printer& printer) const;

private:
    struct ColumnPage {
        DesignData inputs;
        CheckOutcome outcome;
        std::optional<PassingSizes> sizes;
    };
    const CodeChoice& code_;
    std::vector<ListedColumn> rows_;
    std::vector<ColumnPage> columns_;
};

}  // namespace punchcheck
