#include <QtTest>

#include "calc/design_data.h"
#include "calc/input_table.h"

using namespace punchcheck;

// The inputs as their boxes show them: every input of the table rounded to
// two decimals, and nothing else touched.
class InputTableTest : public QObject {
    Q_OBJECT
private slots:
    void eachInputAsShown_data();
    void eachInputAsShown();
    void circularColumnFollowsItsDiameter();
};

void InputTableTest::eachInputAsShown_data() {
    QTest::addColumn<int>("input");
    for (const InputRow& row : InputTable) QTest::newRow(row.key) << static_cast<int>(row.input);
}

void InputTableTest::eachInputAsShown() {
    QFETCH(int, input);
    const InputRow& rounded = RowOf(static_cast<Input>(input));
    DesignData fine;
    fine.*rounded.value = 17.456f;
    const DesignData shown = InputsAsShown(fine);
    for (const InputRow& row : InputTable) {
        const float expected = row.input == rounded.input ? 17.46f : row.ValueIn(fine);
        QCOMPARE(row.ValueIn(shown), expected);
    }
    QCOMPARE(shown.Comment, fine.Comment);
}

// b is no input of a circular column: it takes the diameter as shown, and
// has no symbol of its own.
void InputTableTest::circularColumnFollowsItsDiameter() {
    DesignData fine;
    fine.Circular = true;
    fine.a = 45.678f;
    fine.b = 20;
    const DesignData shown = InputsAsShown(fine);
    QCOMPARE(shown.a, 45.68f);
    QCOMPARE(shown.b, 45.68f);
    QCOMPARE(QString(RowOf(Input::a).LabelFor(shown)), QString("D"));
    QCOMPARE(RowOf(Input::b).LabelFor(shown), nullptr);
    fine.Circular = false;
    QCOMPARE(InputsAsShown(fine).b, 20.0f);
    QCOMPARE(QString(RowOf(Input::b).LabelFor(fine)), QString("b"));
}

QTEST_APPLESS_MAIN(InputTableTest)
#include "tst_input_table.moc"
