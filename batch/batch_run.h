#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "batch/batch_output.h"
#include "batch/text_encoding.h"

namespace punchcheck {

class ByteSource;
class FloorPages;

struct BatchOptions {
    OutputFormat format = OutputFormat::Table;
    // Show how far a long run has got, on the error stream.
    bool progress = false;
    // ",", ";" or tab; 0 finds it in the header line.
    char separator = 0;
    InputEncoding encoding = InputEncoding::Utf8;
    // Leave out header names that are no field, each said on the error
    // stream, instead of rejecting the file.
    bool ignoreUnknownColumns = false;
    // Check the rows on Qt's thread pool, a block at a time; off, on the
    // caller's thread. They are written on the caller's thread, in order.
    bool parallel = true;
    // The rows held at once: enough that the pool's threads share a block
    // with little waiting, few enough that any schedule runs in the same memory.
    // Tests make it small, to cross many blocks.
    std::size_t blockRows = 16384;
    // The design code every row is checked to.
    const CodeChoice* code = &DefaultCode();
    // The units of the inputs, where a column's name gives none, and of the outputs.
    const UnitSystem* units = &OwnUnits;
    // The element of every row whose schedule gives none (--element).
    Element element = Element::Slab;
    // Find each checked column's least depth and steel that pass: their
    // columns in the output, and on its report page.
    bool passingSizes = false;
    // Repeat each row's inputs, as checked, before its results.
    bool withInputs = false;
    // The CSV's decimal mark; none: a comma where the schedule's separator is ";", else a point.
    std::optional<DecimalMark> decimal;
    // `out` and `err` reach one place: each message goes to `err` after
    // the rows before it have gone to `out`.
    bool errorsAmongRows = false;
};

struct BatchResult {
    BatchSummary summary;
    bool fileRejected = false;   // no header, a header that cannot be used, or no rows
    bool readFailed = false;     // the input failed part-way; the rows up to there are written
    bool outputFailed = false;   // `out` failed: the caller says why, and how far it got
    std::size_t rowsWritten = 0; // the rows whose every byte reached `out`
    bool pagesFailed = false;    // the report pages could not all be written
};

// Checks every column of the schedule from `in` as the window would,
// writes every row on `out` with its status, and every rejected row, with
// its line, on `err`. With `pages`, every row is listed there too, with
// each checked column's report page, for the caller to write. Stops
// reading once `out` has failed, and then writes no summary.
BatchResult RunBatch(ByteSource& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     FloorPages* pages);
BatchResult RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     FloorPages* pages);

// 0 when every column passes; 1 when any is NOT OK and none was rejected;
// 2 when any row or the file was rejected, the input could not be read to
// its end, or the results or the pages could not be written.
int ExitStatus(const BatchResult& result);

}  // namespace punchcheck
