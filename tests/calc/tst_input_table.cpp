#include <QtTest>

#include "calc/bs8110.h"
#include "calc/design_code.h"
#include "calc/design_data.h"
#include "calc/input_table.h"
#include "calc/number_text.h"

using namespace punchcheck;

// The inputs as their boxes show them: every input of the table rounded to
// two decimals, and nothing else touched.
class InputTableTest : public QObject {
    Q_OBJECT
private slots:
    void eachInputAsShown_data();
    void eachInputAsShown();
    void circularColumnFollowsItsDiameter();
    void pageRowsInTheTablesWords_data();
    void pageRowsInTheTablesWords();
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

// The page's rows of the inputs, as BS 8110's page writes them, are the
// table's labels, numbers, captions and words: the table carries all a
// page needs of its inputs.
void InputTableTest::pageRowsInTheTablesWords_data() {
    QTest::addColumn<bool>("circular");
    QTest::newRow("rectangular") << false;
    QTest::newRow("circular") << true;
}

void InputTableTest::pageRowsInTheTablesWords() {
    QFETCH(bool, circular);
    DesignData data;
    data.Fy = 460.5f;
    data.Q = 12.345f;
    data.d = 17.25f;
    data.Circular = circular;
    data = InputsAsShown(data);
    const DesignCode& code = Bs8110();
    const CheckOutcome outcome = code.Check(data);
    QVERIFY(!outcome.Stopped());
    QStringList rows;
    for (const PageRow& row : code.PageRows(data, outcome, OwnUnits)) {
        rows << QString::fromStdString(row.text + " | " + row.description);
    }

    const auto number = [&](const InputRow& row) {
        return row.pageNumber == PageNumber::Plain ? NumText(row.ValueIn(data)) : FormatValue(row.ValueIn(data));
    };
    const auto side = [&](Input input) {
        const InputRow& row = RowOf(input);
        return std::string(row.LabelFor(data)) + "=" + number(row);
    };
    const InputRow& a = RowOf(Input::a);
    QStringList expected;
    expected << QString::fromStdString(
        (circular ? "Size (" + side(Input::a) : "Size  (" + side(Input::b) + " X " + side(Input::a)) + ") " +
        a.Caption() + " | " + (circular ? a.circularDescription : a.description));
    for (const InputRow& row : InputTable) {
        if (row.pageLabel == nullptr) continue;
        expected << QString::fromStdString(row.pageLabel + number(row) + "  " + row.Caption() + " | " + row.description);
    }
    for (const QString& row : expected) QVERIFY2(rows.contains(row), qPrintable(row + " is not among\n" + rows.join('\n')));
}

QTEST_APPLESS_MAIN(InputTableTest)
#include "tst_input_table.moc"
