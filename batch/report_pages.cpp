#include "batch/report_pages.h"

#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "calc/failure.h"
#include "platform/cups_job.h"
#include "platform/qt_printer.h"
#include "platform/whole_file.h"
#include "report/floor_pages.h"
#include "report/print_report.h"

namespace punchcheck {

namespace {

constexpr CupsCalls LinkedCups{FindCupsDestination, SubmitCupsPdf};

// The arguments Qt's GUI is started with: the offscreen platform, which
// wins over QT_QPA_PLATFORM, and none of the program's own, so that no
// argument of the run is taken for one of Qt's. Qt keeps them for as long
// as its GUI runs.
int QtArgc = 3;
char QtProgram[] = "punchcheck-batch";
char QtPlatformOption[] = "-platform";
char QtPlatform[] = "offscreen";
char* QtArgv[] = {QtProgram, QtPlatformOption, QtPlatform, nullptr};

// The PDF's temporary file, where the file system gives it a name from
// the start: a signal that ends the run removes it first. The program has
// one PDF at most; the handler can reach nothing but what lives as long as
// the program.
TemporaryNames PdfTemporaries;

void RemoveTemporariesAndEnd(int signal) {
    PdfTemporaries.RemoveAll();
    // The signal ends the program as it would have, once the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Every signal whose default is to end the program, but one it ignores
// (SIGPIPE, and SIGHUP under nohup), removes the PDF's temporary file first.
void RemoveTemporariesOnEndingSignals() {
    std::vector<int> ending = {SIGHUP,  SIGINT,    SIGQUIT,   SIGTERM, SIGALRM,   SIGUSR1, SIGUSR2,
                               SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGIO,     SIGSTKFLT, SIGPWR};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) ending.push_back(signal);
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigfillset(&action.sa_mask);
    for (const int signal : ending) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

std::string PrintFailureMessage(std::string_view reason) {
    std::string message = PrintFailure;
    if (reason.empty()) return message;
    message += ' ';
    const std::size_t first = message.size();
    message += reason;
    // The reasons are ASCII at their start ("there is no default printer",
    // "cannot reach the print service at ..."): no locale decides the case.
    if (message[first] >= 'a' && message[first] <= 'z') message[first] = static_cast<char>(message[first] - 'a' + 'A');
    const char last = message.back();
    if (last != '.' && last != '!' && last != '?') message += '.';
    return message;
}

ReportPages::ReportPages(std::string pdf, std::string title) : pdfName_(std::move(pdf)), title_(std::move(title)) {
    // Standard error is for the schedule's own errors: the toolkit's notes
    // about the desktop session (no runtime folder, say) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    app_ = std::make_unique<QGuiApplication>(QtArgc, QtArgv);
}

ReportPages::~ReportPages() = default;

bool ReportPages::Open(const struct stat* input, const CodeChoice& code, const UnitSystem& units) {
    const QString title = QFile::decodeName(title_.c_str());
    if (!pdfName_.empty()) {
        try {
            RemoveTemporariesOnEndingSignals();
            // The tests name the temporary file from the start, as a file
            // system without unnamed files does.
            const auto temporary = std::getenv("PUNCHCHECK_TEST_NAMED_TEMPORARY") != nullptr
                                       ? WholeFile::Temporary::Named
                                       : WholeFile::Temporary::UnnamedWherePossible;
            pdf_ = std::make_unique<WholeFile>(pdfName_, temporary, &PdfTemporaries);
            if (const struct stat* existing = pdf_->Existing()) {
                if (input && existing->st_dev == input->st_dev && existing->st_ino == input->st_ino) {
                    throw Failure("it is the schedule being read");
                }
                // A new file under the name would leave the other names with the old one.
                if (existing->st_nlink > 1) throw Failure("it has other hard links, which would keep the old file");
            }
            printer_ = QtPrinter::OpenPdfInto(*pdf_, title);
        } catch (const Failure& e) {
            std::cerr << "error: cannot write the PDF " << pdfName_ << ": " << e.what() << "\n";
            return false;
        }
    } else {
        try {
            printer_ = QtPrinter::OpenCupsJob(LinkedCups, "", 1, title);
        } catch (const PrinterError& e) {
            printProblem_ = e.what();
            return true;
        }
    }
    printer_->KeepDocumentOpen();
    floor_ = std::make_unique<FloorPages>(code, units);
    return true;
}

void ReportPages::Finish(BatchResult& result) {
    const bool anyPage = floor_ && floor_->ColumnPages() > 0;
    if (pdf_) {
        std::string error;
        try {
            // A run that failed leaves the old file as it was.
            if (!result.outputFailed) {
                if (!anyPage) throw Failure("no column was checked, so there is no page to write");
                floor_->Write(*printer_);
                printer_->FinishDocument();
            }
        } catch (const Failure& e) {
            error = e.what();
        }
        if (result.outputFailed || !error.empty()) {
            std::cerr << "error: the PDF " << pdfName_ << " could not be written"
                      << (error.empty() ? "" : ": " + error) << "\n";
            result.pagesFailed = true;
        }
        printer_.reset();
        pdf_.reset();
        return;
    }
    if (printer_) {
        try {
            if (anyPage) floor_->Write(*printer_);
            // Delivers nothing when a page failed, or none was written.
            printer_->FinishDocument();
        } catch (const PrinterError& e) {
            printProblem_ = e.what();
        }
    }
    // A print asked for that sends no job is told, never passed over in silence.
    if (!anyPage && printProblem_.empty()) printProblem_ = "No column was checked, so there is no page to print.";
    if (!printProblem_.empty()) {
        std::cerr << PrintFailureMessage(printProblem_) << "\n";
        result.pagesFailed = true;
    }
}

}  // namespace punchcheck
