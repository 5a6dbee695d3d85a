#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "results_view.h"
#include "calc/bs8110.h"
#include "calc/case_table.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/punching_check.h"
#include "calc/result_fields.h"
#include "std_string_compare.h"

using namespace punchcheck;

// Lets a whole DesignData travel as one test column through addColumn and QFETCH. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(punchcheck::DesignData)

namespace {

// A column of `caseNumber`; the other inputs are the window's defaults
// (Fcu 30, Fy 420, W 2, As 5) unless the test sets them.
DesignData Column(int caseNumber, float a, float b, float d, float Q) {
    DesignData data;
    // Cases are numbered from 1 in these tests but stored from 0, so case 1 is index 0 and an
    // index equal to CaseCount is already past the table.
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.a = a;
    data.b = b;
    data.d = d;
    data.Q = Q;
    return data;
}

ResultsView ResultsOf(const CheckOutcome& outcome) {
    if (outcome.Stopped()) throw std::logic_error("the check stopped");
    return ViewOf(outcome);
}

QString Texts(const std::vector<PerimeterView>& list, float PerimeterView::*field) {
    QStringList texts;
    for (const PerimeterView& p : list) texts << Text(FormatValue(p.*field));
    return texts.join(' ');
}

// Which perimeter governs each of the list's: "all round" or "own".
QString Governing(const std::vector<PerimeterView>& list) {
    QStringList words;
    for (const PerimeterView& p : list) words << (p.allRoundGoverns ? "all round" : "own");
    return words.join(", ");
}

// A column of case 10 or 11 with the inputs of the examples: Fcu
// 30, Fy 460, As and W as given.
DesignData NearEdge(int caseNumber, float a, float b, float d, float W, float Q, float As) {
    DesignData data = Column(caseNumber, a, b, d, Q);
    data.Fy = 460;
    data.W = W;
    data.As = As;
    return data;
}

// The same column turned a quarter: case 10 and case 11 swap, and so do a and b.
DesignData Turned(DesignData data) {
    data.CaseIdx = static_cast<std::int16_t>(data.CaseIdx == 9 ? 10 : 9);
    std::swap(data.a, data.b);
    return data;
}

// Random columns of every case, some passing, some failing at the face,
// some needing links.
std::vector<DesignData> RandomColumns(int count) {
    // A fixed seed makes a failing column come back on the next run. The generator starts afresh
    // in each call, so a shorter list is the beginning of a longer one.
    std::mt19937 random(20261215);
    std::uniform_real_distribution<float> side(15, 90), depth(8, 45), load(1, 400), steel(0.5f, 40), fcu(20, 60);
    std::vector<DesignData> columns;
    for (int i = 0; i < count; ++i) {
        DesignData data = Column(i % CaseCount + 1, side(random), side(random), depth(random), load(random));
        data.As = steel(random);
        data.Fcu = fcu(random);
        data.Circular = i % 5 == 0;
        // A circular column is entered with both sides equal to its diameter, so b has to follow
        // a.
        if (data.Circular) data.b = data.a;
        data.caseFactor = i % 3 == 0;
        columns.push_back(data);
    }
    return columns;
}

// Random columns of cases 10 and 11, small enough beside their edge that
// the perimeter all round governs some of them.
std::vector<DesignData> NearEdgeColumns(int count) {
    std::mt19937 random(20290611);
    std::uniform_real_distribution<float> side(10, 45), depth(4, 14), load(1, 40), slab(0.5f, 10), steel(1, 20);
    std::vector<DesignData> columns;
    for (int i = 0; i < count; ++i) {
        DesignData data = NearEdge(10 + i % 2, side(random), side(random), depth(random), slab(random), load(random),
                                   steel(random));
        data.caseFactor = i % 3 == 0;
        columns.push_back(data);
    }
    return columns;
}

}  // namespace

