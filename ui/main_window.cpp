#include "ui/main_window.h"


#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/printer.h"
#include "platform/user_messages.h"
#include "punchcheck_version.h"
#include "ui/check_files.h"
#include "ui/compare_codes.h"
#include "ui/design_basis.h"
#include "ui/form1.h"
#include "ui/further_checks_panel.h"
#include "ui/own_factor_input.h"
#include "ui/program_settings.h"
#include "ui/recent_files.h"
#include "ui/window_dialogs.h"
#include "ui/window_menu.h"

namespace punchcheck {

namespace {

// Where the settings keep the unit system between runs.
const char* const UnitsSetting = "units";

}  // namespace


MainWindow::MainWindow(UserMessages& messages, PrinterOpener openPrinter, WindowDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), messages_(messages), dialogs_(dialogs),
      form_(new Form1(messages, std::move(openPrinter))), further_(new FurtherChecksPanel) {
    setObjectName("MainWindow");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window stands where Form1 was drawn to stand. Form1 keeps its
    // place at the top left; the further checks stand right of it.
    const QPoint place = form_->pos();
    auto* central = new QWidget;
    central->setObjectName("CentralArea");
    form_->setParent(central);
    form_->move(0, 0);
    further_->setParent(central);
    // The element's choice stands at the panel's top, the own factor under it.
    further_->AddInputs(&form_->ownFactorInput());
    further_->AddInputs(form_->elementInputs());
    further_->setGeometry(form_->width(), 0, FurtherChecksPanel::PanelWidth, form_->height());
    central->setFixedSize(form_->width() + FurtherChecksPanel::PanelWidth, form_->height());
    setCentralWidget(central);
    // In the window's unit system, which a change of it checks anew in.
    connect(form_, &Form1::verdictShown, further_, &FurtherChecksPanel::Show);
    connect(form_, &Form1::verdictCleared, further_, &FurtherChecksPanel::Clear);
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
    actions.designBasis = [this] { ShowDesignBasis(this, form_->code()); };
    actions.about = [this] { ShowAbout(); };
    actions.recentFiles = [] { return RecentFilesStillThere(); };
    actions.openRecent = [this](const QString& path) {
        if (files_->MayDiscard()) files_->OpenFile(path);
    };
    actions.chooseCode = [this](const CodeChoice& choice) { form_->ChooseCode(choice); };
    actions.compareCodes = [this] { CompareCodes(); };
    actions.chooseUnits = [this](const UnitSystem& system) {
        form_->ChooseUnits(system);
        ProgramSettings().setValue(UnitsSetting, QString::fromUtf8(system.key.data(), static_cast<qsizetype>(system.key.size())));
    };
    BuildWindowMenu(*menuBar(), actions);
    connect(form_, &Form1::unitsChanged, this, [this](const UnitSystem& system) {
        findChild<QAction*>(UnitsActionName(system))->setChecked(true);
    });
    // The unit system chosen in the last run.
    if (const UnitSystem* kept = FindUnitSystem(ProgramSettings().value(UnitsSetting).toString().toStdString())) {
        form_->ChooseUnits(*kept);
    }
    connect(form_, &Form1::codeChanged, this, [this](const CodeChoice& choice) {
        findChild<QAction*>(CodeActionName(choice))->setChecked(true);
    });
    // The menu's keys win over a box's own editing keys (Ctrl+E is "end of
    // line" in a line edit on this desktop).
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) box->installEventFilter(this);
    form_->ownFactorInput().box().installEventFilter(this);

    statusBar()->setObjectName("StatusBar");
    statusBar()->setSizeGripEnabled(false);
    connect(files_, &CheckFiles::noteChanged, this, [this](const QString& note) {
        if (note.isEmpty()) statusBar()->clearMessage(); else statusBar()->showMessage(note);
    });

