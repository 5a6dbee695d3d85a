#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_choices.h"
#include "calc/design_code.h"
#include "calc/number_text.h"

namespace punchcheck {

// What became of one row of the schedule.
enum class RowStatus { Ok, NotOk, Rejected };

// One of the window's number texts, held in place: written once where it
// stands, for each row, with no string to grow.
class ResultText {
public:
    operator std::string_view() const { return {chars_.data(), size_}; }  // NOLINT(google-explicit-constructor)
    std::string_view View() const { return *this; }
    // The text, then the rest of the room: MaxValueTextSize bytes may be read here.
    const char* Data() const { return chars_.data(); }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    // Room for MaxValueTextSize bytes from here; End takes the end of what was written there.
    char* Begin() { return chars_.data(); }
    void End(const char* end) { size_ = static_cast<std::size_t>(end - chars_.data()); }
    // One of the batch's words ("NOT OK", "not permitted"), of at most MaxValueTextSize bytes.
    void Assign(std::string_view words) { End(std::copy(words.begin(), words.end(), chars_.data())); }

private:
    std::array<char, MaxValueTextSize> chars_{};
    std::size_t size_ = 0;
};

// What a result column of the batch holds: a field of the design code, or
// one of the batch's own: the ratio V / Vc, the face's verdict, whether
// links are needed, the least depth and steel that pass, and the key of
// the code the row was checked to.
enum class ColumnValue { Field, Ratio, FaceVerdict, Links, PassingDepth, PassingSteel, CodeKey };

// Where the JSON tells a column: under a key of its own; in the row's
// "face" and "perimeters", which it makes from the results; or in the
// row's "links" object, as the column's text.
enum class JsonPlace { Key, FromResults, InLinks };

struct ResultColumn {
    const char* key;       // the column's head and JSON key
    const char* unit;      // as the JSON's "units" names it
    std::size_t width;     // in the table, in characters
    ColumnValue value = ColumnValue::Field;
    const ResultField* field = nullptr;  // the code's field, for ColumnValue::Field
    JsonPlace json = JsonPlace::Key;
};

// The batch's result columns under a design code: the perimeter's fields,
// the ratio, the face's fields and its verdict, whether links are needed
// and the links' fields; then, with `passingSizes`, the least d and As.
// Each code says whether its rows lead with its key and carry the ratio;
// the JSON lists the code's table for each row, or, for a code without
// one, tells the links in an object of their own.
std::vector<ResultColumn> ResultColumns(const CodeChoice& code, bool passingSizes = false);

// The word of a passing size that does not exist, in the table and the CSV.
inline constexpr const char* NoPassingSize = "none";

// One row as the batch reports it, in the window's number texts. A rejected
// row keeps its ID, the reason and the code's key, and leaves every other
// result empty.
struct CheckedColumn {
    std::string_view id;         // valid UTF-8; holds until the next row is read
    int caseNumber = 0;          // 1..11, as the window shows it; 0 when not read
    std::vector<ResultText> values;  // one for each result column, in their order
    // The whole results of a checked row, for the JSON's face, perimeters
    // and links; null for a rejected row. Holds as `id` holds.
    const CheckResults* results = nullptr;
    RowStatus status = RowStatus::Rejected;
    std::string_view reason;     // why a row was rejected, valid UTF-8; holds as `id` holds
};

struct BatchSummary {
    std::size_t columns = 0;   // rows read, rejected ones included
    std::size_t ok = 0;
    std::size_t notOk = 0;
    std::size_t rejected = 0;  // rows that could not be read or checked
};

enum class OutputFormat { Table, Csv, Json };

// Writes the results as they come, one row at a time, so that the output
// of a file of any length needs the same memory. Every row of the schedule
// is written, in its order, with its status.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    virtual void Row(const CheckedColumn& column) = 0;
    // Hands the rows so far to `out`, so that a message on another stream
    // that reaches the same place comes after them.
    virtual void Flush() = 0;
    // The summary goes after the rows: on `out`, or on `err` where it would
    // spoil a CSV table. Everything is handed to `out` by the end. Once
    // `out` has failed there is no summary: the run did not finish.
    virtual void Finish(const BatchSummary& summary) = 0;
    // The rows whose every byte has reached `out`, for the caller to say
    // how far the output got when it failed.
    virtual std::size_t RowsWritten() const = 0;
};

// `table`: the columns of the code's table, which the JSON lists for each row.
std::unique_ptr<ResultWriter> MakeResultWriter(OutputFormat format, std::vector<ResultColumn> columns,
                                               std::span<const TableColumn> table, std::ostream& out,
                                               std::ostream& err);

// "12 columns: 9 OK, 2 NOT OK, 1 rejected"
std::string SummaryLine(const BatchSummary& summary);

// "OK", "NOT OK" or "rejected", as the status column holds it.
const char* StatusText(RowStatus status);

}  // namespace punchcheck
