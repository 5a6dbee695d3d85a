#include <QtTest>

#include <QRandomGenerator>

#include "calc/bs8110.h"
#include "calc/check_stops.h"
#include "calc/code_choices.h"
#include "calc/failure.h"
#include "calc/quantity.h"
#include "report/check_texts.h"
#include "std_string_compare.h"
#include "calc/steel_area.h"
#include "ui/saved_check.h"
#include "ui/window_state.h"

using namespace punchcheck;

// The window's state on its own, with no widget: what it keeps through a
// change of shape, of code and of a check.
class WindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void circularKeepsTheRectangularB();
    void codeChangeKeepsTheInputsAndDropsTheVerdict();
    void checkRoundsTheInputsAsShown();
    void editDropsTheVerdictAndStopDropsTheResults_data();
    void editDropsTheVerdictAndStopDropsTheResults();
    void steelFromBars();
    void savedAndLoadedAgree_data();
    void savedAndLoadedAgree();
    void unitSystemsConvertAndKeepWhatWasTyped();
    void sameColumnsSameVerdictInEverySystem();
    void savedInKilonewtonsReopensAsSaved();
    void strengthKeepsItsClassThroughTheBoxRounding();
    void eachCodeTakesTheStrengthTypedInItsKind();
};

void WindowStateTest::circularKeepsTheRectangularB() {
    WindowState state;
    state.SetInput(Input::a, 40);
    state.SetInput(Input::b, 25);
    state.SetCircular(true);
    QCOMPARE(state.inputs().b, 40.0f);
    QCOMPARE(state.rectangularB(), 25.0f);
    // The diameter typed anew takes b with it; the rectangular b stays.
    state.SetInput(Input::a, 55);
    QCOMPARE(state.inputs().b, 55.0f);
    QCOMPARE(state.rectangularB(), 25.0f);
    QCOMPARE(state.Saved().inputs[Input::b], 25.0);
    // A second tick of the same shape is no change: b is not lost to a.
    state.SetCircular(true);
    state.SetCircular(false);
    QCOMPARE(state.inputs().a, 55.0f);
    QCOMPARE(state.inputs().b, 25.0f);
    QCOMPARE(state.rectangularB(), 25.0f);
}

void WindowStateTest::codeChangeKeepsTheInputsAndDropsTheVerdict() {
    QVERIFY(CodeChoices.size() > 1);
    WindowState state;
    state.SetInput(Input::Q, 12.5f);
    state.SetCircular(true);
    state.SetCaseFactor(true);
    state.SetBar(1, "4");
    QVERIFY(!state.Check().Stopped());
    const DesignData before = state.inputs();
    state.SetCode(CodeChoices[1]);
    QCOMPARE(&state.code(), &CodeChoices[1]);
    // Every input stays, the strength as it was typed, a cube strength:
    // each code takes it in its own kind. The box shows the code's: the
    // cube strength 30 stands for C25/30's fck under EN 1992-1-1.
    QVERIFY(state.inputs() == before);
    QCOMPARE(state.inputs().FcuKind, StrengthKind::Cube);
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("25.00"));
    state.SetCode(CodeChoices[0]);
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("30.00"));
    QVERIFY(state.inputs() == before);
    state.SetCode(CodeChoices[1]);
    QCOMPARE(state.bars()[1], QString("4"));
    QVERIFY(!state.verdictInputs());
}

void WindowStateTest::checkRoundsTheInputsAsShown() {
    WindowState state;
    state.SetInput(Input::d, 17.456f);
    state.SetInput(Input::As, 5.004f);
    const CheckOutcome outcome = state.Check();
    QVERIFY(!outcome.Stopped());
    QCOMPARE(state.inputs().d, 17.46f);
    QCOMPARE(state.inputs().As, 5.0f);
    QVERIFY(state.verdictInputs() == state.inputs());
    QVERIFY(state.shown());
    QCOMPARE(state.shown()->Results().passes, outcome.Results().passes);
    // The same inputs checked again give the same results.
    const CheckResults first = state.shown()->Results();
    state.Check();
    QVERIFY(state.shown()->Results() == first);
}

