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
#include "punchcheck_version.h"

namespace punchcheck {

namespace {

constexpr int Rejected = 2;
constexpr int UsageError = 64;  // EX_USAGE

const char* const Description =
    "Checks a floor's columns for punching shear, one row of a column schedule each.\n"
    "\n"
    "The header row names the columns, in any order and any case: ID, Fcu, Fy, W, Q, d, As,\n"
    "a, b, Case (1..11, as the window shows it), and optionally Circular and Factor (0/1,\n"
    "yes/no or true/false; default no). b may be empty for a circular column. Units are\n"
    "the window's: N/mm2, ton/m2, tons, cm, cm2 per metre. Numbers are read strictly.\n"
    "Fields are separated by \",\", \";\" or tab, found in the header line; with \";\" or tab a\n"
    "number may have a decimal comma (17,5). The file is UTF-8 unless --encoding says not.\n"
    "A header name that is no column is refused unless --ignore-unknown-columns.\n"
    "\n"
    "Every row goes to standard output in its order, with its status (OK, NOT OK or\n"
    "rejected) and ratio V/Vc; P in mm, A in m2, Qnet in tons, V and Vc in N/mm2. Every\n"
    "rejected row is also told on standard error with its line and column.\n"
    "\n"
    "Exit status: 0 every column passes; 1 some column is NOT OK and no row was rejected;\n"
    "2 a row or the file was rejected, the file could not be read, or the results or the\n"
    "report pages could not be written; 64 the command line is wrong.";

// The options, and their help in the layout users and the man page's test
// have always had: names from two blanks in, texts from column 28,
// wrapped before column 80.
const std::vector<OptionSpec> Options = {
    {{"h", "help"}, ""},        {{"help-all"}, ""},    {{"v", "version"}, ""},
    {{"format"}, "FORMAT"},     {{"separator"}, "SEP"}, {{"encoding"}, "ENCODING"},
    {{"ignore-unknown-columns"}, ""}, {{"pdf"}, "FILE"}, {{"print"}, ""},
    {{"quiet"}, ""},
};

const char* const OptionsHelp =
    "Options:\n"
    "  -h, --help                Displays help on commandline options.\n"
    "  --help-all                Displays help including Qt specific options.\n"
    "  -v, --version             Displays version information.\n"
    "  --format <FORMAT>         Output as table (the default, aligned), csv or\n"
    "                            json.\n"
    "  --separator <SEP>         The field separator: \",\", \";\" or tab; found in the\n"
    "                            header line if not given.\n"
    "  --encoding <ENCODING>     The file's encoding: utf8 (the default), latin1 or\n"
    "                            cp1252.\n"
    "  --ignore-unknown-columns  Leave out header names that are no column, each\n"
    "                            named on standard error.\n"
    "  --pdf <FILE>              Write every checked column's report page into one\n"
    "                            PDF file.\n"
    "  --print                   Send every checked column's report page to the\n"
    "                            default printer, as one job.\n"
    "  --quiet                   Show no progress on a terminal.\n"
    "\n"
    "Arguments:\n"
    "  FILE                      The column schedule; - reads standard input.\n";

const char* const UsageLine = "Usage: punchcheck-batch [options] FILE";

int Usage(const std::string& problem) {
    std::cerr << "error: " << problem << "\n" << UsageLine << "\n(see --help)\n";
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
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int BatchMain(int& argc, char* argv[], PageMaker& pageMaker) {
    // A closed pipe on standard output is a failed write, told and exit 2,
    // not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string> args(argv, argv + argc);
    const CommandLine line(Options, args);
    if (!line.ok()) return Usage(line.ErrorText());
    if (line.IsSet("help") || line.IsSet("help-all")) {
        std::cout << "Usage: " << (args.empty() ? "" : args[0]) << " [options] FILE\n"
                  << Description << "\n\n" << OptionsHelp << std::flush;
        return 0;
    }
    if (line.IsSet("version")) {
        std::cout << "punchcheck-batch " << PunchCheckVersion << '\n' << std::flush;
        return 0;
    }

    const std::vector<std::string>& files = line.Positional();
    if (files.size() != 1) return Usage("name one schedule file, or - for standard input");
    BatchOptions options;
    const std::string formatName = line.Value("format").value_or("table");
    const auto format = ParseFormat(formatName);
    if (!format) return Usage("--format takes table, csv or json, not \"" + formatName + "\"");
    options.format = *format;
    if (line.IsSet("separator")) {
        const std::string separatorName = line.Value("separator").value_or("");
        const auto separator = ParseSeparator(separatorName);
        if (!separator) return Usage("--separator takes \",\", \";\" or tab, not \"" + separatorName + "\"");
        options.separator = *separator;
    }
    const std::string encodingName = line.Value("encoding").value_or("utf8");
    const auto encoding = ParseEncoding(encodingName);
    if (!encoding) return Usage("--encoding takes utf8, latin1 or cp1252, not \"" + encodingName + "\"");
    options.encoding = *encoding;
    options.ignoreUnknownColumns = line.IsSet("ignore-unknown-columns");
    options.progress = !line.IsSet("quiet") && isatty(STDERR_FILENO);
    const bool pdf = line.IsSet("pdf");
    const bool print = line.IsSet("print");
    if (pdf && print) return Usage("--pdf and --print cannot be used together");
    if (pdf || print) {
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
    if (inputKnown && S_ISDIR(input.st_mode)) {
        std::cerr << "error: cannot read " << fileName << ": " << std::strerror(EISDIR) << "\n";
        return Rejected;
    }

    const PageRequest request{pdf ? line.Value("pdf").value_or("") : "",
                              fileName == "-" ? "punchcheck-batch" : FileName(fileName)};
    Printer* pages = nullptr;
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
    if (pdf || print) pageMaker.Finish(request, result);
    return ExitStatus(result);
}

}  // namespace punchcheck
