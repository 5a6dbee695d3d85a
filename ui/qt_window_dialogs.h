#pragma once

#include "ui/window_dialogs.h"

namespace punchcheck {

// The choosers on Qt's dialogs: QPrintDialog, a preview on
// QPrintPreviewWidget whose Print button hands back to the window's own
// print route, and QFileDialog.
class QtWindowDialogs : public WindowDialogs {
public:
    punchcheck::PrinterOpener ChoosePrinter(QWidget* parent, const QString& title) override;
    PreviewEnd Preview(QWidget* parent, const std::function<void(Printer&)>& paint) override;
    QString ChoosePdfPath(QWidget* parent, const QString& suggested) override;
    QString ChooseSavePath(QWidget* parent, const QString& suggested) override;
    QString ChooseOpenPath(QWidget* parent, const QString& folder) override;
};

}  // namespace punchcheck
