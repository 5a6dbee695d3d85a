#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "report/print_report.h"
#include "ui/window_dialogs.h"

class QWidget;

namespace punchcheck {

class Printer;

// What the print library gives the window: Qt's print dialog and preview,
// and the print devices on Qt's painting and libcups. The window opens the
// library on the first print, preview or export, so that starting the
// window loads neither Qt's print support nor libcups.
class PrintSupport {
public:
    virtual ~PrintSupport() = default;
    // The system's default printer, for "&Print".
    virtual std::unique_ptr<Printer> OpenDefault() = 0;
    // A PDF file written whole at `path` when the page ends.
    virtual std::unique_ptr<Printer> OpenPdfExport(const QString& path, const QString& title) = 0;
    // As WindowDialogs' print dialog and preview.
    virtual PrinterOpener ChoosePrinter(QWidget* parent, const QString& title) = 0;
    virtual WindowDialogs::PreviewEnd Preview(QWidget* parent, const std::function<void(Printer&)>& paint) = 0;
};

// The library's one entry point, by the name that the window looks up.
// The number in the name changes whenever PrintSupport does, so that a
// library of another build is refused instead of called.
#define PUNCHCHECK_PRINT_SUPPORT_ENTRY punchcheck_print_support_1
#define PUNCHCHECK_PRINT_NAME_OF(entry) #entry
#define PUNCHCHECK_PRINT_NAME(entry) PUNCHCHECK_PRINT_NAME_OF(entry)
inline constexpr const char* PrintSupportEntry = PUNCHCHECK_PRINT_NAME(PUNCHCHECK_PRINT_SUPPORT_ENTRY);
using PrintSupportEntryFunction = PrintSupport* (*)();

}  // namespace punchcheck
