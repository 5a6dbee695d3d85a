/*
 * Checks the drawing of a column and its control perimeter by recording the printer calls as text
 * and comparing them with expected coordinates. Sketch draws a record on a printer of its own and
 * hands back the calls. Split cuts these into parts wherever the pen width is set, and Lines,
 * Prints and PathOf turn a part into short strings that a test row can hold. The default plan
 * gives a straight-sided perimeter at 1.5d, RoundedPlan the one with arcs at 2d. As no test shares
 * a printer or a record with another, each can run alone.
 */
#include <QtTest>

#include <cmath>
#include <numbers>

#include "calc/design_data.h"
#include "recording_printer.h"
#include "calc/en1992.h"
#include "report/case_sketch.h"
#include "report/dimension_primitives.h"

using namespace punchcheck;

namespace {

// The calls of the sketch split where the pen width is set: the column,
// the perimeter, the thick edge lines (when the case has any), and the two
// chains, each of which sets its own pen first.
struct SketchParts {
    // The lists hold the calls without the DrawWidth that opened them, so the widths themselves
    // are compared only by the tests that look at the whole recording. An empty thick list is
    // normal: an interior column has no edge.
    QStringList column, thin, thick, horizontal, vertical;
};

SketchParts Split(const QStringList& calls) {
    QList<QStringList> groups;
    for (const QString& call : calls) {
        // What comes before the first DrawWidth, such as the opening DrawStyle, belongs to no part
        // and is dropped.
        if (call.startsWith("DrawWidth")) groups.append(QStringList());
        else if (!groups.isEmpty()) groups.last() << call;
    }
    SketchParts parts;
    // A full sketch has four groups, or five with edge lines. A column drawn alone gives two, and
    // then all parts stay empty, so that a comparison with expected lines fails instead of reading
    // past the list.
    if (groups.size() < 4) return parts;
    parts.column = groups.takeFirst();
    parts.thin = groups.takeFirst();
    // The chains are taken from the end, the vertical one first since it is drawn last. Whatever
    // then remains can only be the edge lines, which is how four groups are told from five.
    parts.vertical = groups.takeLast();
    parts.horizontal = groups.takeLast();
    if (!groups.isEmpty()) parts.thick = groups.takeFirst();
    return parts;
}

QStringList Lines(const QStringList& calls) {
    QStringList lines;
    for (const QString& c : calls) {
        if (c.startsWith("Line ")) lines << c.mid(5);
    }
    return lines;
}

// Gives the labels in the order they are printed, without the TextWidth, TextHeight and position
// calls around them.
QStringList Prints(const QStringList& calls) {
    QStringList texts;
    for (const QString& c : calls) {
        if (c.startsWith("Print ")) texts << c.mid(6);
    }
    return texts;
}

// The perimeter's path as it is drawn: its straight lines as they are
// ("Line 6500 150 7000 150"), each run of chords as the arc they follow
// ("Arc 7000 1150 1000 -90 0": centre, radius, from and to in degrees, 0
// pointing right and 90 down the page), and its circles. A chord that
// leaves the circle of its run, spans more than MaxChordDegrees, or starts
// away from where the path stands is written as "stray".
QStringList PathOf(const QStringList& calls) {
    struct Point {
        double x, y;
    };
    QStringList path;
    QList<std::pair<Point, Point>> chords;
    // Turns the chords gathered so far into one entry and empties the run. With no run open it
    // does nothing, so it can be called before every straight line and circle and once more at the
    // end.
    const auto endArc = [&] {
        if (chords.isEmpty()) return;
        // The centre: where the perpendicular bisectors of the first and
        // last chords meet.
        const auto [a, b] = chords.first();
        const auto [c, d] = chords.last();
        const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
        // A point lies on a chord's bisector when its product with the chord's direction equals
        // that of the chord's midpoint. This gives one equation for each of the two chords, solved
        // below by Cramer's rule. The two must not be parallel, or det is zero; a run therefore
        // needs at least two chords.
        const double ru = (ux * (a.x + b.x) + uy * (a.y + b.y)) / 2, rv = (vx * (c.x + d.x) + vy * (c.y + d.y)) / 2;
        const double det = ux * vy - uy * vx;
        const Point centre{(ru * vy - uy * rv) / det, (ux * rv - ru * vx) / det};
        const double r = std::hypot(a.x - centre.x, a.y - centre.y);
        const auto angle = [&](Point p) { return std::atan2(p.y - centre.y, p.x - centre.x) * 180 / std::numbers::pi; };
        // From within (-180, 180]: left of the centre is 180.
        double from = std::round(angle(a));
        // A start straight left of the centre comes out as 180 or -180, depending on the sign of a
        // tiny rounding error in y. With one value for both, the top left arc always reads "180
        // 270" and never "-180 -90".
        if (from == -180) from = 180;
        double swept = 0;
        bool stray = false;
        for (const auto& [p, q] : chords) {
            // The angle jumps by 360 when a chord crosses the line left of the centre. From 180 to
            // -171 the difference is -351, which the correction below turns into the 9 degrees
            // really swept. The sum so keeps its direction and may pass 180.
            double step = angle(q) - angle(p);
            if (step > 180) step -= 360;
            if (step < -180) step += 360;
            swept += step;
            // Only the chord's end is measured against the radius: its start is the end of the
            // chord before, and the first start is the point that set the radius. The small
            // allowances take up rounding, in the radius and in the angle.
            stray |= std::abs(std::hypot(q.x - centre.x, q.y - centre.y) - r) > 1e-6 ||
                     std::abs(step) > MaxChordDegrees + 1e-9;
        }
        // The end is the start plus the sweep, not the angle of the last point, so an arc from 180
        // over 90 degrees ends at 270. Whole numbers make the entry independent of how many chords
        // the arc was drawn with.
        path << (stray ? QString("stray")
                       : QString("Arc %1 %2 %3 %4 %5").arg(std::round(centre.x)).arg(std::round(centre.y))
                             .arg(std::round(r)).arg(from).arg(std::round(from + swept)));
        chords.clear();
    };
    // The end of the last line drawn, empty until there is one. Position calls are skipped below,
    // so moving the pen between two lines does not hide a gap.
    std::optional<Point> at;
    for (const QString& call : calls) {
        const QStringList p = call.split(' ');
        if (p[0] == "Circle") {
            endArc();
            path << call;
            continue;
        }
        if (p[0] != "Line") continue;
        const Point from{p[1].toDouble(), p[2].toDouble()}, to{p[3].toDouble(), p[4].toDouble()};
        // Exact comparison is right here: both numbers are read from recorded text, and the same
        // text gives the same double.
        if (at && (at->x != from.x || at->y != from.y)) path << "stray";
        at = to;
        // Level and upright lines count as straight, all others as chords. This holds for the arcs
        // expected here, quarter circles that begin and end on the axes, as no chord inside such a
        // quarter is level or upright. The run is closed before the line is added, to keep the
        // entries in drawing order.
        if (from.x == to.x || from.y == to.y) {
            endArc();
            path << call;
        } else {
            chords.append({from, to});
        }
    }
    endArc();
    return path;
}

// The case index counts from 0, so Record(0) is the case the rows call 1. The default sides
// differ, which gives the tall column; fields not set here keep the defaults of DesignData.
DesignData Record(int caseIdx, float a = 40, float b = 20, int circular = 0) {
    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseIdx);
    data.a = a;
    data.b = b;
    data.Circular = circular != 0;
    return data;
}