void WindowStateTest::editDropsTheVerdictAndStopDropsTheResults_data() {
    QTest::addColumn<std::function<void(WindowState&)>>("edit");
    QTest::newRow("an input") << std::function([](WindowState& s) { s.SetInput(Input::Fcu, 35); });
    QTest::newRow("the case") << std::function([](WindowState& s) { s.SetCase(3); });
    QTest::newRow("the case factor") << std::function([](WindowState& s) { s.SetCaseFactor(true); });
    QTest::newRow("the shape") << std::function([](WindowState& s) { s.SetCircular(true); });
    QTest::newRow("the steel from bars") << std::function([](WindowState& s) {
        s.SetBar(0, "6");
        QVERIFY(s.TakeSteelFromBars());
    });
}

void WindowStateTest::editDropsTheVerdictAndStopDropsTheResults() {
    QFETCH(std::function<void(WindowState&)>, edit);
    WindowState state;
    QVERIFY(!state.Check().Stopped());
    const CheckResults results = state.shown()->Results();
    edit(state);
    QVERIFY(!state.verdictInputs());
    // The results stay on screen beside the edited inputs, with no verdict.
    QVERIFY(state.shown() && state.shown()->Results() == results);
    state.SetInput(Input::d, 0);
    QVERIFY(state.Check().Stopped());
    QVERIFY(!state.shown());
    QVERIFY(!state.verdictInputs());
}

void WindowStateTest::steelFromBars() {
    WindowState state;
    QVERIFY(!state.ClearBars());
    // No bars give no steel: As stays as typed.
    QVERIFY(!state.TakeSteelFromBars());
    QCOMPARE(state.inputs().As, DesignData{}.As);
    state.SetBar(0, "4");
    state.SetBar(4, "2,5");  // a decimal comma, as a box reads it
    QVERIFY(state.TakeSteelFromBars());
    BarCounts counts{};
    counts[0] = 4;
    counts[4] = 2.5;
    QCOMPARE(state.inputs().As, SteelFromBars(counts));
    QVERIFY(state.ClearBars());
    QCOMPARE(state.bars(), (std::array<QString, BarCount>{}));
}

void WindowStateTest::savedAndLoadedAgree_data() {
    QTest::addColumn<bool>("circular");
    QTest::newRow("rectangular") << false;
    QTest::newRow("circular, b kept") << true;
}

void WindowStateTest::savedAndLoadedAgree() {
    QFETCH(bool, circular);
    SavedCheck check;
    check.comment = "C7 floor 3";
    for (const InputRow& row : InputTable) check.inputs[row.input] = 10 + static_cast<int>(row.input);
    check.inputs[Input::b] = 25;
    check.caseNumber = 7;
    check.caseFactor = true;
    check.circular = circular;
    check.bars = {"", "4", "", "", "5x", "", "", ""};
    check.code = CodeChoices[CodeChoices.size() - 1].key;
    // Loaded over a circular state, whose own rectangular b must not leak in.
    WindowState state;
    state.SetInput(Input::b, 99);
    state.SetCircular(true);
    state.Load(check);
    QCOMPARE(state.inputs().Circular, circular);
    QCOMPARE(state.inputs().b, circular ? state.inputs().a : 25.0f);
    QCOMPARE(state.inputs().CaseIdx, std::int16_t{6});
    QCOMPARE(state.code().key, check.code.toStdString().c_str());
    QVERIFY(!state.verdictInputs());
    QCOMPARE(state.Saved(), check);
}

namespace {

const UnitSystem& System(const char* key) { return *FindUnitSystem(key); }

}  // namespace

