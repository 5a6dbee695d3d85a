#pragma once

#include <QMainWindow>

#include "report/print_report.h"

class CheckFiles;
class Form1;
class UserMessages;
class WindowDialogs;

// The program's window: the menu bar above Form1, whose layout stays as it
// was drawn. It grows by the menu's height and keeps its fixed size.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `openPrinter` opens the default printer for "&Print"; `dialogs` are
    // the print, preview and file dialogs.
    MainWindow(UserMessages& messages, punchcheck::PrinterOpener openPrinter, WindowDialogs& dialogs,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    Form1& form() { return *form_; }
    CheckFiles& files() { return *files_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PrintChosen();
    void PreviewPage();
    void ExportPdf();
    void ShowAbout();
    QString Title() const;

    UserMessages& messages_;
    WindowDialogs& dialogs_;
    Form1* form_;
    CheckFiles* files_;
};
