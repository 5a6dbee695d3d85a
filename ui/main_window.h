#pragma once

#include <QMainWindow>

#include "report/print_report.h"

namespace punchcheck {

class CheckFiles;
class CompareCodesDialog;
class Form1;
class FurtherChecksPanel;
class UserMessages;
class WindowDialogs;

// The program's window: the menu bar above Form1, whose layout stays as it
// was drawn, the panel of further checks right of it, and a status bar for
// notes about the file. It grows by their heights and keeps its fixed size.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `openPrinter` opens the default printer for "&Print"; `dialogs` are
    // the print, preview and file dialogs.
    MainWindow(UserMessages& messages, punchcheck::PrinterOpener openPrinter, WindowDialogs& dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    Form1& form() { return *form_; }
    FurtherChecksPanel& furtherChecks() { return *further_; }
    CheckFiles& files() { return *files_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False, after the one message that says so, when the print library
    // cannot be loaded: nothing is checked, asked or written then.
    bool PrintSupportLoaded();
    void PrintChosen();
    void PrintPage(const punchcheck::DesignData& inputs, const punchcheck::CheckOutcome& outcome,
                   const punchcheck::PassingSizes& sizes);
    void PreviewPage();
    void ExportPdf();
    void ShowAbout();
    void CompareCodes();
    QString Title() const;

    UserMessages& messages_;
    WindowDialogs& dialogs_;
    Form1* form_;
    FurtherChecksPanel* further_;
    CompareCodesDialog* compare_ = nullptr;
    CheckFiles* files_;
};

}  // namespace punchcheck