class FullCheckTest : public QObject {
    Q_OBJECT
private slots:
    void perimetersOutToTheFirstWithoutLinks();
    void faceLimit_data();
    void faceLimit();
    void faceLengthOfEachCase_data();
    void faceLengthOfEachCase();
    void nearEdgeTakesTheGoverningPerimeter_data();
    void nearEdgeTakesTheGoverningPerimeter();
    void aStopKeepsTheCaseOwnPerimeter_data();
    void aStopKeepsTheCaseOwnPerimeter();
    void caseElevenIsCaseTenTurned_data();
    void caseElevenIsCaseTenTurned();
    void linkBands_data();
    void linkBands();
    void linkStrengthIsAtMost460();
    void listEndsAtFifty();
    void linksFieldText_data();
    void linksFieldText();
    void verdictOnlyAgreesWithTheWholeCheck();
    void verdictByDepthAgreesWithTheWholeCheck_data();
    void verdictByDepthAgreesWithTheWholeCheck();
    void passingSizesAtTheirEdges_data();
    void passingSizesAtTheirEdges();
    void passingDepthIsTheLeastFromWhichAllDeeperPass();
    void passingSteelIsTheLeastStepThatPasses();
};

// Case 1, 40 x 20, d 17, Q 60: worked by hand. Perimeter 1 (V 1.06 against
// Vc 0.55) is past 1.6 Vc, so 5 (0.7 V - Vc) = 0.96; perimeters 2 and 3
// take the 0.4 minimum; perimeter 4 needs none and ends the list.
void FullCheckTest::perimetersOutToTheFirstWithoutLinks() {
    const ResultsView r = ResultsOf(CalcCheck(Column(1, 40, 20, 17, 60)));
    QCOMPARE(Texts(r.perimeters, &PerimeterView::x), QString("25.50 38.25 51.00 63.75"));
    QCOMPARE(Texts(r.perimeters, &PerimeterView::P), QString("3240.00 4260.00 5280.00 6300.00"));
    QCOMPARE(Texts(r.perimeters, &PerimeterView::V), QString("1.06 0.79 0.62 0.51"));
    QStringList links;
    for (const PerimeterView& p : r.perimeters) links << Text(FormatValue(p.Asv.value()));
    // need P 10 d / (0.95 fyv) / 100, fyv = Fy = 420.
    QCOMPARE(links.join(' '), QString("13.25 7.26 9.00 0.00"));
    QCOMPARE(Text(FormatValue(r.Vc)), QString("0.55"));
    // The first perimeter is the check's own.
    QCOMPARE(r.perimeters[0].V, r.V);
    QCOMPARE(r.perimeters[0].Qnet, r.Qnet);
    QCOMPARE(r.perimeters[0].A, r.A);
    QVERIFY(r.face.passes);
    QVERIFY(!r.perimeterPasses);
    QVERIFY(!r.passes);
}

void FullCheckTest::faceLimit_data() {
    QTest::addColumn<float>("Fcu");
    QTest::addColumn<float>("Q");
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("vmax");
    QTest::addColumn<bool>("facePasses");
    QTest::addColumn<bool>("perimeterPasses");
    // Case 1, 20 x 20 (P0 = 800 mm), d 30, As 90: v0 = Q / 24.
    QTest::newRow("the face fails where perimeter 1 passes") << 25.0f << 100.0f << "4.16" << "4.00" << false << true;
    // 96 / 24 is exactly 4 and so is 0.8 sqrt(25), so this row pins the comparison as "not above"
    // rather than "below".
    QTest::newRow("v0 equal to vmax passes") << 25.0f << 96.0f << "4.00" << "4.00" << true << true;
    QTest::newRow("fcu as typed, not taken as 40") << 45.0f << 100.0f << "4.16" << "5.00" << true << true;
    // 0.8 sqrt(39) = 4.996 is cut to 4.99, so the limit loses its third decimal just as v0 does:
    // 130 / 24 = 5.417 becomes 5.41.
    QTest::newRow("0.8 sqrt(fcu) just under 5") << 39.0f << 130.0f << "5.41" << "4.99" << false << true;
}

