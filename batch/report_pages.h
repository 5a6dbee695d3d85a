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

// A run's report pages, drawn by Qt into one PDF or one print job. Its GUI is started only for them,
// on its offscreen platform: pages need fonts, not a display, and a platform that needs one would
// end the run.
class ReportPages {
public:
    // Into the PDF named `pdf` (its bytes as given), or for the default printer when it is empty;
    // `title` is the schedule's file name.
    ReportPages(std::string pdf, std::string title);
    ~ReportPages();

    // Opens where the pages go. A PDF is written whole or not at all, and refused when it is the
    // schedule `input` (null for a stream) or has other hard links, which would keep the old file.
    // False, told on standard error, when the run must stop before a row is read.
    bool Open(const struct stat* input, const CodeChoice& code, const UnitSystem& units);
    // Where the rows are listed; null when the run goes on without pages, and Finish tells why.
    FloorPages* Pages() const { return floor_.get(); }
    // Delivers the pages, or tells on standard error why not and sets `result.pagesFailed`.
    void Finish(BatchResult& result);

private:
    std::string pdfName_, title_, printProblem_;
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<WholeFile> pdf_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<FloorPages> floor_;
};

}  // namespace punchcheck
