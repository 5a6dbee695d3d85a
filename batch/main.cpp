// punchcheck-batch: checks every column of a floor's column schedule, read
// from CSV, as the window checks one, and writes a table of results and,
// on request, the report page of every column into one PDF or one print job.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/batch_run.h"
#include "batch/fd_io.h"
#include "batch/pdf_target.h"
#include "platform/qt_printer.h"
#include "punchcheck_version.h"

using namespace punchcheck;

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

const char* const UsageLine = "Usage: punchcheck-batch [options] FILE";

int Usage(const std::string& problem) {
    std::cerr << "error: " << problem << "\n" << UsageLine << "\n(see --help)\n";
    return UsageError;
}

std::optional<OutputFormat> ParseFormat(const QString& name) {
    if (name == "table") return OutputFormat::Table;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "json") return OutputFormat::Json;
    return std::nullopt;
}

std::optional<char> ParseSeparator(const QString& name) {
    if (name == ",") return ',';
    if (name == ";") return ';';
    if (name == "tab" || name == "\t") return '\t';
    return std::nullopt;
}

std::optional<InputEncoding> ParseEncoding(const QString& name) {
    const QString n = name.toLower();
    if (n == "utf8" || n == "utf-8") return InputEncoding::Utf8;
    if (n == "latin1" || n == "iso-8859-1") return InputEncoding::Latin1;
    if (n == "cp1252" || n == "windows-1252") return InputEncoding::Cp1252;
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Pages are laid out with fonts but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error is for the schedule's own errors: the toolkit's notes
    // about the desktop session (no runtime folder, say) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    // A closed pipe on standard output is a failed write, told and exit 2,
    // not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // The toolkit's GUI side (platform plugin, fonts) is most of the
    // program's memory and start-up: it is started only for pages.
    auto app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("punchcheck-batch");
    QCoreApplication::setApplicationVersion(PunchCheckVersion);

    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("FILE", "The column schedule; - reads standard input.");
    const QCommandLineOption formatOption("format", "Output as table (the default, aligned), csv or json.", "FORMAT",
                                          "table");
    const QCommandLineOption separatorOption("separator", "The field separator: \",\", \";\" or tab; found in the "
                                                          "header line if not given.", "SEP");
    const QCommandLineOption encodingOption("encoding", "The file's encoding: utf8 (the default), latin1 or cp1252.",
                                            "ENCODING", "utf8");
    const QCommandLineOption ignoreOption("ignore-unknown-columns", "Leave out header names that are no column, "
                                                                    "each named on standard error.");
    const QCommandLineOption pdfOption("pdf", "Write every checked column's report page into one PDF file.", "FILE");
    const QCommandLineOption printOption("print", "Send every checked column's report page to the default printer, "
                                                  "as one job.");
    const QCommandLineOption quietOption("quiet", "Show no progress on a terminal.");
    parser.addOptions({formatOption, separatorOption, encodingOption, ignoreOption, pdfOption, printOption,
                       quietOption});
    if (!parser.parse(QCoreApplication::arguments())) return Usage(parser.errorText().toStdString());
    if (parser.isSet("help") || parser.isSet("help-all")) parser.showHelp(0);
    if (parser.isSet("version")) parser.showVersion();

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return Usage("name one schedule file, or - for standard input");
    BatchOptions options;
    const auto format = ParseFormat(parser.value(formatOption));
    if (!format) return Usage("--format takes table, csv or json, not \"" + parser.value(formatOption).toStdString() + "\"");
    options.format = *format;
    if (parser.isSet(separatorOption)) {
        const auto separator = ParseSeparator(parser.value(separatorOption));
        if (!separator) return Usage("--separator takes \",\", \";\" or tab, not \"" + parser.value(separatorOption).toStdString() + "\"");
        options.separator = *separator;
    }
    const auto encoding = ParseEncoding(parser.value(encodingOption));
    if (!encoding) return Usage("--encoding takes utf8, latin1 or cp1252, not \"" + parser.value(encodingOption).toStdString() + "\"");
    options.encoding = *encoding;
    options.ignoreUnknownColumns = parser.isSet(ignoreOption);
    options.progress = !parser.isSet(quietOption) && isatty(STDERR_FILENO);
    if (parser.isSet(pdfOption) && parser.isSet(printOption)) return Usage("--pdf and --print cannot be used together");

    const QString& fileName = files[0];
    int fd = STDIN_FILENO;
    if (fileName != "-") {
        fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::cerr << "error: cannot read " << fileName.toStdString() << ": " << std::strerror(errno) << "\n";
            return Rejected;
        }
    }
    struct stat input {};
    const bool inputKnown = ::fstat(fd, &input) == 0;
    if (inputKnown && S_ISDIR(input.st_mode)) {
        std::cerr << "error: cannot read " << fileName.toStdString() << ": " << std::strerror(EISDIR) << "\n";
        return Rejected;
    }
    const QString title = fileName == "-" ? QString("punchcheck-batch") : QFileInfo(fileName).fileName();

    if (parser.isSet(pdfOption) || parser.isSet(printOption)) {
        app.reset();
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::unique_ptr<PdfTarget> pdf;
    std::unique_ptr<QtPrinter> printer;
    Printer* pages = nullptr;
    if (parser.isSet(pdfOption)) {
        std::string error;
        pdf = PdfTarget::Open(parser.value(pdfOption), inputKnown ? &input : nullptr, title, error);
        if (!pdf) {
            std::cerr << "error: cannot write the PDF " << parser.value(pdfOption).toStdString() << ": " << error
                      << "\n";
            return Rejected;
        }
        pages = pdf->printer();
    }
    std::string printProblem;
    if (parser.isSet(printOption)) {
        try {
            printer = QtPrinter::OpenDefault(title);
            printer->KeepDocumentOpen();
            pages = printer.get();
        } catch (const std::exception& e) {
            printProblem = e.what();
        }
    }

    FdSource source(fd);
    FdOutBuf outBuffer(STDOUT_FILENO);
    std::ostream out(&outBuffer);
    BatchResult result = RunBatch(source, out, std::cerr, options, pages);
    if (result.outputFailed) {
        std::cerr << "error: the results could not be written: "
                  << (outBuffer.Error().empty() ? "the output failed" : outBuffer.Error()) << "\n";
    }

    if (pdf) {
        std::string error;
        if (result.pagesFailed || result.outputFailed || !pdf->Commit(error)) {
            std::cerr << "error: the PDF " << parser.value(pdfOption).toStdString() << " could not be written"
                      << (error.empty() ? "" : ": " + error) << "\n";
            result.pagesFailed = true;
        }
    }
    if (printer) {
        try {
            // Delivers nothing when a page failed.
            printer->FinishDocument();
        } catch (const std::exception& e) {
            printProblem = e.what();
        }
        if (printProblem.empty() && result.pagesFailed) printProblem = "a report page could not be drawn";
    }
    if (parser.isSet(printOption) && !printProblem.empty()) {
        std::cerr << "There was a problem printing to your printer. " << printProblem << "\n";
        result.pagesFailed = true;
    }
    return ExitStatus(result);
}