// The verdict's y is the origin of all heights in the sketch: the column's top face lies 1150
// below it, at 11850 for 10700 and at 1150 for 0.
QStringList Sketch(const DesignData& data, double verdictY, const SketchPlan& plan = {}) {
    RecordingPrinter printer;
    printer.fontSize = 12;
    DrawSketch(printer, data, verdictY, plan);
    return printer.calls;
}

// The sketch EN 1992-1-1's check of the column plans: its control
// perimeter, rounded at 2d.
SketchPlan RoundedPlan(const DesignData& data) { return En1992().Check(data).Results().sketch; }

}  // namespace

// Lets a test row carry a whole record through QFETCH. The macro specialises a Qt template, so it
// stands outside any namespace and names the type in full.
Q_DECLARE_METATYPE(punchcheck::DesignData)

class CaseSketchTest : public QObject {
    Q_OBJECT
private slots:
    void workedExampleInterior();
    // Qt Test pairs the two by name and runs the one ending in _data first, to fill the rows.
    // Renaming one without the other leaves the test without its data.
    void everyCase_data();
    void everyCase();
    void squareColumnIsDrawnHalfAsHigh();
    void onlyEqualityOfTheSidesChangesTheShape();
    void circularColumn();
    void caseOutsideTheTableDrawsOnlyTheColumn();
    void roundedPerimeterAt2d_data();
    void roundedPerimeterAt2d();
    void roundedPerimeterOnlyWhereEn1992GivesOne_data();
    void roundedPerimeterOnlyWhereEn1992GivesOne();
};

