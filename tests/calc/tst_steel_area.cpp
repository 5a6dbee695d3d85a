/*
 * Checks that bar counts times their areas, summed over eight diameters, come out in cm2 cut to
 * two decimals.
 */
#include <QtTest>

#include <array>

#include "calc/steel_area.h"

using namespace punchcheck;

using Counts = std::array<double, 8>;
// The alias matters: the macro would split std::array<double, 8> at its comma.
Q_DECLARE_METATYPE(Counts)

class SteelAreaTest : public QObject {
    Q_OBJECT
private slots:
    void sums_data();
    void sums();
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
    // -0.785 becomes -0.79, so the cut goes towards minus infinity, not zero.
    QTest::newRow("negative sum cut downwards") << Counts{-1, 0, 0, 0, 0, 0, 0, 0} << -0.79f;
    // 8.042 x 7.069 less 7.069 x 8.042: areas with more decimals would leave about -0.007, cut to
    // -0.01.
    QTest::newRow("counts that cancel") << Counts{0, 0, 0, 0, 0, 0, 8.042, -7.069} << 0.0f;
}

void SteelAreaTest::sums() {
    QFETCH(Counts, counts);
    QFETCH(float, expected);
    // As doubles the two must agree almost exactly; QCOMPARE on floats is looser.
    QCOMPARE(double(SteelFromBars(counts)), double(expected));
}

QTEST_APPLESS_MAIN(SteelAreaTest)
#include "tst_steel_area.moc"
