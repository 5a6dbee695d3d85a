#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>

#include "platform/printer.h"
#include "platform/qt_printer.h"
#include "platform/user_messages.h"
#include "punchcheck_version.h"
#include "ui/check_files.h"
#include "ui/design_basis.h"
#include "ui/form1.h"
#include "ui/recent_files.h"
#include "ui/window_dialogs.h"
#include "ui/window_menu.h"

using namespace punchcheck;

MainWindow::MainWindow(UserMessages& messages, PrinterOpener openPrinter, WindowDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), messages_(messages), dialogs_(dialogs),
      form_(new Form1(messages, std::move(openPrinter))) {
    setObjectName("MainWindow");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(form_);
    files_ = new CheckFiles(*this, *form_, messages_, dialogs_);
    files_->setParent(this);

    MenuActions actions;
    actions.newCheck = [this] { files_->New(); };
    actions.open = [this] { files_->Open(); };
    actions.save = [this] { files_->Save(); };
    actions.saveAs = [this] { files_->SaveAs(); };
    actions.print = [this] { PrintChosen(); };
    actions.preview = [this] { PreviewPage(); };
    actions.exportPdf = [this] { ExportPdf(); };
    actions.quit = [this] {
        if (close()) QCoreApplication::quit();
    };
    actions.designBasis = [this] { ShowDesignBasis(this); };
    actions.about = [this] { ShowAbout(); };
    actions.recentFiles = [] { return RecentFiles(); };
    actions.openRecent = [this](const QString& path) {
        if (files_->MayDiscard()) files_->OpenFile(path);
    };
    BuildWindowMenu(*menuBar(), actions);

    // The drawn client area below the menu, nothing else moved.
    setFixedSize(form_->width(), form_->height() + menuBar()->sizeHint().height());
    move(form_->pos());
}

MainWindow::~MainWindow() = default;

void MainWindow::closeEvent(QCloseEvent* event) {
    if (files_->MayDiscard()) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString MainWindow::Title() const { return QString::fromStdString(form_->record().Comment).trimmed(); }

void MainWindow::PrintChosen() {
    // The check first: a check that stops asks for no printer.
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome) {
        const PrinterOpener chosen = dialogs_.ChoosePrinter(this, Title());
        if (chosen) DeliverReport(inputs, outcome, messages_, chosen, PrintFailure);
    });
}

void MainWindow::PreviewPage() {
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome) {
        const bool painted =
            dialogs_.Preview(this, [&](Printer& printer) { WriteReportPage(printer, inputs, outcome); });
        if (!painted) messages_.Inform(PrintFailure, "", "the preview of the page could not be drawn");
    });
}

void MainWindow::ExportPdf() {
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome) {
        const QFileInfo saved(files_->path());
        const QString base = saved.fileName().isEmpty() ? QDir::home().filePath("check")
                                                        : saved.dir().filePath(saved.completeBaseName());
        QString path = dialogs_.ChoosePdfPath(this, base + ".pdf");
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
        const QString title = Title();
        DeliverReport(inputs, outcome, messages_, [&] { return QtPrinter::OpenPdfExport(path, title); },
                      QString("The PDF could not be written to \"%1\".").arg(QDir::toNativeSeparators(path))
                          .toStdString());
    });
}

void MainWindow::ShowAbout() {
    messages_.Inform(std::string("PunchCheck ") + PunchCheckVersion +
                         "\n\nChecks a concrete slab for punching shear around one column.\n"
                         "Help, \"Design basis\" gives the formulas and the cases.\n\nMIT licence.",
                     "About PunchCheck", "");
}