// 209 mm typed into d under tons and cm is 20.9 cm; each system shows it in
// its own unit, and coming back shows it as typed, even 1 cm2/m of steel,
// which kip and inch shows as 0.047 in2/ft.
void WindowStateTest::unitSystemsConvertAndKeepWhatWasTyped() {
    WindowState state;
    state.SetTyped(Input::d, 209, Unit::Millimetre);
    state.SetTyped(Input::As, 1, Unit::SquareCentimetrePerMetre);
    state.SetTyped(Input::Q, 500, Unit::Kilonewton);
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(Text(state.BoxText(Input::d)), QString("20.90"));
    QCOMPARE(Text(state.BoxText(Input::Q)), QString("50.00"));
    state.SetUnits(System("kN-mm"));
    QCOMPARE(Text(state.BoxText(Input::d)), QString("209.00"));
    QCOMPARE(Text(state.BoxText(Input::Q)), QString("500.00"));
    QCOMPARE(Text(state.BoxText(Input::As)), QString("100.00"));
    state.SetUnits(System("kip-in"));
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(Text(state.BoxText(Input::d)), QString("8.23"));
    QCOMPARE(Text(state.BoxText(Input::As)), QString("0.047"));
    QCOMPARE(Text(state.BoxText(Input::Q)), QString("112.40"));
    state.SetUnits(OwnUnits);
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(Text(state.BoxText(Input::d)), QString("20.90"));
    QCOMPARE(Text(state.BoxText(Input::As)), QString("1.00"));
    QCOMPARE(Text(state.BoxText(Input::Q)), QString("50.00"));
    // The strength in the code's kind, and back as typed: a cube strength
    // of 33 is C25/30's, fck 25.
    state.SetTyped(Input::Fcu, 33, Unit::NewtonPerSquareMillimetre);
    state.SetCode(*CodeWithKey("en1992"));
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("25.00"));
    state.SetCode(DefaultCode());
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("33.00"));
    state.SetCode(*CodeWithKey("en1992"));
    state.SetTyped(Input::Fcu, 33, Unit::NewtonPerSquareMillimetre);
    state.SetCode(DefaultCode());
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("40.00"));  // fck 33 is C32/40: Fcu 40
    QCOMPARE(QString(state.TypedClass()->name), QString("C32/40"));
}

// The same random columns typed in each system's units give the same
// verdict. The boxes round each input to two decimals (three in in2/ft) of
// their own unit, which may move a column across its limit: the allowance
// is that rounding, and the test counts the columns it moves, which must
// stay few.
void WindowStateTest::sameColumnsSameVerdictInEverySystem() {
    QRandomGenerator random(33);
    int differing = 0;
    const int columns = 400;
    for (int i = 0; i < columns; ++i) {
        DesignData column;
        column.CaseIdx = static_cast<std::int16_t>(random.bounded(11));
        column.Fcu = static_cast<float>(20 + random.bounded(40));
        column.W = static_cast<float>(1 + random.bounded(500)) / 100;
        column.Q = static_cast<float>(1 + random.bounded(30000)) / 100;
        column.d = static_cast<float>(800 + random.bounded(3700)) / 100;
        column.As = static_cast<float>(50 + random.bounded(3000)) / 100;
        column.a = static_cast<float>(1500 + random.bounded(7500)) / 100;
        column.b = static_cast<float>(1500 + random.bounded(7500)) / 100;
        std::optional<bool> first;
        for (const UnitSystem& system : UnitSystems) {
            WindowState state;
            state.SetUnits(system);
            state.SetCase(column.CaseIdx);
            for (const InputRow& row : InputTable) {
                // Typed as a user of the system would: its unit, two decimals.
                const Unit unit = state.BoxUnit(row.input);
                state.SetTyped(row.input, ShownInBox(Convert(row.ValueIn(column), row.UnitIn(), unit), unit), unit);
            }
            const CheckOutcome outcome = state.Check();
            QVERIFY2(!outcome.Stopped(), outcome.Stopped() ? StopMessage(outcome) : "");
            const bool passes = outcome.Results().passes;
            if (!first) first = passes;
            else if (*first != passes) ++differing;
        }
    }
    qInfo("%d of %d columns change their verdict between systems through the boxes' rounding", differing, columns);
    QVERIFY2(differing <= columns / 50, qPrintable(QString::number(differing)));
}

void WindowStateTest::savedInKilonewtonsReopensAsSaved() {
    WindowState state;
    state.SetUnits(System("kN-mm"));
    state.SetTyped(Input::d, 209, Unit::Millimetre);
    state.SetTyped(Input::Q, 500, Unit::Kilonewton);
    QVERIFY(!state.Check().Stopped());
    const SavedCheck saved = state.Saved();
    QCOMPARE(saved.units, QString("kN-mm"));
    QCOMPARE(saved.inputs[Input::d], 209.0);
    QCOMPARE(saved.inputs[Input::Q], 500.0);
    const SavedCheck read = ParseSavedCheck(SavedCheckJson(saved));
    QCOMPARE(read, saved);
    WindowState reopened;
    reopened.Load(read);
    QCOMPARE(&reopened.units(), &System("kN-mm"));
    QCOMPARE(Text(reopened.BoxText(Input::d)), QString("209.00"));
    QVERIFY(!reopened.Check().Stopped());
    QCOMPARE(reopened.inputs(), state.inputs());
    // A file of no units is in tons and cm.
    QByteArray old = SavedCheckJson(SavedCheckOf(DesignData{}));
    old.replace("\"units\": \"t-cm\"", "\"x\": 0");
    QCOMPARE(ParseSavedCheck(old).units, QString("t-cm"));
    QByteArray unknown = SavedCheckJson(SavedCheckOf(DesignData{}));
    unknown.replace("\"t-cm\"", "\"m-kg\"");
    QString refusal;
    try {
        ParseSavedCheck(unknown);
    } catch (const Failure& e) {
        refusal = QString::fromStdString(e.what());
    }
    QCOMPARE(refusal, QString("the units are not one of t-cm, kN-mm, kip-in"));
}

