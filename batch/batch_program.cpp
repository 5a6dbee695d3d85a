/*
 * Takes one run of the batch program from its arguments to its exit status. The command line is
 * checked in full first, and a mistake there ends with 64 before the schedule is opened. After
 * that the page maker may take over the run, the schedule is opened and handed to RunBatch, and
 * the page maker finishes with the result. The exit status is worked out last, from the one
 * BatchResult that RunBatch and the page maker both write to.
 */
#include "batch/batch_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/batch_run.h"
#include "batch/command_line.h"
#include "batch/fd_io.h"
#include "calc/failure.h"
#include "punchcheck_version.h"

namespace punchcheck {

namespace {

// The same status ExitStatus gives for a rejected row or file, so a schedule that cannot be opened
// ends like one that cannot be checked.
constexpr int Rejected = 2;
constexpr int UsageError = 64;  // EX_USAGE

// Gives the status back so that a caller can tell the problem and leave in one statement.
int Usage(const std::string& problem) {
    std::cerr << "error: " << problem << "\n" << BatchUsageLine() << "\n(see --help)\n";
    return UsageError;
}

std::optional<OutputFormat> ParseFormat(const std::string& name) {
    if (name == "table") return OutputFormat::Table;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "json") return OutputFormat::Json;
    return std::nullopt;
}

std::optional<char> ParseSeparator(const std::string& name) {
    if (name == ",") return ',';
    if (name == ";") return ';';
    if (name == "tab" || name == "\t") return '\t';
    return std::nullopt;
}

// Any case of the names, in ASCII: the names are ASCII.
std::optional<InputEncoding> ParseEncoding(std::string name) {
    for (char& c : name) {
        // Shifts only A to Z, whatever the locale: "UTF-8" becomes "utf-8", while digits, hyphens
        // and other bytes stay. The name is a copy, so the caller's message still quotes it as
        // typed.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (name == "utf8" || name == "utf-8") return InputEncoding::Utf8;
    if (name == "latin1" || name == "iso-8859-1") return InputEncoding::Latin1;
    if (name == "cp1252" || name == "windows-1252") return InputEncoding::Cp1252;
    return std::nullopt;
}

// The name after the last slash, as the PDF's title.
std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "jobs/a.csv" gives "a.csv", and a path with no slash is given back whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int BatchMain(int& argc, char* argv[], PageMaker& pageMaker) {
    // A closed pipe on standard output is a failed write, told and exit 2,
    // not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    // Copied before the page maker sees argc and argv, which Start may change through its
    // reference.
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
    BatchOptions options;
    const std::string formatName = line->format.value_or("table");
    const auto format = ParseFormat(formatName);
    if (!format) return Usage("--format takes table, csv or json, not \"" + formatName + "\"");
    options.format = *format;
    // Without --separator the option stays 0, and the separator is found in the header line.
    if (line->separator) {
        const auto separator = ParseSeparator(*line->separator);
        if (!separator) return Usage("--separator takes \",\", \";\" or tab, not \"" + *line->separator + "\"");
        options.separator = *separator;
    }
    const std::string encodingName = line->encoding.value_or("utf8");
    const auto encoding = ParseEncoding(encodingName);
    if (!encoding) return Usage("--encoding takes utf8, latin1 or cp1252, not \"" + encodingName + "\"");
    options.encoding = *encoding;
    options.ignoreUnknownColumns = line->ignoreUnknownColumns;
    options.passingSizes = line->design;
    const std::string codeName = line->code.value_or(DefaultCode().key);
    options.code = CodeWithKey(codeName);
    // An unknown key leaves a null pointer, which RunBatch would dereference.
    if (!options.code) return Usage("--code takes " + CodeKeysText() + ", not \"" + codeName + "\"");
    // Progress lines overwrite themselves with a carriage return, which suits a terminal but would
    // clutter a log file.
    options.progress = !line->quiet && isatty(STDERR_FILENO);
    options.errorsAmongRows = SameDestination(STDOUT_FILENO, STDERR_FILENO);
    const bool pdf = line->pdf.has_value();
    const bool print = line->print;
    if (pdf && print) return Usage("--pdf and --print cannot be used together");
    if (pdf || print) {
        // Has to follow every usage check and precede the open: Start may not return, and the
        // schedule must still be unread for whoever takes over the run.
        if (const auto status = pageMaker.Start(argc, argv)) return *status;
    }

    const std::string& fileName = files[0];
    int fd = STDIN_FILENO;
    if (fileName != "-") {
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::cerr << "error: cannot read " << fileName << ": " << std::strerror(errno) << "\n";
            return Rejected;
        }
    }
    struct stat input {};
    const bool inputKnown = ::fstat(fd, &input) == 0;
    // Opening a directory read-only succeeds and only reading it fails, so it is caught here, also
    // when standard input is one.
    if (inputKnown && S_ISDIR(input.st_mode)) {
        std::cerr << "error: cannot read " << fileName << ": " << std::strerror(EISDIR) << "\n";
        return Rejected;
    }

    const PageRequest request{line->pdf.value_or(""),
                              fileName == "-" ? "punchcheck-batch" : FileName(fileName)};
    Printer* pages = nullptr;
    // Success may still leave `pages` null; the rows are then checked without pages, and Finish
    // tells the trouble.
    if ((pdf || print) && !pageMaker.Open(request, inputKnown ? &input : nullptr, pages)) return Rejected;

    FdSource source(fd);
    FdOutBuf outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    BatchResult result = RunBatch(source, out, std::cerr, options, pages);
    if (result.outputFailed) {
        // How far the output got, and no summary: the run was cut short.
        const std::size_t n = result.rowsWritten;
        std::cerr << "error: the results could not be written: "
                  << (n == 0 ? "no rows were" : n == 1 ? "1 row was" : std::to_string(n) + " rows were")
                  << " written before the output failed"
                  << (outBuffer.Error().empty() ? "" : ": " + outBuffer.Error()) << "\n";
    }
    // Must come before ExitStatus: Finish may set pagesFailed, which turns a status of 0 or 1 into
    // 2. It is called after a failed output too.
    if (pdf || print) pageMaker.Finish(request, result);
    return ExitStatus(result);
}

}  // namespace punchcheck
