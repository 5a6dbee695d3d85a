/*
 * Drives the main window through simulated keys, clicks and scroll actions, and compares its
 * boxes, labels and pictures, and the form's record of inputs, with expected values. Each test
 * starts from a fresh window whose first check has already filled the boxes. Typing changes the
 * record and clears the verdict, while a check, started by a button, a case step or a tick box,
 * rewrites the boxes. Messages and printing go to fakes that the tests read back, except in two
 * tests that open a real message box on a form of their own. Expected numbers follow from the
 * starting column of a = 40, b = 20 and d = 17 cm, with Q = 10 and W = 2.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "results_view.h"
#include "calc/punching_check.h"
#include "calc/case_table.h"
#include "calc/input_table.h"
#include "calc/number_text.h"
#include "fake_user_messages.h"
#include "platform/qt_user_messages.h"
#include "recording_printer.h"
#include "std_string_compare.h"
#include "ui/case_pictures.h"
#include "ui/form1.h"
#include "ui/form1_layout.h"
#include "ui/main_window.h"
#include "fake_window_dialogs.h"
#include "real_box_answer.h"
#include "ui/picture_view.h"

using namespace punchcheck;

namespace {

// The input boxes and the record fields they are read into.
const QList<QPair<const char*, float DesignData::*>> InputFields = {
    {"FyBox", &DesignData::Fy}, {"FcuBox", &DesignData::Fcu}, {"ULbox", &DesignData::W},
    {"UnBox", &DesignData::Q},  {"dBox", &DesignData::d},     {"Asbox", &DesignData::As},
    {"abox", &DesignData::a},   {"bbox", &DesignData::b}};

}  // namespace

// Qt Test runs the private slots as tests, apart from init and cleanup, which it calls around each
// test and each data row. A slot ending in _data fills the table for the slot of the same name
// without that ending, so the two must be renamed together.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAndControlsStandWhereDrawn();
    void boxesNamedAsTheTablesSay();
    void firstActivationFillsEveryBox();
    void firstCheckRunsOnlyOnce();
    void typingChangesTheRecordButNotTheResults();
    void typedDepthIsRoundedThenChecked();
    void typedInputsAreCheckedAsShown_data();
    void typedInputsAreCheckedAsShown();
    void caseStepWraps_data();
    void caseStepWraps();
    void arrowKeysStepTheCase();
    void clickOnCaseCaptionReturnsToCase1();
    void circularToggleKeepsSideB();
    void factorCheckBoxRechecks();
    void zeroInputShowsMessageAndNewPerimeter();
    void outOfRangeInputShowsMessage();
    void stopMessageNamesWhatIsAtFault_data();
    void stopMessageNamesWhatIsAtFault();
    void stopMessageInARealBoxNamesTheInput();
    void stopEmptiesEveryResultBox_data();
    void stopEmptiesEveryResultBox();
    void steelAreaFromBars();
    void accessKeysPressButtons();
    void printButtonChecksThenPrints();
    void stoppedCheckPrintsNothing();
    void untickingTheFactorAfterAStopLeavesNoContradiction();
    void editsAndStopsTakeTheVerdictAway_data();
    void editsAndStopsTakeTheVerdictAway();
    void commaIsADecimalPoint_data();
    void commaIsADecimalPoint();
    void textNotReadWholeIsMarked();
    void enterRunsCalc_data();
    void enterRunsCalc();
    void homeAndEndOnTheSelector();
    void caseCaptionTakesOnlyALeftClickInside();
    void onePressOnTheSelectorGivesOneStepAndOneRealBox();
    void exitClosesTheWindow();
    void textsFitTheirControls();

private:
    // Looks a control up by type and object name. A missing name ends the whole run through
    // qFatal, because a null pointer handed on to a caller would crash with less to go on.
    template <typename T>
    T* control(const char* name) const {
        T* widget = form->findChild<T*>(name);
        if (!widget) qFatal("no control named %s", name);
        return widget;
    }
    QString text(const char* box) const { return control<QLineEdit>(box)->text(); }
    // Replaces the text as a user would, by selecting it, deleting it and pressing keys, so the
    // box reports edits and not a programmed change. The box is briefly empty on the way, so even
    // retyping the same value counts as an edit.
    void typeInto(const char* box, const QString& typed) {
        QLineEdit* edit = control<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }
    void click(const char* button) { QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton); }
    void verifyRecordEqualsBoxes() const;
    // Gives each message as "text / title". The informative detail is left out, so tests that
    // don't concern it needn't spell it out; stopMessageNamesWhatIsAtFault checks it.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : messages.shown) texts << Text(m.text + " / " + m.title);
        return texts;
    }

    // The fakes are declared before the window and so outlive it, which matters because the window
    // goes on using them for as long as it exists.
    FakeUserMessages messages;
    FakeWindowDialogs dialogs;
    RecordingPrinter printer;  // every printer the form opens writes here
    std::unique_ptr<MainWindow> window;
    // Borrowed from the window, which owns it; valid only between init and cleanup.
    Form1* form = nullptr;  // the client area below the menu
};

// A failure in here makes Qt Test skip the test itself, so a test body can rely on a shown window
// and a finished first check.
void Form1Test::init() {
    // Both recorders are emptied before the window is built, so a test sees no message or print
    // call left from the test or data row before.
    messages = FakeUserMessages();
    printer.calls.clear();
    // The form asks for a new printer when it prints and owns what it gets, so each one is a thin
    // forwarder to the fixture's recorder, which stays readable after the form has let go of its
    // printer.
    window = std::make_unique<MainWindow>(messages, [this] { return std::make_unique<ForwardingPrinter>(printer); },
                                          dialogs);
    form = &window->form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The first check follows the window's activation through the event loop, so its result is
    // waited for. The perimeter is 2(a + b) + 12d = 2 x 60 + 204 = 324 cm, shown as 3240 mm.
    QTRY_COMPARE(text("Pbox"), QString("3240"));
}

// The borrowed pointer is dropped before the window that owns its target. Qt Test calls this after
// a failed test too, so no window is carried over into the next one.
void Form1Test::cleanup() {
    form = nullptr;
    window.reset();
}

// Reads each box's text again and expects exactly the float that the record holds. A failing
// comparison returns from this helper only: the test is marked as failed, but its remaining lines
// still run.
void Form1Test::verifyRecordEqualsBoxes() const {
    for (const auto& [box, field] : InputFields) {
        // Both sides are floats widened to double on purpose. QCOMPARE allows a relative
        // difference of about 1e-5 between floats but only about 1e-12 between doubles, so here
        // even neighbouring floats count as different.
        QCOMPARE(double(form->record().*field), double(static_cast<float>(ReadNumber(text(box).toStdString()))));
    }
    QCOMPARE(Text(form->record().Comment), text("ComentBox"));
}

void Form1Test::windowAndControlsStandWhereDrawn() {
    QCOMPARE(window->windowTitle(), QString("Check of punching shear"));
    // The client area as drawn, with the menu bar above it, the further
    // checks right of it and the status bar below it, and nothing else.
    QMenuBar* menu = window->menuBar();
    // Heights of the menu and status bars depend on the style and font, so positions below are
    // worked out from the measured heights, and only the 349 x 347 client area is a fixed number.
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(form->mapTo(window.get(), QPoint(0, 0)), QPoint(0, menu->height()));
    QCOMPARE(form->size(), QSize(349, 347));
    QStatusBar* status = window->statusBar();
    QVERIFY(status->isVisible());
    QCOMPARE(status->geometry().top(), menu->height() + 347);
    const QWidget* further = window->findChild<QWidget*>("FurtherChecks");
    QCOMPARE(further->mapTo(window.get(), QPoint(0, 0)), QPoint(349, menu->height()));
    QCOMPARE(further->height(), 347);
    QCOMPARE(window->size(), QSize(349 + further->width(), 347 + menu->height() + status->height()));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const ControlSpec& entry : Form1Controls()) {
        QWidget* widget = control<QWidget>(entry.name);
        // An empty container name in the table means that the control sits directly on the form.
        QCOMPARE(widget->parentWidget()->objectName(), QString(*entry.container ? entry.container : "Form1"));
        QCOMPARE(widget->pos(), QPoint(TwipsToPixels(entry.left), TwipsToPixels(entry.top)));
        // Entries without a width leave the size to the control, so only their position is
        // compared.
        if (entry.width > 0) {
            QCOMPARE(widget->size(), QSize(TwipsToPixels(entry.width), TwipsToPixels(entry.height)));
        }
    }
    QCOMPARE(control<QWidget>("Picture1")->size(), QSize(32, 32));
    auto* bar = control<QScrollBar>("IncDec");
    // The cases are 0 to 10. The extra values -1 and 11 give a step past either end somewhere to
    // land, from which the form wraps round to the other end.
    QCOMPARE(bar->minimum(), -1);
    QCOMPARE(bar->maximum(), 11);
    QVERIFY(control<QLineEdit>("Vbox")->isReadOnly());
    QVERIFY(!control<QLineEdit>("dBox")->isReadOnly());
}

// Each input's box is named by its label with the table's symbol, and the
// units beside the input and result boxes and the bar diameters above
// theirs are the tables' captions, as the window was drawn.
void Form1Test::boxesNamedAsTheTablesSay() {
    for (const auto& [box, field] : InputFields) {
        // The row is found by comparing member pointers, so it is the record field, not the box's
        // name, that ties a box to its table row.
        const auto row = std::find_if(InputTable.begin(), InputTable.end(),
                                      [field](const InputRow& r) { return r.value == field; });
        QVERIFY(row != InputTable.end());
        // The labels are collected in a list, so that a box with no label, or with two, fails as
        // surely as one with the wrong text.
        QStringList named;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->buddy() == control<QWidget>(box)) named << label->text().remove('&').trimmed();
        }
        QCOMPARE(named, QStringList{QString(row->label) + " ="});
    }
    const QList<QPair<const char*, QString>> units = {
        {"FyUnitLbl", "N/mm2"}, {"FcuUnitLbl", "N/mm2"}, {"WUnitLbl", "ton/m2"}, {"QUnitLbl", "tons"},
        {"dUnitLbl", "Cm"},     {"AsUnitLbl", "Cm2"},    {"aUnitLbl", "Cm"},     {"Label14", "Cm"},
        {"Label18", "tons"},    {"Label20", "mm"},       {"Label22", "N/mm2"},   {"Label24", "N/mm2"}};
    for (const auto& [label, unit] : units) QCOMPARE(control<QLabel>(label)->text(), unit);
    QStringList diameters;
    for (const char* box : {"T10", "T12", "T14", "T16", "T20", "T25", "T30", "T32"}) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays good for the lookup.
        diameters << control<QLabel>((QString(box) + "Lbl").toLatin1().constData())->text();
    }
    QCOMPARE(diameters, (QStringList{"10", "12", "14", "16", "20", "25", "30", "32"}));
}

// The net load is Q less W over the area inside the perimeter: (40 + 51) x (20 + 51) = 6461 cm2 =
// 0.6461 m2, so 10 - 2 x 0.6461 = 8.7078, shown as 8.71. V is 87078 N / (3240 x 170 mm2) = 0.158,
// cut and not rounded to 0.15. The trailing spaces in "Column " and "OK " are part of the expected
// texts.
void Form1Test::firstActivationFillsEveryBox() {
    const QList<QPair<const char*, QString>> expected = {
        {"ComentBox", "Column "}, {"QnetBox", "8.71"}, {"Pbox", "3240"},  {"Vbox", "0.15"},
        {"VcBox", "0.55"},        {"FyBox", "420.00"}, {"FcuBox", "30.00"}, {"ULbox", "2.00"},
        {"UnBox", "10.00"},       {"dBox", "17.00"},   {"Asbox", "5.00"},  {"abox", "40.00"},
        {"bbox", "20.00"}};
    for (const auto& [box, shown] : expected) QCOMPARE(text(box), shown);
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("OK "));
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 1"));
    QCOMPARE(control<PictureView>("Picture1")->image(), CasePicture(0));
    QCOMPARE(text("T10"), QString());
    QVERIFY(!control<QCheckBox>("Check1")->isChecked());
    QVERIFY(!control<QCheckBox>("Check2")->isChecked());
    QVERIFY(messages.shown.empty());
    verifyRecordEqualsBoxes();
}

void Form1Test::firstCheckRunsOnlyOnce() {
    // With a zero in a box, a second check would show the zero-value box.
    typeInto("ULbox", "0");
    // Both events are sent to the form directly, so the result doesn't hang on the window system;
    // processEvents then gives a check that was only queued its chance to run.
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form, &deactivate);
    QCoreApplication::sendEvent(form, &activate);
    QCoreApplication::processEvents();
    QVERIFY(messages.shown.empty());
    // A check would have rewritten the box as "0.00", so the bare "0" is a second sign that none
    // ran.
    QCOMPARE(text("ULbox"), QString("0"));
}

// Covers the state between an edit and the next check: the record follows each key, the results
// stay those of the last check, and only the verdict goes.
void Form1Test::typingChangesTheRecordButNotTheResults() {
    typeInto("UnBox", "60");
    typeInto("ComentBox", "C12");
    typeInto("abox", "5 0");
    QCOMPARE(double(form->record().Q), 60.0);
    // The space inside "5 0" is skipped, so it reads as 50 and not as 5.
    QCOMPARE(double(form->record().a), 50.0);
    QCOMPARE(double(form->record().b), 20.0);
    QCOMPARE(Text(form->record().Comment), QString("C12"));
    QCOMPARE(text("Vbox"), QString("0.15"));
    QCOMPARE(text("Pbox"), QString("3240"));
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString());  // the old verdict is not the new inputs'


    // With a = 50 the perimeter is 2 x 70 + 204 = 344 cm. The net load is 60 - 2 x 0.7171 =
    // 58.566, so V = 585660 / (3440 x 170) = 1.001, which is above the allowed stress.
    click("CalcBt");
    QCOMPARE(text("Pbox"), QString("3440"));
    QCOMPARE(text("Vbox"), QString("1.00"));
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("NOT OK"));
    QCOMPARE(text("abox"), QString("50.00"));
    verifyRecordEqualsBoxes();
}

void Form1Test::typedDepthIsRoundedThenChecked() {
    typeInto("dBox", "17.456");
    click("CalcBt");

    // The check ran on the 17.46 that the box shows afterwards, not on the
    // 17.456 typed: a second check of the box gives the same results.
    DesignData shown, typed;
    shown.d = 17.46f;
    typed.d = 17.456f;
    // Only d is set in the two records; their other fields keep the defaults, which must agree
    // with the boxes that weren't typed into.
    QCOMPARE(double(form->shownResults()->Value("A")), double(CalcCheck(shown).Results().Value("A")));
    // Shows that the result A can tell the two depths apart; without this the equality above would
    // prove nothing. With 3d added to each side, the areas are about 6686.5 and 6684.5 cm2.
    QVERIFY(form->shownResults()->Value("A") != CalcCheck(typed).Results().Value("A"));
    QCOMPARE(text("dBox"), QString("17.46"));
    QCOMPARE(double(form->record().d), double(17.46f));
    verifyRecordEqualsBoxes();

    // The comment names the column and takes no part in the verdict.
    typeInto("ComentBox", "C7");
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("OK "));
}

// The first row sits on a rounding edge. With d = 17.46 and Q = 32.97 the net load is 31.633, P is
// 3295.2 mm, and V = 316327 / (3295.2 x 174.6) = 0.5498, cut to 0.54. The values as typed would
// give 0.5501 and so 0.55, which is enough to turn the verdict.
void Form1Test::typedInputsAreCheckedAsShown_data() {
    QTest::addColumn<QStringList>("typed");  // box, text, box, text ...
    QTest::addColumn<QStringList>("shown");  // box, text ... after "&Calc"
    QTest::addColumn<QString>("verdict");
    // Checked as typed, this column was NOT OK with V 0.55, and OK with
    // V 0.54 at the next "&Calc" of the same boxes.
    QTest::newRow("Q 32.975 and d 17.456") << QStringList{"UnBox", "32.975", "dBox", "17.456"}
                                           << QStringList{"UnBox", "32.97", "dBox", "17.46", "Vbox", "0.54"} << "OK ";
    // Qnet = 36.71 - 0.6461 x 2 over P d = 3240 x 17.00.
    QTest::newRow("a load that rounds up") << QStringList{"UnBox", "36.705", "dBox", "17.004"}
                                           << QStringList{"UnBox", "36.71", "dBox", "17.00", "Vbox", "0.64"}
                                           << "NOT OK";
    // Finer than any box shows, it is checked as the 0.00 shown: a stop.
    QTest::newRow("a load of 0.004") << QStringList{"UnBox", "0.004"} << QStringList{"UnBox", "0.00", "Vbox", ""}
                                     << "";
}

// Besides the shown values, this checks that a check is repeatable: rounding the boxes must leave
// inputs that the next check reads back unchanged.
void Form1Test::typedInputsAreCheckedAsShown() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, verdict);
    for (qsizetype i = 0; i + 1 < typed.size(); i += 2) typeInto(qPrintable(typed[i]), typed[i + 1]);
    // Takes a snapshot of each line edit with its name, bar counts and comment included, so a
    // change in a box that the row doesn't mention is caught too.
    const auto boxes = [this] {
        QStringList texts;
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) texts << box->objectName() + "=" + box->text();
        return texts;
    };
    click("CalcBt");
    for (qsizetype i = 0; i + 1 < shown.size(); i += 2) QCOMPARE(text(qPrintable(shown[i])), shown[i + 1]);
    QCOMPARE(control<QLabel>("OkLbl")->text(), verdict);
    verifyRecordEqualsBoxes();

    // A second "&Calc" changes no box, no result and no verdict.
    const QStringList first = boxes();
    // Kept as a copy, since the second check replaces what the form holds. In the row that stops,
    // both optionals are empty and compare equal.
    const std::optional<CheckResults> results = form->shownResults();
    click("CalcBt");
    QCOMPARE(boxes(), first);
    QVERIFY(form->shownResults() == results);
    QCOMPARE(control<QLabel>("OkLbl")->text(), verdict);
}

// The middle columns are the index before, the slider action and the index after. With the
// starting sizes, case 2 has a + 2b + 6d = 40 + 40 + 102 = 182 cm, shown as 1820.
void Form1Test::caseStepWraps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("perimeter");
    QTest::newRow("next from Case 1") << 0 << int(QAbstractSlider::SliderSingleStepAdd) << 1 << "1820";
    QTest::newRow("previous from Case 5") << 4 << int(QAbstractSlider::SliderSingleStepSub) << 3 << "1110";
    QTest::newRow("next from Case 11 wraps to Case 1") << 10 << int(QAbstractSlider::SliderSingleStepAdd) << 0 << "3240";
    QTest::newRow("previous from Case 1 wraps to Case 11") << 0 << int(QAbstractSlider::SliderSingleStepSub) << 10 << "2820";
}

void Form1Test::caseStepWraps() {
    QFETCH(int, from);
    QFETCH(int, action);
    QFETCH(int, to);
    QFETCH(QString, perimeter);
    auto* bar = control<QScrollBar>("IncDec");
    bar->setValue(from);
    // The action goes through the scroll bar's own stepping, as an arrow press does, so the bar
    // can really reach -1 or 11 before the form puts it back.
    bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));

    QCOMPARE(int(form->record().CaseIdx), to);
    // The bar itself must end on the wrapped index. Left at 11 or -1, it couldn't take another
    // step in the same direction.
    QCOMPARE(bar->value(), to);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), Text(CaseCaption(to)));
    QCOMPARE(control<PictureView>("Picture1")->image(), CasePicture(to));
    QCOMPARE(text("Pbox"), perimeter);
    QVERIFY(messages.shown.empty());
}

void Form1Test::arrowKeysStepTheCase() {
    auto* bar = control<QScrollBar>("IncDec");
    // Strong focus lets the selector be reached by Tab and by click; the key events below are sent
    // straight to it and would pass without that.
    QCOMPARE(bar->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 2"));
    // From Case 2, the first Up returns to Case 1 and the second steps past it and wraps to Case
    // 11.
    QTest::keyClick(bar, Qt::Key_Up);
    QTest::keyClick(bar, Qt::Key_Up);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 11"));
    QCOMPARE(text("Pbox"), QString("2820"));
}

void Form1Test::clickOnCaseCaptionReturnsToCase1() {
    control<QScrollBar>("IncDec")->setValue(6);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 7"));
    QCOMPARE(text("Pbox"), QString("2730"));

    QTest::mouseClick(control<QLabel>("CaseLbl"), Qt::LeftButton);
    QCOMPARE(int(form->record().CaseIdx), 0);
    QCOMPARE(control<QScrollBar>("IncDec")->value(), 0);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 1"));
    QCOMPARE(control<PictureView>("Picture1")->image(), CasePicture(0));
    QCOMPARE(text("Pbox"), QString("3240"));
}

// While the circular box is ticked, the record's b follows a; the side b from before is kept aside
// and comes back with the untick.
void Form1Test::circularToggleKeepsSideB() {
    control<QScrollBar>("IncDec")->setValue(2);
    click("Check2");
    QVERIFY(form->record().Circular);
    QCOMPARE(double(form->record().b), 40.0);
    QCOMPARE(control<QLabel>("Label7")->text(), QString("D = "));
    for (const char* hidden : {"Label10", "bbox", "Label14"}) QVERIFY(control<QWidget>(hidden)->isHidden());
    // The circular pictures follow the 11 rectangular ones, so index 2 becomes 2 + 11 = 13.
    QCOMPARE(control<PictureView>("Picture1")->image(), CasePicture(13));
    QCOMPARE(text("Pbox"), QString("2220"));  // case 3 with a = b = 40: 2a + b + 6d

    typeInto("abox", "50");
    // Typing the diameter must move b along with a, or the next check would mix two sizes.
    QCOMPARE(double(form->record().b), 50.0);
    click("Check2");
    QVERIFY(!form->record().Circular);
    QCOMPARE(double(form->record().b), 20.0);
    QCOMPARE(text("bbox"), QString("20.00"));
    QCOMPARE(control<QLabel>("Label7")->text(), QString("a = "));
    for (const char* shown : {"Label10", "bbox", "Label14"}) QVERIFY(!control<QWidget>(shown)->isHidden());
    QCOMPARE(control<PictureView>("Picture1")->image(), CasePicture(2));
    // The perimeter happens to be the same as with the circle, so it can't show by itself that b
    // was restored; the comparisons of b and bbox above do that.
    QCOMPARE(text("Pbox"), QString("2220"));  // 2 x 50 + 20 + 102
    verifyRecordEqualsBoxes();
}

// The factor multiplies the load before the soil pressure is taken off: 10 x 1.15 - 1.2922 =
// 10.2078. Each click on the box runs a check by itself, without the Calc button.
void Form1Test::factorCheckBoxRechecks() {
    click("Check1");
    QCOMPARE(double(form->shownResults()->Value("K")), double(1.15f));
    QCOMPARE(text("QnetBox"), QString("10.21"));
    QCOMPARE(text("Vbox"), QString("0.18"));
    click("Check1");
    QCOMPARE(double(form->shownResults()->Value("K")), 1.0);
    QCOMPARE(text("QnetBox"), QString("8.71"));
    QCOMPARE(text("Vbox"), QString("0.15"));
}

// The perimeter doesn't need b to be above zero: 2 x (40 + 0) + 204 = 284 cm. It is therefore
// still shown when the check stops, while the results that depend on the refused input are
// emptied.
void Form1Test::zeroInputShowsMessageAndNewPerimeter() {
    typeInto("bbox", "0");
    click("CalcBt");
    QCOMPARE(messageTexts(), QStringList{"Zero value not accepted !! / Attention"});
    // The new perimeter, and none of the last check's results beside it.
    QCOMPARE(text("Pbox"), QString("2840"));
    for (const char* box : {"QnetBox", "Vbox", "VcBox"}) QCOMPARE(text(box), QString());
    QCOMPARE(text("bbox"), QString("0.00"));
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString());
    verifyRecordEqualsBoxes();
}

// A negative value and one past the largest float, about 3.4e38, stop the check with the same
// message. Fcu has no part in the perimeter, so P keeps its 3240.
void Form1Test::outOfRangeInputShowsMessage() {
    typeInto("FcuBox", "-30");
    click("CalcBt");
    typeInto("FcuBox", "1e39");
    click("CalcBt");
    QCOMPARE(messageTexts(), (QStringList{"Value out of range !! / Attention", "Value out of range !! / Attention"}));
    QCOMPARE(text("FcuBox"), QString("1E+39"));
    QCOMPARE(text("Pbox"), QString("3240"));
    QCOMPARE(text("VcBox"), QString());
    verifyRecordEqualsBoxes();
}

// The stop's message keeps its text and title; its informative text names
// each input at fault with its symbol, value and unit, in the window's
// order, or the result that went beyond what a float holds.
void Form1Test::stopMessageNamesWhatIsAtFault_data() {
    QTest::addColumn<QStringList>("typed");  // box, text, box, text ...
    QTest::addColumn<bool>("circular");
    QTest::addColumn<QString>("message");  // text / title / informative text
    const QString zero = "Zero value not accepted !! / Attention / ", range = "Value out of range !! / Attention / ";
    QTest::newRow("W zero") << QStringList{"ULbox", "0"} << false << zero + "W = 0 ton/m2";
    // The zeros are typed in the order d, Q, but expected as Q, d, so the row fails if the message
    // follows the order of typing.
    QTest::newRow("two zeros, each named") << QStringList{"dBox", "0", "UnBox", "0"} << false
                                           << zero + "Q = 0 tons\nd = 0 cm";
    QTest::newRow("circular: the diameter, and b not named") << QStringList{"abox", "0"} << true << zero + "D = 0 cm";
    QTest::newRow("negative Fcu") << QStringList{"FcuBox", "-30"} << false << range + "Fcu = -30 N/mm2";
    QTest::newRow("As beyond a float") << QStringList{"Asbox", "1e39"} << false << range + "As = 1E+39 cm2/m";
    // The side 3e38 still fits in a float, but the perimeter doubles it, so here the message names
    // a result and not an input.
    QTest::newRow("the perimeter beyond a float") << QStringList{"abox", "3e38"} << false << range + "P = 1E+39 mm";
}

void Form1Test::stopMessageNamesWhatIsAtFault() {
    QFETCH(QStringList, typed);
    QFETCH(bool, circular);
    QFETCH(QString, message);
    if (circular) click("Check2");
    for (int i = 0; i + 1 < typed.size(); i += 2) typeInto(qPrintable(typed[i]), typed[i + 1]);
    // Ticking the circular box has already run a check of its own; clearing the list leaves just
    // what the Calc click adds.
    messages.shown.clear();
    click("CalcBt");
    QCOMPARE(messages.shown.size(), std::size_t(1));
    const FakeUserMessages::Shown& shown = messages.shown[0];
    QCOMPARE(Text(shown.kind), QString("inform"));
    QCOMPARE(Text(shown.text + " / " + shown.title + " / " + shown.detail), message);
}

// The same message in a real box, answered from a timer: the input at
// fault stands under the text, as its informative text.
void Form1Test::stopMessageInARealBoxNamesTheInput() {
    // Declared before the form, so it is destroyed after it. This form stands alone without the
    // main window, and its printer factory may return null because nothing here prints.
    QtUserMessages real;
    Form1 window(real, [] { return std::unique_ptr<Printer>(); });
    real.setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.findChild<QLineEdit*>("Pbox")->text(), QString("3240"));
    window.findChild<QLineEdit*>("UnBox")->setText("0");

    // The click doesn't return until the box is answered, so it is handed over as a callable that
    // can run while the answering timer is already going.
    const QString seen =
        AnswerRealBox([&] { QTest::mouseClick(window.findChild<QPushButton*>("CalcBt"), Qt::LeftButton); });
    QCOMPARE(seen, QString("Zero value not accepted !! / Attention / Q = 0 tons / %1").arg(int(QMessageBox::Ok)));
}

// A stop must empty the net load, V and Vc under each code, while the perimeter stays wherever it
// can be worked out. An empty box column means that nothing is typed and the case alone brings the
// stop.
void Form1Test::stopEmptiesEveryResultBox_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("perimeter");  // the P box afterwards (u1 under EN 1992-1-1)
    QTest::newRow("BS 8110, zero steel") << "bs8110" << 1 << "Asbox" << "0" << "3240";
    // Case 2 has the perimeter a + 2b + 6d = -40 + 40 + 102 = 102 cm. The sum comes out positive
    // and is shown, although the negative side stops the check.
    QTest::newRow("BS 8110, a negative side at an edge") << "bs8110" << 2 << "abox" << "-40" << "1020";
    // A perimeter no float holds is named by the message, never shown as a number.
    QTest::newRow("BS 8110, a perimeter beyond a float") << "bs8110" << 1 << "abox" << "3e38" << "";
    QTest::newRow("EN 1992-1-1, a perimeter beyond a float") << "en1992" << 1 << "abox" << "3e38" << "";
    // Here the perimeter lies 2d out with rounded corners: 2 x 60 + 4 x pi x 17 = 333.6 cm.
    QTest::newRow("EN 1992-1-1, zero load") << "en1992" << 1 << "UnBox" << "0" << "3336";
    QTest::newRow("EN 1992-1-1 UK, Fcu past the classes") << "en1992-uk" << 1 << "FcuBox" << "110" << "3336";
    // Its rules give no control perimeter there: the P box stays empty, never 0.
    QTest::newRow("EN 1992-1-1, an opening (case 5)") << "en1992" << 5 << "" << "" << "";
    QTest::newRow("EN 1992-1-1 UK, a re-entrant corner (case 7)") << "en1992-uk" << 7 << "" << "" << "";
}

void Form1Test::stopEmptiesEveryResultBox() {
    QFETCH(QString, code);
    QFETCH(int, caseNumber);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, perimeter);
    // The key must be one that CodeWithKey finds, since the result is dereferenced unchecked.
    form->ChooseCode(*CodeWithKey(code.toStdString()));
    const char* const results[] = {"QnetBox", "Vbox", "VcBox"};
    // The results have to be filled before the stop; otherwise finding them empty afterwards would
    // show nothing.
    for (const char* result : results) QVERIFY(!text(result).isEmpty());
    if (!box.isEmpty()) typeInto(qPrintable(box), typed);
    control<QScrollBar>("IncDec")->setValue(caseNumber - 1);
    click("CalcBt");
    // Moving the selector runs a check too, so some rows stop twice. The test therefore asks for
    // at least one message, not exactly one.
    QVERIFY(!messages.shown.empty());
    QCOMPARE(text("Pbox"), perimeter);
    for (const char* result : results) QCOMPARE(text(result), QString());
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString());
    QVERIFY(!form->shownResults());
}

void Form1Test::steelAreaFromBars() {
    // Five 12 mm bars have 5 x pi x 0.6 x 0.6 = 5.65 cm2. The button writes the area into the
    // steel box and rechecks at once.
    typeInto("T12", "5");
    click("AsBt");
    QCOMPARE(text("Asbox"), QString("5.65"));
    QCOMPARE(double(form->record().As), double(5.65f));
    QCOMPARE(text("VcBox"), QString("0.57"));  // rechecked with the new steel

    // Resetting clears the bar counts only; the steel area worked out from them stays, and so does
    // the result.
    click("ResetBt");
    for (const char* box : {"T10", "T12", "T14", "T16", "T20", "T25", "T30", "T32"}) QCOMPARE(text(box), QString());
    QCOMPARE(text("Asbox"), QString("5.65"));
    QCOMPARE(text("VcBox"), QString("0.57"));

    typeInto("T10", "4");
    typeInto("T16", "4");
    click("AsBt");
    // The diameters add up: four 10 mm bars give 3.14 cm2 and four 16 mm bars 8.04 cm2, 11.18
    // together.
    QCOMPARE(text("Asbox"), QString("11.18"));

    // Nothing to sum, or counts that read as 0: nothing happens at all.
    click("ResetBt");
    typeInto("Asbox", "7");
    click("AsBt");
    typeInto("T20", "abc");
    click("AsBt");
    // The "7" not turned into "7.00" shows that no check ran, and 0.72 is still the result for
    // 11.18 cm2.
    QCOMPARE(text("Asbox"), QString("7"));
    QCOMPARE(text("VcBox"), QString("0.72"));
    QVERIFY(messages.shown.empty());
}

void Form1Test::accessKeysPressButtons() {
    form->activateWindow();
    // Qt delivers shortcuts only to the active window, so the key press has to wait for the
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    typeInto("UnBox", "60");
    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    // A button's access key presses it the way a click does, animated.
    QTRY_COMPARE(text("Vbox"), QString("1.06"));
    QCOMPARE(control<QPushButton>("CalcBt")->text(), QString("&Calc"));
    QCOMPARE(control<QPushButton>("AsBt")->text(), QString("&As"));
    QCOMPARE(control<QPushButton>("ResetBt")->text(), QString("&X"));
}

// Printing runs a check first and reports that check: 85 - 1.2922 = 83.7078 for the net load, and
// V = 837078 / (3240 x 170) = 1.5198, cut to 1.51.
void Form1Test::printButtonChecksThenPrints() {
    // The page holds the typed load beside its own results, as the window
    // shows them after the check that printing ran.
    typeInto("UnBox", "85");
    typeInto("dBox", "17.001");
    click("PrintBt");
    // The fake agrees to the confirmation here, so printing goes ahead right to the end of the
    // document.
    QCOMPARE(messageTexts(), QStringList{"Please Confirm printing... / Print report"});
    QVERIFY(printer.calls.contains("Print Q =  85.00  tons"));
    QVERIFY(printer.calls.contains("Print d =   17  Cm"));
    QVERIFY(printer.calls.contains("Print Qnet =  83.71  tons"));
    QVERIFY(printer.calls.contains("Print V=1.51 > Vc=0.55  Not OK"));
    QCOMPARE(printer.calls.last(), QString("EndDoc"));
    QCOMPARE(text("Vbox"), QString("1.51"));
    QCOMPARE(text("UnBox"), QString("85.00"));
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("NOT OK"));
}

// The check comes before the confirmation, so a stop means that the user is neither asked nor
// given a page.
void Form1Test::stoppedCheckPrintsNothing() {
    typeInto("ULbox", "0");
    click("PrintBt");
    QCOMPARE(messageTexts(), QStringList{"Zero value not accepted !! / Attention"});  // no confirmation asked
    QVERIFY(printer.calls.isEmpty());
}

void Form1Test::untickingTheFactorAfterAStopLeavesNoContradiction() {
    click("Check1");
    QCOMPARE(text("QnetBox"), QString("10.21"));
    typeInto("ULbox", "0");
    // Unticking rechecks, and the zero in W stops that check. The factor has then changed without
    // new results to match it.
    click("Check1");
    QCOMPARE(messageTexts(), QStringList{"Zero value not accepted !! / Attention"});
    // No results stay on screen: the factored check's would stand beside
    // the cleared tick.
    QVERIFY(!form->shownResults());
    QCOMPARE(text("QnetBox"), QString());
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString());

    typeInto("ULbox", "2");
    click("PrintBt");
    QVERIFY(printer.calls.contains("Print Qnet = 10.00 - 0.65X2.00"));
    QVERIFY(printer.calls.contains("Print Qnet =  8.71  tons"));
    // The page must follow the present state of the tick box, not that of the last check that
    // succeeded.
    QVERIFY(!printer.calls.contains("Print Column case factor"));
}

// V tells the two kinds of row apart: an edit keeps the old 0.15, a stopped check leaves the box
// empty.
void Form1Test::editsAndStopsTakeTheVerdictAway_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("calc");
    QTest::addColumn<QString>("V");  // the V box afterwards
    // An edit leaves the results without a verdict beside them; a stop
    // takes them too.
    QTest::newRow("typing into Fy") << "FyBox" << "400" << false << "0.15";
    QTest::newRow("typing into b") << "bbox" << "25" << false << "0.15";
    // The verdict goes on the edit itself, without comparing the new value with the old one.
    QTest::newRow("typing the same value again") << "UnBox" << "10.00" << false << "0.15";
    QTest::newRow("zero stops the check") << "dBox" << "0" << true << "";
    QTest::newRow("negative stops the check") << "Asbox" << "-5" << true << "";
}

void Form1Test::editsAndStopsTakeTheVerdictAway() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, calc);
    QFETCH(QString, V);
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("OK "));
    typeInto(qPrintable(box), typed);
    if (calc) click("CalcBt");
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString());
    QCOMPARE(text("Vbox"), V);
}

// The last row types the same depth with a point and expects the same results as the comma, so the
// two notations are held to one reading.
void Form1Test::commaIsADecimalPoint_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("Vc");
    QTest::newRow("depth 17,5") << "dBox" << "17,5" << "17.50" << "0.54";
    QTest::newRow("steel 7,5") << "Asbox" << "7,5" << "7.50" << "0.63";
    QTest::newRow("point as before") << "dBox" << "17.5" << "17.50" << "0.54";
}

void Form1Test::commaIsADecimalPoint() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, Vc);
    typeInto(qPrintable(box), typed);
    QVERIFY(control<QLineEdit>(qPrintable(box))->toolTip().isEmpty());  // read whole: no mark
    click("CalcBt");
    QCOMPARE(text(qPrintable(box)), shown);
    QCOMPARE(text("VcBox"), Vc);
}

// A number followed by anything but a unit of its box's kind is refused,
// no longer read leniently as the number: "3O" in Q is not 3 tons. The
// box stays tinted, and the check stops naming it, until it reads whole.
// The bar counts still read leniently.
void Form1Test::textNotReadWholeIsMarked() {
    QLineEdit* load = control<QLineEdit>("UnBox");
    // The untinted colour is taken from the running style, so the test holds under any theme.
    const QColor plain = load->palette().color(QPalette::Base);
    typeInto("UnBox", "3O");
    // Refused text counts as 0 in the record; neither the 3 nor the earlier 10 stays behind.
    QCOMPARE(double(form->record().Q), 0.0);
    QCOMPARE(load->toolTip(), QString(R"("3O" is not a force (t, kN or kip))"));
    QVERIFY(load->palette().color(QPalette::Base) != plain);

    typeInto("T12", "5x");
    // A bar count takes the leading number and tells the user so, where an input box refuses the
    // text.
    QCOMPARE(control<QLineEdit>("T12")->toolTip(), QString("Read as 5"));

    messages.shown.clear();
    click("CalcBt");
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(messages.shown[0].text), QString(R"(Q: "3O" is not a force (t, kN or kip))"));
    // The stop leaves the refused text standing, so the user can correct it instead of finding a
    // 0.00 in its place.
    QCOMPARE(text("UnBox"), QString("3O"));
    QVERIFY(load->palette().color(QPalette::Base) != plain);
    QVERIFY(control<QLabel>("OkLbl")->text().isEmpty());

    // A unit of the right kind is converted to the box's own: 30 kN is 3 tons at 10 kN to the ton.
    typeInto("UnBox", "30kN");
    click("CalcBt");
    QCOMPARE(text("UnBox"), QString("3.00"));
    QVERIFY(load->toolTip().isEmpty());
    QCOMPARE(load->palette().color(QPalette::Base), plain);
}

void Form1Test::enterRunsCalc_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// The key press runs the check before keyClick returns, so the result is compared at once, unlike
// the animated access key above. V = 587078 / (3240 x 170) = 1.0659, cut to 1.06.
void Form1Test::enterRunsCalc() {
    QFETCH(int, key);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    typeInto("UnBox", "60");
    QTest::keyClick(control<QLineEdit>("UnBox"), Qt::Key(key));
    QCOMPARE(text("Vbox"), QString("1.06"));
    QCOMPARE(control<QLabel>("OkLbl")->text(), QString("NOT OK"));
}

// The bar's own ends are -1 and 11, which would wrap to the opposite case. Home and End must stop
// at the first and last real case instead.
void Form1Test::homeAndEndOnTheSelector() {
    auto* bar = control<QScrollBar>("IncDec");
    bar->setValue(4);
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 11"));
    QCOMPARE(text("Pbox"), QString("2820"));
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(control<QLabel>("CaseLbl")->text(), QString("Case 1"));
    QCOMPARE(text("Pbox"), QString("3240"));
}

void Form1Test::caseCaptionTakesOnlyALeftClickInside() {
    auto* caption = control<QLabel>("CaseLbl");
    control<QScrollBar>("IncDec")->setValue(6);
    QTest::mouseClick(caption, Qt::RightButton);
    QCOMPARE(caption->text(), QString("Case 7"));
    QTest::mousePress(caption, Qt::LeftButton);
    // Letting go outside cancels the click, as it does for a push button.
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(-5, -5));  // let go outside
    QCOMPARE(caption->text(), QString("Case 7"));
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(caption->text(), QString("Case 1"));
}

void Form1Test::onePressOnTheSelectorGivesOneStepAndOneRealBox() {
    // A real message box runs its own event loop, as the user sees it; it
    // is answered only after the scroll bar's auto-repeat would have fired
    // many times over.
    QtUserMessages real;
    Form1 window(real, [] { return std::unique_ptr<Printer>(); });
    real.setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pbox = window.findChild<QLineEdit*>("Pbox");
    QTRY_COMPARE(pbox->text(), QString("3240"));
    QLineEdit* load = window.findChild<QLineEdit*>("ULbox");
    // A zero W makes the check that follows the case step stop and open the box.
    load->setText("0");

    QStringList boxes;
    // A QPointer turns null when its box is destroyed, so a later box at the same address would
    // still be counted as a new one.
    QPointer<QMessageBox> open;
    QElapsedTimer openFor;
    // Declared after the variables that its handler refers to, so it is destroyed before them.
    QTimer answer;
    answer.setInterval(20);
    // Polls every 20 ms. The first sight of a box records its text and starts the clock; once it
    // has been open for over 1200 ms it is answered with OK. The handler runs inside the box's own
    // event loop, while the mouse press below is still waiting to return.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box != open) {
            open = box;
            boxes << box->text();
            openFor.start();
        } else if (openFor.elapsed() > 1200) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();

    auto* bar = window.findChild<QScrollBar*>("IncDec");
    // The option is filled by hand because the scroll bar's own initStyleOption is protected. The
    // style then says where the arrow for the next case lies, so no pixel position is assumed.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QPoint nextArrow =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, nextArrow);
    QTest::qWait(800);  // the button still held after the box: a repeat would step on
    QTest::mouseRelease(bar, Qt::LeftButton, {}, nextArrow);
    QTest::qWait(100);
    answer.stop();

    // One box and a single step from Case 1 to Case 2 show that neither the wait in the box nor
    // the held button made the arrow repeat.
    QCOMPARE(boxes, QStringList{"Zero value not accepted !!"});
    QCOMPARE(int(window.record().CaseIdx), 1);
    QCOMPARE(window.findChild<QLabel*>("CaseLbl")->text(), QString("Case 2"));
}

// Exit closes without asking, even though the fake could have answered a question.
void Form1Test::exitClosesTheWindow() {
    click("ExitBt");
    QVERIFY(!form->isVisible());
    QVERIFY(messages.shown.empty());
}

void Form1Test::textsFitTheirControls() {
    // Texts as they stand after the first check, and the longest of each kind.
    control<QLabel>("OkLbl")->setText("NOT OK");
    control<QLineEdit>("QnetBox")->setText("9999.99");
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // A label with a buddy draws its '&' as an underline, not as a character.
        const int mnemonic = label->buddy() ? Qt::TextShowMnemonic : 0;
        // The mnemonic flag matters for the width: without it the '&' would be measured as a
        // character, and a label that fits would be reported as too narrow.
        const QRect needed = metrics.boundingRect(QRect(), int(label->alignment()) | mnemonic, label->text());
        QVERIFY2(needed.width() <= label->contentsRect().width() && metrics.height() <= label->contentsRect().height(),
                 qPrintable(QString("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                .arg(label->objectName(), label->text()).arg(needed.width()).arg(metrics.height())
                                .arg(label->contentsRect().width()).arg(label->contentsRect().height())));
    }
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        // The style is asked for the space left inside a button's frame, or beside a check box's
        // indicator, since the widget's own size includes both.
        const QRect room = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        const QSize needed = metrics.size(Qt::TextShowMnemonic, button->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QString("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                .arg(button->objectName(), button->text()).arg(needed.width()).arg(needed.height())
                                .arg(room.width()).arg(room.height())));
    }
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // An empty box would fit trivially, so it is given a count of two digits.
        if (box->text().isEmpty()) box->setText("99");  // a bar count
        QStyleOptionFrame option;
        option.initFrom(box);
        // initFrom doesn't set the frame width, and the style takes it off the contents rectangle,
        // so without this line the room would come out too large.
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
        const QFontMetrics metrics(box->font());
        // QLineEdit keeps 2 pixels on each side of its text.
        const int needed = metrics.horizontalAdvance(box->text()) + 4;
        QVERIFY2(needed <= room.width() && metrics.height() <= room.height(),
                 qPrintable(QString("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                .arg(box->objectName(), box->text()).arg(needed).arg(metrics.height())
                                .arg(room.width()).arg(room.height())));
    }
}

// Supplies main with a QApplication. The generated file after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
