/*
 * Drives the real main window with seeded random input and checks, after the actions, that what it
 * shows agrees with the state behind it. One test picks an action at a time with Act and passes
 * the window through Broken, NotDrawnFromState and BrokenPanel, which each answer with a text that
 * is empty when nothing is wrong. The other types finely graded columns under the codes to choose
 * from and presses Calc twice. Both use ChangedBySecondCalc, which compares snapshots of the
 * window taken around one more press. A test draws from a single generator, so its seed fixes the
 * whole sequence, and an added or removed draw shifts what comes after it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "calc/case_table.h"
#include "calc/steel_area.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"
#include "report/check_texts.h"
#include "fake_user_messages.h"
#include "fake_window_dialogs.h"
#include "fine_inputs.h"
#include "recording_printer.h"
#include "calc/concrete_strength.h"
#include "calc/quantity.h"
#include "ui/case_pictures.h"
#include "ui/form1.h"
#include "ui/further_checks_panel.h"
#include "ui/main_window.h"
#include "ui/picture_view.h"

using namespace punchcheck;

// Thousands of random user actions on the real window, seeded so that a
// failure can be replayed; after each, the window's invariants must hold.
class RandomUseTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a private slot once for each row its partner with the suffix _data has added,
    // so the two names must stay paired.
    void randomActionsKeepTheInvariants_data();
    void randomActionsKeepTheInvariants();
    void secondCalcChangesNothing_data();
    void secondCalcChangesNothing();

private:
    // Act answers with what it did, the three others with the first rule found broken, or an empty
    // text.
    QString Act(Form1& form, QRandomGenerator& random);
    // With `refreshed` true, the boxes must also read back as the record's own numbers; after
    // typing that is not yet asked.
    QString Broken(const Form1& form, bool refreshed) const;
    QString NotDrawnFromState(const Form1& form) const;
    QString BrokenPanel(const Form1& form, const FurtherChecksPanel& panel) const;
};

namespace {

// Act draws an index below 9 into this list, so that bound and the number of names here must
// change together.
const char* const Inputs[] = {"ComentBox", "FyBox", "FcuBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox"};
// The boxes that must not show "nan" or "inf". ComentBox is left out: its text is free and no
// number.
const char* const Boxes[] = {"QnetBox", "Pbox", "Vbox", "VcBox", "FyBox", "FcuBox", "ULbox",
                             "UnBox",   "dBox", "Asbox", "abox", "bbox"};

// The listed texts try the limits of the number types: 3e38 still fits a float, 1e39 is beyond it,
// and 1e400 is beyond a double too. Others are negative, hold a comma or a space, or are no number
// at all.
QString RandomText(QRandomGenerator& random) {
    static const QStringList usual = {"30", "17.5", "0", "-5", "420", "1e39", "-1e39", "abc", "17,5", ".", "-",
                                      "", " 1 2 ", "2.5", "1e-30", "3e38", "0.001", "40", "20", "100", "1e400"};
    // Draws of 1, 2 and 3 take a listed text, so about three in four do; a 0 goes on to the
    // garbage.
    if (random.bounded(4) > 0) return usual[random.bounded(usual.size())];
    QString garbage;
    const QString alphabet = "0123456789.,-+eE xyz";
    // The length is 0 to 11, so this can give an empty text too. Neither the alphabet nor the list
    // holds an n, i or f, so a "nan" or "inf" later seen in a box was written by the program.
    for (int i = random.bounded(12); i > 0; --i) garbage += alphabet[random.bounded(alphabet.size())];
    return garbage;
}

// Everything the window shows as text: each box, label and cell of the
// table of perimeters by its name, and the results behind them.
QStringList Shown(const MainWindow& window) {
    QStringList shown;
    // Two snapshots are compared by position. That works because findChildren walks the same
    // widgets in the same order, as long as none is added or removed between them.
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) shown << box->objectName() + " " + box->text();
    for (const QLabel* label : window.findChildren<QLabel*>()) shown << label->objectName() + " " + label->text();
    for (const QTableWidget* table : window.findChildren<QTableWidget*>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* cell = table->item(row, column);
                // A cell without an item counts as an empty one, so it still takes its place in
                // the list.
                shown << QString("%1 %2,%3 %4").arg(table->objectName()).arg(row).arg(column)
                                               .arg(cell ? cell->text() : QString());
            }
        }
    }
    return shown;
}

// What a second "&Calc" changed of what the first showed; empty when nothing.
QString ChangedBySecondCalc(MainWindow& window) {
    // The window must already have had its first Calc. This presses the button once more, so the
    // window is left as that second check made it.
    Form1& form = window.form();
    const QStringList before = Shown(window);
    // A copy, since the press below may change the form's record.
    const DesignData inputs = form.record();
    const std::optional<CheckResults> results = form.shownResults();
    QTest::mouseClick(form.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
    const QStringList after = Shown(window);
    // The texts are compared before the lengths, so that a failure names the changed widget where
    // it can; a table that grew or shrank is left to the length check.
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) return QString("a second Calc changed \"%1\" to \"%2\"").arg(before[i], after[i]);
    }
    if (before.size() != after.size()) return "a second Calc changed what the window shows";
    if (!(form.record() == inputs)) return "a second Calc changed the inputs";
    // The results are compared as well as the texts, as a change too small for the shown decimals
    // would not appear in a box.
    if (form.shownResults() != results) return "a second Calc changed the results";
    return {};
}

}  // namespace

// The texts returned are more than a log: the test reads the starts "type" and "nothing" and the
// whole texts "As or X" and "Calc" to decide which checks apply. Reword them only together with
// that test.
QString RandomUseTest::Act(Form1& form, QRandomGenerator& random) {
    auto edit = [&](const char* name) { return form.findChild<QLineEdit*>(name); };
    // Looked up as QAbstractButton, so the same helper serves the push buttons and the tick boxes.
    auto press = [&](const char* name) { QTest::mouseClick(form.findChild<QAbstractButton*>(name), Qt::LeftButton); };
    // Ten equal chances: typing into an input has two of them, the other actions one each.
    switch (random.bounded(10)) {
    case 0:
    case 1: {
        const char* box = Inputs[random.bounded(9)];
        if (edit(box)->isHidden()) return "nothing: the box is hidden";  // b while circular
        const QString text = RandomText(random);
        // Selecting all and pressing Backspace empties the box first. Without it the keys would
        // add to the old text, and an empty random text would change nothing.
        edit(box)->selectAll();
        QTest::keyClick(edit(box), Qt::Key_Backspace);
        QTest::keyClicks(edit(box), text);
        return QString("type \"%1\" into %2").arg(text, box);
    }
    case 2: {
        const char* box = Bars[random.bounded(static_cast<int>(BarCount))].key;
        const QString text = RandomText(random);
        // Here the whole text arrives in one change, not key by key as in the inputs above.
        edit(box)->setText(text);
        return QString("type \"%1\" into %2").arg(text, box);
    }
    case 3: press("CalcBt"); return "Calc";
    case 4: press(random.bounded(2) ? "AsBt" : "ResetBt"); return "As or X";
    case 5: {
        const bool down = random.bounded(2);
        // A step beyond either end leaves the scroll bar where it is, as a slider keeps its value
        // within its range.
        form.findChild<QScrollBar*>("IncDec")->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                                                  : QAbstractSlider::SliderSingleStepSub);
        return down ? "next case" : "previous case";
    }
    case 6: press("Check1"); return "Check1";
    case 7: press("Check2"); return "Check2";
    case 8: {
        // What a save keeps, opened again over a window edited since.
        SavedCheck saved = form.CurrentCheck();
        // Ticks and case are drawn afresh so that the check opened differs from the window it
        // replaces. The case number counts from 1, unlike the record's CaseIdx, which counts from
        // 0.
        saved.circular = random.bounded(2);
        saved.caseFactor = random.bounded(2);
        saved.caseNumber = random.bounded(CaseCount) + 1;
        form.Load(saved);
        return "open a saved check";
    }
    default:
        QTest::mouseClick(form.findChild<QLabel*>("CaseLbl"), Qt::LeftButton);
        return "click on CaseLbl";
    }
}

// Every widget shows what the window's state holds, after every action:
// none keeps a value of its own.
QString RandomUseTest::NotDrawnFromState(const Form1& form) const {
    // Reads the state directly and compares the widgets with it one by one, stopping at the first
    // that disagrees.
    const WindowState& state = form.state();
    const DesignData& d = state.inputs();
    auto text = [&](const char* name) { return form.findChild<QLineEdit*>(name)->text(); };
    if (form.findChild<QScrollBar*>("IncDec")->value() != d.CaseIdx) return "the scroll bar disagrees with the state";
    if (form.findChild<QCheckBox*>("Check1")->isChecked() != d.caseFactor) return "Check1 disagrees with the state";
    if (form.findChild<QCheckBox*>("Check2")->isChecked() != d.Circular) return "Check2 disagrees with the state";
    if (text("ComentBox") != QString::fromStdString(d.Comment)) return "ComentBox disagrees with the state";
    for (std::size_t i = 0; i < BarCount; ++i) {
        // The state keeps the bars as typed, so they are compared as text: "17,5" must stay
        // "17,5".
        if (text(Bars[i].key) != state.bars()[i]) {
            return QString("%1 shows \"%2\", the state holds \"%3\"").arg(Bars[i].key, text(Bars[i].key), state.bars()[i]);
        }
    }
    const QList<QPair<const char*, Input>> inputs = {{"FyBox", Input::Fy}, {"FcuBox", Input::Fcu}, {"ULbox", Input::W},
                                                     {"UnBox", Input::Q},  {"dBox", Input::d},     {"Asbox", Input::As},
                                                     {"abox", Input::a},   {"bbox", Input::b}};
    for (const auto& [box, input] : inputs) {
        const InputRow& row = RowOf(input);
        // A box must be hidden exactly when its row is no input for the present record, as b is
        // not while the column is circular. isHidden tells of the box itself, not of a parent that
        // is not on show.
        if (form.findChild<QLineEdit*>(box)->isHidden() != !row.IsInputFor(d)) return QString("%1 shown wrongly").arg(box);
        // What a hidden box still holds is not compared, as it is not an input now.
        if (!row.IsInputFor(d)) continue;
        // As the box reads its text: a unit after the number converts it,
        // anything else is refused and holds 0.
        QString pointed = text(box);
        // A decimal comma is read as a point, so "17,5" gives 17.5.
        pointed.replace(',', '.');
        const std::string typed = pointed.toStdString();
        // Concrete strength has its own reader because its meaning depends on the kind of strength
        // the chosen code works with; the other inputs are read by their role and unit.
        const QuantityReading reading =
            input == Input::Fcu ? ReadStrength(typed, form.code().code().Strength().kind, row.UnitIn())
                                : ReadQuantity(typed, row.role, row.UnitIn());
        // The record holds floats, so the reading is narrowed before the comparison: 17.1 as a
        // double is not equal to 17.1 as a float.
        const auto read = static_cast<float>(reading.value);
        const float held = row.ValueIn(d);
        // NaN is unequal even to itself, so two NaNs have to be let through as agreement.
        if (read != held && !(std::isnan(read) && std::isnan(held))) {
            return QString("%1 shows %2, the state holds %3").arg(box, text(box)).arg(held);
        }
    }
    const QString verdict = form.findChild<QLabel*>("OkLbl")->text();
    const std::optional<DesignData>& checked = state.verdictInputs();
    // Fails both ways: inputs kept for a verdict with no verdict on show, and a verdict on show
    // with no inputs kept for it.
    if (checked.has_value() == verdict.isEmpty()) return "the verdict shown disagrees with the state's";
    if (checked) {
        if (verdict != Verdict(state.shown()->Results().passes).window) return "the verdict is not the state's outcome's";
        // The comment takes no part in the verdict: it may change beside it.
        DesignData named = *checked;
        named.Comment = d.Comment;
        // With the comment set aside, the checked inputs must equal the present ones. An edit to
        // another input that left the old verdict standing would be caught here.
        if (!(named == d)) return "a verdict shown beside inputs it does not belong to";
    }
    // Wrapping the results in an optional makes "nothing shown" comparable too: both sides must be
    // empty, or both hold equal results.
    if (form.shownResults() != (state.shown() ? std::optional(state.shown()->Results()) : std::nullopt)) {
        return "the results shown are not the state's";
    }
    return {};
}

QString RandomUseTest::Broken(const Form1& form, bool refreshed) const {
    const DesignData& d = form.record();
    auto text = [&](const char* name) { return form.findChild<QLineEdit*>(name)->text(); };
    // Eleven cases, numbered from 0; tested first, as the caption and the picture below are looked
    // up by this index.
    if (d.CaseIdx < 0 || d.CaseIdx > 10) return "CaseIdx outside 0..10";
    if (form.findChild<QScrollBar*>("IncDec")->value() != d.CaseIdx) return "the scroll bar disagrees with CaseIdx";
    if (form.findChild<QLabel*>("CaseLbl")->text() != QString::fromStdString(CaseCaption(d.CaseIdx))) {
        return "the caption disagrees with CaseIdx";
    }
    // The picture depends on the circular tick as well as on the case, so a change of either must
    // redraw it.
    if (form.findChild<PictureView*>("Picture1")->image() != CasePicture(PictureNumber(d.CaseIdx, d.Circular))) {
        return "the picture disagrees with the case";
    }
    // While circular, b follows a. If a is NaN, b must be NaN as well, which a plain comparison
    // would report as a difference.
    if (d.Circular && !(d.b == d.a || (std::isnan(d.a) && std::isnan(d.b)))) return "b differs from a while circular";
    if (refreshed) {
        const QList<QPair<const char*, Input>> fields = {{"FyBox", Input::Fy}, {"FcuBox", Input::Fcu},
                                                         {"ULbox", Input::W},  {"UnBox", Input::Q},
                                                         {"dBox", Input::d},   {"Asbox", Input::As},
                                                         {"abox", Input::a},   {"bbox", Input::b}};
        for (const auto& [box, input] : fields) {
            const float value = RowOf(input).ValueIn(d);
            // A box that refuses its text keeps it until it reads whole.
            if (form.state().Refused(input)) continue;
            // Stricter than NotDrawnFromState: the text is read as a plain number, with no unit or
            // role passed, and a NaN in the record fails, since it differs from whatever the box
            // reads as.
            if (static_cast<float>(ReadNumber(text(box).toStdString())) != value) {
                return QString("after a refresh %1 shows %2, the record holds %3").arg(box, text(box)).arg(value);
            }
        }
    }
    const QString verdict = form.findChild<QLabel*>("OkLbl")->text();
    // The verdict's text ends in a space, and the comparison needs it. Equal figures pass, such as
    // V 0.50 beside Vc 0.50, since the boxes show rounded values. A failing verdict is not judged
    // here, as the column face may be its cause; BrokenPanel weighs both.
    if (verdict == "OK " && ReadNumber(text("VcBox").toStdString()) < ReadNumber(text("Vbox").toStdString())) {
        return "OK beside a shown Vc below the shown V";
    }
    for (const char* box : Boxes) {
        // Lower case catches "NaN" and "INF" as well.
        const QString shown = text(box).toLower();
        if (shown.contains("nan") || shown.contains("inf")) return QString("%1 shows %2").arg(box, text(box));
    }
    return {};
}

// The further checks follow the verdict, and agree with the boxes.
QString RandomUseTest::BrokenPanel(const Form1& form, const FurtherChecksPanel& panel) const {
    const QString verdict = form.findChild<QLabel*>("OkLbl")->text();
    // Either both are empty or neither is: further checks without a verdict, or a verdict without
    // them, is an error.
    if (verdict.isEmpty() != panel.IsEmpty()) return "the further checks do not follow the verdict";
    const auto* table = panel.findChild<QTableWidget*>("PerimeterTable");
    const QString face = panel.findChild<QLabel*>("FaceLbl")->text();
    if (verdict.isEmpty()) {
        // With no verdict, four labels and all the table's cells must be blank, so nothing from an
        // earlier check stays on show.
        bool shown = !face.isEmpty() || !panel.findChild<QLabel*>("LinksLbl")->text().isEmpty() ||
                     !panel.findChild<QLabel*>("PassingLbl")->text().isEmpty() ||
                     !panel.findChild<QLabel*>("ConcreteLbl")->text().isEmpty();
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                shown = shown || !table->item(row, column)->text().isEmpty();
            }
        }
        if (shown) return "further checks shown without a verdict";
        return {};
    }
    auto box = [&](const char* name) { return form.findChild<QLineEdit*>(name)->text(); };
    // Must come before the next test, which reads cells of row 0.
    if (table->rowCount() < 1) return "a verdict with no perimeter listed";
    // Columns 1 and 3 repeat the perimeter and the stress V. They are compared as text, so they
    // must also be rounded alike.
    if (table->item(0, 1)->text() != box("Pbox") || table->item(0, 3)->text() != box("Vbox")) {
        return "the first perimeter's row disagrees with the boxes";
    }
    // The label's wording is the test's only sign of a failure at the face, so this ending must
    // match it. An empty label counts as no failure.
    const bool faceFails = face.endsWith("NOT OK");
    const bool perimeterFails = ReadNumber(box("VcBox").toStdString()) < ReadNumber(box("Vbox").toStdString());
    // The verdict is OK exactly when neither check fails. With V 0.50 and Vc 0.60 the perimeter
    // passes, yet a face label ending in NOT OK must still turn the verdict.
    if ((verdict == "OK ") != (!faceFails && !perimeterFails)) {
        return QString("the verdict \"%1\" beside \"%2\" and V %3, Vc %4").arg(verdict, face, box("Vbox"), box("VcBox"));
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString cell = table->item(row, column)->text().toLower();
            if (cell.contains("nan") || cell.contains("inf")) return QString("the perimeter table shows %1").arg(cell);
        }
    }
    return {};
}

void RandomUseTest::randomActionsKeepTheInvariants_data() {
    QTest::addColumn<quint32>("seed");
    // The u suffix matters: Qt Test wants the value's type to be that of the column, quint32.
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 20261214") << 20261214u;
    QTest::newRow("seed 4242") << 4242u;
}

void RandomUseTest::randomActionsKeepTheInvariants() {
    QFETCH(quint32, seed);
    // The fakes and the recorder are declared before the window, so they are destroyed after it;
    // the printer factory keeps a reference to the recorder.
    FakeUserMessages messages;
    FakeWindowDialogs dialogs;
    RecordingPrinter unused;
    MainWindow window(messages, [&] { return std::make_unique<ForwardingPrinter>(unused); }, dialogs);
    Form1& form = window.form();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The boxes may fill only some time after the window appears, so this waits for the perimeter
    // before the first action.
    QTRY_VERIFY(!form.findChild<QLineEdit*>("Pbox")->text().isEmpty());

    QRandomGenerator random(seed);
    QStringList done;
    // At 2000 steps for each of the three seeds, 6000 actions in all.
    for (int step = 0; step < 2000; ++step) {
        const QString action = Act(form, random);
        done << action;
        // Typing and the steel tool need not refresh; the rest always do.
        const bool refreshed = !action.startsWith("type") && !action.startsWith("nothing") && action != "As or X";
        // The first complaint is kept and the later checks are skipped.
        QString broken = Broken(form, refreshed);
        if (broken.isEmpty()) broken = NotDrawnFromState(form);
        if (broken.isEmpty()) broken = BrokenPanel(form, window.furtherChecks());
        // The extra press draws nothing from the generator, so the same seed still replays the
        // same actions.
        if (broken.isEmpty() && action == "Calc") broken = ChangedBySecondCalc(window);
        if (!broken.isEmpty()) {
            // Only the last 40 actions are printed; qMax keeps the start at 0 when fewer were
            // done. Both texts go into one arg call, so a percent sign in the first is not taken
            // for a place to fill.
            QFAIL(qPrintable(QString("seed %1, step %2: %3\nactions:\n  %4")
                                 .arg(seed).arg(step).arg(broken, done.mid(qMax(0, done.size() - 40)).join("\n  "))));
        }
    }
}

void RandomUseTest::secondCalcChangesNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<quint32>("seed");
    // Rows come from the list of codes itself, so a code added there is tested without a change
    // here.
    for (const CodeChoice& choice : CodeChoices) {
        for (const quint32 seed : {7u, 20260105u}) QTest::addRow("%s, seed %u", choice.key, seed) << choice.key << seed;
    }
}

// Columns typed with three or four decimals in every input: the first
// "&Calc" checks them as their boxes then show them, and a second one,
// with nothing changed, changes nothing.
void RandomUseTest::secondCalcChangesNothing() {
    QFETCH(QString, code);
    QFETCH(quint32, seed);
    FakeUserMessages messages;
    FakeWindowDialogs dialogs;
    RecordingPrinter unused;
    MainWindow window(messages, [&] { return std::make_unique<ForwardingPrinter>(unused); }, dialogs);
    Form1& form = window.form();
    // Chosen before the window is shown, so that it starts under the code being tested.
    form.ChooseCode(*CodeWithKey(code.toStdString()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!form.findChild<QLineEdit*>("Pbox")->text().isEmpty());

    QRandomGenerator random(seed);
    // Counts the columns that reach a verdict. In whole numbers 40 / 3 is 13, so the test wants at
    // least 14 of them; otherwise it could pass by comparing blank windows.
    int verdicts = 0;
    const int columns = 40;
    for (int i = 0; i < columns; ++i) {
        const FineColumn c = RandomFineColumn(random);
        // Case numbers count from 1 and the scroll bar from 0, so case 1 is value 0.
        form.findChild<QScrollBar*>("IncDec")->setValue(c.caseNumber - 1);
        // The ticks are set before the typing, as the circular one decides whether the box for b
        // is there to type into.
        for (const auto& [name, tick] : {std::pair{"Check1", c.factor}, std::pair{"Check2", c.circular}}) {
            auto* box = form.findChild<QCheckBox*>(name);
            // A click toggles the box, so it is made only when the tick differs from the one
            // wanted.
            if (box->isChecked() != tick) QTest::mouseClick(box, Qt::LeftButton);
        }
        const QList<QPair<const char*, QString>> typed = {{"FyBox", c.Fy}, {"FcuBox", c.Fcu}, {"ULbox", c.W},
                                                          {"UnBox", c.Q},  {"dBox", c.d},     {"Asbox", c.As},
                                                          {"abox", c.a},   {"bbox", c.b}};
        QStringList done;
        for (const auto& [name, text] : typed) {
            auto* box = form.findChild<QLineEdit*>(name);
            if (box->isHidden()) continue;
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
            // Only what was really typed is noted, so a failure message lists no value for a
            // hidden box.
            done << QString("%1 %2").arg(name, text);
        }
        QTest::mouseClick(form.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
        // Counted before the second press: true adds 1, false 0.
        verdicts += !form.findChild<QLabel*>("OkLbl")->text().isEmpty();
        const QString changed = ChangedBySecondCalc(window);
        if (!changed.isEmpty()) {
            QFAIL(qPrintable(QString("seed %1, column %2 (case %3%4%5: %6): %7")
                                 .arg(seed).arg(i).arg(c.caseNumber).arg(c.circular ? ", circular" : "")
                                 .arg(c.factor ? ", factor" : "").arg(done.join(", "), changed)));
        }
    }
    // Most columns reach a verdict: the second Calc is tried on results.
    QVERIFY2(verdicts > columns / 3, qPrintable(QString("%1 of %2 reached a verdict").arg(verdicts).arg(columns)));
}

// Supplies main and the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(RandomUseTest)
#include "tst_random_use.moc"