void FullCheckTest::faceLimit() {
    QFETCH(float, Fcu);
    QFETCH(float, Q);
    DesignData data = Column(1, 20, 20, 30, Q);
    data.Fcu = Fcu;
    data.As = 90;
    const ResultsView r = ResultsOf(CalcCheck(data));
    QCOMPARE(Text(FormatPerimeter(r.face.P0)), QString("800"));
    QTEST(Text(FormatValue(r.face.v0)), "v0");
    QTEST(Text(FormatValue(r.face.vmax)), "vmax");
    QTEST(r.face.passes, "facePasses");
    QTEST(r.perimeterPasses, "perimeterPasses");
    QCOMPARE(r.passes, r.face.passes && r.perimeterPasses);
}

// u0 with a = 40 and b = 20: the faces on no free edge or opening.
void FullCheckTest::faceLengthOfEachCase_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<double>("u0");
    const double a = 40, b = 20, D = 40;
    const double quarterPi = std::numbers::pi / 4;
    QTest::newRow("1 interior") << 1 << false << 2 * a + 2 * b;
    QTest::newRow("2 edge left") << 2 << false << a + 2 * b;
    QTest::newRow("3 edge top") << 3 << false << 2 * a + b;
    QTest::newRow("4 corner") << 4 << false << a + b;
    QTest::newRow("5 opening to the bottom face") << 5 << false << a + 2 * b;
    QTest::newRow("6 opening to the right face") << 6 << false << 2 * a + b;
    QTest::newRow("7 re-entrant corner") << 7 << false << 2 * a + 2 * b;
    QTest::newRow("8 edges left and top") << 8 << false << a + b;
    QTest::newRow("9 edges top and left") << 9 << false << a + b;
    QTest::newRow("10 edge 40 cm off: all faces") << 10 << false << 2 * a + 2 * b;
    QTest::newRow("11 edge 40 cm off: all faces") << 11 << false << 2 * a + 2 * b;
    // The circular rows follow one rule: pi / 4 times the length that a square of side D would
    // have in the same case. With four faces that is pi / 4 x 160 = 125.66 cm, with the corner's
    // two faces 62.83 cm.
    QTest::newRow("1 circular: pi D") << 1 << true << std::numbers::pi * D;
    QTest::newRow("4 circular: a quarter pi of the square's") << 4 << true << quarterPi * 2 * D;
    QTest::newRow("2 circular") << 2 << true << quarterPi * 3 * D;
}

void FullCheckTest::faceLengthOfEachCase() {
    QFETCH(int, caseNumber);
    QFETCH(bool, circular);
    QFETCH(double, u0);
    DesignData data = Column(caseNumber, 40, circular ? 40 : 20, 17, 10);
    data.Circular = circular;
    const ResultsView r = ResultsOf(CalcCheck(data));
    QCOMPARE(r.face.P0, static_cast<float>(10 * u0));
    // No slab load is taken off at the face.
    const float expected = Trunc2(static_cast<float>(10.0 * 1000 / (static_cast<double>(r.face.P0) * 17)));
    QCOMPARE(r.face.v0, expected);
}