// The one test that pins the complete recording, with pen widths, ticks and label positions. The
// base lines run 50 past the perimeter (5450 to 8050) and the ticks reach 50 to either side.
// Horizontal labels are centred on their span: "1.5d" starts at 5800, 200 left of the 6000 midway
// between 5500 and 6500. Vertical ones start 120 above the middle: 11350 - 120 = 11230.
void CaseSketchTest::workedExampleInterior() {
    // Verdict at 10700: the column's top face at 11850.
    QCOMPARE(Sketch(Record(0), 10700), (QStringList{
        "DrawStyle 0", "DrawWidth 8", "CurrentX 6500", "CurrentY 11850",
        "CurrentX 6500", "CurrentY 11850", "Line 6500 11850 7000 11850", "Line 7000 11850 7000 12850",
        "Line 7000 12850 6500 12850", "Line 6500 12850 6500 11850",
        "DrawWidth 1",
        "CurrentX 5500", "CurrentY 10850", "Line 5500 10850 8000 10850", "Line 8000 10850 8000 13850",
        "Line 8000 13850 5500 13850", "Line 5500 13850 5500 10850",
        "DrawWidth 1", "Line 5450 14350 8050 14350",
        "Line 5500 14300 5500 14400", "Line 6500 14300 6500 14400", "Line 7000 14300 7000 14400", "Line 8000 14300 8000 14400",
        "TextWidth 1.5d", "TextHeight 1.5d", "CurrentX 5800", "CurrentY 14110", "Print 1.5d",
        "TextWidth b", "TextHeight b", "CurrentX 6700", "CurrentY 14110", "Print b",
        "TextWidth 1.5d", "TextHeight 1.5d", "CurrentX 7300", "CurrentY 14110", "Print 1.5d",
        "DrawWidth 1", "Line 8500 10800 8500 13900",
        "Line 8450 10850 8550 10850", "Line 8450 11850 8550 11850", "Line 8450 12850 8550 12850", "Line 8450 13850 8550 13850",
        "TextHeight 1.5d", "CurrentX 8500", "CurrentY 11230", "Print 1.5d",
        "TextHeight a", "CurrentX 8500", "CurrentY 12230", "Print a",
        "TextHeight 1.5d", "CurrentX 8500", "CurrentY 13230", "Print 1.5d",
    }));
}

