#pragma once

#include <cups/cups.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace punchcheck {

// One finished document handed to a CUPS destination as one job, through
// libcups, with every step's status checked. A failed step throws a
// PrinterError with the reason in CUPS's own words (cupsLastErrorString, or
// the printer's state message).

// Sends one piece of the open document on the connection: libcups'
// cupsWriteRequestData, unless a test puts one here that fails part-way.
using CupsDocumentWriter = std::function<http_status_t(http_t*, const char*, size_t)>;

struct CupsJob {
    std::string destination;  // a queue name; empty for the default destination
    std::string title;        // the job's name in the queue
    int copies = 1;
    std::string format = CUPS_FORMAT_PDF;
    CupsDocumentWriter write = cupsWriteRequestData;
};

// Finds `destination` (empty: the default destination, whose name is then
// filled in) and checks that it takes jobs now: it exists, accepts jobs and
// is not stopped; throws PrinterError with the reason it cannot print.
void FindCupsDestination(std::string& destination);

// Submits `document` as one job and waits for the scheduler to confirm
// that it holds the whole document; throws PrinterError with the reason of
// the first failed step. A job that was created and then failed is
// cancelled and purged, so nothing half-made stays queued or listed.
void SubmitCupsJob(const CupsJob& job, std::string_view document);

// SubmitCupsJob of a PDF document as `copies` copies named `title`.
void SubmitCupsPdf(const std::string& destination, const std::string& title, int copies, std::string_view document);

// The two calls a print makes, for a program that loads libcups only when
// it first prints: it takes them from the library it loads then.
struct CupsCalls {
    void (*findDestination)(std::string& destination);
    void (*submitPdf)(const std::string& destination, const std::string& title, int copies, std::string_view document);
};

}  // namespace punchcheck
