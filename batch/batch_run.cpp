#include "batch/batch_run.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/column_schedule.h"
#include "batch/csv_reader.h"
#include "batch/handoff.h"
#include "calc/number_text.h"
#include "calc/punching_check.h"
#include "platform/printer.h"
#include "report/check_texts.h"
#include "report/print_report.h"

namespace punchcheck {

namespace {

constexpr std::size_t ProgressEvery = 10000;

const char* const EncodingHint =
    "; give --encoding latin1 or --encoding cp1252 for a file saved in a Western code page";

// Brings the record's fields to UTF-8. Gives what is wrong when the input
// should be UTF-8 and is not; the fields are then made valid for the output.
// A field that changes is kept in `owned`, and its view points there.
// `ascii` when the reader has seen the record to be ASCII already.
std::string FieldsToUtf8(std::vector<std::string_view>& fields, InputEncoding encoding,
                         std::vector<std::string>& owned, bool ascii) {
    std::string problem;
    if (ascii) return problem;
    // Most records are ASCII through and through, which every encoding reads
    // alike: one pass over all fields settles them.
    unsigned char any = 0;
    for (const std::string_view field : fields) {
        for (const char ch : field) any |= static_cast<unsigned char>(ch);
    }
    if (any < 0x80) return problem;
    owned.assign(fields.begin(), fields.end());
    for (std::size_t i = 0; i < owned.size(); ++i) {
        std::string& field = owned[i];
        if (encoding != InputEncoding::Utf8) {
            ToUtf8(field, encoding);
            continue;
        }
        const std::size_t bad = FirstInvalidUtf8(field);
        if (bad == std::string::npos) continue;
        if (problem.empty()) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(field[bad]));
            problem = "field " + std::to_string(i + 1) + " is not UTF-8 text (byte " + byte + ")" + EncodingHint;
        }
        field = ValidUtf8(field);
    }
    fields.assign(owned.begin(), owned.end());
    return problem;
}

// V / Vc to two decimals, rounded half away from zero as FormatValue
// rounds. Written here in whole hundredths because FormatValue's general
// rounding is the most expensive step of a row, and a ratio of two
// positive stresses needs none of its generality.
void SetRatio(ResultText& text, double ratio) {
    char* out = text.Begin();
    if (!(ratio >= 0 && ratio < 1e15)) {
        text.End(WriteValue(out, ratio));
        return;
    }
    // Rounded half away from zero as llround rounds: below 2^52 the
    // fraction of a double is exact, and from there on it is whole.
    const double scaled = ratio * 100;
    auto hundredths = static_cast<long long>(scaled);
    if (scaled - static_cast<double>(hundredths) >= 0.5) ++hundredths;
    out = std::to_chars(out, out + 24, hundredths / 100).ptr;
    const auto cents = static_cast<int>(hundredths % 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    text.End(out);
}

void SetValue(ResultText& text, double x) { text.End(WriteValue(text.Begin(), x)); }

std::string_view CellAt(const std::vector<std::string_view>& fields, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < fields.size() ? fields[index] : std::string_view();
}

// One row as checked, before its number texts are written: what writing it
// takes, with nothing that points into the reader's buffer, so that it can
// be written while the rows after it are read.
struct CheckedRow {
    std::string id;  // valid UTF-8
    int caseNumber = 0;
    RowStatus status = RowStatus::Rejected;
    std::string reason;  // for a rejected row, with its line
    float P = 0;
    CheckResults results;  // for a checked row
};

// The row in the window's number texts, as the output shows it.
void WriteTexts(const CheckedRow& row, CheckedColumn& column) {
    column.id = row.id;
    column.caseNumber = row.caseNumber;
    column.status = row.status;
    column.reason = row.reason;
    for (ResultText* text : {&column.P, &column.A, &column.K, &column.Qnet, &column.V, &column.Vc, &column.ratio}) {
        text->clear();
    }
    if (row.status == RowStatus::Rejected) return;
    const CheckResults& r = row.results;
    column.P.End(WritePerimeter(column.P.Begin(), row.P));
    SetValue(column.A, r.A);
    SetValue(column.K, r.K);
    SetValue(column.Qnet, r.Qnet);
    SetValue(column.V, r.V);
    SetValue(column.Vc, r.Vc);
    if (r.Vc > 0) SetRatio(column.ratio, static_cast<double>(r.V) / r.Vc);
}

// One row of the schedule, from its fields to its outcome.
class RowChecker {
public:
    RowChecker(const ScheduleHeader& header, bool decimalComma, BatchSummary& summary)
        : header_(header), decimalComma_(decimalComma), summary_(summary) {}

    // Fills `row`; gives the outcome of a checked row, or null with the
    // reason in `row` for a rejected one.
    const CheckOutcome* Check(const CsvReader& reader, std::vector<std::string_view>& fields, InputEncoding encoding,
                              CheckedRow& row) {
        row.reason.clear();
        row.caseNumber = 0;
        const std::string encodingProblem = FieldsToUtf8(fields, encoding, converted_, reader.Ascii());
        row.id = CellAt(fields, header_.At(ScheduleField::ID));
        if (reader.TooLong()) {
            return Reject(row, "the record is longer than 1 MiB or has more than " +
                                   std::to_string(CsvReader::MaxFields) + " fields");
        }
        if (reader.UnclosedQuote()) return Reject(row, "a quoted field is not closed before the end of the file");
        if (!encodingProblem.empty()) return Reject(row, encodingProblem);
        if (!ReadScheduleRow(header_, fields, decimalComma_, cellErrors_, row_)) {
            for (const CellError& e : cellErrors_) {
                row.reason += (row.reason.empty() ? "" : "; ") + std::string("column ") + e.field + ": \"" + e.text +
                              "\" " + e.problem;
            }
            return Reject(row, row.reason);
        }
        outcome_.emplace(CalcCheck(row_.data, row_.factorApplied));
        row.caseNumber = row_.data.CaseIdx + 1;
        if (outcome_->Stopped()) {
            return Reject(row, "column \"" + row_.data.Comment + "\": " + StopMessage(outcome_->Stop()));
        }
        row.P = outcome_->P;
        row.results = outcome_->Results();
        row.status = row.results.passes ? RowStatus::Ok : RowStatus::NotOk;
        ++(row.results.passes ? summary_.ok : summary_.notOk);
        return &*outcome_;
    }
    const DesignData& Data() const { return row_.data; }

private:
    const CheckOutcome* Reject(CheckedRow& row, std::string reason) {
        row.status = RowStatus::Rejected;
        row.reason = std::move(reason);
        ++summary_.rejected;
        return nullptr;
    }

    const ScheduleHeader& header_;
    bool decimalComma_;
    BatchSummary& summary_;
    std::vector<CellError> cellErrors_;
    std::vector<std::string> converted_;
    // Every row is read into this one: a fresh record holds the same
    // values in what a schedule does not name.
    ScheduleRow row_;
    std::optional<CheckOutcome> outcome_;
};

// Reads the header row; false, with the error said, when the file cannot be checked.
std::optional<ScheduleHeader> ReadHeader(CsvReader& reader, std::vector<std::string_view>& fields, std::ostream& err,
                                         const BatchOptions& options) {
    if (!reader.Next(fields)) {
        err << "error: the file is empty: there is no header row\n";
        return std::nullopt;
    }
    std::string problem = reader.TooLong() ? "the header is longer than 1 MiB" : "";
    std::vector<std::string> names;
    if (problem.empty()) problem = FieldsToUtf8(fields, options.encoding, names, reader.Ascii());
    std::optional<ScheduleHeader> header;
    if (problem.empty()) {
        names.assign(fields.begin(), fields.end());
        header = ReadScheduleHeader(names, options.ignoreUnknownColumns, problem);
    }
    if (!header) {
        err << "error: line " << reader.Line() << ": " << problem << "\n";
        if (fields.size() == 1) {
            err << "(the header line is one field, with no \"" << (reader.Separator() == '\t' ? "tab" : std::string(1, reader.Separator()))
                << "\" between its names: --separator names the separator the file uses)\n";
        }
        return std::nullopt;
    }
    for (const std::string& name : header->ignored) {
        err << "note: the column \"" << name << "\" is not known and is left out\n";
    }
    return header;
}

}  // namespace

