/*
 * Checks the 32 by 32 pixel pictures that CasePicture draws for the numbers 0 to 21, pixel by
 * pixel, against a table worked out by hand. Each table row lists the grey areas and the stretches
 * of perimeter that remain, and everyPixel builds the wanted colour of each pixel from them. In
 * the circular pictures it leaves out the square around the column, and circularColumnIsADisc
 * looks at the disc in there instead.
 */
#include <QtTest>

#include <optional>
#include <vector>

#include "ui/case_pictures.h"

using namespace punchcheck;

namespace {

struct Span {
    int from, to;  // both ends included
};

// What one picture must show. Perimeter sides are given by the pixels they
// cover along the side; a side cut away entirely has no span.
struct PictureRow {
    const char* tag;
    // What CasePicture is called with, counted from 0: "case 5" is 4 and "circular case 5" is 15.
    // From 11 on, everyPixel takes the column as circular.
    int number;
    // Areas may overlap, as the two of a corner do; a pixel is grey if it lies in at least one.
    std::vector<QRect> grey;  // QRect(QPoint(left, top), QPoint(right, bottom))
    std::optional<Span> top, bottom, left, right;
};

// A QRect made from two points includes both, so R(0, 0, 12, 31) is 13 columns wide and column 13
// is the first one outside it.
QRect R(int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); }

// Rectangular column at columns 13..18, rows 11..20, perimeter ring at
// columns 6..25 and rows 4..27. The circular disc fills columns and rows
// 11..20, its ring columns and rows 4..27.
const std::vector<PictureRow> Rows = {
    {"case 1 interior", 0, {}, Span{6, 25}, Span{6, 25}, Span{4, 27}, Span{4, 27}},
    {"case 2 free edge left", 1, {R(0, 0, 12, 31)}, Span{13, 25}, Span{13, 25}, {}, Span{4, 27}},
    {"case 3 free edge top", 2, {R(0, 0, 31, 10)}, {}, Span{6, 25}, Span{11, 27}, Span{11, 27}},
    {"case 4 corner", 3, {R(0, 0, 12, 31), R(0, 0, 31, 10)}, {}, Span{13, 25}, {}, Span{11, 27}},
    {"case 5 opening to the bottom face", 4, {R(0, 0, 12, 20)}, Span{13, 25}, Span{6, 25}, Span{21, 27}, Span{4, 27}},
    {"case 6 opening to the right face", 5, {R(0, 0, 18, 10)}, Span{19, 25}, Span{6, 25}, Span{11, 27}, Span{4, 27}},
    {"case 7 re-entrant corner", 6, {R(0, 0, 12, 10)}, Span{13, 25}, Span{6, 25}, Span{11, 27}, Span{4, 27}},
    {"case 8 edges left and top", 7, {R(0, 0, 12, 31), R(0, 0, 18, 10)}, Span{19, 25}, Span{13, 25}, {}, Span{4, 27}},
    {"case 9 edges top and left", 8, {R(0, 0, 31, 10), R(0, 0, 12, 20)}, {}, Span{6, 25}, Span{21, 27}, Span{11, 27}},
    {"case 10 edge 3 pixels left", 9, {R(0, 0, 9, 31)}, Span{10, 25}, Span{10, 25}, {}, Span{4, 27}},
    {"case 11 edge 3 pixels above", 10, {R(0, 0, 31, 7)}, {}, Span{6, 25}, Span{8, 27}, Span{8, 27}},

    {"circular case 1", 11, {}, Span{4, 27}, Span{4, 27}, Span{4, 27}, Span{4, 27}},
    {"circular case 2", 12, {R(0, 0, 10, 31)}, Span{11, 27}, Span{11, 27}, {}, Span{4, 27}},
    {"circular case 3", 13, {R(0, 0, 31, 10)}, {}, Span{4, 27}, Span{11, 27}, Span{11, 27}},
    {"circular case 4", 14, {R(0, 0, 10, 31), R(0, 0, 31, 10)}, {}, Span{11, 27}, {}, Span{11, 27}},
    {"circular case 5", 15, {R(0, 0, 10, 20)}, Span{11, 27}, Span{4, 27}, Span{21, 27}, Span{4, 27}},
    {"circular case 6", 16, {R(0, 0, 20, 10)}, Span{21, 27}, Span{4, 27}, Span{11, 27}, Span{4, 27}},
    {"circular case 7", 17, {R(0, 0, 10, 10)}, Span{11, 27}, Span{4, 27}, Span{11, 27}, Span{4, 27}},
    {"circular case 8", 18, {R(0, 0, 10, 31), R(0, 0, 20, 10)}, Span{21, 27}, Span{11, 27}, {}, Span{4, 27}},
    {"circular case 9", 19, {R(0, 0, 31, 10), R(0, 0, 10, 20)}, {}, Span{4, 27}, Span{21, 27}, Span{11, 27}},
    {"circular case 10", 20, {R(0, 0, 7, 31)}, Span{8, 27}, Span{8, 27}, {}, Span{4, 27}},
    {"circular case 11", 21, {R(0, 0, 31, 7)}, {}, Span{4, 27}, Span{8, 27}, Span{8, 27}},
};

