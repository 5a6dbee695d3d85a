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

// Qt's GUI arguments, which it keeps while it runs: the offscreen platform, which wins over
// QT_QPA_PLATFORM, and none of the run's own, which Qt could take for its options.
int QtArgc = 3;
char QtProgram[] = "punchcheck-batch", QtPlatformOption[] = "-platform", QtPlatform[] = "offscreen";
char* QtArgv[] = {QtProgram, QtPlatformOption, QtPlatform, nullptr};

// The PDF's temporary file, where it is named from the start: a signal that ends the run removes it
// first. A handler reaches only what lives as long as the program, and there is one PDF at most.
TemporaryNames PdfTemporaries;

void RemoveTemporariesAndEnd(int signal) {
    PdfTemporaries.RemoveAll();
    std::signal(signal, SIG_DFL);  // and the signal ends the program as it would have
    std::raise(signal);
}

// Every signal whose default ends the program, but one it ignores (SIGPIPE, and SIGHUP under nohup).
void RemoveTemporariesOnEndingSignals() {
    std::vector<int> ending = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGALRM, SIGUSR1,   SIGUSR2,
                               SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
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
    if (reason.empty()) return PrintFailure;
    std::string sentence(reason);
    // The reasons start in ASCII ("there is no default printer"): no locale decides the case.
    if (sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    if (std::string_view(".!?").find(sentence.back()) == std::string_view::npos) sentence += '.';
    return std::string(PrintFailure) + ' ' + sentence;
}

ReportPages::ReportPages(std::string pdf, std::string title) : pdfName_(std::move(pdf)), title_(std::move(title)) {
    // Standard error is for the schedule's errors: Qt's notes on the desktop session stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    });
    app_ = std::make_unique<QGuiApplication>(QtArgc, QtArgv);
}

ReportPages::~ReportPages() = default;

bool ReportPages::Open(const struct stat* input, const CodeChoice& code, const UnitSystem& units) {
    const QString title = QFile::decodeName(title_.c_str());
    try {
        if (pdfName_.empty()) {
            printer_ = QtPrinter::OpenCupsJob(LinkedCups, "", 1, title);
        } else {
            RemoveTemporariesOnEndingSignals();
            // The tests name the temporary file from the start, as a file system without unnamed files does.
            using enum WholeFile::Temporary;
            pdf_ = std::make_unique<WholeFile>(pdfName_, std::getenv("PUNCHCHECK_TEST_NAMED_TEMPORARY") ? Named : UnnamedWherePossible,
                                               &PdfTemporaries);
            if (const struct stat* existing = pdf_->Existing()) {
                if (input && existing->st_dev == input->st_dev && existing->st_ino == input->st_ino) {
                    throw Failure("it is the schedule being read");
                }
                // A new file under the name would leave the other names with the old one.
                if (existing->st_nlink > 1) throw Failure("it has other hard links, which would keep the old file");
            }
            printer_ = QtPrinter::OpenPdfInto(*pdf_, title);
        }
    } catch (const Failure& e) {
        if (pdfName_.empty()) {
            printProblem_ = e.what();  // Finish tells it: the rows are checked all the same
            return true;
        }
        std::cerr << "error: cannot write the PDF " << pdfName_ << ": " << e.what() << "\n";
        return false;
    }
    printer_->KeepDocumentOpen();
    floor_ = std::make_unique<FloorPages>(code, units);
    return true;
}

void ReportPages::Finish(BatchResult& result) {
    const bool anyPage = floor_ && floor_->ColumnPages() > 0;
    const bool keepOld = pdf_ && result.outputFailed;  // a run that failed leaves an older PDF as it was
    std::string problem = printProblem_;
    try {
        if (anyPage && !keepOld) floor_->Write(*printer_);
        if (printer_ && !keepOld) printer_->FinishDocument();  // which delivers nothing without a page, or when one failed
    } catch (const Failure& e) {
        problem = e.what();
    }
    // Pages asked for and not delivered are told, never passed over in silence.
    if (!anyPage && !keepOld && problem.empty()) {
        problem = pdf_ ? "no column was checked, so there is no page to write" : "No column was checked, so there is no page to print.";
    }
    if (pdf_ && (keepOld || !problem.empty())) {
        std::cerr << "error: the PDF " << pdfName_ << " could not be written" << (problem.empty() ? "" : ": " + problem) << "\n";
    } else if (!problem.empty()) {
        std::cerr << PrintFailureMessage(problem) << "\n";
    }
    if (keepOld || !problem.empty()) result.pagesFailed = true;
}

}  // namespace punchcheck