// The stress the links carry, from V and Vc as the window shows them.
// Cases 10 and 11 against the closed perimeter of case 1 at each x, worked
// by hand; the larger stress before its cut to hundredths governs, the
// case's own on a tie. Fcu 30, Fy 460.
void FullCheckTest::nearEdgeTakesTheGoverningPerimeter_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<QString>("governs");
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("A");
    QTest::addColumn<QString>("V");
    QTest::addColumn<bool>("passes");
    // a + 6d > 80: out to the edge is the shorter, and the larger stress.
    const QString ownAll = "own, own, own, own, own, own, own";
    const QString ownP = "2620.00 3130.00 3640.00 4150.00 4660.00 5170.00 5680.00";
    const QString ownA = "0.78 1.14 1.58 2.07 2.63 3.26 3.95";
    const QString ownV = "1.31 1.08 0.91 0.79 0.69 0.60 0.53";
    QTest::newRow("case 10, 40 x 20, d 17: out to the edge at 1.5 d and beyond")
        << NearEdge(10, 40, 20, 17, 2, 60, 5) << ownAll << ownP << ownA << ownV << false;
    QTest::newRow("case 11, 20 x 40, d 17: out to the edge at 1.5 d and beyond")
        << NearEdge(11, 20, 40, 17, 2, 60, 5) << ownAll << ownP << ownA << ownV << false;
    // The column: at 1.5 d, 1760 all round against 1880 to the
    // edge, V 0.80 against 0.74; at 2.25 d, 2240 against 2120, V 0.62
    // against 0.65.
    QTest::newRow("case 10, a + 6d < 80: all round at 1.5 d, out to the edge at the next")
        << NearEdge(10, 20, 20, 8, 1, 11.5f, 4) << "all round, own" << "1760.00 2120.00" << "0.19 0.44"
        << "0.80 0.65" << false;
    // At 1.5 d, 2160 against 2280, V 0.90 against 0.85; at 2.25 d, 2640
    // against 2520, V 0.73 against 0.76.
    QTest::newRow("case 11, b + 6d < 80: all round at 1.5 d, out to the edge at the next")
        << NearEdge(11, 40, 20, 8, 1, 16, 4) << "all round, own" << "2160.00 2520.00" << "0.28 0.55"
        << "0.90 0.76" << false;
    // At 2.25 d the perimeter all round is the longer (2540 against 2470),
    // but the edge's strip of slab load takes more off: V 0.8889 against
    // 0.8857, both 0.88 when cut.
    QTest::newRow("case 10: all round at 1.5 d and at the next, though longer there")
        << NearEdge(10, 15, 40, 8, 5, 20, 4) << "all round, all round, own" << "2060.00 2540.00 2710.00"
        << "0.25 0.39 0.66" << "1.13 0.88 0.77" << false;
    QTest::newRow("case 11: all round at 1.5 d and at the next, though longer there")
        << NearEdge(11, 40, 15, 8, 5, 20, 4) << "all round, all round, own" << "2060.00 2540.00 2710.00"
        << "0.25 0.39 0.66" << "1.13 0.88 0.77" << false;
    // The slab load outweighs the column inside either perimeter: both
    // stresses are 0, and the case's own stands.
    QTest::newRow("case 10, both stresses nil: the case's own") << NearEdge(10, 20, 20, 8, 30, 1, 4) << "own"
                                                                << "1880.00" << "0.32" << "0.00" << true;
    QTest::newRow("case 11, both stresses nil: the case's own") << NearEdge(11, 20, 20, 8, 30, 1, 4) << "own"
                                                                << "1880.00" << "0.32" << "0.00" << true;
}

void FullCheckTest::nearEdgeTakesTheGoverningPerimeter() {
    QFETCH(DesignData, data);
    const CheckOutcome outcome = CalcCheck(data);
    const ResultsView r = ResultsOf(outcome);
    QTEST(Governing(r.perimeters), "governs");
    QTEST(Texts(r.perimeters, &PerimeterView::P), "P");
    QTEST(Texts(r.perimeters, &PerimeterView::A), "A");
    QTEST(Texts(r.perimeters, &PerimeterView::V), "V");
    QTEST(r.passes, "passes");
    // The check's P and A are its first perimeter's.
    QCOMPARE(outcome.P.value(), r.perimeters[0].P);
    QCOMPARE(r.A, r.perimeters[0].A);
    // Where the perimeter all round governs at 1.5 d, the column fares as
    // it would inside the slab, whose factor and faces are the same.
    if (r.perimeters[0].allRoundGoverns) {
        DesignData inside = data;
        inside.CaseIdx = 0;
        const CheckOutcome interior = CalcCheck(inside);
        QCOMPARE(outcome.P.value(), interior.P);
        QCOMPARE(r.A, ResultsOf(interior).A);
        QCOMPARE(r.V, ResultsOf(interior).V);
        QCOMPARE(r.passes, ResultsOf(interior).passes);
    }
}

// A check that stops before its stress shows the case's own perimeter.
void FullCheckTest::aStopKeepsTheCaseOwnPerimeter_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<QString>("P");
    DesignData noSlabLoad = NearEdge(10, 20, 20, 8, 0, 11.5f, 4);
    QTest::newRow("case 10, W zero") << noSlabLoad << "1880";
    QTest::newRow("case 11, W zero") << Turned(noSlabLoad) << "1880";
    DesignData noSteel = NearEdge(11, 40, 20, 8, 1, 16, 0);
    QTest::newRow("case 11, As zero") << noSteel << "2280";
}