// With the verdict at 0 the column's top face is at 1150 and, a and b
// differing, its bottom at 2150. Perimeter: left 5500, right 8000, top 150,
// bottom 3150; edge lines end at 5350, 8150, 0 and 3300. The horizontal
// chain lies at 3650, the vertical one at 8500.
void CaseSketchTest::everyCase_data() {
    QTest::addColumn<int>("caseIdx");
    QTest::addColumn<QStringList>("thin");
    QTest::addColumn<QStringList>("thick");
    QTest::addColumn<QString>("horizontalBase");
    QTest::addColumn<QStringList>("horizontalLabels");
    QTest::addColumn<QString>("verticalBase");
    QTest::addColumn<QStringList>("verticalLabels");
    // The short lists are for a perimeter that begins at the column's own face: the first span has
    // no width and so no label.
    const QStringList full{"1.5d", "b", "1.5d"}, fromFaceH{"b", "1.5d"};
    const QStringList fullV{"1.5d", "a", "1.5d"}, fromFaceV{"a", "1.5d"};

    QTest::newRow("case 1 interior") << 0
        << QStringList{"5500 150 8000 150", "8000 150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 150"}
        << QStringList{} << "5450 3650 8050 3650" << full << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 2 free edge left") << 1
        << QStringList{"6500 150 8000 150", "8000 150 8000 3150", "8000 3150 6500 3150", "6500 3150 6500 150"}
        << QStringList{"6500 0 6500 3300"} << "6450 3650 8050 3650" << fromFaceH << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 3 free edge top") << 2
        << QStringList{"5500 1150 8000 1150", "8000 1150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 1150"}
        << QStringList{"5350 1150 8150 1150"} << "5450 3650 8050 3650" << full << "8500 1100 8500 3200" << fromFaceV;
    QTest::newRow("case 4 corner") << 3
        << QStringList{"6500 1150 8000 1150", "8000 1150 8000 3150", "8000 3150 6500 3150", "6500 3150 6500 1150"}
        << QStringList{"6500 1150 8150 1150", "6500 1150 6500 3300"}
        << "6450 3650 8050 3650" << fromFaceH << "8500 1100 8500 3200" << fromFaceV;
    // In this case and the next two the edges meet at a corner of the column, here the bottom left
    // one at 6500 2150. The perimeter is an open path that starts on one edge and ends on the
    // other, while both edge lines run 150 past it, to 0 and to 5350.
    QTest::newRow("case 5 opening to the bottom face") << 4
        << QStringList{"6500 150 8000 150", "8000 150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 2150"}
        << QStringList{"6500 0 6500 2150", "6500 2150 5350 2150"}
        << "5450 3650 8050 3650" << full << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 6 opening to the right face") << 5
        << QStringList{"7000 150 8000 150", "8000 150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 1150"}
        << QStringList{"7000 1150 7000 0", "7000 1150 5350 1150"}
        << "5450 3650 8050 3650" << full << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 7 re-entrant corner") << 6
        << QStringList{"6500 150 8000 150", "8000 150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 1150"}
        << QStringList{"6500 1150 6500 0", "6500 1150 5350 1150"}
        << "5450 3650 8050 3650" << full << "8500 100 8500 3200" << fullV;
    // Here the two edges touch different ends of the top face, so three thick lines follow the
    // slab's outline and only three thin ones remain. The perimeter still reaches above the column
    // on the right, hence the full vertical chain.
    QTest::newRow("case 8 edges left and top") << 7
        << QStringList{"7000 150 8000 150", "8000 150 8000 3150", "8000 3150 6500 3150"}
        << QStringList{"6500 1150 7000 1150", "7000 1150 7000 0", "6500 1150 6500 3300"}
        << "6450 3650 8050 3650" << fromFaceH << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 9 edges top and left") << 8
        << QStringList{"8000 1150 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 2150"}
        << QStringList{"6500 1150 8150 1150", "6500 1150 6500 2150", "6500 2150 5350 2150"}
        << "5450 3650 8050 3650" << full << "8500 1100 8500 3200" << fromFaceV;
    // The edge lies 500 out from the face, at 6500 - 500 = 6000, half as far as a perimeter side.
    // The chain's first label is then the distance 40 in place of 1.5d.
    QTest::newRow("case 10 edge 40 cm left") << 9
        << QStringList{"6000 150 8000 150", "8000 150 8000 3150", "8000 3150 6000 3150", "6000 3150 6000 150"}
        << QStringList{"6000 0 6000 3300"}
        << "5950 3650 8050 3650" << QStringList{"40", "b", "1.5d"} << "8500 100 8500 3200" << fullV;
    QTest::newRow("case 11 edge 40 cm above") << 10
        << QStringList{"5500 650 8000 650", "8000 650 8000 3150", "8000 3150 5500 3150", "5500 3150 5500 650"}
        << QStringList{"5350 650 8150 650"}
        << "5450 3650 8050 3650" << full << "8500 600 8500 3200" << QStringList{"40", "a", "1.5d"};
}

