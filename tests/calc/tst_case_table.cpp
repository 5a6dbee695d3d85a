#include <QtTest>

#include "calc/case_table.h"
#include "std_string_compare.h"

using namespace punchcheck;

class CaseTableTest : public QObject {
    Q_OBJECT
private slots:
    void rowsWithStartValues_data();
    void rowsWithStartValues();
    void circularColumnUsesTheSquareRows();
    void indexOutsideTheTableGivesNoPerimeter();
    void pictureNumbersAndCaptions();
};

// Perimeter u (cm), enclosed area Ac (cm2) and factor of every case for the
// start values a = 40, b = 20, d = 17.
void CaseTableTest::rowsWithStartValues_data() {
    QTest::addColumn<int>("caseIdx");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("factor");
    QTest::newRow("case 1 interior") << 0 << 324.0 << 91 * 71.0 << 1.15;
    QTest::newRow("case 2 free edge left") << 1 << 182.0 << 91 * 45.5 << 1.25;
    QTest::newRow("case 3 free edge top") << 2 << 202.0 << 65.5 * 71 << 1.25;
    QTest::newRow("case 4 corner") << 3 << 111.0 << 65.5 * 45.5 << 1.25;
    QTest::newRow("case 5 opening beside the left face") << 4 << 233.0 << 91 * 45.5 + 2.25 * 289 << 1.25;
    QTest::newRow("case 6 opening above the top face") << 5 << 253.0 << 65.5 * 71 + 2.25 * 289 << 1.25;
    QTest::newRow("case 7 re-entrant corner") << 6 << 273.0 << 65.5 * 71 + 25.5 * 45.5 << 1.25;
    QTest::newRow("case 8 edges left and top") << 7 << 162.0 << 2830.5 << 1.25;
    QTest::newRow("case 9 edges top and left") << 8 << 162.0 << 2830.5 << 1.25;
    QTest::newRow("case 10 edge 40 cm left") << 9 << 262.0 << 91 * 85.5 << 1.15;
    QTest::newRow("case 11 edge 40 cm above") << 10 << 282.0 << 65.5 * 111 << 1.15;
}

void CaseTableTest::rowsWithStartValues() {
    QFETCH(int, caseIdx);
    QFETCH(double, u);
    QFETCH(double, area);
    QFETCH(double, factor);
    const CaseRow& row = CaseTable[caseIdx];
    QCOMPARE(row.Perimeter(40, 20, 17), u);
    QCOMPARE(row.Area(40, 20, 17), area);
    QCOMPARE(row.Factor, factor);

    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseIdx);
    CalcPerimeter(data);
    QCOMPARE(double(data.P), double(static_cast<float>(10 * u)));
}

void CaseTableTest::circularColumnUsesTheSquareRows() {
    // D = 40: the perimeter of a 40 x 40 square column, 4 D + 12 d.
    DesignData data;
    data.Circular = true;
    data.b = data.a;
    CalcPerimeter(data);
    QCOMPARE(double(data.P), 3640.0);
}

void CaseTableTest::indexOutsideTheTableGivesNoPerimeter() {
    for (std::int16_t idx : {std::int16_t(-1), std::int16_t(11), std::int16_t(32767)}) {
        DesignData data;
        data.P = 123;
        data.CaseIdx = idx;
        CalcPerimeter(data);
        QCOMPARE(double(data.P), 0.0);
    }
}

void CaseTableTest::pictureNumbersAndCaptions() {
    QCOMPARE(PictureNumber(0, false), 0);
    QCOMPARE(PictureNumber(10, false), 10);
    QCOMPARE(PictureNumber(0, true), 11);
    QCOMPARE(PictureNumber(10, true), 21);
    QCOMPARE(Text(CaseCaption(0)), QString("Case 1"));
    QCOMPARE(Text(CaseCaption(10)), QString("Case 11"));
}

QTEST_APPLESS_MAIN(CaseTableTest)
#include "tst_case_table.moc"