void FullCheckTest::aStopKeepsTheCaseOwnPerimeter() {
    QFETCH(DesignData, data);
    const CheckOutcome outcome = CalcCheck(data);
    QVERIFY(outcome.Stopped());
    QCOMPARE(outcome.Stop(), CheckStop::ZeroValue);
    QTEST(Text(FormatPerimeter(outcome.P.value())), "P");
}

// A column in case 10 and the same column turned a quarter in case 11 are
// one column: every result of the two checks is the same.
void FullCheckTest::caseElevenIsCaseTenTurned_data() {
    QTest::addColumn<DesignData>("data");  // of case 11
    QTest::addColumn<QString>("A");
    QTest::addColumn<bool>("passes");
    // The column, a > b + 1.5 d: (150 + 60 + 40)(30 + 120) = 3.75
    // m2, V 0.55 against Vc 0.53.
    QTest::newRow("150 x 30, d 40: the issue's column") << NearEdge(11, 150, 30, 40, 30, 258, 20) << "3.75" << false;
    // K Q = 230: V 0.45.
    DesignData factored = NearEdge(11, 150, 30, 40, 30, 200, 20);
    factored.caseFactor = true;
    QTest::newRow("150 x 30, d 40, with the factor") << factored << "3.75" << true;
    QTest::newRow("20 x 40, d 17: the start values' column turned") << NearEdge(11, 20, 40, 17, 2, 10, 5) << "0.78"
                                                                      << true;
    QTest::newRow("40 x 15, d 8: all round at 1.5 d") << NearEdge(11, 40, 15, 8, 5, 20, 4) << "0.25" << false;
}

void FullCheckTest::caseElevenIsCaseTenTurned() {
    QFETCH(DesignData, data);
    const CheckOutcome eleven = CalcCheck(data), ten = CalcCheck(Turned(data));
    QCOMPARE(eleven.P, ten.P);
    const ResultsView r11 = ResultsOf(eleven), r10 = ResultsOf(ten);
    QTEST(Text(FormatValue(r11.A)), "A");
    QTEST(r11.passes, "passes");
    QCOMPARE(r11.A, r10.A);
    QCOMPARE(r11.perimeters.size(), r10.perimeters.size());
    for (std::size_t i = 0; i < r11.perimeters.size(); ++i) {
        QCOMPARE(r11.perimeters[i].P, r10.perimeters[i].P);
        QCOMPARE(r11.perimeters[i].A, r10.perimeters[i].A);
    }
    QVERIFY(r11 == r10);
}

// The stress the links carry, from V and Vc as the window shows them.
void FullCheckTest::linkBands_data() {
    QTest::addColumn<float>("V");
    QTest::addColumn<float>("Vc");
    QTest::addColumn<double>("need");  // -1: links not permitted
    QTest::newRow("V = Vc: none needed") << 0.50f << 0.50f << 0.0;
    QTest::newRow("just past Vc: the 0.4 minimum") << 0.51f << 0.50f << 0.4;
    QTest::newRow("V - Vc = 0.4") << 1.40f << 1.00f << 0.4;
    QTest::newRow("V - Vc above 0.4") << 1.45f << 1.00f << 0.45;
    // The two formulas meet at this edge: with V = 1.6 Vc both V - Vc and 5 (0.7 V - Vc) give 0.6
    // Vc. The stress therefore makes no jump, and 1.61 gives 0.635.
    QTest::newRow("at 1.6 Vc: V - Vc") << 1.60f << 1.00f << 0.6;
    QTest::newRow("past 1.6 Vc: 5 (0.7 V - Vc)") << 1.61f << 1.00f << 5 * (0.7 * 1.61f - 1.0);
    QTest::newRow("past 1.6 Vc, under the minimum") << 0.81f << 0.50f << 0.4;
    QTest::newRow("at 2 Vc") << 2.00f << 1.00f << 5 * (0.7 * 2.0f - 1.0);
    QTest::newRow("past 2 Vc: not permitted") << 2.01f << 1.00f << -1.0;
    // 1.6 x 1.13 = 1.808 falls between two hundredths, so 1.80 is still in the lower band with
    // 0.67, and 1.81 is in the upper one with 0.685.
    QTest::newRow("1.6 Vc at a Vc of odd hundredths") << 1.80f << 1.13f << double(1.80f) - double(1.13f);
    QTest::newRow("just past it") << 1.81f << 1.13f << 5 * (0.7 * 1.81f - 1.13f);
}

