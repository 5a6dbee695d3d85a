/*
 * Answers the window's requests for a printer, a preview or a file path with real dialogs.
 * Printing requests pass through PrintLibrary::Get, so the first one loads the library and may
 * throw PrintSupportMissing. The three path choosers share ChooseFile and never touch that
 * library.
 */
#include "ui/qt_window_dialogs.h"

#include <QDialog>
#include <QFileDialog>

#include "ui/print_library.h"
#include "ui/print_support.h"
#include "ui/saved_check.h"

namespace punchcheck {

namespace {

// Shared by saving and opening; its pattern must agree with SavedCheckSuffix, or saved files would
// not be listed when opening.
const char* const CheckFilter = "Saved checks (*.punchcheck)";

}  // namespace

punchcheck::PrinterOpener QtWindowDialogs::ChoosePrinter(QWidget* parent, const QString& title) {
    return printing_.Get().ChoosePrinter(parent, title);
}

WindowDialogs::PreviewEnd QtWindowDialogs::Preview(QWidget* parent, const std::function<void(Printer&)>& paint) {
    return printing_.Get().Preview(parent, paint);
}

// Called for the loading and its possible exception; the returned reference is not needed.
void QtWindowDialogs::LoadPrintSupport() { printing_.Get(); }

std::unique_ptr<Printer> QtWindowDialogs::OpenPdfExport(const QString& path, const QString& title) {
    return printing_.Get().OpenPdfExport(path, title);
}

namespace {

// A file dialog that gives its own file type's suffix to a name typed
// without one before it asks about replacing the file.
QString ChooseFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                   const QString& suffix, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet, while opening must not.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Given without a dot: with "pdf", a typed "plan" becomes "plan.pdf".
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
