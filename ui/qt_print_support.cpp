// The print library: Qt's print support and libcups, which the window
// loads on its first print, preview or export (ui/print_library.h).
#include <QAction>
#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "platform/printer.h"
#include "platform/qt_printer.h"
#include "ui/print_support.h"

namespace punchcheck {

namespace {

// Returns an empty opener when the user cancels, so the caller must test it before use. Otherwise
// the opener shares ownership of the QPrinter with the user's choices, which therefore outlives
// the dialog and this function until the last copy of the opener is gone.
PrinterOpener ChooseCupsPrinter(QWidget* parent, const QString& title) {
    auto chosen = std::make_shared<QPrinter>();
    chosen->setDocName(title);
    QPrintDialog dialog(chosen.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return {};
    return [chosen, title] { return QtPrinter::OpenChosen(*chosen, title); };
}

// Blocks until the dialog ends and sends nothing to a printer itself: the Print button just sets a
// flag and closes the dialog, and the caller acts on the returned value.
WindowDialogs::PreviewEnd PreviewPage(QWidget* parent, const std::function<void(Printer&)>& paint) {
    // Qt's own preview dialog would print through its own path, with no
    // word of a failure: this one hands its Print button back to the
    // window, which prints through libcups and reports every failure.
    QDialog dialog(parent);
    dialog.setObjectName("PreviewDialog");
    dialog.setWindowTitle("Print Preview");
    QPrinter target;
    auto* page = new QPrintPreviewWidget(&target, &dialog);
    page->setObjectName("PreviewPage");
    // Goes false at the first failed paint and is never set back, even if a later repaint
    // succeeds.
    bool painted = true;
    QObject::connect(page, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* printer) {
        // The preview can ask for painting more than once, and each request gets its own device.
        // PrinterError is caught inside the slot because Qt does not support exceptions passing
        // through its signal delivery.
        try {
            const std::unique_ptr<QtPrinter> device = QtPrinter::OpenPreview(*printer);
            paint(*device);
        } catch (const PrinterError&) {
            painted = false;
        }
    });

    auto* tools = new QToolBar(&dialog);
    // The handlers may capture locals by reference because exec() below keeps this function
    // running while the actions can fire. An empty key, as for "Fit page", leaves the action
    // without a shortcut.
    auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto run) {
        QAction* action = tools->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty()) action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, &dialog, run);
        return action;
    };
    bool print = false;
    add("PreviewPrintAction", "&Print\u2026", QKeySequence::Print, [&] {
        print = true;
        dialog.accept();
    });
    tools->addSeparator();
    add("PreviewFitAction", "Fit &page", {}, [page] { page->fitInView(); });
    add("PreviewZoomInAction", "Zoom &in", QKeySequence::ZoomIn, [page] { page->zoomIn(); });
    add("PreviewZoomOutAction", "Zoom &out", QKeySequence::ZoomOut, [page] { page->zoomOut(); });
    tools->addSeparator();
    add("PreviewCloseAction", "&Close", QKeySequence(Qt::Key_Escape), [&] { dialog.reject(); });

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(page);
    dialog.resize(640, 820);
    page->fitInView();
    dialog.exec();
    // Failure is tested first: if a paint failed and the user still pressed Print, the result is
    // Failed, and the window reports it instead of printing.
    if (!painted) return WindowDialogs::PreviewEnd::Failed;
    return print ? WindowDialogs::PreviewEnd::Print : WindowDialogs::PreviewEnd::Closed;
}

class QtPrintSupport : public PrintSupport {
public:
    std::unique_ptr<Printer> OpenDefault() override { return QtPrinter::OpenDefault(); }
    std::unique_ptr<Printer> OpenPdfExport(const QString& path, const QString& title) override {
        return QtPrinter::OpenPdfExport(path, title);
    }
    PrinterOpener ChoosePrinter(QWidget* parent, const QString& title) override {
        return ChooseCupsPrinter(parent, title);
    }
    WindowDialogs::PreviewEnd Preview(QWidget* parent, const std::function<void(Printer&)>& paint) override {
        return PreviewPage(parent, paint);
    }
};

}  // namespace

}  // namespace punchcheck

// C linkage keeps the name unmangled, so it matches the PrintSupportEntry string built from the
// same macro, and default visibility exports it even where the build hides symbols. The static
// object is made on the first call and stays the library's: callers must not delete it.
extern "C" __attribute__((visibility("default"))) punchcheck::PrintSupport* PUNCHCHECK_PRINT_SUPPORT_ENTRY() {
    static punchcheck::QtPrintSupport support;
    return &support;
}
