#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/printer.h"
#include "report/print_report.h"

class QWidget;

namespace punchcheck {

class Printer;

// The window's modal choosers: the print dialog, the preview and the file
// dialogs. Tests answer them with a fake, so that no test waits on one.
class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;
    // Qt's print dialog, printer and copies. The opener of the printer
    // chosen there, or an empty one when the user cancelled.
    virtual punchcheck::PrinterOpener ChoosePrinter(QWidget* parent, const QString& title) = 0;
    // How a preview ended: closed, its Print button pressed (the caller
    // prints the same page through its own print route, whose failures it
    // reports), or painting failed.
    enum class PreviewEnd { Closed, Print, Failed };
    // A preview of the page that `paint` writes to the device it is given.
    virtual PreviewEnd Preview(QWidget* parent, const std::function<void(Printer&)>& paint) = 0;
    // Where to write a PDF, a saved check, or which saved check to open;
    // empty when the user cancelled. A name typed without a suffix gets the
    // file type's own before the dialog asks about replacing it.
    virtual QString ChoosePdfPath(QWidget* parent, const QString& suggested) = 0;
    virtual QString ChooseSavePath(QWidget* parent, const QString& suggested) = 0;
    virtual QString ChooseOpenPath(QWidget* parent, const QString& folder) = 0;

    // Loads what the print dialog, the preview and the export need, before
    // the first of them; throws PrintSupportMissing when it cannot be loaded.
    // Choosers that need nothing loaded have nothing to do.
    virtual void LoadPrintSupport() {}
    // The device "Export PDF" writes the page to: the file at `path`,
    // written whole when the page ends. Choosers that export nothing refuse.
    virtual std::unique_ptr<Printer> OpenPdfExport(const QString& /*path*/, const QString& /*title*/) {
        throw PrinterError("no PDF can be written here");
    }
};

}  // namespace punchcheck
