/*
 * Drives a real main window through its menus, boxes and buttons and compares what the boxes,
 * labels, files and printer calls then hold. Most tests use a window with faked messages and file
 * dialogs, set their answers first, trigger an action, then read what was shown and asked. A few
 * run real Qt boxes in their own event loop, answered from a timer. The tests share one temporary
 * folder, which also takes the settings, so files and the recent list outlive the test that made
 * them. Expected numbers are either worked by hand or computed by calling the design code directly
 * on the window's own record.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include "results_view.h"
#include "calc/case_table.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"
#include "calc/punching_check.h"
#include "fake_user_messages.h"
#include "fake_window_dialogs.h"
#include "platform/qt_user_messages.h"
#include "recording_printer.h"
#include "shown_main_window.h"
#include "std_string_compare.h"
#include "umask_guard.h"
#include "window_on_print_library.h"
#include "ui/case_pictures.h"
#include "ui/check_files.h"
#include "ui/design_basis.h"
#include "ui/form1.h"
#include "ui/further_checks_panel.h"
#include "ui/main_window.h"
#include "ui/print_library.h"
#include "ui/program_settings.h"
#include "ui/qt_window_dialogs.h"
#include "ui/recent_files.h"
#include "ui/saved_check.h"
#include "ui/window_menu.h"

using namespace punchcheck;

namespace {

// The boxes a saved check brings back, and the results beside them.
const char* const Boxes[] = {"ComentBox", "FyBox", "FcuBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox",
                             "T10", "T12", "T14", "T16", "T20", "T25", "T30", "T32",
                             "QnetBox", "Pbox", "Vbox", "VcBox", "OwnFactorBox"};

// Adds to the shown window with its fakes the two things most tests need: firing a menu action by
// object name, and one list of what the user sees, so that two windows, or one window before and
// after, can be compared in a single QCOMPARE.
struct Window : ShownMainWindow {
    // The name must be that of an existing QAction: a misspelt one makes findChild return null,
    // and the test crashes here instead of failing with a message.
    void trigger(const char* action) { main->findChild<QAction*>(action)->trigger(); }
    // Takes the saved boxes in the order of Boxes, then the verdict, case and own-factor labels,
    // then the two ticks as "0" or "1". Equal lists mean the same inputs and also the same results
    // on show, since the result boxes are among Boxes. The element and the pad's sides are not in
    // it, so a footing needs its own list.
    QStringList texts() const {
        QStringList all;
        for (const char* name : Boxes) all << box(name)->text();
        all << box<QLabel>("OkLbl")->text() << box<QLabel>("CaseLbl")->text() << box<QLabel>("OwnFactorLbl")->text()
            << QString::number(box<QCheckBox>("Check1")->isChecked()) << QString::number(box<QCheckBox>("Check2")->isChecked());
        return all;
    }
};

// The window with the real message boxes, and the file dialogs faked.
struct RealBoxWindow {
    // The window takes the messages and the dialogs by reference, so both are declared before it:
    // members are built in this order and destroyed in reverse, which keeps them alive for as long
    // as the window is.
    QtUserMessages real;
    FakeWindowDialogs dialogs;
    // The printer factory hands back a null pointer, so this fixture is for questions and files
    // and not for printing.
    MainWindow window{real, [] { return std::unique_ptr<Printer>(); }, dialogs};

    RealBoxWindow() {
        // The parent can be set only now: the messages have to exist before the window that is
        // built on them.
        real.setParent(&window);
        window.show();
        // QVERIFY would merely return from this constructor and let the test run on with a window
        // that is not up, so a failure here ends the whole run.
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the main window was not shown");
    }
};

// Answers the next message box with `button` from a timer, once it runs
// its own loop, and keeps its text in `asked`.
void AnswerNextBox(QMessageBox::StandardButton button, QString& asked) {
    // Call this just before the code that raises the box: that code blocks in the box's own loop,
    // and the timer fires inside it. It fires once, about 200 ms later. The string is captured by
    // reference and has to outlive the timer, so callers keep it as a local of the test.
    QTimer::singleShot(200, [&asked, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, `asked` keeps its old empty text, and the caller's comparison
        // with the expected question fails.
        if (!box) return;
        asked = box->text();
        // The button must be one the box really has, as button() returns null for others.
        box->button(button)->click();
    });
}

}  // namespace

// QtTest runs the private slots as tests in the order declared here, initTestCase before them. A
// slot named like a test with "_data" added fills that test's table, and the test body then runs
// once for each row, reading it with QFETCH or QTEST. A new test therefore has to be declared here
// as well as defined below.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuKeysLeaveTheButtonsTheirs();
    void saveReopenCompare();
    void corruptFileLeavesTheWindowAsItWas();
    void captionNamesTheFileAndMarksChanges();
    void changedCheckAsksBeforeClosing_data();
    void changedCheckAsksBeforeClosing();
    void neverSavedCheckClosesWithoutAQuestion();
    void realSaveQuestionAnsweredFromATimer();
    void recentFilesKeepEight();
    void everyPageChecksFirst_data();
    void everyPageChecksFirst();
    void printChoiceCancelledPrintsNothing();
    void exportedPdfIsWholeWithItsMode();
    void aboutShowsTheVersion();
    void designBasisFollowsTheTables();
    void everyInteractiveControlHasAName();
    void realPreviewShowsTheCheckedPage();
    void previewPrintGoesThroughThePrintRoute();
    void suffixedNameAsksBeforeReplacing_data();
    void suffixedNameAsksBeforeReplacing();
    void realReplaceQuestionAnsweredFromATimer();
    void realFileDialogAsksBeforeReplacing();
    void pipesAndDevicesLeaveTheWindowAsItWas_data();
    void pipesAndDevicesLeaveTheWindowAsItWas();
    void valueNoFloatHoldsIsNeverSavedAsAnother();
    void valuesRoundedOnOpeningMarkTheCheckChanged_data();
    void valuesRoundedOnOpeningMarkTheCheckChanged();
    void fileChangedOnDiskAsksBeforeSaving_data();
    void fileChangedOnDiskAsksBeforeSaving();
    void realChangedOnDiskQuestionAnsweredFromATimer();
    void menuKeysWinInABox_data();
    void menuKeysWinInABox();
    void recentMenuTellsFoldersApartAndDropsMissingFiles();
    void furtherChecksFollowTheVerdict();
    void furtherChecksInTheWindowsUnits();
    void furtherChecksOfAColumn_data();
    void furtherChecksOfAColumn();
    void codeMenuChecksUnderTheChosenCode_data();
    void codeMenuChecksUnderTheChosenCode();
    void caseACodeDoesNotCoverStops();
    void anInputTheCodeDoesNotUseIsGreyed();
    void savedCheckReopensUnderItsCode_data();
    void savedCheckReopensUnderItsCode();
    void padFootingBesideTheForm_data();
    void padFootingBesideTheForm();
    void savedFootingReopensAsItWas();
    void aci318InThePanelAndCompareCodes();
    void compareCodesFollowsTheVerdict();
    void printedPageIsOfTheChosenCode();
    void printLibraryMissingLosesNothing_data();
    void printLibraryMissingLosesNothing();
    void realBoxSaysThePrintLibraryIsMissing();

private:
    // Shared by the tests and removed with the object. A file one test leaves is still there for
    // the later ones and for the next row of the same test, so tests use names of their own or
    // remove what must not be there at the start.
    QTemporaryDir folder;
};

// Must come before the first window: QSettings::setPath does not reach QSettings objects that
// already exist, and saving a check writes to the recent list.
void MainWindowTest::initTestCase() {
    // The recent files go into this run's folder, never the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    // Sends the writable standard locations to Qt's test folders, for whatever is looked up
    // through QStandardPaths and not through QSettings.
    QStandardPaths::setTestModeEnabled(true);
}

// Two things can take a button's Alt key away: an action's shortcut and the access key of a menu
// title. Both are searched for clashes, then one button key is pressed to see that it still
// arrives.
void MainWindowTest::menuKeysLeaveTheButtonsTheirs() {
    Window w;
    // The access keys of the form's buttons; a menu or action added later must stay off them.
    const QList<QKeySequence> buttons = {QKeySequence("Alt+C"), QKeySequence("Alt+P"), QKeySequence("Alt+E"),
                                         QKeySequence("Alt+A"), QKeySequence("Alt+X")};
    for (QAction* action : w.main->findChildren<QAction*>()) {
        for (const QKeySequence& key : buttons) {
            QVERIFY2(action->shortcut() != key, qPrintable(action->objectName()));
        }
    }
    // The mnemonic of a title such as "&File" is Alt+F, so a title with its ampersand before C, P,
    // E, A or X would clash with a button.
    for (QAction* title : w.main->menuBar()->actions()) {
        QVERIFY2(!buttons.contains(QKeySequence::mnemonic(title->text())), qPrintable(title->text()));
    }
    QCOMPARE(w.main->findChild<QAction*>("PrintAction")->shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(w.main->findChild<QAction*>("ExportPdfAction")->shortcut(), QKeySequence("Ctrl+E"));
    QCOMPARE(w.main->findChild<QAction*>("OpenAction")->shortcut(), QKeySequence(QKeySequence::Open));
    // The buttons still answer their keys.
    w.main->activateWindow();
    // Key presses become shortcuts only in the active window, so the test waits for activation
    // before Alt+C.
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    w.type("UnBox", "60");
    QTest::keyClick(w.main.get(), Qt::Key_C, Qt::AltModifier);
    // With the start values a = 40, b = 20 and d = 17 cm, W = 2: the perimeter is 2 (400 + 200) +
    // 12 x 170 = 3240 mm, the load 60 - 2 x 0.91 x 0.71 = 58.71 tons, or 587.1 kN. Over 3240 x 170
    // mm that is 1.0659, cut and not rounded to 1.06. Other tests below use the same figure.
    QTRY_COMPARE(w.box("Vbox")->text(), QString("1.06"));
}

// Fills one window with inputs of each sort (comment, numbers, bars, ticks, case, own factor),
// saves it, opens the file in a second window and compares both. The second window starts from the
// start values, so whatever the file fails to carry shows up as a difference.
void MainWindowTest::saveReopenCompare() {
    Window first;
    first.type("ComentBox", "C7 floor 3");
    first.type("UnBox", "85");
    first.type("dBox", "17.456");
    first.type("T16", "4");
    QTest::mouseClick(first.box<QCheckBox>("Check1"), Qt::LeftButton);
    QTest::mouseClick(first.box<QCheckBox>("Check2"), Qt::LeftButton);
    // The bar counts cases from 0, so 6 is the seventh case.
    first.box<QScrollBar>("IncDec")->setValue(6);
    first.type("abox", "45");
    // The own factor replaces the case factor ticked above, and comes back.
    first.type("OwnFactorBox", "1.324");
    QTest::mouseClick(first.box<QPushButton>("CalcBt"), Qt::LeftButton);
    // Calc puts the typed 1.324 back into the box at two decimals, and that rounded value is what
    // is saved. Without this step the two windows could differ in the third decimal.
    QCOMPARE(first.box("OwnFactorBox")->text(), QString("1.32"));
    QCOMPARE(first.box<QLabel>("OwnFactorLbl")->text(), QString("K = 1.32 (own)"));
    const QString path = folder.filePath("floor3-C7.punchcheck");
    first.dialogs.savePath = folder.filePath("floor3-C7");  // the suffix is added
    first.trigger("SaveAsAction");
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(first.main->files().path(), path);

    Window second;
    second.messages.shown.clear();
    second.dialogs.openPath = path;
    second.trigger("OpenAction");
    // The shown texts and the record behind them are compared separately: two records may differ
    // in digits that the boxes round away.
    QCOMPARE(second.texts(), first.texts());
    QCOMPARE(second.main->form().record(), first.main->form().record());
    QVERIFY(!second.main->isWindowModified());
}

// The file is JSON broken off in the middle. Opening it has to fail before anything is put into
// the window, so the typed 55, the results, the record and the title are all compared with what
// they were.
void MainWindowTest::corruptFileLeavesTheWindowAsItWas() {
    Window w;
    w.type("UnBox", "55");
    const QStringList before = w.texts();
    const DesignData record = w.main->form().record();
    const QString path = folder.filePath("corrupt.punchcheck");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text stops inside "inputs" with both braces open, yet "version" and "comment" before it
    // are complete: a reader that applied values as it met them would already have changed the
    // comment.
    file.write("{\"version\": 1, \"comment\": \"C1\", \"inputs\": {\"Fy\": 420");
    file.close();
    w.messages.shown.clear();
    QVERIFY(!w.main->files().OpenFile(path));
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QVERIFY(Text(w.messages.shown[0].text).startsWith(QString("Cannot open \"%1\": it is not valid JSON").arg(path)));
    QCOMPARE(w.texts(), before);
    QCOMPARE(w.main->form().record(), record);
    QCOMPARE(w.main->windowTitle(), QString("Check of punching shear"));
}

// Follows the title and the modified mark through first save, edit, second save and New.
void MainWindowTest::captionNamesTheFileAndMarksChanges() {
    Window w;
    QCOMPARE(w.main->windowTitle(), QString("Check of punching shear"));
    w.dialogs.savePath = folder.filePath("caption.punchcheck");
    w.trigger("SaveAction");  // never saved: Save asks where
    // `asked` gathers the dialogs over the window's whole life. It still holds just this one
    // "save" after the second SaveAction below, which shows that no second dialog was opened.
    QCOMPARE(w.dialogs.asked, QStringList{"save"});
    // windowTitle() returns the raw text with Qt's "[*]" placeholder in it. Whether the star is
    // drawn depends on isWindowModified(), so the mark is tested through that and the title stays
    // the same.
    QCOMPARE(w.main->windowTitle(), QString("caption.punchcheck[*] \u2014 Check of punching shear"));
    QVERIFY(!w.main->isWindowModified());
    w.type("FyBox", "460");
    QVERIFY(w.main->isWindowModified());
    w.trigger("SaveAction");  // saved before: no question where
    QCOMPARE(w.dialogs.asked, QStringList{"save"});
    QVERIFY(!w.main->isWindowModified());
    // The window has just been saved, so New has nothing to ask and goes straight back to the
    // start values, Fy = 420 among them.
    w.trigger("NewAction");
    QCOMPARE(w.main->windowTitle(), QString("Check of punching shear"));
    QCOMPARE(w.box("FyBox")->text(), QString("420.00"));
}

// The answer goes through the table as an int and is cast back in the test, so that the enum need
// not be a registered meta type. `savedFy` is what the file holds afterwards: 460 only where the
// changes were saved.
void MainWindowTest::changedCheckAsksBeforeClosing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("savedFy");
    QTest::newRow("save") << int(UserMessages::SaveAnswer::Save) << true << "460";
    QTest::newRow("discard") << int(UserMessages::SaveAnswer::Discard) << true << "420";
    QTest::newRow("cancel") << int(UserMessages::SaveAnswer::Cancel) << false << "420";
}

void MainWindowTest::changedCheckAsksBeforeClosing() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, savedFy);
    Window w;
    const QString path = folder.filePath("asked.punchcheck");
    w.dialogs.savePath = path;
    // Each row saves the start values over the file left by the row before, so the file holds Fy =
    // 420 again before the edit. The same name is then expected in the question.
    w.trigger("SaveAsAction");
    w.type("FyBox", "460");
    w.messages.shown.clear();
    w.messages.saveAnswer = UserMessages::SaveAnswer(answer);
    QTest::mouseClick(w.box<QPushButton>("ExitBt"), Qt::LeftButton);
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].kind), QString("ask-save"));
    QCOMPARE(Text(w.messages.shown[0].text), QString("The check \"asked.punchcheck\" has changed. Save the changes?"));
    // Cancel has to leave the window open as well as the file alone; the two other answers close
    // it.
    QCOMPARE(!w.main->isVisible(), closed);
    QCOMPARE(QString::number(ReadSavedCheckFile(path).inputs[Input::Fy]), savedFy);
}

// The counterpart of the test above: a check with no file of its own is dropped on Quit without a
// word, even after an edit. Starting to ask here would change what users see, and this test would
// report it.
void MainWindowTest::neverSavedCheckClosesWithoutAQuestion() {
    Window w;
    w.type("FyBox", "460");
    w.trigger("QuitAction");
    QVERIFY(!w.main->isVisible());
    QVERIFY(w.messages.shown.empty());
}

void MainWindowTest::realSaveQuestionAnsweredFromATimer() {
    // The question in a real QMessageBox, answered Cancel from a timer: the window stays.
    RealBoxWindow w;
    MainWindow& window = w.window;
    // The boxes are filled by a check that runs after the window is shown, so the test waits for a
    // result to appear. An edit made earlier could be mixed up with that first check.
    QTRY_VERIFY(!window.findChild<QLineEdit*>("Pbox")->text().isEmpty());
    w.dialogs.savePath = folder.filePath("real-box.punchcheck");
    window.files().SaveAs();
    window.findChild<QLineEdit*>("FyBox")->setText("460");
    QString asked;
    AnswerNextBox(QMessageBox::Cancel, asked);
    // close() comes back only after the box has been answered; false means that the window refused
    // to close.
    QVERIFY(!window.close());
    QCOMPARE(asked, QString("The check \"real-box.punchcheck\" has changed. Save the changes?"));
    QVERIFY(window.isVisible());
    // Saving clears the changes, so the close below asks nothing. With changes left, it would open
    // another real box that no timer answers.
    window.files().Save();
    QVERIFY(window.close());
}

void MainWindowTest::recentFilesKeepEight() {
    Window w;
    // Ten files go in, numbered 0 to 9. The list is newest first and keeps eight, so it runs from
    // 9 down to 2, and 0 and 1 have dropped off its end.
    for (int i = 0; i < 10; ++i) {
        w.dialogs.savePath = folder.filePath(QString("recent%1.punchcheck").arg(i));
        w.trigger("SaveAsAction");
    }
    const QStringList recent = RecentFiles();
    QCOMPARE(recent.size(), 8);
    QCOMPARE(recent.first(), folder.filePath("recent9.punchcheck"));
    QCOMPARE(recent.last(), folder.filePath("recent2.punchcheck"));
    // Confirms that initTestCase took effect: were the list still under the user's own .config,
    // the test would have overwritten it.
    QVERIFY(!QSettings(QSettings::UserScope, "PunchCheck", "PunchCheck").fileName().startsWith(QDir::homePath() + "/.config"));
}

// The entry is an object name: "PrintBt" is a button and is clicked, the others are actions and
// are triggered.
void MainWindowTest::everyPageChecksFirst_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Print button") << "PrintBt";
    QTest::newRow("Print...") << "PrintAction";
    QTest::newRow("Print Preview...") << "PreviewAction";
    QTest::newRow("Export PDF...") << "ExportPdfAction";
}

void MainWindowTest::everyPageChecksFirst() {
    QFETCH(QString, entry);
    const QString pdf = folder.filePath(entry + ".pdf");
    // Sets up the answers for all the routes and starts the one named by the row. The button
    // prints to the window's own printer; the menu routes get one that passes its calls on to that
    // same recorder, so the test can read a single list of calls.
    auto produce = [&](Window& w) {
        w.dialogs.chosenPrinter = [&w] { return std::make_unique<ForwardingPrinter>(w.printer); };
        w.dialogs.pdfPath = pdf;
        if (entry == "PrintBt") QTest::mouseClick(w.box<QPushButton>("PrintBt"), Qt::LeftButton);
        else w.trigger(qPrintable(entry));
    };
    {
        // A typed load is checked before the page: the page holds its results.
        Window w;
        w.type("UnBox", "85");
        produce(w);
        // V = Qnet / (P d) = 83.71 t over 3240 mm by 170 mm, as "&Print" prints it.
        QCOMPARE(w.box("Vbox")->text(), QString("1.51"));
        // A row fills at most one of the two lists, the preview's or the printer's, so joining
        // them lets one check serve the preview and both print routes. An exported PDF goes to
        // neither, and there the file itself is looked for.
        const QStringList page = w.dialogs.preview.calls + w.printer.calls;
        if (entry == "ExportPdfAction") {
            QVERIFY(QFileInfo::exists(pdf));
        } else {
            QVERIFY(page.contains("Print V = 1.51  N/mm2"));
            QCOMPARE(page.last(), QString("EndDoc"));
        }
    }
    {
        // A check that stops produces nothing and asks for nothing.
        QFile::remove(pdf);
        Window w;
        w.type("dBox", "0");
        w.messages.shown.clear();
        produce(w);
        QCOMPARE(w.messages.shown.size(), std::size_t(1));
        QCOMPARE(Text(w.messages.shown[0].text), QString("Zero value not accepted !!"));
        // No dialog may have come up: the check runs before the user is asked for a printer or a
        // file name, so nobody picks one for a page that will not come.
        QVERIFY(w.dialogs.asked.isEmpty());
        QVERIFY(w.printer.calls.isEmpty() && w.dialogs.preview.calls.isEmpty());
        QVERIFY(!QFileInfo::exists(pdf));
    }
}

// With no chosenPrinter set, the faked print dialog acts as cancelled. That has to end without a
// message; a printer that throws has to give exactly one.
void MainWindowTest::printChoiceCancelledPrintsNothing() {
    Window w;
    w.type("ComentBox", "C9");
    w.messages.shown.clear();
    w.trigger("PrintAction");
    QCOMPARE(w.dialogs.asked, QStringList{"print"});
    // The title offered for the print job is the check's comment.
    QCOMPARE(w.dialogs.printTitle, QString("C9"));
    QVERIFY(w.printer.calls.isEmpty());
    QVERIFY(w.messages.shown.empty());
    // A chosen printer that fails gives the one message with its reason.
    w.dialogs.chosenPrinter = []() -> std::unique_ptr<Printer> { throw PrinterError("printer gone"); };
    w.trigger("PrintAction");
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].text), QString("There was a problem printing to your printer."));
    QCOMPARE(Text(w.messages.shown[0].detail), QString("printer gone"));
}

void MainWindowTest::exportedPdfIsWholeWithItsMode() {
    Window w;
    w.type("ComentBox", "C12 axis B");
    {
        // Pins the umask so that the mode tested below does not depend on the shell that runs the
        // tests: 0666 with the bits of 022 taken off is 0644. A temporary file renamed into place
        // without setting its mode would typically show up here as 0600.
        const UmaskGuard mask(022);
        w.dialogs.pdfPath = folder.filePath("export");  // the suffix is added
        w.trigger("ExportPdfAction");
    }
    const QString path = folder.filePath("export.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The page tree's count: the PDF has one page.
    QVERIFY(pdf.contains("/Count 1"));
    // The word struct is needed, since stat is also the name of the function called on the next
    // line.
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0644));
    // A folder that is not there: one message naming the file, nothing written.
    w.messages.shown.clear();
    w.dialogs.pdfPath = folder.filePath("none/export.pdf");
    w.trigger("ExportPdfAction");
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    // The message has to give the whole path as chosen, which is how the user learns that the
    // folder is the trouble.
    QCOMPARE(Text(w.messages.shown[0].text), QString("The PDF could not be written to \"%1\".").arg(w.dialogs.pdfPath));
}

void MainWindowTest::aboutShowsTheVersion() {
    Window w;
    w.messages.shown.clear();
    w.trigger("AboutAction");
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].title), QString("About PunchCheck"));
    QVERIFY(Text(w.messages.shown[0].text).startsWith("PunchCheck " + QCoreApplication::applicationVersion()) ||
            QRegularExpression("^PunchCheck \\d+\\.\\d+").match(Text(w.messages.shown[0].text)).hasMatch());
}

// Builds the expected sentences from the constants and tables the calculation itself uses. A
// changed limit therefore has to appear in the text too, while a reworded sentence has to be
// changed here as well.
void MainWindowTest::designBasisFollowsTheTables() {
    Window w;
    w.trigger("DesignBasisAction");
    auto* text = w.main->findChild<QTextBrowser*>("DesignBasisText");
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    const QString plain = text->toPlainText();
    // arg() writes a number in its shortest usual form, 40 and not 40.00, so the text has to
    // format its constants in the same way.
    QVERIFY(plain.contains(QString("fcu is taken as at most %1 N/mm2").arg(bs8110::MaxFcu)));
    QVERIFY(plain.contains(QString("taken as at most %1 (per cent)").arg(bs8110::MaxSteelRatio)));
    QVERIFY(plain.contains(QString("not below %1").arg(bs8110::MinSizeTerm)));
    QVERIFY(plain.contains("at 1.5d from the column's faces"));
    QVERIFY(plain.contains("1.15 for an interior column and a column near an edge (cases 1, 10, 11), and 1.25"));
    // Near an edge, what governs and what changed, with the table's areas.
    QVERIFY(plain.contains("A column near an edge (cases 10, 11) is never better off than inside the slab."));
    QVERIFY(plain.contains(QString("say \"%1 at perimeter 1\"").arg(bs8110::AllRoundGoverns)));
    // Index 10 is case 11, as the table counts from 0.
    QVERIFY(plain.contains(QString("its area, %1, holds the strip").arg(QString::fromUtf8(CaseTable[10].AreaFormula))));
    QVERIFY(plain.contains("An earlier version used (a + 1.5d)(b + 3d + 40), the 40 cm on the wrong side"));
    // The further rules, each constant from the code's own file.
    QVERIFY(plain.contains(QString("the lesser of %1 \u221afcu and %2 N/mm2").arg(bs8110::FaceStressFactor).arg(bs8110::FaceStressCap)));
    QVERIFY(plain.contains(QString("x = 1.5d + %1d (i - 1)").arg(bs8110::PerimeterSpacing)));
    QVERIFY(plain.contains(QString("stops at %1.").arg(bs8110::MaxPerimeters)));
    QVERIFY(plain.contains(QString("taken as at most %1 N/mm2: Fy is the strength of the links").arg(bs8110::MaxLinkStrength)));
    QVERIFY(plain.contains(QString("max(%1 (%2 V - Vc), %3) up to %4 Vc").arg(bs8110::OuterBandFactor).arg(bs8110::OuterBandShare)
                               .arg(bs8110::MinLinkStress).arg(bs8110::OuterBandTop)));
    // A "%1" still in the text would mean a sentence with more placeholders than arg() calls.
    QVERIFY(!plain.contains(QRegularExpression("%\\d")));
    // One row is expected for each field the code reports, with its key, unit and description, so
    // a field added to the code without reaching this table is caught.
    for (const ResultField& field : Bs8110().Fields()) {
        // QTextBrowser writes a table's cells one to a line.
        const QString line = QString("%1\n%2\n%3").arg(field.key, UnitText(field.unit), field.description);
        QVERIFY2(plain.contains(line), qPrintable(line));
    }
    for (int i = 0; i < CaseCount; ++i) {
        const CaseRow& row = CaseTable[i];
        const QString line = QString("u = %1").arg(row.PerimeterFormula);
        QVERIFY2(plain.contains(line), qPrintable(line));
        QVERIFY(plain.contains(row.Position));
        // The picture at four times its size, each pixel a 4 x 4 block.
        const QImage big = text->document()->resource(QTextDocument::ImageResource, QUrl(DesignBasisPictureName(i))).value<QImage>();
        const QImage small = CasePicture(i);
        QCOMPARE(big.size(), small.size() * 4);
        // Steps of 5 and 3 instead of 4 make the samples fall on changing places within the 4 x 4
        // blocks, so smoothing at the blocks' edges is noticed while about one pixel in fifteen is
        // compared.
        for (int y = 0; y < big.height(); y += 5) {
            for (int x = 0; x < big.width(); x += 3) QCOMPARE(big.pixel(x, y), small.pixel(x / 4, y / 4));
        }
    }
}

// Walks the accessibility tree as a screen reader does and collects the visible controls that have
// no name. They are gathered first and reported together, so one run lists all of them.
void MainWindowTest::everyInteractiveControlHasAName() {
    Window w;
    QStringList unnamed;
    int interactive = 0;
    // Held in a std::function because the lambda calls itself, which it can do only through a
    // named variable captured by reference.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node) return;
        const QAccessible::Role role = node->role();
        const bool isInteractive = role == QAccessible::EditableText || role == QAccessible::PushButton ||
                                   role == QAccessible::CheckBox || role == QAccessible::ScrollBar ||
                                   role == QAccessible::MenuItem || role == QAccessible::Graphic;
        if (isInteractive && !node->state().invisible) {
            ++interactive;
            if (node->text(QAccessible::Name).trimmed().isEmpty()) {
                // Some nodes, menu items for instance, may have no QObject of their own, so the
                // report falls back to "?" and the role number.
                unnamed << QString("%1 (role %2)").arg(node->object() ? node->object()->objectName() : "?").arg(role);
            }
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(w.main.get()));
    // The menus are top-level popups of their own, so they are walked separately from the window's
    // tree.
    for (QMenu* menu : w.main->findChildren<QMenu*>()) walk(QAccessible::queryAccessibleInterface(menu));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    // Without a lower limit the test would pass on an empty tree, where nothing is unnamed because
    // nothing was found.
    QVERIFY(interactive >= 30);  // 17 input and 4 result boxes, 5 buttons, 2 check boxes, the bar, the menus
    auto* fy = QAccessible::queryAccessibleInterface(w.box("FyBox"));
    // The box takes its name from the label beside it.
    QCOMPARE(fy->text(QAccessible::Name), QString("Fy ="));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.box<QScrollBar>("IncDec"))->text(QAccessible::Name),
             QString("Column case"));
}

// Print Preview with Qt's own dialog, running its own event loop and
// closed from a timer once it has drawn the page of the new inputs.
void MainWindowTest::realPreviewShowsTheCheckedPage() {
    FakeUserMessages messages;
    PrintLibrary printing(PUNCHCHECK_PRINT_LIBRARY);
    QtWindowDialogs dialogs(printing);
    MainWindow main(messages, [] { return std::unique_ptr<Printer>(); }, dialogs);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(!main.findChild<QLineEdit*>("Pbox")->text().isEmpty());
    auto* load = main.findChild<QLineEdit*>("UnBox");
    load->setText("60");

    // Stays at -1 when the timer never meets the preview, which tells that apart from a preview
    // with no pages.
    int pages = -1;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        // The trigger below blocks in the dialog's loop, and this timer keeps ticking inside it.
        // Ticks before the preview is up find no modal widget, or another one, and do nothing; the
        // first that finds it reads the page count and closes it.
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!preview || preview->objectName() != "PreviewDialog") return;
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        preview->reject();
    });
    answer.start();
    main.findChild<QAction*>("PreviewAction")->trigger();
    answer.stop();

    QCOMPARE(pages, 1);
    QCOMPARE(main.findChild<QLineEdit*>("Vbox")->text(), QString("1.06"));  // checked before the page was drawn
    QVERIFY(messages.shown.empty());
}

// Ending the preview with Print has to lead on to the print dialog, the same path as the Print...
// action, so a failing printer gives the same message there. The two dialogs are asked in that
// order.
void MainWindowTest::previewPrintGoesThroughThePrintRoute() {
    Window w;
    w.type("UnBox", "60");
    w.dialogs.previewEnd = WindowDialogs::PreviewEnd::Print;
    w.dialogs.chosenPrinter = []() -> std::unique_ptr<Printer> { throw PrinterError("server-error-not-accepting-jobs"); };
    w.messages.shown.clear();
    w.trigger("PreviewAction");
    QCOMPARE(w.dialogs.asked, (QStringList{"preview", "print"}));
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].text), QString("There was a problem printing to your printer."));
    QCOMPARE(Text(w.messages.shown[0].detail), QString("server-error-not-accepting-jobs"));
    // A printer that takes it gets the page the preview showed.
    w.dialogs.chosenPrinter = [&w] { return std::make_unique<ForwardingPrinter>(w.printer); };
    w.trigger("PreviewAction");
    // The load of 60 tons gives 1.06, the figure of the check that was previewed, so the page was
    // not drawn from older results.
    QVERIFY(w.printer.calls.contains("Print V = 1.06  N/mm2"));
    QCOMPARE(w.printer.calls.last(), QString("EndDoc"));
}

namespace {

// Returns empty bytes for a file that cannot be opened. The tests compare with text that is not
// empty, so a missing file fails the comparison.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A QVERIFY in a helper would return from the helper and let the test go on with a wrong file, so
// a failed write ends the run.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

void MainWindowTest::suffixedNameAsksBeforeReplacing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("replace");
    QTest::newRow("Save As, kept") << "SaveAsAction" << "punchcheck" << false;
    QTest::newRow("Save As, replaced") << "SaveAsAction" << "punchcheck" << true;
    QTest::newRow("Export PDF, kept") << "ExportPdfAction" << "pdf" << false;
    QTest::newRow("Export PDF, replaced") << "ExportPdfAction" << "pdf" << true;
}

// A name typed without its suffix names the existing file once the suffix
// is on: it is replaced only after the question the dialog asks.
void MainWindowTest::suffixedNameAsksBeforeReplacing() {
    QFETCH(QString, action);
    QFETCH(QString, suffix);
    QFETCH(bool, replace);
    // The user types "floor3" and this file is what the name means once the suffix is on. The
    // dialog saw only the bare name and had nothing to ask about, so the window has to ask after
    // adding the suffix.
    const QString existing = folder.filePath("floor3." + suffix);
    const QByteArray other = "another check\n";
    WriteBytes(existing, other);
    Window w;
    w.type("UnBox", "60");
    w.messages.shown.clear();
    w.messages.replaceAnswer = replace;
    w.dialogs.savePath = w.dialogs.pdfPath = folder.filePath("floor3");
    w.trigger(qPrintable(action));
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].kind), QString("ask-replace"));
    QCOMPARE(Text(w.messages.shown[0].text), QString("floor3.%1 already exists.\nDo you want to replace it?").arg(suffix));
    // One comparison serves both answers: the old bytes are still there exactly when the answer
    // was no.
    QCOMPARE(Bytes(existing) == other, !replace);
    // A check takes over the path it was saved under; an exported PDF does not, so in the PDF rows
    // the path must differ from the file whatever the answer.
    QCOMPARE(w.main->files().path() == existing, replace && suffix == "punchcheck");
    QFile::remove(existing);
}

// The same question in a real box, answered No. SaveAs has to report failure, leave the old file
// as it was and not take its path, or a later Save would go to a file the user chose to keep.
void MainWindowTest::realReplaceQuestionAnsweredFromATimer() {
    const QString existing = folder.filePath("kept.punchcheck");
    WriteBytes(existing, "another check\n");
    RealBoxWindow w;
    MainWindow& window = w.window;
    w.dialogs.savePath = folder.filePath("kept");
    QString asked;
    AnswerNextBox(QMessageBox::No, asked);
    QVERIFY(!window.files().SaveAs());
    QCOMPARE(asked, QString("kept.punchcheck already exists.\nDo you want to replace it?"));
    QCOMPARE(Bytes(existing), QByteArray("another check\n"));
    QVERIFY(window.files().path().isEmpty());
}

// Qt's own file dialog, typed into and answered from a timer: the name
// without its suffix meets the existing file in the dialog's own question.
void MainWindowTest::realFileDialogAsksBeforeReplacing() {
    // A folder of its own, so that the dialog lists this one file and nothing from other tests.
    QTemporaryDir place;
    const QString existing = place.filePath("floor3.punchcheck");
    WriteBytes(existing, "another check\n");
    PrintLibrary printing(PUNCHCHECK_PRINT_LIBRARY);
    QtWindowDialogs dialogs(printing);
    QWidget parent;
    QString question;
    // The steps taken so far. The timer ticks many times while a dialog is up, and this list keeps
    // it from typing twice and lets it cancel after the question; the order is also compared at
    // the end.
    QStringList steps;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        // The active modal widget is the message box while the question is up, and the file dialog
        // again after No. Answering No leaves the dialog open for another name, so it has to be
        // cancelled for ChooseSavePath to return.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            steps << "question";
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (steps.contains("question")) {
                steps << "cancel";
                dialog->reject();
            } else if (!steps.contains("typed")) {
                // The name of the line edit inside Qt's own file dialog. A native dialog has no
                // such child, and the timer would then wait without typing.
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                if (!name) return;
                steps << "typed";
                name->setText("floor3");
                // Pressed from a timer of its own: the question it raises
                // runs its own loop, in which this timer must tick again.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            }
        }
    });
    answer.start();
    const QString chosen = dialogs.ChooseSavePath(&parent, place.filePath("check.punchcheck"));
    answer.stop();
    QCOMPARE(steps, (QStringList{"typed", "question", "cancel"}));
    QCOMPARE(question, QString("floor3.punchcheck already exists.\nDo you want to replace it?"));
    // A cancelled dialog gives back an empty path, even though a name had been typed.
    QCOMPARE(chosen, QString());
    QCOMPARE(Bytes(existing), QByteArray("another check\n"));
}

// Opening a pipe for reading waits until somebody writes to it, and /dev/zero can be read without
// end. In both cases the window would hang instead of reporting an error.
void MainWindowTest::pipesAndDevicesLeaveTheWindowAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe with no writer") << "fifo";
    QTest::newRow("an endless device") << "/dev/zero";
}

void MainWindowTest::pipesAndDevicesLeaveTheWindowAsItWas() {
    QFETCH(QString, kind);
    QString path = kind;
    if (kind == "fifo") {
        path = folder.filePath("f.punchcheck");
        // mkfifo fails when the name exists, so a leftover has to go first. Mode 0600 lets the
        // test's own user read the pipe, so a refusal cannot come from permissions.
        QFile::remove(path);
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    Window w;
    w.type("UnBox", "55");
    const QStringList before = w.texts();
    w.messages.shown.clear();
    w.dialogs.openPath = path;
    w.trigger("OpenAction");  // would block in open(), or read on, before
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].text),
             QString("Cannot open \"%1\": it is not a regular file (a pipe, a socket or a device).").arg(path));
    QCOMPARE(w.texts(), before);
    QCOMPARE(w.main->windowTitle(), QString("Check of punching shear"));
}

// A load no float holds was shown as inf and saved back as 0: now the file
// is refused whole, and a save afterwards never touches it.
void MainWindowTest::valueNoFloatHoldsIsNeverSavedAsAnother() {
    // The value is legal JSON and fits a double, but a float ends near 3.4e38, so 1e300 would turn
    // into infinity on its way into the record.
    const QString path = folder.filePath("huge.punchcheck");
    QByteArray json = SavedCheckJson(SavedCheckOf(DesignData{}));
    json.replace("\"Q\": 10", "\"Q\": 1e300");
    // replace() does nothing when the text is not found. This makes sure the file really holds the
    // large value, should the way a check is written ever change.
    QVERIFY(json.contains("1e300"));
    WriteBytes(path, json);
    Window w;
    w.messages.shown.clear();
    QVERIFY(!w.main->files().OpenFile(path));
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QVERIFY(Text(w.messages.shown[0].text).contains("the value of \"inputs.Q\" is 1e+300, beyond what the window holds"));
    QCOMPARE(w.box("UnBox")->text(), QString("10.00"));
    w.trigger("SaveAction");  // no file of its own: asks where, and is cancelled
    QCOMPARE(Bytes(path), json);
}

void MainWindowTest::valuesRoundedOnOpeningMarkTheCheckChanged_data() {
    QTest::addColumn<QString>("saved");  // the start values' line in the file that is changed
    QTest::addColumn<QString>("instead");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("V");  // the V box once opened: empty where the check stopped
    // With d = 17.46 cm the perimeter is 1200 + 12 x 174.6 = 3295.2 mm and the load 10 - 1.34 =
    // 8.66 tons, so V = 86627 N / (3295.2 x 174.6) = 0.1506, shown as 0.15.
    QTest::newRow("a depth finer than two decimals") << "\"d\": 17" << "\"d\": 17.456" << "dBox" << "17.46" << true
                                                     << "0.15";
    // Both were opened unmarked, as if the window held what the file gives.
    QTest::newRow("a load below what a float holds") << "\"Q\": 10" << "\"Q\": 1e-300" << "UnBox" << "0.00" << true
                                                     << "";
    // Floats of this size are 8192 apart. The nearest to 123456789012 is 15070409 x 8192 =
    // 123456790528, which is what the box shows.
    QTest::newRow("a side past a float's digits") << "\"a\": 40" << "\"a\": 123456789012" << "abox"
                                                  << "123456790528.00" << true << "0.00";
    // Shown as 0.00, it is checked as 0.00: the zero stop.
    QTest::newRow("a load of 0.004") << "\"Q\": 10" << "\"Q\": 0.004" << "UnBox" << "0.00" << true << "";
    // 0.1 is no float; the float the window holds of it is saved as 0.1.
    QTest::newRow("a slab load the window holds as written") << "\"W\": 2" << "\"W\": 0.1" << "ULbox" << "0.10"
                                                             << false << "0.18";
}

// Each row changes one line of a saved check and opens it. The window counts as changed when what
// it holds would be saved differently from what the file says, and then the status bar says so as
// well.
void MainWindowTest::valuesRoundedOnOpeningMarkTheCheckChanged() {
    QFETCH(QString, saved);
    QFETCH(QString, instead);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(QString, V);
    const QString path = folder.filePath("fine.punchcheck");
    QByteArray json = SavedCheckJson(SavedCheckOf(DesignData{}));
    QVERIFY(json.contains(saved.toUtf8()));
    json.replace(saved.toUtf8(), instead.toUtf8());
    WriteBytes(path, json);
    Window w;
    QVERIFY(w.main->files().OpenFile(path));
    QCOMPARE(w.box(qPrintable(box))->text(), shown);
    QCOMPARE(w.box("Vbox")->text(), V);
    QCOMPARE(w.main->isWindowModified(), changed);
    QCOMPARE(w.main->statusBar()->currentMessage().contains("rounded as the window holds and shows them"), changed);
    // Opening alone must not write the rounded value back; that takes a save by the user.
    QCOMPARE(Bytes(path), json);  // the file keeps its own until saved
}

// The file goes from 420 to the 460 of the second window's save, then the first window tries to
// save 500. The file's Fy afterwards therefore tells whose save won.
void MainWindowTest::fileChangedOnDiskAsksBeforeSaving_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("fileFy");  // the file's Fy afterwards
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("cancel keeps the other window's save") << int(UserMessages::ChangedAnswer::Cancel) << "460"
                                                          << QStringList{};
    QTest::newRow("overwrite") << int(UserMessages::ChangedAnswer::Overwrite) << "500" << QStringList{};
    // savePath is not set, so the dialog that opens is cancelled and nothing is written. This row
    // ends like the first one except for the dialog it asked.
    QTest::newRow("save as asks where") << int(UserMessages::ChangedAnswer::SaveAs) << "460" << QStringList{"save"};
}

// Two windows on one file: the later save no longer undoes the earlier one
// without a word.
void MainWindowTest::fileChangedOnDiskAsksBeforeSaving() {
    QFETCH(int, answer);
    QFETCH(QString, fileFy);
    QFETCH(QStringList, asked);
    const QString path = folder.filePath("shared.punchcheck");
    // Removed and written anew so that both windows open the start values, whatever the row before
    // left in the file.
    QFile::remove(path);
    WriteSavedCheckFile(path, SavedCheckOf(DesignData{}));
    Window first, second;
    QVERIFY(first.main->files().OpenFile(path));
    QVERIFY(second.main->files().OpenFile(path));
    second.type("FyBox", "460");
    QVERIFY(second.main->files().Save());
    // The notice arrives through the event loop some time after the other window's write, so it is
    // waited for.
    QTRY_VERIFY(first.main->statusBar()->currentMessage().contains("was changed on disk"));

    first.type("FyBox", "500");
    first.messages.shown.clear();
    first.messages.changedAnswer = UserMessages::ChangedAnswer(answer);
    first.trigger("SaveAction");
    QCOMPARE(first.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(first.messages.shown[0].kind), QString("ask-changed"));
    QVERIFY(Text(first.messages.shown[0].text).startsWith("\"shared.punchcheck\" has changed on disk"));
    QCOMPARE(first.dialogs.asked, asked);
    QCOMPARE(QString::number(ReadSavedCheckFile(path).inputs[Input::Fy]), fileFy);
    // The changes are still unsaved except where 500 reached the file.
    QCOMPARE(first.main->isWindowModified(), fileFy != "500");
}

void MainWindowTest::realChangedOnDiskQuestionAnsweredFromATimer() {
    const QString path = folder.filePath("real-shared.punchcheck");
    QFile::remove(path);
    WriteSavedCheckFile(path, SavedCheckOf(DesignData{}));
    RealBoxWindow w;
    MainWindow& window = w.window;
    QVERIFY(window.files().OpenFile(path));
    SavedCheck elsewhere = SavedCheckOf(DesignData{});
    elsewhere.inputs[Input::Fy] = 460;
    // Written past the window, as another program would do. The test does not run the event loop
    // between this and Save, so Save has to find the change itself and cannot lean on the status
    // bar's notice.
    WriteSavedCheckFile(path, elsewhere);
    window.findChild<QLineEdit*>("FyBox")->setText("500");
    QString asked;
    AnswerNextBox(QMessageBox::Cancel, asked);
    QVERIFY(!window.files().Save());
    QVERIFY(asked.startsWith("\"real-shared.punchcheck\" has changed on disk"));
    QCOMPARE(ReadSavedCheckFile(path).inputs[Input::Fy], 460.0);
}

// Keys that a text box might keep for itself while it has the focus. The dialog that was asked for
// shows which action the key reached.
void MainWindowTest::menuKeysWinInABox_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Ctrl+E, Export PDF") << QKeySequence("Ctrl+E") << "pdf";
    QTest::newRow("Ctrl+Shift+S, Save As") << QKeySequence("Ctrl+Shift+S") << "save";
}

// With the focus in a box, the menu's keys still reach the menu.
void MainWindowTest::menuKeysWinInABox() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, asked);
    Window w;
    w.main->activateWindow();
    // Focus and shortcuts both need an active window, so this comes before setFocus.
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    w.box("FyBox")->setFocus();
    QTRY_VERIFY(w.box("FyBox")->hasFocus());
    QTest::keySequence(w.box("FyBox"), key);
    QCOMPARE(w.dialogs.asked, QStringList{asked});
}

void MainWindowTest::recentMenuTellsFoldersApartAndDropsMissingFiles() {
    // Two folders, so that two files can have the same name and only the folder shown behind it
    // tells them apart.
    QTemporaryDir one, two;
    const QStringList paths = {one.filePath("floor3.punchcheck"), two.filePath("floor3.punchcheck"),
                               one.filePath("gone.punchcheck")};
    Window w;
    for (const QString& path : paths) {
        w.dialogs.savePath = path;
        w.trigger("SaveAsAction");
    }
    QFile::remove(paths[2]);
    auto* recent = w.main->findChild<QMenu*>("RecentMenu");
    // The menu is filled when it is about to open. The test sends that signal itself, after the
    // file is gone, since opening the popup for real would need someone to close it.
    emit recent->aboutToShow();
    QStringList labels;
    for (QAction* entry : recent->actions()) labels << entry->text();
    // The files of earlier tests follow; the newest two are these.
    QCOMPARE(labels.mid(0, 2), (QStringList{QString("&1 floor3.punchcheck \u2014 %1").arg(two.path()),
                                  QString("&2 floor3.punchcheck \u2014 %1").arg(one.path())}));
    QVERIFY(!RecentFiles().contains(paths[2]));
    QVERIFY(!labels.join("\n").contains("gone.punchcheck"));
}

void MainWindowTest::furtherChecksFollowTheVerdict() {
    Window w;
    auto* face = w.box<QLabel>("FaceLbl");
    auto* table = w.box<QTableWidget>("PerimeterTable");
    // The start load over the column's own sides: 100 kN / (2 (400 + 200) x 170 mm) = 0.49 N/mm2.
    QCOMPARE(face->text(), QString("Face: v0 = 0.49 <= vmax = 4.38 N/mm2  OK"));
    QCOMPARE(table->rowCount(), 1);
    // An emptied table keeps its rows, with no text in any cell.
    const auto cellTexts = [table] {
        QString texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) texts += table->item(row, column)->text();
        }
        return texts;
    };
    // Typing alone clears the verdict and the further checks, before Calc is pressed, so that
    // results never stand beside inputs they do not belong to.
    w.type("UnBox", "60");
    QVERIFY(face->text().isEmpty());
    QCOMPARE(cellTexts(), QString());
    QVERIFY(w.box<QLabel>("LinksLbl")->text().isEmpty());
    QVERIFY(w.box<QLabel>("PassingLbl")->text().isEmpty());
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    // Under 60 tons perimeters 1 to 3 need links and the fourth passes, which ends the table.
    QCOMPARE(table->rowCount(), 4);
    // A stopped check takes the further checks away with the verdict.
    w.type("dBox", "0");
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QVERIFY(w.box<QLabel>("OkLbl")->text().isEmpty());
    QVERIFY(face->text().isEmpty());
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(cellTexts(), QString());
    QVERIFY(w.box<QLabel>("LinksLbl")->text().isEmpty());
    QVERIFY(w.box<QLabel>("PassingLbl")->text().isEmpty());
}

// Typed into the window's boxes (As, Fcu, W and Fy as they start: 5, 30, 2
// and 420 unless given) of the case, then "&Calc".
// The panel writes the further checks in the window's unit system: the
// start values shown in kip and inch (d 6.69 in, Q 22.48 kip, u0 47.24 in)
// give v0 = 99996 N / (1199.9 mm x 169.93 mm) = 0.490 N/mm2, cut to 0.49
// as BS 8110 cuts its stresses, 71.07 psi; vmax = 0.8 30^0.5 = 4.38 N/mm2
// = 635.27 psi; the first perimeter at 1.5 d = 10.03 in.
void MainWindowTest::furtherChecksInTheWindowsUnits() {
    // The choice is kept between runs: the next window starts in tons and cm.
    struct UnitsForgotten {
        ~UnitsForgotten() { ProgramSettings().remove("units"); }
    } forgotten;
    Window w;
    auto* face = w.box<QLabel>("FaceLbl");
    auto* table = w.box<QTableWidget>("PerimeterTable");
    w.trigger("Units_kip-in");
    // The stress is cut to 0.49 N/mm2 first and converted afterwards, which gives 71.07 psi;
    // converting the uncut value would give a little more.
    QCOMPARE(face->text(), QString("Face: v0 = 71.07 <= vmax = 635.27 psi  OK"));
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("x (in)"));
    QCOMPARE(table->item(0, 0)->text(), QString("10.03"));
    w.trigger("Units_kN-mm");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("x (mm)"));
    QVERIFY2(face->text().endsWith(" N/mm2  OK"), qPrintable(face->text()));
}

void MainWindowTest::furtherChecksOfAColumn_data() {
    QTest::addColumn<int>("caseIdx");
    // Names and texts in turn, typed in pairs by the test. An empty list leaves the start values.
    QTest::addColumn<QStringList>("typed");  // box, text, box, text ...
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("links");  // the last column of the table
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("warnings");
    // A slab too thin for its links is told among the warnings, once.
    const QString tooThin = "Warning: the slab is probably too thin for links (less than 200 mm deep)";
    QTest::newRow("passes") << 0 << QStringList{} << "OK " << "Face: v0 = 0.49 <= vmax = 4.38 N/mm2  OK"
                            << QStringList{"0.00"} << "No links needed: perimeter 1 passes." << "";
    // V 0.73 against Vc 0.97: perimeter 1 passes, the face does not.
    QTest::newRow("the face fails where perimeter 1 passes")
        << 0 << QStringList{"abox", "20", "dBox", "30", "Asbox", "90", "FcuBox", "25", "UnBox", "100"} << "NOT OK"
        << "Face: v0 = 4.16 > vmax = 4.00 N/mm2  NOT OK" << QStringList{"0.00"}
        << "No links needed: perimeter 1 passes." << "";
    // The column passes at its face with 600 kN / (1200 x 170 mm) = 2.94 N/mm2. The layout follows
    // from d = 17 cm: 0.5d = 8.50 to the first row, 0.75d = 12.75 between rows and 1.5d = 25.50
    // between legs. The last entry, 0.00, is the perimeter that passes without links.
    QTest::newRow("links on three perimeters")
        << 0 << QStringList{"UnBox", "60"} << "NOT OK" << "Face: v0 = 2.94 <= vmax = 4.38 N/mm2  OK"
        << QStringList{"13.25", "7.26", "9.00", "0.00"}
        << "Links on perimeters 1-3.\n"
           "Link layout: first row within 8.50 cm of the face, rows at most 12.75 cm apart, legs at most 25.50 cm "
           "apart round each row."
        << tooThin;
    // Case 10 near its edge: the perimeter all round, 1760 mm against 1880,
    // governs perimeter 1, and the window's P is its.
    QTest::newRow("case 10 near its edge: the perimeter all round governs perimeter 1")
        << 9 << QStringList{"FyBox", "460", "ULbox", "1", "UnBox", "11.5", "dBox", "8", "Asbox", "4", "abox", "20"}
        << "NOT OK" << "Face: v0 = 1.79 <= vmax = 4.38 N/mm2  OK" << QStringList{"1.29", "0.00"}
        << "the perimeter all round governs at perimeter 1.\n"
           "Links on perimeter 1.\n"
           "Link layout: first row within 4.00 cm of the face, rows at most 6.00 cm apart, legs at most 12.00 cm "
           "apart round each row."
        << tooThin;
}

void MainWindowTest::furtherChecksOfAColumn() {
    QFETCH(int, caseIdx);
    QFETCH(QStringList, typed);
    Window w;
    // The case is set before the boxes are typed and counts from 0, so index 9 is case 10.
    w.box<QScrollBar>("IncDec")->setValue(caseIdx);
    for (int i = 0; i + 1 < typed.size(); i += 2) w.type(qPrintable(typed[i]), typed[i + 1]);
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QTEST(w.box<QLabel>("OkLbl")->text(), "verdict");
    QTEST(w.box<QLabel>("FaceLbl")->text(), "face");
    auto* table = w.box<QTableWidget>("PerimeterTable");
    QStringList links;
    for (int row = 0; row < table->rowCount(); ++row) links << table->item(row, 4)->text();
    QTEST(links, "links");
    // The first row is the window's own perimeter.
    QCOMPARE(table->item(0, 1)->text(), w.box("Pbox")->text());
    QCOMPARE(table->item(0, 3)->text(), w.box("Vbox")->text());
    QTEST(w.box<QLabel>("LinksLbl")->text(), "summary");
    QTEST(w.box<QLabel>("WarningsLbl")->text(), "warnings");
    // Tested for its start alone, as the depth differs from row to row.
    QVERIFY(w.box<QLabel>("PassingLbl")->text().startsWith("Least d that passes: "));
}

// The texts are those each code gives for the same slab, so a label shared by two codes by mistake
// shows up. The two EN 1992 rows have the same labels and differ in their numbers, which the test
// takes from the code itself.
void MainWindowTest::codeMenuChecksUnderTheChosenCode_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pLabel");
    QTest::addColumn<QString>("vcLabel");
    QTest::addColumn<QString>("factorCaption");
    QTest::addColumn<bool>("factorEnabled");
    QTest::addColumn<QString>("faceStart");
    QTest::addColumn<bool>("perimeterTable");
    QTest::addColumn<QString>("concrete");
    const QString en1992Factor = "Case factor \u03b2 :(1.15 middle/1.4 edge/1.5 corner)";
    QTest::newRow("bs8110") << "bs8110" << "P =" << "Vc =" << "Column case factor :(1.15  at middle/1.25 at corner)" << true
                            << "Face: v0 = " << true << "";
    QTest::newRow("en1992") << "en1992" << "u1 =" << "vRd,c =" << en1992Factor << true << "Face: vEd,0 = " << false
                            << "C25/30, fck = 25 N/mm2";
    QTest::newRow("en1992-uk") << "en1992-uk" << "u1 =" << "vRd,c =" << en1992Factor << true << "Face: vEd,0 = "
                               << false << "C25/30, fck = 25 N/mm2";
    QTest::newRow("aci318") << "aci318" << "bo =" << "\u03c6vc =" << "No case factor under ACI 318-19: Vu = Q" << false
                            << "Face: no separate check at the column face under ACI 318-19" << false
                            << "C25/30, f'c = 25 N/mm2";
}

// The boxes show the chosen code's values under its labels; BS 8110's are
// the window's as drawn.
void MainWindowTest::codeMenuChecksUnderTheChosenCode() {
    // Calculates and saves under BS 8110, switches the code from the menu, then compares the boxes
    // with a direct call of that code on the same record. The numbers are thus not written here;
    // what is tested is that the window shows the chosen code's results in the right boxes, under
    // the right labels.
    QFETCH(QString, key);
    const CodeChoice& choice = *CodeWithKey(key.toStdString());
    Window w;
    w.type("UnBox", "60");
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    w.dialogs.savePath = folder.filePath("code.punchcheck");
    w.trigger("SaveAsAction");
    // The check is unchanged before the switch, so a change found afterwards can come only from
    // the new code.
    QVERIFY(!w.main->files().modified());
    w.trigger(qPrintable(CodeActionName(choice)));
    QVERIFY(w.main->findChild<QAction*>(CodeActionName(choice))->isChecked());
    // Compared by address: the form has to hold the very entry of the code list.
    QCOMPARE(&w.main->form().code(), &choice);
    // A new code is a change to the check, unless it is the one it had.
    QCOMPARE(w.main->files().modified(), &choice != &DefaultCode());
    const CheckOutcome expected = choice.code().Check(w.main->form().record());
    const ResultsView r = ViewOf(expected);
    // P is optional and is dereferenced without a test, so these inputs have to pass through the
    // check without a stop under each code in the table.
    QCOMPARE(w.box("Pbox")->text(), QString::fromStdString(FormatPerimeter(*expected.P)));
    // What the first box shows differs from code to code, so its key is asked of the code: the
    // first of its window boxes belongs to QnetBox.
    QCOMPARE(w.box("QnetBox")->text(),
             QString::fromStdString(FormatValue(expected.Results().Value(choice.code().WindowBoxes()[0].key))));
    QCOMPARE(w.box("Vbox")->text(), QString::fromStdString(FormatValue(r.V)));
    QCOMPARE(w.box("VcBox")->text(), QString::fromStdString(FormatValue(r.Vc)));
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString(Verdict(r.passes).window));
    const bool bs = &choice == &DefaultCode();
    QTEST(w.box<QLabel>("Label19")->text(), "pLabel");
    QTEST(w.box<QLabel>("Label23")->text(), "vcLabel");
    QTEST(w.box<QCheckBox>("Check1")->text(), "factorCaption");
    QTEST(w.box<QCheckBox>("Check1")->isEnabled(), "factorEnabled");
    // The labels name their boxes for a screen reader.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.box("VcBox"))->text(QAccessible::Name),
             w.box<QLabel>("Label23")->text());
    QFETCH(QString, faceStart);
    QVERIFY2(w.box<QLabel>("FaceLbl")->text().startsWith(faceStart), qPrintable(w.box<QLabel>("FaceLbl")->text()));
    QTEST(w.box<QTableWidget>("PerimeterTable")->isVisible(), "perimeterTable");
    // The concrete's class where the code takes its strength from one: Fcu 30 reaches C25/30.
    QCOMPARE(w.box<QLabel>("ConcreteLbl")->isVisible(), !bs);
    QTEST(w.box<QLabel>("ConcreteLbl")->text(), "concrete");
    // Help, "Design basis" describes the chosen code.
    w.trigger("DesignBasisAction");
    const QString basis = w.main->findChild<QTextBrowser*>("DesignBasisText")->toPlainText();
    QVERIFY(basis.startsWith(bs ? "Design basis" : QString("Design basis: ") + choice.code().Name()));
    // Under every code the inputs are checked as their boxes show them.
    QVERIFY(basis.contains("Every input is checked as its box shows it, rounded to two decimals"));
    // with a row for each result the code lists (those the window or the
    // page alone show are not listed).
    QVERIFY(!choice.code().Fields().empty());
    for (const ResultField& field : choice.code().Fields()) {
        // A description goes into the message as the field's key, so a failure names the result
        // that is missing.
        if (field.listed) QVERIFY2(basis.contains(field.description), field.key);
    }
}

// Under EN 1992-1-1 W enters no formula: its box keeps its value, greyed
// with its label and unit, and says why; a zero W stops nothing. Back
// under BS 8110 it is an input again, and its zero stops the check.
void MainWindowTest::anInputTheCodeDoesNotUseIsGreyed() {
    Window w;
    // Typing does not run a check. The zero is first met by the check that the change of code
    // starts, and there W is not used.
    w.type("ULbox", "0");
    w.trigger(qPrintable(CodeActionName(CodeChoices[1])));
    QVERIFY(w.messages.shown.empty());
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("OK "));
    QCOMPARE(w.box("ULbox")->text(), QString("0.00"));
    const QString why = "Not used under EN 1992-1-1: the punching load is the column load alone, with no slab load "
                        "taken off";
    // Box, caption and unit have to grey together and give the same reason, wherever the mouse
    // rests.
    for (const char* name : {"ULbox", "WLbl", "WUnitLbl"}) {
        QVERIFY2(!w.box<QWidget>(name)->isEnabled(), name);
        QCOMPARE(w.box<QWidget>(name)->toolTip(), why);
    }
    for (const char* name : {"FyBox", "FcuBox", "UnBox", "dBox", "Asbox", "abox", "bbox"}) {
        QVERIFY2(w.box(name)->isEnabled(), name);
        QCOMPARE(w.box(name)->toolTip(), QString());
    }

    w.trigger(qPrintable(CodeActionName(CodeChoices[0])));
    QVERIFY(w.box("ULbox")->isEnabled());
    QCOMPARE(w.box("ULbox")->toolTip(), QString());
    // Nothing had been shown until here, so this single message is the stop raised by going back
    // to a code that uses W.
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(w.messages.shown[0].text + " / " + w.messages.shown[0].detail),
             QString("Zero value not accepted !! / W = 0 ton/m2"));
}

void MainWindowTest::caseACodeDoesNotCoverStops() {
    Window w;
    w.trigger(qPrintable(CodeActionName(CodeChoices[1])));
    w.messages.shown.clear();
    // Case 5: an opening beside the column.
    auto* bar = w.box<QScrollBar>("IncDec");
    // Four single steps from the first case, as with clicks on the bar's arrow, pass through cases
    // 2 to 4. The one message counted below shows that those raised none.
    for (int i = 0; i < 4; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(w.box<QLabel>("CaseLbl")->text(), QString("Case 5"));
    QCOMPARE(w.messages.shown.size(), std::size_t(1));
    QVERIFY(Text(w.messages.shown[0].text).contains("check it to BS 8110"));
    // A case that is not covered must not leave the verdict of the case before it on show.
    QVERIFY(w.box<QLabel>("OkLbl")->text().isEmpty());
    QVERIFY(w.box<QLabel>("FaceLbl")->text().isEmpty());
}

// Saved with the case factor ticked: under ACI 318-19, which has none,
// the box comes back ticked and disabled, and the check is the same.
void MainWindowTest::savedCheckReopensUnderItsCode_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pLabel");
    QTest::addColumn<bool>("factorEnabled");
    QTest::newRow("en1992-uk") << "en1992-uk" << "u1 =" << true;
    QTest::newRow("aci318") << "aci318" << "bo =" << false;
}

void MainWindowTest::savedCheckReopensUnderItsCode() {
    QFETCH(QString, key);
    const CodeChoice& choice = *CodeWithKey(key.toStdString());
    const QString path = folder.filePath(key + ".punchcheck");
    QString verdict, vBox;
    {
        // The scope closes the first window before the second opens, so the check can come back
        // only through the file.
        Window first;
        QTest::mouseClick(first.box<QCheckBox>("Check1"), Qt::LeftButton);
        first.trigger(qPrintable(CodeActionName(choice)));
        verdict = first.box<QLabel>("OkLbl")->text();
        vBox = first.box("Vbox")->text();
        first.dialogs.savePath = path;
        first.trigger("SaveAsAction");
    }
    Window second;
    second.dialogs.openPath = path;
    second.trigger("OpenAction");
    QCOMPARE(&second.main->form().code(), &choice);
    QVERIFY(second.main->findChild<QAction*>(CodeActionName(choice))->isChecked());
    QTEST(second.box<QLabel>("Label19")->text(), "pLabel");
    // The tick survives even where the code greys it, so going back to a code with a case factor
    // finds it as it was.
    QVERIFY(second.box<QCheckBox>("Check1")->isChecked());
    QTEST(second.box<QCheckBox>("Check1")->isEnabled(), "factorEnabled");
    QCOMPARE(second.box<QLabel>("OkLbl")->text(), verdict);
    QCOMPARE(second.box("Vbox")->text(), vBox);
    // New starts again from BS 8110.
    second.trigger("NewAction");
    QCOMPARE(&second.main->form().code(), &DefaultCode());
    QVERIFY(second.main->findChild<QAction*>(CodeActionName(DefaultCode()))->isChecked());
}

// The two settings differ here in the limit at the face alone; the other results are the same and
// stand in the test itself.
void MainWindowTest::padFootingBesideTheForm_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("vmax");
    QTest::newRow("en1992") << "en1992" << "4.22";
    QTest::newRow("en1992-uk") << "en1992-uk" << "5.28";
}

// The element and the pad's sides stand in the panel beside the form, which
// nothing moves; the pad checked in the window (worked by hand in
// tests/calc/tst_footing.cpp): r = 44.20 cm governs under both settings.
void MainWindowTest::padFootingBesideTheForm() {
    QFETCH(QString, key);
    QFETCH(QString, vmax);
    Window w;
    auto* element = w.box<QWidget>("ElementBox");
    QCOMPARE(element->parentWidget(), w.main->findChild<QWidget*>("FurtherChecks"));
    QVERIFY(element->isVisible());
    const QWidget& form = w.main->form();
    // geometry() is given in the coordinates of the form's parent, so the panel's box is mapped
    // into those before the two are compared.
    const QRect placed(element->mapTo(form.parentWidget(), QPoint()), element->size());
    QVERIFY(!placed.intersects(form.geometry()));
    QCOMPARE(form.pos(), QPoint(0, 0));
    QVERIFY(w.box<QRadioButton>("SlabOpt")->isChecked());
    QVERIFY(!w.box("LxBox")->isEnabled() && !w.box("LyBox")->isEnabled());
    QCOMPARE(w.box<QLabel>("ElementNote")->text(), QString());

    w.trigger(qPrintable(CodeActionName(*CodeWithKey(key.toStdString()))));
    QTest::mouseClick(w.box<QRadioButton>("FootingOpt"), Qt::LeftButton);
    QVERIFY(w.box<QRadioButton>("FootingOpt")->isChecked());
    QCOMPARE(w.main->form().record().element, Element::Footing);
    QVERIFY(w.box("LxBox")->isEnabled() && w.box("LyBox")->isEnabled() && w.box("ULbox")->isEnabled());
    // A footing takes no links: no steel strength under EN 1992-1-1.
    QVERIFY(!w.box("FyBox")->isEnabled());
    QCOMPARE(w.box<QLabel>("ElementNote")->text(), QString("W = net upward ground pressure"));
    QCOMPARE(w.box<QLabel>("WLbl")->accessibleName(), QString("Net upward ground pressure"));
    // The first entry is written as a std::pair so that the type of the whole list is known; the
    // rest are converted to it.
    for (const auto& [box, text] : {std::pair{"FcuBox", "30"}, {"ULbox", "26.6"}, {"UnBox", "180"}, {"dBox", "52"},
                                    {"Asbox", "10"}, {"abox", "40"}, {"bbox", "40"}, {"LxBox", "260"},
                                    {"LyBox", "260"}}) {
        w.type(box, text);
    }
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("OK "));
    const QStringList labels = {w.box<QLabel>("Label15")->text(), w.box<QLabel>("Label19")->text(),
                                w.box<QLabel>("Label21")->text(), w.box<QLabel>("Label23")->text()};
    QCOMPARE(labels, (QStringList{"W A(r) =", "u =", "&vEd =", "vRd ="}));
    const QStringList boxes = {w.box("QnetBox")->text(), w.box("Pbox")->text(), w.box("Vbox")->text(),
                               w.box("VcBox")->text()};
    // Worked at r = 44.20 cm: u = 1600 + 2 pi x 442 = 4377 mm. The area inside is 0.16 + 1.6 x
    // 0.442 + pi x 0.442^2 = 1.481 m2, and times W = 26.6 this takes 39.39 tons off. That leaves
    // 140.61 tons: 1406 kN / (4377 x 520 mm) = 0.62 N/mm2.
    QCOMPARE(boxes, (QStringList{"39.39", "4377", "0.62", "0.93"}));
    QCOMPARE(w.box<QLabel>("ConcreteLbl")->text(), QString("C30/37, fck = 30 N/mm2"));
    // At the face only the pressure under the column itself is taken off: 180 - 26.6 x 0.16 =
    // 175.74 tons over 1600 x 520 mm gives 2.11.
    QCOMPARE(w.box<QLabel>("FaceLbl")->text(), "Face: vEd,0 = 2.11 <= vRd,max = " + vmax + " N/mm2  OK");
    // The 40 perimeters are 2.60 cm apart, a twentieth of d = 52 cm, and end at 2d = 104 cm. The
    // governing one is the 17th: 17 x 2.60 = 44.20.
    QCOMPARE(w.box<QLabel>("LinksLbl")->text(),
             QString("Perimeters checked: 40, at r = 2.60 to 104.00 cm, out to 2d.\n"
                     "Governing at r = 44.20 cm: u = 4377 mm, 39.39 tons taken off, vEd = 0.62 <= vRd = 0.93 N/mm2."));
    QVERIFY(!w.box<QTableWidget>("PerimeterTable")->isVisible());

    // Back to a slab: the pad's sides greyed, the slab's results and words.
    QTest::mouseClick(w.box<QRadioButton>("SlabOpt"), Qt::LeftButton);
    QCOMPARE(w.main->form().record().element, Element::Slab);
    QVERIFY(!w.box("LxBox")->isEnabled());
    QCOMPARE(w.box<QLabel>("Label19")->text(), QString("u1 ="));
    QCOMPARE(w.box<QLabel>("ElementNote")->text(), QString());
    // Tested before the line below reads through the optional, which would be undefined with no
    // results there.
    QVERIFY(w.main->form().shownResults().has_value());
    QCOMPARE(w.main->form().shownResults()->code, &CodeWithKey(key.toStdString())->code());
}

// A footing saved and opened again: the same element, pad and results.
void MainWindowTest::savedFootingReopensAsItWas() {
    const QString path = folder.filePath("footing.punchcheck");
    DesignData saved;
    QStringList shown;
    // A list of its own, as the pad's sides are not among the boxes that Window::texts() reads.
    const char* const boxes[] = {"LxBox", "LyBox", "QnetBox", "Pbox", "Vbox", "VcBox", "OkLbl"};
    const auto texts = [&](const Window& w) {
        QStringList t;
        for (const char* name : boxes) {
            // box() looks for a line edit and gives null for the verdict, which is a label, so
            // that name is looked up a second time as a label.
            if (auto* box = w.box(name)) t << box->text(); else t << w.box<QLabel>(name)->text();
        }
        return t;
    };
    {
        Window first;
        QTest::mouseClick(first.box<QRadioButton>("FootingOpt"), Qt::LeftButton);
        first.type("LxBox", "230");
        first.type("LyBox", "250.5");
        first.type("ULbox", "20");
        QTest::mouseClick(first.box<QPushButton>("CalcBt"), Qt::LeftButton);
        saved = first.main->form().record();
        shown = texts(first);
        first.dialogs.savePath = path;
        first.trigger("SaveAsAction");
    }
    QCOMPARE(saved.element, Element::Footing);
    Window second;
    second.dialogs.openPath = path;
    second.trigger("OpenAction");
    QCOMPARE(second.main->form().record(), saved);
    QVERIFY(second.box<QRadioButton>("FootingOpt")->isChecked());
    QVERIFY(!second.box<QRadioButton>("SlabOpt")->isChecked());
    QCOMPARE(texts(second), shown);
    // Guards against both windows agreeing on the wrong thing: the sides have to be those typed,
    // shown at two decimals.
    QCOMPARE(shown.mid(0, 2), (QStringList{"230.00", "250.50"}));
    QVERIFY(second.box("LxBox")->isEnabled());
}

// The hand-worked column under ACI 318-19: an interior 400 x 600 mm
// column, d = 200 mm, f'c = 30 typed in the box (C30/37), Vu = 60 tons; bo = 2800 mm,
// vu = 1.07 <= phi vc = 1.36 N/mm2, (a) governs; the least d 16.70 cm. With
// Vu = 80 tons, vu = 1.43 > 1.36: the note on shear reinforcement.
void MainWindowTest::aci318InThePanelAndCompareCodes() {
    Window w;
    w.trigger(qPrintable(CodeActionName(*CodeWithKey("aci318"))));
    for (const auto& [box, text] : {std::pair{"abox", "40"}, {"bbox", "60"}, {"dBox", "20"}, {"FcuBox", "30"},
                                    {"UnBox", "60"}}) {
        w.type(box, text);
    }
    // Alt+C is still Calc's: f'c's label, whose last letter it is, has no access key.
    QCOMPARE(w.box<QLabel>("FcuLbl")->text(), QString("f'c ="));
    w.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
    QTest::keyClick(w.main.get(), Qt::Key_C, Qt::AltModifier);
    // The critical section lies d/2 outside the column: 2 (400 + 200) + 2 (600 + 200) = 2800 mm.
    // The text is waited for, as the key press reaches the button through the event loop.
    QTRY_COMPARE(w.box("Pbox")->text(), QString("2800"));
    QCOMPARE(w.box<QLabel>("ConcreteLbl")->text(), QString("C30/37, f'c = 30 N/mm2"));
    QCOMPARE(w.box<QLabel>("FaceLbl")->text(), QString("Face: no separate check at the column face under ACI 318-19"));
    // The stress is 600 kN / (2800 x 200 mm) = 1.07. The resistance is 0.33 x 5.48 = 1.81, and
    // times 0.75 it is 1.36. (b) is 0.17 (1 + 2 / 1.5) = 0.397 and (c) 0.083 (2 + 40 x 200 / 2800)
    // = 0.403; both are written as 0.40 and lie above (a).
    QCOMPARE(w.box<QLabel>("LinksLbl")->text(),
             QString("vc = 1.81 N/mm2 = \u03bbs \u03bb \u221af'c X 0.33, the least of (a) 0.33 governs, (b) 0.40, "
                     "(c) 0.40\n"
                     "\u03bbs = 1.00, \u03bb = 1, \u221af'c = 5.48 N/mm2, \u03b1s = 40, \u03b2c = 1.50\n"
                     "Critical section: vu = 1.07 <= \u03c6vc = 1.36 N/mm2  OK"));
    // The flexural steel's warning stands with the others, once.
    QCOMPARE(w.box<QLabel>("WarningsLbl")->text(),
             QString("Warning: check the minimum flexural steel near the column (ACI 318-19 8.6.1.2) by hand"));
    QCOMPARE(w.box<QLabel>("PassingLbl")->text(),
             QString("Least d that passes: 16.70 cm   steel does not change vc under ACI 318"));
    QVERIFY(!w.box<QTableWidget>("PerimeterTable")->isVisible());
    w.trigger("CompareCodesAction");
    auto* table = w.main->findChild<QTableWidget*>("CompareTable");
    // ACI 318-19 is expected last in the list of codes; the heading compared below catches a new
    // code put after it.
    const int aci = int(CodeChoices.size()) - 1;
    QCOMPARE(table->horizontalHeaderItem(aci)->text(), QString("ACI 318-19"));
    QStringList column;
    for (int row = 0; row < table->rowCount(); ++row) column << table->item(row, aci)->text();
    QCOMPARE(column, (QStringList{"f'c = 30 N/mm2", "C30/37", "2800", "1.07", "1.36", "not applicable", "OK",
                                  "not applicable", "16.70"}));

    w.type("UnBox", "80");
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    // 800 kN / (2800 x 200 mm) = 1.4286 is rounded here to 1.43, where BS 8110's stresses are cut.
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("NOT OK"));
    QVERIFY2(w.box<QLabel>("LinksLbl")->text().contains(
                 "Critical section: vu = 1.43 > \u03c6vc = 1.36 N/mm2  NOT OK\n"
                 "shear reinforcement: not designed here; a deeper slab or a larger column passes"),
             qPrintable(w.box<QLabel>("LinksLbl")->text()));
}

void MainWindowTest::compareCodesFollowsTheVerdict() {
    Window w;
    w.type("UnBox", "60");
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    w.trigger("CompareCodesAction");
    auto* table = w.main->findChild<QTableWidget*>("CompareTable");
    QVERIFY(table && table->isVisible());
    // One column for each code in the list, in the list's order. The loop below relies on this
    // when it uses the column number as an index into CodeChoices.
    QCOMPARE(table->columnCount(), int(CodeChoices.size()));
    QStringList titles;
    for (int row = 0; row < table->rowCount(); ++row) titles << table->verticalHeaderItem(row)->text();
    QCOMPARE(titles, (QStringList{"Strength", "Class", "Perimeter (mm)", "Design stress (N/mm2)", "Resistance (N/mm2)",
                                  "Face", "Verdict", "Links", "Least d (cm)"}));
    const DesignData inputs = w.main->form().record();
    for (int c = 0; c < table->columnCount(); ++c) {
        const DesignCode& code = CodeChoices[std::size_t(c)].code();
        // The reference is a direct call on the window's own record, so the table must not carry
        // over anything from the code chosen in the window.
        const CheckOutcome outcome = code.Check(inputs);
        QCOMPARE(table->horizontalHeaderItem(c)->text(), QString(code.Name()));
        QCOMPARE(table->item(2, c)->text(), QString::fromStdString(FormatPerimeter(*outcome.P)));
        QCOMPARE(table->item(6, c)->text(), QString(Verdict(outcome.Results().passes).batch));
        // The links in the words of the page and the batch, and the face and
        // the links as not applicable under a code that makes no such check.
        const CheckScope scope = code.Scope();
        // A code without a links check gives a reason in its scope, and the cell then begins with
        // "not applicable"; otherwise it begins with the word for the need found. Both may go on
        // with more text, hence startsWith.
        QVERIFY2(table->item(7, c)->text().startsWith(scope.noLinks ? "not applicable"
                                                                    : LinkNeedWord(outcome.Results().links)),
                 qPrintable(table->item(7, c)->text()));
        QCOMPARE(table->item(5, c)->text() == "not applicable", scope.noFace != nullptr);
    }
    // An edit takes it away with the verdict; Calc brings it back.
    w.type("UnBox", "61");
    // Here the items themselves are taken out of the table, so item() gives null. In the perimeter
    // table they stay, with empty text.
    QVERIFY(!table->item(0, 0));
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QCOMPARE(table->item(6, 0)->text(), QString(Verdict(Bs8110().Check(w.main->form().record()).Results().passes).batch));
}

// "&Print" checks under the chosen code and prints that code's page.
void MainWindowTest::printedPageIsOfTheChosenCode() {
    Window w;
    w.trigger(qPrintable(CodeActionName(CodeChoices[2])));
    // The button prints without a dialog to the window's own printer, so no answers are set up and
    // the calls are read from the recorder.
    QTest::mouseClick(w.box<QPushButton>("PrintBt"), Qt::LeftButton);
    QVERIFY(w.printer.calls.contains(QString("Print ") + CodeChoices[2].code().Name()));
    QVERIFY(w.printer.calls.filter(QRegularExpression("^Print vEd=")).size() == 1);
}

// Gives the program its main(), which makes the QApplication the windows need and runs the class's
// slots.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::printLibraryMissingLosesNothing_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("library");
    // The folder "none" is not made by the tests, so this path cannot be loaded. The other rows
    // use a file that exists but is not the print library: loading can fail in both ways and has
    // to end in the same message.
    const QString missing = folder.filePath("none/punchcheck-print.so");
    for (const char* entry : {"PrintBt", "PrintAction", "PreviewAction", "ExportPdfAction"}) {
        QTest::newRow(qPrintable(QString("%1, no file").arg(entry))) << entry << missing;
        QTest::newRow(qPrintable(QString("%1, not the print library").arg(entry))) << entry << PUNCHCHECK_NO_PRINT_SUPPORT;
    }
}

// A print library that cannot be loaded: every print, preview and export
// says so once, and the window, its check and its unsaved edits stay.
void MainWindowTest::printLibraryMissingLosesNothing() {
    QFETCH(QString, entry);
    QFETCH(QString, library);
    FakeUserMessages messages;
    WindowOnPrintLibrary window(messages, library);
    MainWindow& main = window.main;
    // A check from a file, changed since.
    const QString saved = folder.filePath("unprinted.punchcheck");
    // The window's own current check is written and opened again, so the file matches the window,
    // and the comment typed next is the one change.
    WriteSavedCheckFile(saved, main.form().CurrentCheck());
    QVERIFY(main.files().OpenFile(saved));
    auto* comment = main.findChild<QLineEdit*>("ComentBox");
    // With the old text selected, the typed keys replace it instead of being added to it.
    comment->selectAll();
    QTest::keyClicks(comment, "C4 unsaved");
    QVERIFY(main.files().modified());
    auto shown = [&] {
        QStringList all;
        for (const char* name : Boxes) all << main.findChild<QLineEdit*>(name)->text();
        return all << main.findChild<QLabel*>("OkLbl")->text() << main.windowTitle();
    };
    const QStringList before = shown();
    const bool panelEmpty = main.furtherChecks().IsEmpty();

    // A second try has to be told again: the first failure must neither silence the next one nor
    // make it report twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        messages.shown.clear();
        if (entry == "PrintBt") QTest::mouseClick(main.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);
        else main.findChild<QAction*>(qPrintable(entry))->trigger();
        std::vector<FakeUserMessages::Shown> told;
        for (const auto& box : messages.shown) {
            // Counts the messages of the "inform" kind alone, which is how the missing library is
            // reported; others would not upset the count.
            if (box.kind == "inform") told.push_back(box);
        }
        QCOMPARE(told.size(), std::size_t(1));
        QCOMPARE(Text(told[0].text), QString(PrintSupportMissingText));
        // The detail has to name the path that was tried, written the platform's way, so that the
        // user can see which file is meant.
        QVERIFY2(Text(told[0].detail).contains(QDir::toNativeSeparators(library)), told[0].detail.c_str());
    }
    // The title and the boxes, the typed comment among them, are as they were, and the check still
    // counts as changed, so the edits can be saved after the failure.
    QCOMPARE(shown(), before);
    QCOMPARE(main.furtherChecks().IsEmpty(), panelEmpty);
    QVERIFY(main.files().modified());
    QVERIFY(main.isVisible());
    // The window goes on: a check still runs.
    main.findChild<QLineEdit*>("UnBox")->setText("60");
    QTest::mouseClick(main.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
    QCOMPARE(main.findChild<QLineEdit*>("Vbox")->text(), QString("1.06"));
}

// The same in a real QMessageBox, answered OK from a timer.
void MainWindowTest::realBoxSaysThePrintLibraryIsMissing() {
    QtUserMessages real;
    WindowOnPrintLibrary shown(real, folder.filePath("none/punchcheck-print.so"));
    MainWindow& window = shown.main;
    // The window is built on these messages, so its box can be given the window as parent only
    // afterwards.
    real.setParent(&window);
    QString asked;
    AnswerNextBox(QMessageBox::Ok, asked);
    window.findChild<QAction*>("PreviewAction")->trigger();
    // The action returns once the box is closed, so the text is already there. Had no box come up,
    // it would still be empty and this would fail.
    QCOMPARE(asked, QString(PrintSupportMissingText));
    QVERIFY(window.isVisible());
    // No dialog may be left open: neither the message nor a preview that had nothing to draw with.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

#include "tst_main_window.moc"
