#include "ui/qt_window_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

#include "platform/qt_printer.h"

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

bool QtWindowDialogs::Preview(QWidget* parent, const std::function<void(Printer&)>& paint) {
    QPrintPreviewDialog dialog(parent);
    bool painted = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        try {
            const std::unique_ptr<QtPrinter> device = QtPrinter::OpenPreview(*target);
            paint(*device);
        } catch (const std::exception&) {
            painted = false;
        }
    });
    dialog.exec();
    return painted;
}

QString QtWindowDialogs::ChoosePdfPath(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Export PDF", suggested, "PDF documents (*.pdf)");
}

QString QtWindowDialogs::ChooseSavePath(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Save Check As", suggested, CheckFilter);
}

QString QtWindowDialogs::ChooseOpenPath(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, "Open Check", folder, CheckFilter);
}
