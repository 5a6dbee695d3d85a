/*
 * Checks the box and the dimension chains drawn by DrawBox, DimHoriz and DimVert through the calls
 * they leave in a recording printer. Each test draws once into the shared `printer`, then compares
 * the whole recording, or picks one kind of call with only(). Expected positions follow from the
 * recorder's fixed text measures: a label is centred on its segment from its measured size, and
 * the tables vary segment length and measured width to pin down the centring and the rounding.
 */
#include <QtTest>

#include "recording_printer.h"
#include "report/dimension_primitives.h"

using namespace punchcheck;

// The recorder measures 100 twips a character; at 12 points a line is 240 high.
class DimensionPrimitivesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every table row, so no recording carries calls or settings over
    // from the one before.
    void init() {
        printer = RecordingPrinter();
        printer.fontSize = 12;
    }
    void boxInThePenInForce();
    void horizontalChainWithZeroLengthFirstSegment();
    void labelsOnShortSegmentsAreCentredAllTheSame_data();
    void labelsOnShortSegmentsAreCentredAllTheSame();
    void labelWidthIsRoundedToWholeTwipsHalfToEven_data();
    void labelWidthIsRoundedToWholeTwipsHalfToEven();
    void verticalChain();
    void fractionsPassUnrounded();

private:
    RecordingPrinter printer;
};

// No DrawWidth is expected: the caller's pen stays in use. The four lines close the box clockwise
// from its top left corner.
void DimensionPrimitivesTest::boxInThePenInForce() {
    DrawBox(printer, 6500, 11850, 500, 1000);
    QCOMPARE(printer.calls, (QStringList{"CurrentX 6500", "CurrentY 11850", "Line 6500 11850 7000 11850",
                                         "Line 7000 11850 7000 12850", "Line 7000 12850 6500 12850",
                                         "Line 6500 12850 6500 11850"}));
}

// The lengths 0, 500 and 1000 from x 1000 put ticks at 1000, 1000, 1500 and 2500. The empty label
// is neither measured nor printed; "b" starts at 1000 + (500 - 100) / 2 = 1200.
void DimensionPrimitivesTest::horizontalChainWithZeroLengthFirstSegment() {
    DimHoriz(printer, 1000, 5000, 0, 500, 1000, "", "b", "1.5d");
    QCOMPARE(printer.calls, (QStringList{
                                "DrawWidth 1",
                                "Line 950 5000 2550 5000",
                                "Line 1000 4950 1000 5050",  // two ticks on one spot
                                "Line 1000 4950 1000 5050",
                                "Line 1500 4950 1500 5050",
                                "Line 2500 4950 2500 5050",
                                "TextWidth b", "TextHeight b", "CurrentX 1200", "CurrentY 4760", "Print b",
                                "TextWidth 1.5d", "TextHeight 1.5d", "CurrentX 1800", "CurrentY 4760", "Print 1.5d",
                            }));
}

void DimensionPrimitivesTest::labelsOnShortSegmentsAreCentredAllTheSame_data() {
    // The start is 1000 + (length - width) / 2, with no lower limit: (0 - 100) / 2 gives 950, (100
    // - 1000) / 2 gives 550 and (301 - 200) / 2 gives 1050.5.
    QTest::addColumn<double>("len1");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("x");
    QTest::newRow("on a zero-length segment: centred on its tick") << 0.0 << "x" << "CurrentX 950";
    QTest::newRow("wider than its segment: runs past both ticks") << 100.0 << "wide label" << "CurrentX 550";
    QTest::newRow("odd room: a half twip") << 301.0 << "ab" << "CurrentX 1050.5";
}

void DimensionPrimitivesTest::labelsOnShortSegmentsAreCentredAllTheSame() {
    QFETCH(double, len1);
    QFETCH(QString, label);
    QFETCH(QString, x);
    DimHoriz(printer, 1000, 0, len1, 500, 500, label.toStdString(), "", "");
    QCOMPARE(printer.only("CurrentX"), QStringList{x});
    QCOMPARE(printer.only("Print"), QStringList{"Print " + label});
}

void DimensionPrimitivesTest::labelWidthIsRoundedToWholeTwipsHalfToEven_data() {
    // The start is (500 - rounded width) / 2. An unrounded 100.4 would give 199.8 instead of 200.
    QTest::addColumn<double>("extra");
    QTest::addColumn<QString>("x");
    // "b" measures 100 + extra; the label is centred over 500.
    QTest::newRow("100.4 -> 100") << 0.4 << "CurrentX 200";
    // This row tells half-to-even from rounding halves up, which would make 101 and start at
    // 199.5.
    QTest::newRow("100.5 -> 100, the even neighbour") << 0.5 << "CurrentX 200";
    QTest::newRow("100.6 -> 101") << 0.6 << "CurrentX 199.5";
    QTest::newRow("101.5 -> 102, the even neighbour") << 1.5 << "CurrentX 199";
}

void DimensionPrimitivesTest::labelWidthIsRoundedToWholeTwipsHalfToEven() {
    QFETCH(double, extra);
    QFETCH(QString, x);
    printer.widthExtra = extra;
    DimHoriz(printer, 0, 0, 500, 0, 0, "b", "", "");
    QCOMPARE(printer.only("CurrentX"), QStringList{x});
}

// Labels are centred by height alone, so no TextWidth is expected: the first starts at 1000 +
// (1000 - 240) / 2 = 1380.
void DimensionPrimitivesTest::verticalChain() {
    DimVert(printer, 8500, 1000, 1000, 1000, 1000, "1.5d", "a", "1.5d");
    QCOMPARE(printer.calls, (QStringList{
                                "DrawWidth 1",
                                "Line 8500 950 8500 4050",
                                "Line 8450 1000 8550 1000",
                                "Line 8450 2000 8550 2000",
                                "Line 8450 3000 8550 3000",
                                "Line 8450 4000 8550 4000",
                                // each label begins on the line, its cell centred on its segment
                                "TextHeight 1.5d", "CurrentX 8500", "CurrentY 1380", "Print 1.5d",
                                "TextHeight a", "CurrentX 8500", "CurrentY 2380", "Print a",
                                "TextHeight 1.5d", "CurrentX 8500", "CurrentY 3380", "Print 1.5d",
                            }));
}

// Heights and positions keep their fractions, unlike label widths: (501 - 250) / 2 = 125.5, and x
// stays 0.25.
void DimensionPrimitivesTest::fractionsPassUnrounded() {
    printer.fontSize = 12.5;  // 250 high
    DimVert(printer, 0.25, 0, 0, 501, 0, "", "a", "");
    QCOMPARE(printer.only("CurrentY"), QStringList{"CurrentY 125.5"});
    QCOMPARE(printer.only("CurrentX"), QStringList{"CurrentX 0.25"});
}

QTEST_APPLESS_MAIN(DimensionPrimitivesTest)
#include "tst_dimension_primitives.moc"
