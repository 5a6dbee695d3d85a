// punchcheck-batch: checks every column of a floor's column schedule, read
// from CSV, as the window checks one, and writes a table of results and,
// on request, the report page of every column into one PDF or one print job.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "batch/batch_run.h"
#include "platform/qt_printer.h"

using namespace punchcheck;

namespace {

constexpr int Rejected = 2;

const char* const Description =
    "Checks a floor's columns for punching shear, one row of a CSV column schedule each.\n"
    "\n"
    "The header row names the columns, in any order and any case: ID, Fcu, Fy, W, Q, d, As,\n"
    "a, b, Case (1..11, as the window shows it), and optionally Circular and Factor (0/1,\n"
    "yes/no or true/false; default no). b may be empty for a circular column. Units are\n"
    "the window's: N/mm2, ton/m2, tons, cm, cm2 per metre. Numbers are read strictly.\n"
    "\n"
    "Each column gets the window's check; the results go to standard output, every\n"
    "rejected row to standard error with its line and column.\n"
    "\n"
    "Exit status: 0 every column passes, 1 some column is NOT OK, 2 a row or the file\n"
    "was rejected, or the report pages could not be written.";

OutputFormat ParseFormat(const QString& name, bool& ok) {
    ok = true;
    if (name == "table") return OutputFormat::Table;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "json") return OutputFormat::Json;
    ok = false;
    return OutputFormat::Table;
}

// The PDF is written beside its final name and moved there whole, so that
// a run that fails leaves no half-written file under that name.
class PdfTarget {
public:
    explicit PdfTarget(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {}

    bool Open(QString& error) {
        const QDir folder = QFileInfo(path_).absoluteDir();
        if (!folder.exists()) {
            error = "the folder " + folder.path() + " does not exist";
            return false;
        }
        partial_.setFileTemplate(path_ + ".partial-XXXXXX");
        if (!partial_.open()) {
            error = "cannot write in " + folder.path() + ": " + partial_.errorString();
            return false;
        }
        partial_.close();
        printer_ = QtPrinter::OpenPdf(partial_.fileName());
        printer_->KeepDocumentOpen();
        return true;
    }
    QtPrinter* printer() { return printer_.get(); }

    // Finishes the document and puts it under its name; false when it
    // could not, and then nothing is left under that name by this run.
    bool Commit(QString& error) {
        if (printer_->PagesEnded() == 0) {
            error = "no column was checked, so there is no page to write";
            return false;
        }
        try {
            printer_->FinishDocument();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        printer_.reset();
        std::error_code ec;
        std::filesystem::rename(partial_.fileName().toStdString(), path_.toStdString(), ec);
        if (ec) {
            error = QString::fromStdString(ec.message());
            return false;
        }
        partial_.setAutoRemove(false);
        return true;
    }

private:
    QString path_;
    QTemporaryFile partial_;
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Pages are laid out with fonts but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error is for the schedule's own errors: the toolkit's notes
    // about the desktop session (no runtime folder, say) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("punchcheck-batch");

    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    parser.addHelpOption();
    parser.addPositionalArgument("FILE", "The column schedule as CSV; - reads standard input.");
    const QCommandLineOption formatOption("format", "Output as table (the default, aligned), csv or json.", "FORMAT",
                                          "table");
    const QCommandLineOption pdfOption("pdf", "Write every checked column's report page into one PDF file.", "FILE");
    const QCommandLineOption printOption("print", "Send every checked column's report page to the default printer, "
                                                  "as one job.");
    const QCommandLineOption quietOption("quiet", "Show no progress on a terminal.");
    parser.addOptions({formatOption, pdfOption, printOption, quietOption});
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        std::cerr << "error: name one CSV file, or - for standard input (see --help)\n";
        return Rejected;
    }
    bool formatOk = false;
    BatchOptions options;
    options.format = ParseFormat(parser.value(formatOption), formatOk);
    if (!formatOk) {
        std::cerr << "error: --format takes table, csv or json, not \"" << parser.value(formatOption).toStdString()
                  << "\"\n";
        return Rejected;
    }
    options.progress = !parser.isSet(quietOption) && isatty(STDERR_FILENO);
    if (parser.isSet(pdfOption) && parser.isSet(printOption)) {
        std::cerr << "error: --pdf and --print cannot be used together\n";
        return Rejected;
    }

    std::ifstream file;
    std::istream* in = &std::cin;
    if (files[0] != "-") {
        file.open(QFile::encodeName(files[0]).toStdString(), std::ios::binary);
        if (!file) {
            std::cerr << "error: cannot read " << files[0].toStdString() << "\n";
            return Rejected;
        }
        in = &file;
    }

    std::unique_ptr<PdfTarget> pdf;
    std::unique_ptr<QtPrinter> printer;
    Printer* pages = nullptr;
    if (parser.isSet(pdfOption)) {
        pdf = std::make_unique<PdfTarget>(parser.value(pdfOption));
        QString error;
        if (!pdf->Open(error)) {
            std::cerr << "error: cannot write the PDF " << parser.value(pdfOption).toStdString() << ": "
                      << error.toStdString() << "\n";
            return Rejected;
        }
        pages = pdf->printer();
    }
    bool printFailed = false;
    if (parser.isSet(printOption)) {
        try {
            printer = QtPrinter::OpenDefault();
            printer->KeepDocumentOpen();
            pages = printer.get();
        } catch (const std::exception&) {
            printFailed = true;
        }
    }

    BatchResult result = RunBatch(*in, std::cout, std::cerr, options, pages);

    if (pdf) {
        QString error;
        if (result.pagesFailed || !pdf->Commit(error)) {
            std::cerr << "error: the PDF " << parser.value(pdfOption).toStdString() << " could not be written"
                      << (error.isEmpty() ? "" : ": " + error.toStdString()) << "\n";
            result.pagesFailed = true;
        }
    }
    if (printer) {
        try {
            printer->FinishDocument();
        } catch (const std::exception&) {
            printFailed = true;
        }
        printFailed = printFailed || result.pagesFailed;
    }
    if (printFailed) {
        std::cerr << "There was a problem printing to your printer.\n";
        result.pagesFailed = true;
    }
    return ExitStatus(result);
}