void FullCheckTest::linkBands() {
    QFETCH(float, V);
    QFETCH(float, Vc);
    QFETCH(double, need);
    const std::optional<double> stress = bs8110::LinkStress(V, Vc);
    // A negative need stands for "no value", which no real stress can be mistaken for. The early
    // return keeps the empty optional from being dereferenced below.
    if (need < 0) {
        QVERIFY(!stress);
        return;
    }
    QVERIFY(stress);
    QVERIFY2(std::abs(*stress - need) < 1e-6, qPrintable(QString("%1 against %2").arg(*stress).arg(need)));
}

void FullCheckTest::linkStrengthIsAtMost460() {
    // Takes the second perimeter because its stress is the 0.4 minimum, which leaves the steel
    // strength as the only thing that varies: 0.4 x 4260 x 170 / (0.95 x 460) / 100 = 6.63,
    // against 7.26 at 420.
    const auto secondLinks = [](float Fy) {
        DesignData data = Column(1, 40, 20, 17, 60);
        data.Fy = Fy;
        return ResultsOf(CalcCheck(data)).perimeters.at(1).Asv.value();
    };
    QCOMPARE(Text(FormatValue(secondLinks(460))), QString("6.63"));
    QCOMPARE(secondLinks(500), secondLinks(460));
    QCOMPARE(secondLinks(1e6f), secondLinks(460));
    QCOMPARE(Text(FormatValue(secondLinks(420))), QString("7.26"));
}

void FullCheckTest::listEndsAtFifty() {
    DesignData data = Column(1, 20, 20, 5, 1000);
    data.W = 0.001f;
    const ResultsView r = ResultsOf(CalcCheck(data));
    QCOMPARE(int(r.perimeters.size()), bs8110::MaxPerimeters);
    QVERIFY(r.perimeters.back().V > r.Vc);
    QCOMPARE(r.perimeters.back().x, static_cast<float>(1.5 * 5 + 0.75 * 5 * 49));
    // Far past 2 Vc all the way: no links anywhere.
    for (const PerimeterView& p : r.perimeters) QVERIFY(!p.Asv);
}

// The field of the links round the first perimeter, as the batch's column
// and a page's row write it: its number and unit, or the words alone.
void FullCheckTest::linksFieldText_data() {
    QTest::addColumn<float>("Q");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::newRow("links needed") << 60.0f << "13.25" << "Asv =  13.25  cm2";
    QTest::newRow("none needed") << 10.0f << "0.00" << "Asv =  0.00  cm2";
    // At Q 80 the net load is 78.71 and V is 1.42, above 2 x 0.55 = 1.10. The words then replace
    // the number and its unit together.
    QTest::newRow("past 2 Vc: not permitted") << 80.0f << "not permitted" << "Asv =  not permitted";
}

void FullCheckTest::linksFieldText() {
    QFETCH(float, Q);
    const ResultField& field = *FieldOf(Bs8110(), "Asv");
    const CheckOutcome outcome = CalcCheck(Column(1, 40, 20, 17, Q));
    QTEST(Text(FieldText(field, outcome)), "text");
    QTEST(Text(PageRowText(field, outcome)), "row");
}