BatchResult RunBatch(ByteSource& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     Printer* pages) {
    BatchResult result;
    BatchSummary& summary = result.summary;
    CsvReader reader(in, options.separator);
    std::vector<std::string_view> fields;
    std::unique_ptr<ResultWriter> writer;
    // The rows are written on a second thread, a block behind the one being
    // checked, in their order. That thread alone touches `out` until the
    // end, while this one says the rejected rows on `err`: so only when
    // writing on `err` cannot touch `out`.
    CheckedColumn column;
    Handoff<CheckedRow> rows(
        [&](const CheckedRow& row) {
            WriteTexts(row, column);
            writer->Row(column);
            return !out.fail();
        },
        &out != &err && err.tie() != &out);
    try {
        const auto header = ReadHeader(reader, fields, err, options);
        if (!header) {
            result.fileRejected = true;
            return result;
        }
        writer = MakeResultWriter(options.format, out, err);
        // In a file separated by ";" or tab, "17,5" is the decimal comma.
        RowChecker checker(*header, reader.Separator() != ',', summary);
        while (!rows.Stopped() && reader.Next(fields)) {
            if (fields.size() == 1 && fields[0].empty() && !reader.UnclosedQuote()) continue;  // a blank line
            ++summary.columns;
            if (options.progress && summary.columns % ProgressEvery == 0) {
                err << "\rchecked " << summary.columns << " rows" << std::flush;
            }
            CheckedRow& row = rows.Next();
            const CheckOutcome* outcome = checker.Check(reader, fields, options.encoding, row);
            if (!outcome) {
                row.reason.insert(0, "line " + std::to_string(reader.Line()) + ": ");
                err << row.reason << "\n";
            }
            rows.Push();
            if (outcome && pages) {
                try {
                    // The page shows the inputs as the window shows them after
                    // the same check, so that both pages are the same.
                    WriteReportPage(*pages, InputsAsShown(checker.Data()), *outcome);
                } catch (const std::exception&) {
                    // The caller says what failed: the PDF file or the printer.
                    result.pagesFailed = true;
                    pages = nullptr;
                }
            }
        }
    } catch (const ReadError& e) {
        err << "\nerror: the schedule could not be read after line " << reader.Line() << ": " << e.what() << "\n";
        result.readFailed = true;
    }
    rows.Finish();
    if (options.progress && summary.columns >= ProgressEvery) err << "\rchecked " << summary.columns << " rows\n";
    if (!result.readFailed && summary.columns == 0) {
        err << "error: no columns to check: the schedule has a header and no rows\n";
        result.fileRejected = true;
    }
    if (writer) writer->Finish(summary);
    result.outputFailed = out.fail();
    return result;
}

BatchResult RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     Printer* pages) {
    StreamSource source(in);
    return RunBatch(source, out, err, options, pages);
}

int ExitStatus(const BatchResult& result) {
    if (result.fileRejected || result.readFailed || result.outputFailed || result.pagesFailed ||
        result.summary.rejected > 0) {
        return 2;
    }
    return result.summary.notOk > 0 ? 1 : 0;
}

}  // namespace punchcheck