void CaseSketchTest::everyCase() {
    QFETCH(int, caseIdx);
    QFETCH(QStringList, thin);
    QFETCH(QStringList, thick);
    QFETCH(QString, horizontalBase);
    QFETCH(QStringList, horizontalLabels);
    QFETCH(QString, verticalBase);
    QFETCH(QStringList, verticalLabels);

    const SketchParts parts = Split(Sketch(Record(caseIdx), 0));
    QCOMPARE(Lines(parts.column), (QStringList{"6500 1150 7000 1150", "7000 1150 7000 2150", "7000 2150 6500 2150",
                                              "6500 2150 6500 1150"}));
    QCOMPARE(Lines(parts.thin), thin);
    QCOMPARE(Lines(parts.thick), thick);
    // Reading with value gives an empty string when the part has no lines, so a missing chain is
    // reported as a failed comparison.
    QCOMPARE(Lines(parts.horizontal).value(0), horizontalBase);
    // This also holds where only two labels stand. In case 2 perimeter and face are both at 6500:
    // the empty span loses its label but not its tick.
    QCOMPARE(Lines(parts.horizontal).size(), 5);  // base line and four ticks
    QCOMPARE(Prints(parts.horizontal), horizontalLabels);
    QCOMPARE(Lines(parts.vertical).value(0), verticalBase);
    QCOMPARE(Lines(parts.vertical).size(), 5);
    QCOMPARE(Prints(parts.vertical), verticalLabels);
}

// Equal sides make the column 500 high instead of 1000, and everything below it moves up by 500:
// the perimeter's bottom from 3150 to 2650, the chain from 3650 to 3150.
void CaseSketchTest::squareColumnIsDrawnHalfAsHigh() {
    const SketchParts parts = Split(Sketch(Record(0, 30, 30), 0));
    QCOMPARE(Lines(parts.column), (QStringList{"6500 1150 7000 1150", "7000 1150 7000 1650", "7000 1650 6500 1650",
                                              "6500 1650 6500 1150"}));
    QCOMPARE(Lines(parts.thin).value(1), QString("8000 150 8000 2650"));  // perimeter bottom at Y0 + 1500
    QCOMPARE(Lines(parts.horizontal).value(0), QString("5450 3150 8050 3150"));  // chain at Y0 + 2000
    // Leaves out the base line, so that just the four ticks are compared: perimeter, face, face,
    // perimeter from the top down.
    QCOMPARE(Lines(parts.vertical).mid(1), (QStringList{"8450 150 8550 150", "8450 1150 8550 1150",
                                                       "8450 1650 8550 1650", "8450 2650 8550 2650"}));
}

// The sketch is not to scale. Swapping the sides changes nothing, and a hundredth of difference is
// already enough for the full height of 1000.
void CaseSketchTest::onlyEqualityOfTheSidesChangesTheShape() {
    QCOMPARE(Sketch(Record(4, 20, 40), 10700), Sketch(Record(4, 40, 20), 10700));
    QCOMPARE(Lines(Split(Sketch(Record(0, 40, 40.01f), 0)).column).value(1), QString("7000 1150 7000 2150"));
}

void CaseSketchTest::circularColumn() {
    const QStringList calls = Sketch(Record(0, 40, 40, 1), 10700);
    // The circle is centred 250 below the top face, 11850 + 250 = 12100. Taking in the DrawWidth
    // that follows shows that no rectangle is drawn as well.
    QCOMPARE(calls.mid(0, 6), (QStringList{"DrawStyle 0", "DrawWidth 8", "CurrentX 6500", "CurrentY 11850",
                                           "Circle 6750 12100 250", "DrawWidth 1"}));
    const SketchParts parts = Split(calls);
    QCOMPARE(Prints(parts.horizontal), (QStringList{"1.5d", "D", "1.5d"}));
    QCOMPARE(Prints(parts.vertical), (QStringList{"1.5d", "D", "1.5d"}));
    QCOMPARE(Lines(parts.thin).value(1), QString("8000 10850 8000 13350"));  // a square column's perimeter
}