// The scans ask for the verdict alone; it must be the whole check's.
void FullCheckTest::verdictOnlyAgreesWithTheWholeCheck() {
    int facesFailed = 0, linksNeeded = 0, allRoundFirst = 0, allRoundFurther = 0;
    std::vector<DesignData> columns = RandomColumns(2000);
    for (const DesignData& data : NearEdgeColumns(1000)) columns.push_back(data);
    for (const DesignData& data : columns) {
        const ResultsView r = ResultsOf(CalcCheck(data));
        allRoundFirst += r.perimeters.front().allRoundGoverns;
        allRoundFurther += r.perimeters.size() > 1 && r.perimeters[1].allRoundGoverns;
        QCOMPARE(Bs8110().Passes(data), r.passes);
        facesFailed += !r.face.passes;
        linksNeeded += r.face.passes && !r.perimeterPasses;
        // Every perimeter but the last needs links; the last needs none
        // unless the list stopped at its longest.
        for (std::size_t i = 0; i + 1 < r.perimeters.size(); ++i) QVERIFY(r.perimeters[i].V > r.Vc);
        QVERIFY(r.perimeters.back().V <= r.Vc || int(r.perimeters.size()) == bs8110::MaxPerimeters);
        for (std::size_t i = 0; i < r.perimeters.size(); ++i) {
            QCOMPARE(r.perimeters[i].x, static_cast<float>(1.5 * data.d + 0.75 * data.d * double(i)));
        }
    }
    // The columns reach every branch, and the perimeter all round governs
    // at 1.5 d and further out.
    QVERIFY(facesFailed > 100);
    QVERIFY(linksNeeded > 100);
    QVERIFY(allRoundFirst > 100);
    QVERIFY(allRoundFurther > 20);
}

// The scan of depths asks each column's verdict at every step, with what
// does not change with d worked out once: at every step, and at depths
// between and beyond them, it must be the whole check's.
void FullCheckTest::verdictByDepthAgreesWithTheWholeCheck_data() {
    QTest::addColumn<DesignData>("data");
    const std::vector<DesignData> random = RandomColumns(22);
    for (std::size_t i = 0; i < random.size(); ++i) {
        QTest::newRow(qPrintable(QString("random column %1").arg(i))) << random[i];
    }
    DesignData noLoad = Column(1, 40, 20, 17, 0);
    QTest::newRow("a zero stops every depth") << noLoad;
    DesignData negative = Column(3, 40, 20, 17, 60);
    negative.W = -2;
    QTest::newRow("a negative input stops every depth") << negative;
    DesignData noCase = Column(1, 40, 20, 17, 60);
    noCase.CaseIdx = CaseCount;
    QTest::newRow("a case the table lacks") << noCase;
    // Past a float's range the perimeter, the area or the stresses overflow.
    QTest::newRow("overflowing sides") << Column(1, 3e37f, 3e37f, 17, 60);
    QTest::newRow("a load that overflows the stresses") << Column(5, 40, 20, 17, 3e38f);
    DesignData strongFace = Column(9, 40, 20, 17, 200);
    strongFace.Fcu = 3e38f;
    QTest::newRow("a face limit at its cap") << strongFace;
    // Thin slabs, where the perimeter all round governs, and deep ones,
    // where the one out to the edge does.
    QTest::newRow("near edge: case 10, the issue's column") << NearEdge(10, 20, 20, 8, 1, 11.5f, 4);
    QTest::newRow("near edge: case 11, the issue's column") << NearEdge(11, 20, 20, 8, 1, 11.5f, 4);
    DesignData factored = NearEdge(10, 15, 40, 8, 5, 15, 4);
    factored.caseFactor = true;
    QTest::newRow("near edge: case 10, 15 x 40, with the factor") << factored;
    QTest::newRow("near edge: case 11, 40 x 15, with the factor") << Turned(factored);
}

