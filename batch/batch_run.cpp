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

// Cleared text by text: the strings keep their room from row to row.
void ClearResults(CheckedColumn& column) {
    for (ResultText* text : {&column.P, &column.A, &column.K, &column.Qnet, &column.V, &column.Vc, &column.ratio}) {
        text->clear();
    }
}

std::string_view CellAt(const std::vector<std::string_view>& fields, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < fields.size() ? fields[index] : std::string_view();
}

// One row of the schedule, from its fields to the line of the output.
class RowChecker {
public:
    RowChecker(const ScheduleHeader& header, bool decimalComma, BatchSummary& summary)
        : header_(header), decimalComma_(decimalComma), summary_(summary) {}

    // Fills `column`; gives the outcome of a checked row, or null with the
    // reason in `column` for a rejected one.
    const CheckOutcome* Check(const CsvReader& reader, std::vector<std::string_view>& fields, InputEncoding encoding,
                              CheckedColumn& column) {
        ClearResults(column);
        column.reason.clear();
        column.caseNumber = 0;
        const std::string encodingProblem = FieldsToUtf8(fields, encoding, converted_, reader.Ascii());
        column.id = CellAt(fields, header_.At(ScheduleField::ID));
        if (reader.TooLong()) {
            return Reject(column, "the record is longer than 1 MiB or has more than " +
                                      std::to_string(CsvReader::MaxFields) + " fields");
        }
        if (reader.UnclosedQuote()) return Reject(column, "a quoted field is not closed before the end of the file");
        if (!encodingProblem.empty()) return Reject(column, encodingProblem);
        if (!ReadScheduleRow(header_, fields, decimalComma_, cellErrors_, row_)) {
            for (const CellError& e : cellErrors_) {
                column.reason += (column.reason.empty() ? "" : "; ") + std::string("column ") + e.field + ": \"" +
                                 e.text + "\" " + e.problem;
            }
            return Reject(column, column.reason);
        }
        outcome_.emplace(CalcCheck(row_.data, row_.factorApplied));
        column.caseNumber = row_.data.CaseIdx + 1;
        if (outcome_->Stopped()) {
            return Reject(column, "column \"" + row_.data.Comment + "\": " + StopMessage(outcome_->Stop()));
        }
        const CheckResults& r = outcome_->Results();
        column.P.End(WritePerimeter(column.P.Begin(), outcome_->P));
        SetValue(column.A, r.A);
        SetValue(column.K, r.K);
        SetValue(column.Qnet, r.Qnet);
        SetValue(column.V, r.V);
        SetValue(column.Vc, r.Vc);
        if (r.Vc > 0) SetRatio(column.ratio, static_cast<double>(r.V) / r.Vc);
        column.status = r.passes ? RowStatus::Ok : RowStatus::NotOk;
        ++(r.passes ? summary_.ok : summary_.notOk);
        return &*outcome_;
    }
    const DesignData& Data() const { return row_.data; }

private:
    const CheckOutcome* Reject(CheckedColumn& column, std::string reason) {
        ClearResults(column);
        column.status = RowStatus::Rejected;
        column.reason = std::move(reason);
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
    try {
        const auto header = ReadHeader(reader, fields, err, options);
        if (!header) {
            result.fileRejected = true;
            return result;
        }
        writer = MakeResultWriter(options.format, out, err);
        // In a file separated by ";" or tab, "17,5" is the decimal comma.
        RowChecker checker(*header, reader.Separator() != ',', summary);
        CheckedColumn column;
        while (!out.fail() && reader.Next(fields)) {
            if (fields.size() == 1 && fields[0].empty() && !reader.UnclosedQuote()) continue;  // a blank line
            ++summary.columns;
            if (options.progress && summary.columns % ProgressEvery == 0) {
                err << "\rchecked " << summary.columns << " rows" << std::flush;
            }
            const CheckOutcome* outcome = checker.Check(reader, fields, options.encoding, column);
            if (!outcome) {
                column.reason.insert(0, "line " + std::to_string(reader.Line()) + ": ");
                err << column.reason << "\n";
            }
            writer->Row(column);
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