void CaseSketchTest::caseOutsideTheTableDrawsOnlyTheColumn() {
    const QStringList calls = Sketch(Record(11), 0);
    // Ten calls for the column (style, width, two positions of two calls each, four sides) and the
    // DrawWidth meant for the perimeter, after which nothing is drawn.
    QCOMPARE(calls.size(), 11);
    QCOMPARE(calls.last(), QString("DrawWidth 1"));
}

// EN 1992-1-1's control perimeter, drawn with the verdict at 0 as above:
// column faces at x 6500 and 7000, y 1150 and 2150; the perimeter's
// straight parts 1000 out from them, at x 5500 and 8000, y 150 and 3150,
// joined by quarter circles of radius 1000 round the column's corners. d
// is the window's 17 but where given: under 6.4 cm, the perimeter all round
// a case 10 or 11 column is the shorter one.
void CaseSketchTest::roundedPerimeterAt2d_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("thick");
    QTest::addColumn<QString>("horizontalBase");
    QTest::addColumn<QStringList>("horizontalLabels");
    QTest::addColumn<QString>("verticalBase");
    QTest::addColumn<QStringList>("verticalLabels");
    const QString top = "Line 6500 150 7000 150", topRight = "Arc 7000 1150 1000 -90 0";
    const QString right = "Line 8000 1150 8000 2150", bottomRight = "Arc 7000 2150 1000 0 90";
    const QString bottom = "Line 7000 3150 6500 3150", bottomLeft = "Arc 6500 2150 1000 90 180";
    const QString left = "Line 5500 2150 5500 1150", topLeft = "Arc 6500 1150 1000 180 270";
    // Clockwise on the page from the left end of the top side, each part starting where the one
    // before ends. The rows for edges take a stretch of this same order.
    const QStringList allRound{top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft};
    const QStringList full{"2d", "b", "2d"}, fromFaceH{"b", "2d"};
    const QStringList fullV{"2d", "a", "2d"}, fromFaceV{"a", "2d"};
    const QString fullHBase = "5450 3650 8050 3650", fullVBase = "8500 100 8500 3200";

    QTest::newRow("case 1 interior") << Record(0) << allRound << QStringList{} << fullHBase << full << fullVBase
                                     << fullV;
    // Stopped by the free edge on the left face's line.
    QTest::newRow("case 2 free edge left")
        << Record(1) << QStringList{top, topRight, right, bottomRight, bottom} << QStringList{"6500 0 6500 3300"}
        << "6450 3650 8050 3650" << fromFaceH << fullVBase << fullV;
    QTest::newRow("case 3 free edge top")
        << Record(2) << QStringList{right, bottomRight, bottom, bottomLeft, left} << QStringList{"5350 1150 8150 1150"}
        << fullHBase << full << "8500 1100 8500 3200" << fromFaceV;
    QTest::newRow("case 4 corner") << Record(3) << QStringList{right, bottomRight, bottom}
                                   << QStringList{"6500 1150 8150 1150", "6500 1150 6500 3300"} << "6450 3650 8050 3650"
                                   << fromFaceH << "8500 1100 8500 3200" << fromFaceV;
    // Out to the edge, drawn 500 from the face as in BS 8110's sketch.
    QTest::newRow("case 10, the perimeter out to the edge counts")
        << Record(9)
        << QStringList{"Line 6000 150 7000 150", topRight, right, bottomRight, "Line 7000 3150 6000 3150"}
        << QStringList{"6000 0 6000 3300"} << "5950 3650 8050 3650" << QStringList{"40", "b", "2d"} << fullVBase
        << fullV;
    DesignData shallow10 = Record(9), shallow11 = Record(10);
    // Which perimeter is shorter turns on d. In case 10, going all round adds the left face and
    // two quarter circles, 40 + 2 x 3.14 x 5 = 71, against two legs of 40 to the edge, 80. With d
    // at 17 the same sum is 147, and the path out to the edge is shorter.
    shallow10.d = shallow11.d = 5;
    // All round, the edge 150 beyond it.
    QTest::newRow("case 10, d 5: the perimeter all round counts")
        << shallow10 << allRound << QStringList{"5350 0 5350 3300"} << "5300 3650 8050 3650"
        << QStringList{"40", "b", "2d"} << fullVBase << fullV;
    QTest::newRow("case 11, the perimeter out to the edge counts")
        << Record(10)
        << QStringList{"Line 8000 650 8000 2150", bottomRight, bottom, bottomLeft, "Line 5500 2150 5500 650"}
        << QStringList{"5350 650 8150 650"} << fullHBase << full << "8500 600 8500 3200"
        << QStringList{"40", "a", "2d"};
    // The edge is again 150 beyond the perimeter, 150 - 150 = 0, and the chain starts 50 above it.
    // The negative -50 comes only from putting the verdict at 0.
    QTest::newRow("case 11, d 5: the perimeter all round counts")
        << shallow11 << allRound << QStringList{"5350 0 8150 0"} << fullHBase << full << "8500 -50 8500 3200"
        << QStringList{"40", "a", "2d"};
    // D + 4d across: a circle 1000 out from the column's, about its centre.
    QTest::newRow("case 1 circular") << Record(0, 40, 40, 1) << QStringList{"Circle 6750 1400 1250"} << QStringList{}
                                     << "5450 3150 8050 3150" << QStringList{"2d", "D", "2d"} << "8500 100 8500 2700"
                                     << QStringList{"2d", "D", "2d"};
}

