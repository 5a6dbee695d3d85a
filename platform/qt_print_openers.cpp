// The print device's openers that need Qt's print support or libcups as
// the program links them: the window's.
#include <QPrinter>

#include <algorithm>

#include "platform/cups_job.h"
#include "platform/qt_printer.h"

namespace punchcheck {

namespace {

constexpr CupsCalls LinkedCups{FindCupsDestination, SubmitCupsPdf};

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::OpenDefault(const QString& title) { return OpenCupsJob(LinkedCups, "", 1, title); }

std::unique_ptr<QtPrinter> QtPrinter::OpenChosen(const QPrinter& chosen, const QString& title) {
    return OpenCupsJob(LinkedCups, chosen.printerName().toStdString(), std::max(1, chosen.copyCount()), title);
}

std::unique_ptr<QtPrinter> QtPrinter::OpenPreview(QPrinter& target) {
    return std::unique_ptr<QtPrinter>(new QtPrinter(static_cast<QPagedPaintDevice&>(target)));
}

}  // namespace punchcheck
