#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

class QGuiApplication;

namespace punchcheck {

class FloorPages;
class QtPrinter;
class WholeFile;
struct BatchResult;
struct CodeChoice;
struct UnitSystem;

// What --print says when the pages could not be printed: the window's own first sentence, then
// `reason` (the print service's, mostly in lower case) as a sentence of its own.
std::string PrintFailureMessage(std::string_view reason);

// A run's report pages, drawn by Qt into one PDF or one print job. Qt's GUI is started only for
// pages, and on its offscreen platform: they need fonts, not a display, and a platform that needs
// one (wayland without a compositor, xcb without a server) would end the run.
class ReportPages {
public:
    // Into the PDF named `pdf` (its bytes as given), or for the default printer when it is empty;
    // `title` is the schedule's file name, or punchcheck-batch for standard input.
    ReportPages(std::string pdf, std::string title);
    ~ReportPages();

    // Opens where the pages go, in `units`, given the schedule's `input` (null for a stream). A PDF
    // is written whole or not at all, and refused when it is the schedule (by any name) or has
    // other hard links, which would keep the old file. False, told on standard error, when the run
    // must stop before a row is read.
    bool Open(const struct stat* input, const CodeChoice& code, const UnitSystem& units);
    // Where the rows are listed; null when the run goes on without pages, and Finish tells why.
    FloorPages* Pages() const { return floor_.get(); }
    // Writes and delivers the pages, or tells on standard error why not and sets
    // `result.pagesFailed`. A failed run leaves an older PDF as it was; no checked column, no pages.
    void Finish(BatchResult& result);

private:
    std::string pdfName_, title_, printProblem_;
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<WholeFile> pdf_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<FloorPages> floor_;
};

}  // namespace punchcheck
