#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_choices.h"
#include "calc/input_table.h"
#include "calc/design_code.h"
#include "calc/passing_sizes.h"

namespace punchcheck {

// What became of one row of the schedule.
enum class RowStatus { Ok, NotOk, Rejected };

// What a result column of the batch holds: a field of the design code, or
// one of the batch's own: the ratio V / Vc, the face's verdict, whether
// links are needed, the least depth and steel that pass, and the key of
// the code the row was checked to. With --with-inputs, an input as it
// was checked, and whether the column is circular and its factor applied.
// Where rows may be footings, the element too.
enum class ColumnValue { Field, Ratio, FaceVerdict, Links, PassingDepth, PassingSteel, CodeKey, Input, Circular, Factor,
                         Element };

// Where the JSON tells a column: under a key of its own; in the row's
// "face" and "perimeters", which it makes from the results; in the row's
// "links" object; or in its "inputs" object.
enum class JsonPlace { Key, FromResults, InLinks, InInputs };

struct ResultColumn {
    const char* key;       // the column's head and JSON key
    const char* unit;      // as the JSON's "units" names it
    std::size_t width;     // in the table, in characters
    ColumnValue value = ColumnValue::Field;
    const ResultField* field = nullptr;  // the code's field, for ColumnValue::Field
    JsonPlace json = JsonPlace::Key;
    const InputRow* input = nullptr;     // for ColumnValue::Input
    // The field of the same key among a footing's results, where the code
    // gives a footing results of its own; none where they have no such field.
    const ResultField* footingField = nullptr;
};

// The columns of the inputs, for --with-inputs: each input of the table of
// inputs in the schedule's order, then Circular and Factor; a pad's sides
// only where rows may be footings.
std::vector<ResultColumn> InputColumns(bool footings = false);

// The batch's result columns under a design code, from its result fields:
// the perimeter's fields, the ratio, the face's fields and its verdict,
// whether links are needed and the links' fields; then, with
// `passingSizes`, the least d and As. Each code says whether its rows lead
// with its key and carry the ratio.
// With `footings`, the element follows the code's key, and the fields only
// a footing's results have come after the links' (EN 1992-1-1's governing
// perimeter). Units are those of `units`.
std::vector<ResultColumn> ResultColumns(const CodeChoice& code, bool passingSizes = false, bool footings = false,
                                        const UnitSystem& units = OwnUnits);

// The word of a passing size that does not exist, in the table and the CSV.
inline constexpr const char* NoPassingSize = "none";

// One row as the batch reports it. A rejected row keeps its ID and the
// reason, and has no outcome.
struct CheckedColumn {
    std::string_view id;         // valid UTF-8
    const DesignData* inputs = nullptr;     // as checked; null for a row that could not be read
    int caseNumber = 0;          // 1..11, as the window shows it; 0 when not read
    const CheckOutcome* outcome = nullptr;  // one that reached its verdict; null for a rejected row
    const PassingSizes* sizes = nullptr;    // with --design, for a checked row
    RowStatus status = RowStatus::Rejected;
    std::string_view reason;     // why a row was rejected, valid UTF-8
    std::string_view warning;    // what a checked row asked that the code ignores, valid UTF-8; empty for none
};

struct BatchSummary {
    std::size_t columns = 0;   // rows read, rejected ones included
    std::size_t ok = 0;
    std::size_t notOk = 0;
    std::size_t rejected = 0;  // rows that could not be read or checked
    std::size_t emptyRows = 0; // rows of empty cells only, skipped: no columns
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
    // Rows may be footings: the element is a column, and a code's own
    // results of a footing have theirs.
    bool footings = false;
    DecimalMark decimal = DecimalMark::Point;
    const UnitSystem* units = &OwnUnits;  // every value's
};

// The text of each format: its head, each row's text and its end. A row's
// text depends on that row alone, so that rows are made on any thread.
class RowFormat {
public:
    RowFormat(OutputFormat format, const CodeChoice& code, const RowLayout& layout);
    const UnitSystem& Units() const { return units_; }
    std::string Head() const;
    // Appends the row's text to `out`.
    void Row(const CheckedColumn& column, std::string& out) const;
    // What goes between two rows.
    std::string_view Between() const { return format_ == OutputFormat::Json ? "," : ""; }
    // What follows the rows on the output; with the summary on the output
    // where it spoils no CSV table.
    std::string End(const BatchSummary& summary, bool anyRows) const;
    bool SummaryOnErr() const { return format_ == OutputFormat::Csv; }

private:
    // What a key of the JSON's row holds: a result column, or one of the row's own.
    enum class Entry { Column, Case, Id, Face, Perimeters, Links, Reason, Warning, Status, Permitted, Inputs, Warnings,
                       OwnFactor };
    struct JsonKey {
        std::string name;
        Entry entry;
        std::size_t column = 0;  // of a result or the table
        bool operator<(const JsonKey& other) const { return name < other.name; }
    };
    void JsonRow(const CheckedColumn& column, std::string& out) const;
    // A CSV field of the column's text: a number column's with the decimal
    // mark, and empty where the row has no number for it.
    void CsvCell(const ResultColumn& column, std::string_view text, std::string& out) const;

    OutputFormat format_;
    const UnitSystem& units_;
    char separator_ = ',';  // the CSV's
    DecimalMark decimal_ = DecimalMark::Point;
    std::string_view codeKey_;
    const DesignCode* slabCode_;
    std::vector<ResultColumn> columns_;
    std::span<const TableColumn> table_;
    bool face_;   // the code checks the face: the row's "face"
    bool links_;  // the code designs links and lists no table: the row's "links"
    // The JSON's keys of a row, of each perimeter and of the links, sorted;
    // a footing's row and links where the code gives it results of its own.
    std::vector<JsonKey> rowKeys_, tableKeys_, linkKeys_, inputKeys_, footingRowKeys_, footingLinkKeys_;
};

// "12 columns: 9 OK, 2 NOT OK, 1 rejected", then ", 2 empty rows skipped"
// where there were any.
std::string SummaryLine(const BatchSummary& summary);

// "OK", "NOT OK" or "rejected", as the status column holds it.
const char* StatusText(RowStatus status);

}  // namespace punchcheck
