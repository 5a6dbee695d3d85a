/*
 * Refuses an unsuitable target before a document is opened, then keeps one printer writing into
 * file_ until Commit finishes it.
 */
#include "batch/pdf_target.h"

#include <QFile>

#include "calc/failure.h"
#include "platform/qt_printer.h"

namespace punchcheck {

PdfTarget::PdfTarget(const QString& path, const struct stat* input, const QString& title)
    : file_(QFile::encodeName(path).toStdString()) {
    if (const struct stat* existing = file_.Existing()) {
        // Device and inode together identify a file, so another spelling of the input's path is
        // caught too.
        if (input && existing->st_dev == input->st_dev && existing->st_ino == input->st_ino) {
            throw Failure("it is the schedule being read");
        }
        // A new file under the name would leave the other names with the old one.
        if (existing->st_nlink > 1) throw Failure("it has other hard links, which would keep the old file");
    }
    printer_ = QtPrinter::OpenPdfInto(file_, title);
    printer_->KeepDocumentOpen();
}

// Defined here, where unique_ptr can see a complete QtPrinter; printer_ is destroyed before file_.
PdfTarget::~PdfTarget() = default;

void PdfTarget::Commit() {
    if (printer_->PagesEnded() == 0) throw Failure("no column was checked, so there is no page to write");
    printer_->FinishDocument();
}

}  // namespace punchcheck