    // The drawn client area between the menu and the status bar, nothing else moved.
    setFixedSize(central->width(),
                 central->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    move(place);
}

MainWindow::~MainWindow() = default;

// Qt offers a key to the focused box as ShortcutOverride before it tries shortcuts, and a box that
// accepts it keeps the key. Returning true with the event ignored stops the box from seeing that
// offer. Keys of disabled actions, and keys no menu action has, go on to the box.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : menuBar()->findChildren<QAction*>()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                // Not taken by the box: the shortcut goes to the menu.
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Ignoring the event keeps the window open and makes close() return false, which the quit action
// relies on.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (files_->MayDiscard()) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString MainWindow::Title() const { return QString::fromStdString(form_->record().Comment).trimmed(); }

// Only PrintSupportMissing becomes a message; another exception would pass on to the caller.
bool MainWindow::PrintSupportLoaded() {
    try {
        dialogs_.LoadPrintSupport();
        return true;
    } catch (const PrintSupportMissing& e) {
        messages_.Inform(PrintSupportMissingText, "", e.what());
        return false;
    }
}

void MainWindow::PrintChosen() {
    if (!PrintSupportLoaded()) return;
    // The check first: a check that stops asks for no printer.
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
        PrintPage(inputs, outcome, sizes);
    });
}

void MainWindow::PrintPage(const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
    const PrinterOpener chosen = dialogs_.ChoosePrinter(this, Title());
    if (chosen) DeliverReport(inputs, outcome, messages_, chosen, PrintFailure, sizes, form_->units());
}

void MainWindow::PreviewPage() {
    if (!PrintSupportLoaded()) return;
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
        // The preview is modal: the inputs cannot change while it is up, so
        // its Print button prints the page it showed, by the one print route.
        switch (dialogs_.Preview(this, [&](Printer& printer) {
            WriteReportPage(printer, inputs, outcome, sizes, form_->units());
        })) {
        case WindowDialogs::PreviewEnd::Closed: break;
        case WindowDialogs::PreviewEnd::Print: PrintPage(inputs, outcome, sizes); break;
        case WindowDialogs::PreviewEnd::Failed:
            messages_.Inform(PrintFailure, "", "the preview of the page could not be drawn");
            break;
        }
    });
}

void MainWindow::ExportPdf() {
    if (!PrintSupportLoaded()) return;
    form_->ProducePage([this](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
        const QFileInfo saved(files_->path());
        const QString base = saved.fileName().isEmpty() ? QDir::home().filePath("check")
                                                        : saved.dir().filePath(saved.completeBaseName());
        const QString path = WithSuffixAsked(dialogs_.ChoosePdfPath(this, base + ".pdf"), "pdf", "Export PDF", messages_);
        if (path.isEmpty()) return;
        const QString title = Title();
        DeliverReport(inputs, outcome, messages_, [&] { return dialogs_.OpenPdfExport(path, title); },
                      QString("The PDF could not be written to \"%1\".").arg(QDir::toNativeSeparators(path))
                          .toStdString(),
                      sizes, form_->units());
    });
}

// Modeless: it follows the verdict while the user works in the window.
void MainWindow::CompareCodes() {
    if (!compare_) {
        compare_ = new CompareCodesDialog(this);
        connect(form_, &Form1::verdictShown, compare_,
                [this](const DesignData& inputs, const CheckOutcome&, const PassingSizes&, const UnitSystem& units) {
                    compare_->Show(inputs, units);
                });
        connect(form_, &Form1::verdictCleared, compare_, &CompareCodesDialog::Clear);
    }
    if (form_->verdictInputs()) {
        compare_->Show(*form_->verdictInputs(), form_->units());
    } else {
        compare_->Clear();
    }
    compare_->show();
    compare_->raise();
}

// The version is the constant that main also gives the application, so this text and the command
// line's version answer agree.
void MainWindow::ShowAbout() {
    messages_.Inform(std::string("PunchCheck ") + PunchCheckVersion +
                         "\n\nChecks a concrete slab for punching shear around one column.\n"
                         "Help, \"Design basis\" gives the formulas and the cases.\n\nMIT licence.",
                     "About PunchCheck", "");
}

}  // namespace punchcheck