void FullCheckTest::verdictByDepthAgreesWithTheWholeCheck() {
    QFETCH(DesignData, data);
    const std::unique_ptr<DepthVerdict> verdict = Bs8110().VerdictByDepth(data);
    std::vector<float> depths = {0.05f, 0.1234f, 17.456f, 500.05f, 1e4f, 3e38f, 0, -1,
                                 std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (int k = DepthSteps; k >= 1; --k) depths.push_back(DepthAtStep(k));
    int passed = 0, allRound = 0, allRoundPassed = 0;
    for (const float d : depths) {
        DesignData atDepth = data;
        atDepth.d = d;
        const CheckOutcome outcome = CalcCheck(atDepth);
        const bool passes = !outcome.Stopped() && outcome.Results().passes;
        QVERIFY2(verdict->PassesAt(d) == passes, qPrintable(QString("d = %1").arg(double(d), 0, 'g', 9)));
        passed += passes;
        const bool governs = !outcome.Stopped() && ViewOf(outcome).perimeters.front().allRoundGoverns;
        allRound += governs;
        allRoundPassed += governs && passes;
    }
    // The ordinary columns pass at some depths and fail at others; beside
    // an edge, the perimeter all round governs at some, passing at some.
    const QString tag = QTest::currentDataTag();
    if (tag.startsWith("random")) QVERIFY(passed > 0 && passed < int(depths.size()));
    if (tag.startsWith("near edge")) QVERIFY(allRound > allRoundPassed && allRoundPassed > 0);
}

void FullCheckTest::passingSizesAtTheirEdges_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<QString>("dPass");
    QTest::addColumn<QString>("AsPass");
    DesignData light = Column(1, 40, 20, 17, 0.001f);
    light.W = 0.001f;
    QTest::newRow("every depth and the least steel pass") << light << "0.10" << "0.01";
    // Even at 500 cm v0 would be 1e6 x 1000 / (1200 x 500) = 1667, far over any face limit. Steel
    // does not enter the face check, so neither search can find a size.
    QTest::newRow("500 cm fails; no steel helps the face") << Column(1, 40, 20, 17, 1e6f) << "none" << "none";
    // 200 x 200: the face holds (v0 2.2) where even capped steel fails (V 1.75).
    QTest::newRow("steel capped at 3 d fails") << Column(1, 200, 200, 17, 300) << "" << "none";
}

void FullCheckTest::passingSizesAtTheirEdges() {
    QFETCH(DesignData, data);
    const PassingSizes sizes = FindPassingSizes(Bs8110(), data);
    const auto shown = [](std::optional<float> v) { return v ? Text(FormatValue(*v)) : QString("none"); };
    QFETCH(QString, dPass);
    // An empty expected text means that the row makes no claim about the depth.
    if (!dPass.isEmpty()) QCOMPARE(shown(sizes.d), dPass);
    QTEST(shown(sizes.As), "AsPass");
}

void FullCheckTest::passingDepthIsTheLeastFromWhichAllDeeperPass() {
    for (DesignData data : RandomColumns(40)) {
        const std::optional<float> dPass = FindPassingSizes(Bs8110(), data).d;
        QVERIFY(dPass);
        // Turns the depth back into its step number, 12.3 into 123. Rounding keeps a float just
        // under a tenth from landing one step too low, and the 10 has to change along with
        // DepthStep.
        const int least = static_cast<int>(std::lround(*dPass * 10));
        for (int k = least; k <= DepthSteps; ++k) {
            data.d = static_cast<float>(k * DepthStep);
            QVERIFY2(Bs8110().Passes(data), qPrintable(QString("d = %1").arg(data.d)));
        }
        // The step just below must fail, or the answer was not the least. Shallower steps are left
        // open, since a lone pass among them would not contradict the rule. At step 1 there is
        // nothing below to try.
        if (least > 1) {
            data.d = static_cast<float>((least - 1) * DepthStep);
            QVERIFY(!Bs8110().Passes(data));
        }
    }
}

void FullCheckTest::passingSteelIsTheLeastStepThatPasses() {
    int found = 0;
    for (DesignData data : RandomColumns(60)) {
        const std::optional<float> asPass = FindPassingSizes(Bs8110(), data).As;
        // The least passing step by going up one step at a time.
        std::optional<float> byScan;
        // The added 0.01 keeps the step at 3 d itself in the scan: for d 17, step 5100 gives
        // 51.00, below the bound of 51.01.
        for (long j = 1; static_cast<float>(j * SteelStep) < 3 * data.d + 0.01; ++j) {
            data.As = static_cast<float>(j * SteelStep);
            if (Bs8110().Passes(data)) {
                byScan = data.As;
                break;
            }
        }
        // Two empty results agree as well, so the count after the loop makes sure that enough
        // columns had a passing steel to compare.
        QCOMPARE(asPass, byScan);
        found += asPass.has_value();
    }
    QVERIFY(found > 10);
}

// The test class is defined in a .cpp file, so its moc output has to be included after it, or the
// slots would have no meta-object to run from.
QTEST_APPLESS_MAIN(FullCheckTest)
#include "tst_full_check.moc"