// fck 30 typed under EN 1992-1-1 in N/mm2 is 4351.13 psi in kip and inch,
// whose conversion back is 29.99998, C28/35's: the check takes C30/37's 30,
// and so does BS 8110 through the class, whose box shows its cube strength.
void WindowStateTest::strengthKeepsItsClassThroughTheBoxRounding() {
    WindowState state;
    state.SetCode(*CodeWithKey("en1992"));
    state.SetUnits(System("kN-mm"));
    state.SetTyped(Input::Fcu, 30, Unit::NewtonPerSquareMillimetre);
    state.SetUnits(System("kip-in"));
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("4351.13"));
    CheckOutcome outcome = state.Check();
    QVERIFY(!outcome.Stopped());
    QCOMPARE(state.inputs().Fcu, 30.0f);
    QCOMPARE(Text(state.code().code().ConcreteLine(state.inputs(), outcome, state.units())),
             QString("C30/37, fck = 4351.13 psi"));
    // Typed as the box shows it, in psi, it is the same.
    state.SetTyped(Input::Fcu, 4351.13, Unit::Psi);
    QCOMPARE(QString(state.TypedClass()->name), QString("C30/37"));
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(state.inputs().Fcu, 30.0f);
    state.SetCode(DefaultCode());
    QCOMPARE(Text(state.BoxText(Input::Fcu)), QString("5366.40"));
    outcome = state.Check();
    QVERIFY(!outcome.Stopped());
    QCOMPARE(outcome.Results(), Bs8110().Check(WithStrengthIn(state.inputs(), StrengthKind::Cube)).Results());
    QCOMPARE(WithStrengthIn(state.inputs(), StrengthKind::Cube).Fcu, 37.0f);
    QCOMPARE(Text(state.code().code().ConcreteLine(state.inputs(), outcome, state.units())),
             QString("C30/37, Fcu = 5366.40 psi, from fck = 4351.13 psi"));
    // fck 12, the least accepted, is shown rounded down too, and accepted.
    state.SetCode(*CodeWithKey("en1992"));
    state.SetTyped(Input::Fcu, 1740.45, Unit::Psi);
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(state.inputs().Fcu, 12.0f);
}

// The record keeps the strength as it was typed; each code takes it in its
// own kind. fck 33 is 33 under EN 1992-1-1 and C32/40's cube strength, 40,
// under BS 8110, whatever code it was typed under.
void WindowStateTest::eachCodeTakesTheStrengthTypedInItsKind() {
    WindowState state;
    state.SetCode(*CodeWithKey("en1992"));
    state.SetTyped(Input::Fcu, 33, Unit::NewtonPerSquareMillimetre);
    state.SetCode(DefaultCode());
    QVERIFY(!state.Check().Stopped());
    QCOMPARE(state.verdictInputs()->Fcu, 33.0f);
    QCOMPARE(state.verdictInputs()->FcuKind, StrengthKind::Cylinder);
    for (const CodeChoice& choice : CodeChoices) {
        const float taken = choice.code().Strength().kind == StrengthKind::Cube ? 40.0f : 33.0f;
        QCOMPARE(WithStrengthIn(*state.verdictInputs(), choice.code().Strength().kind).Fcu, taken);
    }
    // Saved and reopened, it is still the fck typed.
    const SavedCheck saved = state.Saved();
    QCOMPARE(saved.strength, StrengthKind::Cylinder);
    QCOMPARE(saved.inputs[Input::Fcu], 33.0);
    WindowState reopened;
    reopened.Load(saved);
    QCOMPARE(Text(reopened.BoxText(Input::Fcu)), QString("40.00"));
    reopened.SetCode(*CodeWithKey("en1992"));
    QCOMPARE(Text(reopened.BoxText(Input::Fcu)), QString("33.00"));
}

QTEST_MAIN(WindowStateTest)
#include "tst_window_state.moc"
