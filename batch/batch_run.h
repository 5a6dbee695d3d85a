#pragma once

#include <istream>
#include <ostream>

#include "batch/batch_output.h"

class Printer;

namespace punchcheck {

struct BatchOptions {
    OutputFormat format = OutputFormat::Table;
    // Show how far a long run has got, on the error stream.
    bool progress = false;
};

struct BatchResult {
    BatchSummary summary;
    bool fileRejected = false;   // no header, or a header missing a column
    bool pagesFailed = false;    // the report pages could not all be written
};

// Checks every column of the schedule on `in` as the window would, writes
// the results on `out` and every rejected row, with its line, on `err`.
// With `pages`, each checked column's report page goes to it too; a failure
// there stops the pages, not the checking, and is left to the caller to tell.
BatchResult RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options,
                     Printer* pages);

// 0 when every column passes, 1 when any is NOT OK, 2 when any row or the
// file was rejected, or the pages failed.
int ExitStatus(const BatchResult& result);

}  // namespace punchcheck