void CaseSketchTest::roundedPerimeterAt2d() {
    QFETCH(DesignData, data);
    QFETCH(QStringList, path);
    QFETCH(QStringList, thick);
    QFETCH(QString, horizontalBase);
    QFETCH(QStringList, horizontalLabels);
    QFETCH(QString, verticalBase);
    QFETCH(QStringList, verticalLabels);

    // The plan comes from the real EN 1992-1-1 check of the same record, so a row covers both the
    // choice of perimeter and its drawing.
    const SketchParts parts = Split(Sketch(data, 0, RoundedPlan(data)));
    // The column as BS 8110's sketch draws it.
    QCOMPARE(parts.column, Split(Sketch(data, 0)).column);
    // Compared as arcs and not as single chords, so a finer or coarser division within
    // MaxChordDegrees does not break the rows.
    QCOMPARE(PathOf(parts.thin), path);
    QCOMPARE(Lines(parts.thick), thick);
    QCOMPARE(Lines(parts.horizontal).value(0), horizontalBase);
    QCOMPARE(Lines(parts.horizontal).size(), 5);
    QCOMPARE(Prints(parts.horizontal), horizontalLabels);
    QCOMPARE(Lines(parts.vertical).value(0), verticalBase);
    QCOMPARE(Lines(parts.vertical).size(), 5);
    QCOMPARE(Prints(parts.vertical), verticalLabels);
}

// A plan that draws no perimeter (a case whose perimeter a code does not
// give): the column alone, as for a case outside the table.
void CaseSketchTest::roundedPerimeterOnlyWhereEn1992GivesOne_data() {
    QTest::addColumn<DesignData>("data");
    // How many calls of the default sketch make up the column and the DrawWidth after it: 11 for a
    // rectangle, 6 for a circle, which takes one call in place of a second position and four
    // sides.
    QTest::addColumn<int>("calls");
    QTest::newRow("case 5, an opening") << Record(4) << 11;
    QTest::newRow("case 8, two edges") << Record(7) << 11;
    QTest::newRow("case 2, circular") << Record(1, 40, 40, 1) << 6;
}

void CaseSketchTest::roundedPerimeterOnlyWhereEn1992GivesOne() {
    QFETCH(DesignData, data);
    QFETCH(int, calls);
    // The plan is made by hand, without asking En1992, so it is DrawSketch itself that must draw
    // no perimeter for these cases. The result has to be the exact beginning of the default
    // sketch.
    const QStringList drawn = Sketch(data, 0, SketchPlan{SketchShape::Rounded, "2d", false, false});
    QCOMPARE(drawn, Sketch(data, 0).mid(0, calls));
    QCOMPARE(drawn.last(), QString("DrawWidth 1"));
}

// Runs without any application object, so nothing tested here may need an event loop or a real
// printer.
QTEST_APPLESS_MAIN(CaseSketchTest)
#include "tst_case_sketch.moc"
