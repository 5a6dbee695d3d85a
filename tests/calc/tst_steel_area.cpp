/*
 * Checks the total steel area in cm2 worked out from counts of bars, and the table of bar sizes.
 * QtTest fills the rows in a _data slot, then runs the slot of the same name once for each row.
 */
#include <QtTest>

#include <array>
#include <cmath>
#include <numbers>

#include "calc/steel_area.h"

using namespace punchcheck;

using Counts = BarCounts;
Q_DECLARE_METATYPE(Counts)

class SteelAreaTest : public QObject {
    Q_OBJECT
private slots:
    void sums_data();
    void sums();
    void barTable_data();
    void barTable();
};

// Counts in box order: 10, 12, 14, 16, 20, 25, 30, 32 mm.
void SteelAreaTest::sums_data() {
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<float>("expected");
    QTest::newRow("five 12 mm bars: 5.655 cut") << Counts{0, 5, 0, 0, 0, 0, 0, 0} << 5.65f;
    QTest::newRow("four 10 and four 16 mm: 11.184 cut") << Counts{4, 0, 0, 4, 0, 0, 0, 0} << 11.18f;
    QTest::newRow("one of each") << Counts{1, 1, 1, 1, 1, 1, 1, 1} << 28.62f;
    QTest::newRow("half a bar counts") << Counts{0, 0, 0, 0, 2.5, 0, 0, 0} << 7.85f;
    QTest::newRow("nothing") << Counts{} << 0.0f;
    // One 10 mm bar taken away is -0.785; the cut goes to the lower hundredth, not towards zero.
    QTest::newRow("negative sum cut downwards") << Counts{-1, 0, 0, 0, 0, 0, 0, 0} << -0.79f;
    // The counts are each other's bar areas: 8.042 * 7.069 - 7.069 * 8.042.
    QTest::newRow("counts that cancel") << Counts{0, 0, 0, 0, 0, 0, 8.042, -7.069} << 0.0f;
}

void SteelAreaTest::sums() {
    QFETCH(Counts, counts);
    QFETCH(float, expected);
    // Widening keeps the float's rounding, so a result of 5.65 in double would fail against 5.65f.
    QCOMPARE(double(SteelFromBars(counts)), double(expected));
}

// Each bar's area is pi d^2 / 4 to three decimals, and its box and saved
// field are named after its diameter, smallest first.
void SteelAreaTest::barTable_data() {
    QTest::addColumn<int>("bar");
    for (std::size_t i = 0; i < Bars.size(); ++i) QTest::newRow(Bars[i].key) << static_cast<int>(i);
}

void SteelAreaTest::barTable() {
    QFETCH(int, bar);
    const BarRow& row = Bars[static_cast<std::size_t>(bar)];
    const double cm = row.diameter / 10.0;
    // For 12 mm: pi * 1.2 * 1.2 / 4 = 1.13097, so the row must hold 1.131.
    QCOMPARE(std::round(std::numbers::pi * cm * cm / 4 * 1000) / 1000, row.area);
    QCOMPARE(QString(row.key), QString("T%1").arg(row.diameter));
    if (bar > 0) QVERIFY(Bars[static_cast<std::size_t>(bar) - 1].diameter < row.diameter);
}

QTEST_APPLESS_MAIN(SteelAreaTest)
#include "tst_steel_area.moc"
