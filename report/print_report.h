#pragma once

#include <functional>
#include <memory>

#include "calc/design_data.h"

class Printer;
class UserMessages;

// Opens the printer the report goes to; throws PrinterError when there is none.
using PrinterOpener = std::function<std::unique_ptr<Printer>()>;

// "&Print": asks for confirmation, then writes the one-page report of the
// record as it stands (it runs no check and changes nothing) and ends the
// page. Any failure from the first output to the end of the page stops the
// report with one message box.
void PrintReport(const DesignData& data, UserMessages& messages, const PrinterOpener& openPrinter);

// The page itself: title, comment, the rows of inputs and results, the two
// formula lines, the verdict and the case sketch, then EndDoc. Throws what
// the printer throws.
void WriteReportPage(Printer& printer, const DesignData& data);
