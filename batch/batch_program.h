#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>

namespace punchcheck {

class Printer;

struct BatchResult;

// Where a run's report pages go: a PDF file, or the default printer.
struct PageRequest {
    std::string pdf;     // the file named with --pdf; empty for --print
    std::string title;   // the schedule's file name, or punchcheck-batch for standard input
};

// How a run makes its report pages. The program users run has no page
// writer, so that a run without pages loads no toolkit: it hands the
// whole run to the page program, which draws them.
class PageMaker {
public:
    virtual ~PageMaker() = default;
    // Called when the command line asks for pages and is otherwise right,
    // before the schedule is opened. Takes the run elsewhere and does not
    // return, or gives the exit status to end with, or nullopt to go on.
    virtual std::optional<int> Start(int& argc, char* argv[]) = 0;
    // Opens where the pages go, with the schedule's `input` (null for a
    // stream with no file behind it). False, told on standard error, when
    // the run must stop before a row is read; `pages` may stay null when
    // the run goes on without pages and the trouble is told by Finish.
    virtual bool Open(const PageRequest& request, const struct stat* input, Printer*& pages) = 0;
    // After the rows: delivers the pages, or tells on standard error why
    // they could not be and sets `result.pagesFailed`.
    virtual void Finish(const PageRequest& request, BatchResult& result) = 0;
};

// The whole batch program: reads the command line, checks the schedule,
// writes the results, and has `pages` make the report pages when asked.
// Gives the exit status.
int BatchMain(int& argc, char* argv[], PageMaker& pages);

}  // namespace punchcheck
