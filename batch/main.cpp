// punchcheck-batch: checks every column of a floor's column schedule, read
// from CSV, as the window checks one, and writes a table of results, and
// on request the report pages.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/fd_io.h"
#include "batch/report_pages.h"
#include "calc/failure.h"
#include "punchcheck_version.h"

using namespace punchcheck;

namespace {

constexpr int Rejected = 2;
constexpr int UsageError = 64;  // EX_USAGE

int Usage(const std::string& problem) {
    std::cerr << "error: " << problem << "\n" << BatchUsageLine() << "\n(see --help)\n";
    return UsageError;
}

// A standard stream the run was started without is held by /dev/null,
// opened the other way round, so that no file opened later (the schedule,
// the PDF, the toolkit's own) takes its number and is written as the
// results; using it fails as on a closed stream: "Bad file descriptor".
void HoldClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free number, which is this one.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe on standard output is a failed write, told, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    HoldClosedStandardStreams();

    const std::vector<std::string> args(argv, argv + argc);
    std::optional<BatchArguments> line;
    try {
        line = ReadBatchArguments(args);
    } catch (const Failure& e) {
        return Usage(e.what());
    }
    if (line->help) {
        std::cout << BatchHelp(args.empty() ? "" : args[0]) << std::flush;
        return 0;
    }
    if (line->version) {
        std::cout << "punchcheck-batch " << PunchCheckVersion << '\n' << std::flush;
        return 0;
    }

    const std::vector<std::string>& files = line->files;
    if (files.size() != 1) return Usage("name one schedule file, or - for standard input");
    if (line->pdf && line->print) return Usage("--pdf and --print cannot be used together");
    BatchOptions& options = line->options;
    if (options.decimal && options.format != OutputFormat::Csv) return Usage("--decimal is for --format csv");
    options.progress = !line->quiet && isatty(STDERR_FILENO);
    options.errorsAmongRows = SameDestination(STDOUT_FILENO, STDERR_FILENO);

    const std::string& fileName = files[0];
    const int fd = fileName == "-" ? STDIN_FILENO : ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    struct stat input {};
    const bool inputKnown = fd >= 0 && ::fstat(fd, &input) == 0;
    if (fd < 0 || (inputKnown && S_ISDIR(input.st_mode))) {
        std::cerr << "error: cannot read " << fileName << ": " << std::strerror(fd < 0 ? openError : EISDIR) << "\n";
        return Rejected;
    }

    // The PDF's title is the schedule's name after its last slash.
    const std::string title =
        fileName == "-" ? "punchcheck-batch" : std::filesystem::path(fileName).filename().string();
    std::optional<ReportPages> reportPages;
    if (line->pdf || line->print) {
        reportPages.emplace(line->pdf.value_or(""), title);
        if (!reportPages->Open(inputKnown ? &input : nullptr, *options.code, *options.units)) return Rejected;
    }

    FdSource source(fd);
    FdOutBuf outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    BatchResult result = RunBatch(source, out, std::cerr, options, reportPages ? reportPages->Pages() : nullptr);
    if (result.outputFailed) {
        // How far the output got, and no summary: the run was cut short.
        const std::size_t n = result.rowsWritten;
        std::cerr << "error: the results could not be written: "
                  << (n == 0 ? "no rows were" : n == 1 ? "1 row was" : std::to_string(n) + " rows were")
                  << " written before the output failed"
                  << (outBuffer.Error().empty() ? "" : ": " + outBuffer.Error()) << "\n";
    }
    if (reportPages) reportPages->Finish(result);
    return ExitStatus(result);
}
