#pragma once

#include "ui/window_dialogs.h"

namespace punchcheck {

class PrintLibrary;

// The choosers on Qt's dialogs: QFileDialog here, and the print dialog
// and the preview from the print library, which is loaded for the first
// of them.
class QtWindowDialogs : public WindowDialogs {
public:
    explicit QtWindowDialogs(PrintLibrary& printing) : printing_(printing) {}

    punchcheck::PrinterOpener ChoosePrinter(QWidget* parent, const QString& title) override;
    PreviewEnd Preview(QWidget* parent, const std::function<void(Printer&)>& paint) override;
    QString ChoosePdfPath(QWidget* parent, const QString& suggested) override;
    QString ChooseSavePath(QWidget* parent, const QString& suggested) override;
    QString ChooseOpenPath(QWidget* parent, const QString& folder) override;
    void LoadPrintSupport() override;
    std::unique_ptr<Printer> OpenPdfExport(const QString& path, const QString& title) override;

private:
    PrintLibrary& printing_;
};

}  // namespace punchcheck
