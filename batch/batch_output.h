#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/code_choices.h"
#include "calc/design_code.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

// What became of one row of the schedule.
enum class RowStatus { Ok, NotOk, Rejected };

// One row as the batch reports it. A rejected row keeps its ID and the
// reason, and has no outcome.
struct CheckedColumn {
    std::string_view id;                    // valid UTF-8
    const DesignData* inputs = nullptr;     // as checked; null for a row that could not be read
    int caseNumber = 0;                     // 1..11, as the window shows it; 0 when not read
    const CheckOutcome* outcome = nullptr;  // one that reached its verdict; null for a rejected row
    const PassingSizes* sizes = nullptr;    // with --design, for a checked row
    RowStatus status = RowStatus::Rejected;
    std::string_view reason;   // why a row was rejected, valid UTF-8
    std::string_view warning;  // what a checked row asked that the code ignores, valid UTF-8; empty for none
};

struct BatchSummary {
    std::size_t columns = 0;    // rows read, rejected ones included
    std::size_t ok = 0;
    std::size_t notOk = 0;
    std::size_t rejected = 0;   // rows that could not be read or checked
    std::size_t emptyRows = 0;  // rows of empty cells only, skipped: no columns
};

enum class OutputFormat { Table, Csv, Json };

// The CSV's decimal mark: a point between fields separated by ",", or a
// comma between fields separated by ";", as a spreadsheet set to a
// language that writes 17,5 reads it.
enum class DecimalMark { Point, Comma };

// What a row holds beside its results, and how the CSV writes numbers.
struct RowLayout {
    bool passingSizes = false;  // the least d and As that pass
    bool withInputs = false;    // the inputs as checked, before the results
    bool footings = false;      // rows may be footings, with a code's own results
    DecimalMark decimal = DecimalMark::Point;
    const UnitSystem* units = &OwnUnits;  // every value's
};

// The text of each format: its head, each row's text and its end. A row's
// text depends on that row alone, so that rows are made on any thread.
class RowFormat {
public:
    RowFormat(OutputFormat format, const CodeChoice& code, const RowLayout& layout);
    ~RowFormat();
    const UnitSystem& Units() const { return units_; }
    std::string Head() const;
    // Appends the row's text to `out`.
    void Row(const CheckedColumn& column, std::string& out) const;
    // What goes between two rows.
    std::string_view Between() const { return format_ == OutputFormat::Json ? "," : ""; }
    // What follows the rows; the summary too where it spoils no CSV table.
    std::string End(const BatchSummary& summary, bool anyRows) const;
    bool SummaryOnErr() const { return format_ == OutputFormat::Csv; }

private:
    struct Column;
    // Appends the column's text in the row, as the window writes it.
    void Write(const Column& column, const CheckedColumn& c, std::string& out) const;
    // The JSON object of `keys`: the row's values, or without a row the
    // unit of each number. `text` is room for a value's text.
    template <class Json>
    void Object(Json& json, const std::vector<std::size_t>& keys, const CheckedColumn* row, std::string& text) const;

    OutputFormat format_;
    const UnitSystem& units_;
    char separator_ = ',';  // the CSV's
    DecimalMark decimal_ = DecimalMark::Point;
    std::string_view codeKey_;
    const DesignCode* slabCode_;
    std::span<const TableColumn> table_;
    // The CSV's columns in their order, the first listed_ of them; then
    // what only the JSON holds.
    std::vector<Column> columns_;
    std::size_t listed_ = 0;
    // The JSON's keys of a row and of each object in it, as indices of
    // columns_, and of each perimeter, of table_ with its key; each sorted.
    std::vector<std::size_t> rowKeys_, faceKeys_, linkKeys_, inputKeys_;
    std::vector<std::pair<std::size_t, std::string_view>> tableKeys_;
};

// "12 columns: 9 OK, 2 NOT OK, 1 rejected", then ", 2 empty rows skipped"
// where there were any.
std::string SummaryLine(const BatchSummary& summary);

// "OK", "NOT OK" or "rejected", as the status column holds it.
const char* StatusText(RowStatus status);

}  // namespace punchcheck
