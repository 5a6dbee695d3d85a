#include "batch/batch_run.h"

#include <exception>
#include <string>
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

}  // namespace

BatchResult RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     Printer* pages) {
    BatchResult result;
    CsvReader reader(in);
    std::vector<std::string> fields;
    if (!reader.Next(fields)) {
        err << "error: the file is empty: there is no header row\n";
        result.fileRejected = true;
        return result;
    }
    std::string headerError;
    const auto header = ReadScheduleHeader(fields, headerError);
    if (!header) {
        err << "error: line " << reader.Line() << ": " << headerError << "\n";
        result.fileRejected = true;
        return result;
    }

    BatchSummary& summary = result.summary;
    const auto writer = MakeResultWriter(options.format, out, err);
    std::vector<CellError> cellErrors;
    while (reader.Next(fields)) {
        if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
        ++summary.columns;
        if (options.progress && summary.columns % ProgressEvery == 0) {
            err << "\rchecked " << summary.columns << " rows" << std::flush;
        }
        const std::size_t line = reader.Line();
        if (reader.UnclosedQuote()) {
            err << "line " << line << ": a quoted field is not closed before the end of the file\n";
            ++summary.rejected;
            continue;
        }
        auto row = ReadScheduleRow(*header, fields, cellErrors);
        if (!row) {
            for (const CellError& e : cellErrors) {
                err << "line " << line << ": column " << e.field << ": \"" << e.text << "\" " << e.problem << "\n";
            }
            ++summary.rejected;
            continue;
        }
        const CheckOutcome outcome = CalcCheck(row->data, row->factorApplied);
        if (outcome.Stopped()) {
            err << "line " << line << ": column \"" << row->data.Comment << "\": " << StopMessage(outcome.Stop())
                << "\n";
            ++summary.rejected;
            continue;
        }
        const DesignData& d = row->data;
        const CheckResults& r = outcome.Results();
        ++(r.passes ? summary.ok : summary.notOk);
        writer->Row({d.Comment, d.CaseIdx + 1, FormatPerimeter(outcome.P), FormatValue(r.A), FormatValue(r.K),
                     FormatValue(r.Qnet), FormatValue(r.V), FormatValue(r.Vc), r.passes});
        if (pages) {
            try {
                // The page shows the inputs as the window shows them after
                // the same check, so that both pages are the same.
                WriteReportPage(*pages, InputsAsShown(d), outcome);
            } catch (const std::exception&) {
                // The caller says what failed: the PDF file or the printer.
                result.pagesFailed = true;
                pages = nullptr;
            }
        }
    }
    if (options.progress && summary.columns >= ProgressEvery) err << "\rchecked " << summary.columns << " rows\n";
    writer->Finish(summary);
    return result;
}

int ExitStatus(const BatchResult& result) {
    if (result.fileRejected || result.pagesFailed || result.summary.rejected > 0) return 2;
    return result.summary.notOk > 0 ? 1 : 0;
}

}  // namespace punchcheck