// A side without a span holds no pixel, so perimeter colour on a side that was cut away fails the
// test.
bool In(const std::optional<Span>& span, int v) { return span && v >= span->from && v <= span->to; }

// Makes failures readable, and lets the disc test compare by word; any other colour comes out as
// its hex name.
QString Name(const QColor& c) {
    if (c == SlabColour) return "slab";
    if (c == OutsideColour) return "grey";
    if (c == PerimeterColour) return "perimeter";
    if (c == ColumnColour) return "column";
    return c.name();
}

}  // namespace

class CasePicturesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with everyPixel by the _data suffix and runs everyPixel once for each row
    // made here.
    void everyPixel_data();
    void everyPixel();
    void circularColumnIsADisc();
};

void CasePicturesTest::everyPixel_data() {
    QTest::addColumn<int>("row");
    // Only the index goes through Qt's data table; the tag names the row in the test's output.
    for (std::size_t i = 0; i < Rows.size(); ++i) QTest::newRow(Rows[i].tag) << int(i);
}

void CasePicturesTest::everyPixel() {
    QFETCH(int, row);
    const PictureRow& expected = Rows[row];
    const QImage image = CasePicture(expected.number);
    // A wrong size ends the test here, before the loops ask for pixels outside the image.
    QCOMPARE(image.size(), QSize(32, 32));

    const bool circular = expected.number >= 11;
    const QRect column = circular ? R(11, 11, 20, 20) : R(13, 11, 18, 20);
    // Only the left and right of the ring differ between the two shapes; its top and bottom are
    // rows 4 and 27 in both.
    const int ringLeft = circular ? 4 : 6, ringRight = circular ? 27 : 25;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (circular && column.contains(x, y)) continue;  // the disc has its own test
            // Later layers win: slab, column, grey, then perimeter. In case 2, pixel (12, 4) lies
            // in the grey and outside the top span 13..25, so grey is wanted; (13, 4) is past the
            // grey and within the span, so perimeter is.
            QColor want = SlabColour;
            if (column.contains(x, y)) want = ColumnColour;
            for (const QRect& g : expected.grey) {
                if (g.contains(x, y)) want = OutsideColour;
            }
            if ((y == 4 && In(expected.top, x)) || (y == 27 && In(expected.bottom, x)) ||
                (x == ringLeft && In(expected.left, y)) || (x == ringRight && In(expected.right, y))) {
                want = PerimeterColour;
            }
            const QColor got = image.pixelColor(x, y);
            if (got != want) {
                // QFAIL leaves the function, so just the first wrong pixel is reported, going row
                // by row from the top.
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, should be %4").arg(x).arg(y).arg(Name(got), Name(want))));
            }
        }
    }
}

void CasePicturesTest::circularColumnIsADisc() {
    for (int number = 11; number < 22; ++number) {
        const QImage image = CasePicture(number);
        // The square is 10 pixels wide, so its middle falls between 15 and 16 and both are tried.
        // There the disc has to fill columns 11 to 20 exactly.
        for (int y : {15, 16}) {
            QVERIFY(Name(image.pixelColor(10, y)) != "column");
            for (int x = 11; x <= 20; ++x) QCOMPARE(Name(image.pixelColor(x, y)), QString("column"));
            QVERIFY(Name(image.pixelColor(21, y)) != "column");
        }
        // Touching rows 11 and 20 gives the disc its full height; everyPixel already covers the
        // rows just beyond.
        for (int x : {15, 16}) {
            QCOMPARE(Name(image.pixelColor(x, 11)), QString("column"));
            QCOMPARE(Name(image.pixelColor(x, 20)), QString("column"));
        }
        // Round, not square: the corners of its square are not column.
        for (QPoint corner : {QPoint(11, 11), QPoint(20, 11), QPoint(11, 20), QPoint(20, 20)}) {
            QVERIFY(Name(image.pixelColor(corner)) != "column");
        }
    }
}

// No application object is created, which QImage allows; drawing through QPixmap would need one.
QTEST_APPLESS_MAIN(CasePicturesTest)
#include "tst_case_pictures.moc"
