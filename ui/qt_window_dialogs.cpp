#include "ui/qt_window_dialogs.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

#include "platform/qt_printer.h"
#include "ui/saved_check.h"

namespace punchcheck {

namespace {

const char* const CheckFilter = "Saved checks (*.punchcheck)";

}  // namespace

punchcheck::PrinterOpener QtWindowDialogs::ChoosePrinter(QWidget* parent, const QString& title) {
    auto chosen = std::make_shared<QPrinter>();
    chosen->setDocName(title);
    QPrintDialog dialog(chosen.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return {};
    return [chosen, title] { return QtPrinter::OpenChosen(*chosen, title); };
}

WindowDialogs::PreviewEnd QtWindowDialogs::Preview(QWidget* parent, const std::function<void(Printer&)>& paint) {
    // Qt's own preview dialog would print through its own path, with no
    // word of a failure: this one hands its Print button back to the
    // window, which prints through libcups and reports every failure.
    QDialog dialog(parent);
    dialog.setObjectName("PreviewDialog");
    dialog.setWindowTitle("Print Preview");
    QPrinter target;
    auto* page = new QPrintPreviewWidget(&target, &dialog);
    page->setObjectName("PreviewPage");
    bool painted = true;
    QObject::connect(page, &QPrintPreviewWidget::paintRequested, &dialog, [&](QPrinter* printer) {
        try {
            const std::unique_ptr<QtPrinter> device = QtPrinter::OpenPreview(*printer);
            paint(*device);
        } catch (const std::exception&) {
            painted = false;
        }
    });

    auto* tools = new QToolBar(&dialog);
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
    if (!painted) return PreviewEnd::Failed;
    return print ? PreviewEnd::Print : PreviewEnd::Closed;
}

namespace {

// A file dialog that gives its own file type's suffix to a name typed
// without one before it asks about replacing the file.
QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                   const QString& suffix, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString QtWindowDialogs::ChoosePdfPath(QWidget* parent, const QString& suggested) {
    return ChooseFile(parent, "Export PDF", suggested, "PDF documents (*.pdf)", "pdf", QFileDialog::AcceptSave);
}

QString QtWindowDialogs::ChooseSavePath(QWidget* parent, const QString& suggested) {
    return ChooseFile(parent, "Save Check As", suggested, CheckFilter, SavedCheckSuffix, QFileDialog::AcceptSave);
}

QString QtWindowDialogs::ChooseOpenPath(QWidget* parent, const QString& folder) {
    return ChooseFile(parent, "Open Check", folder, CheckFilter, SavedCheckSuffix, QFileDialog::AcceptOpen);
}

}  // namespace punchcheck
