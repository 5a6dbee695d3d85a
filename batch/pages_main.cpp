// punchcheck-batch-pages: punchcheck-batch with the report pages, into one
// PDF or one print job. punchcheck-batch hands a run with --pdf or --print
// to it, with the same arguments; it is not run by hand. It links Qt's
// painting alone; libcups comes with punchcheck-batch-cups, loaded for a
// print.
#include <QFile>
#include <QGuiApplication>

#include <iostream>
#include <memory>

#include "batch/batch_program.h"
#include "batch/batch_run.h"
#include "batch/loaded_cups.h"
#include "batch/pdf_target.h"
#include "batch/print_failure.h"
#include "calc/failure.h"
#include "platform/printer.h"
#include "platform/qt_printer.h"

using namespace punchcheck;

namespace {

class QtPages : public PageMaker {
public:
    std::optional<int> Start(int& argc, char* argv[]) override {
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        return std::nullopt;
    }

    bool Open(const PageRequest& request, const struct stat* input, Printer*& pages) override {
        const QString title = QFile::decodeName(request.title.c_str());
        if (!request.pdf.empty()) {
            try {
                pdf_ = std::make_unique<PdfTarget>(QFile::decodeName(request.pdf.c_str()), input, title);
            } catch (const Failure& e) {
                std::cerr << "error: cannot write the PDF " << request.pdf << ": " << e.what() << "\n";
                return false;
            }
            pages = pdf_->printer();
            return true;
        }
        try {
            printer_ = QtPrinter::OpenCupsJob(LoadedCups(), "", 1, title);
            printer_->KeepDocumentOpen();
            pages = printer_.get();
        } catch (const PrinterError& e) {
            printProblem_ = e.what();
        }
        return true;
    }

    void Finish(const PageRequest& request, BatchResult& result) override {
        if (pdf_) {
            std::string error;
            try {
                // A run that failed leaves the old file as it was.
                if (!result.pagesFailed && !result.outputFailed) pdf_->Commit();
            } catch (const Failure& e) {
                error = e.what();
            }
            if (result.pagesFailed || result.outputFailed || !error.empty()) {
                std::cerr << "error: the PDF " << request.pdf << " could not be written"
                          << (error.empty() ? "" : ": " + error) << "\n";
                result.pagesFailed = true;
            }
            pdf_.reset();
            return;
        }
        if (printer_) {
            try {
                // Delivers nothing when a page failed.
                printer_->FinishDocument();
            } catch (const PrinterError& e) {
                printProblem_ = e.what();
            }
            if (printProblem_.empty() && result.pagesFailed) printProblem_ = "a report page could not be drawn";
        }
        if (!printProblem_.empty()) {
            std::cerr << PrintFailureMessage(printProblem_) << "\n";
            result.pagesFailed = true;
        }
    }

private:
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<PdfTarget> pdf_;
    std::unique_ptr<QtPrinter> printer_;
    std::string printProblem_;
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
    QtPages pages;
    return BatchMain(argc, argv, pages);
}
