#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "calc/code_choices.h"

class QGuiApplication;

namespace punchcheck {

class FloorPages;
class QtPrinter;
class WholeFile;

struct BatchResult;

// What --print says when the pages could not be printed: the window's own
// first sentence, then `reason` (the print service's, mostly in lower case)
// as a sentence of its own.
std::string PrintFailureMessage(std::string_view reason);

// A run's report pages, drawn by Qt into one PDF or one print job. Qt's
// GUI is started when the pages are, so that a run without pages makes
// none of its objects, and always on its offscreen platform: the pages
// need fonts, not a display, and a platform the environment names that
// needs one (wayland without a compositor, xcb without a server) would end
// the run.
class ReportPages {
public:
    // Pages into the PDF named `pdf` (its bytes as given), or for the
    // default printer when `pdf` is empty; `title` is the schedule's file
    // name, or punchcheck-batch for standard input.
    ReportPages(std::string pdf, std::string title);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    // Opens where the pages go, with the schedule's `input` (null for a
    // stream with no file behind it). A PDF is written whole or not at
    // all, and is refused when it is the schedule (by any name) or has
    // other hard links, which would keep the old file. False, told on
    // standard error, when the run must stop before a row is read.
    bool Open(const struct stat* input, const CodeChoice& code);
    // Where the rows checked to Open's code are listed; null when the run
    // goes on without pages, and Finish tells why.
    FloorPages* Pages() const { return floor_.get(); }

    // After the rows: writes the pages and delivers them, or tells on
    // standard error why they could not be and sets `result.pagesFailed`.
    // A run that failed leaves an older PDF as it was. Without a checked
    // column there are no pages.
    void Finish(BatchResult& result);

private:
    std::string pdfName_;
    std::string title_;
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<WholeFile> pdf_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<FloorPages> floor_;
    std::string printProblem_;
};

}  // namespace punchcheck
