#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calc/design_code.h"
#include "calc/design_data.h"
#include "calc/passing_sizes.h"
#include "calc/check_outcome.h"

namespace punchcheck {

class Printer;
class UserMessages;

// Opens the printer the report goes to; throws PrinterError when there is none.
using PrinterOpener = std::function<std::unique_ptr<Printer>()>;

// The second half of "&Print", once the check has reached its verdict:
// asks for confirmation, then writes the one-page report of `inputs` beside
// the results of their check, and ends the page. A PrinterError from the
// first output to the end of the page stops the report with one message
// box, whose detailed text says what failed.
void PrintReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                 const PrinterOpener& openPrinter, const std::optional<PassingSizes>& sizes = std::nullopt);

// Writes the report page to the printer that `openPrinter` opens. A
// PrinterError from opening to the end of the page gives the one message
// `failure`, whose detailed text says what failed (PrintSupportMissing its
// own message). Anything else thrown is the program's fault: it goes on to
// the caller, never told as a problem printing.
void DeliverReport(const DesignData& inputs, const CheckOutcome& outcome, UserMessages& messages,
                   const PrinterOpener& openPrinter, const std::string& failure,
                   const std::optional<PassingSizes>& sizes = std::nullopt);
inline constexpr const char* PrintFailure = "There was a problem printing to your printer.";
// The one message of every print, preview and export while the print
// library cannot be loaded; the detailed text says why.
inline constexpr const char* PrintSupportMissingText =
    "Printing, the print preview and PDF export are not available: the print library could not be loaded.";

// The comment as the page shows it: without blanks around it, or
// "Column " where nothing is left.
std::string PrintedComment(const std::string& comment);

// The page itself: title, the name of the outcome's code under it,
// comment, the code's rows of inputs, results and formulas worked out in
// numbers, the verdict line of the first perimeter and the case sketch the
// outcome plans, then left of the sketch and under it the further checks
// (the face, the outcome's table and the code's further lines), then
// EndDoc: always one page. Everything but the inputs comes from `outcome`,
// which must have reached its verdict; of `inputs` only the inputs are
// read. The least depth and steel that pass are written where they were
// worked out (`sizes`). Throws what the printer throws.
void WriteReportPage(Printer& printer, const DesignData& inputs, const CheckOutcome& outcome,
                     const std::optional<PassingSizes>& sizes = std::nullopt);

}  // namespace punchcheck
