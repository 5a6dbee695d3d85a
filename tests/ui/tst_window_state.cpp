#include <QtTest>

#include "calc/code_choices.h"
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
    // The strength follows the code's kind: the cube strength 30 stands
    // for C25/30's fck under EN 1992-1-1; every other input stays.
    DesignData expected = before;
    expected.Fcu = 25;
    expected.FcuKind = StrengthKind::Cylinder;
    QVERIFY(state.inputs() == expected);
    state.SetCode(CodeChoices[0]);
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

QTEST_MAIN(WindowStateTest)
#include "tst_window_state.moc"
