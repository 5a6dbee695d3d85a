#include <QtTest>

#include <cmath>
#include <optional>

#include "calc/aci318.h"
#include "calc/case_table.h"
#include "calc/passing_sizes.h"
#include "calc/result_fields.h"

using namespace punchcheck;
using namespace punchcheck::aci318;

namespace {

DesignData Column(int caseNumber, float a, float b, float d) {
    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.a = a;
    data.b = b;
    data.d = d;
    return data;
}

// The hand-worked column: an interior 400 x 600 mm column, d = 200 mm,
// f'c = 30 N/mm2 typed as the cylinder strength, Vu = 600 kN = 60 tons.
DesignData HandWorked() {
    DesignData data = Column(1, 40, 60, 20);
    data.Fcu = 30;
    data.FcuKind = StrengthKind::Cylinder;
    data.Q = 60;
    return data;
}

// Within a part in a million of the hand-worked value, which is given to
// seven or eight figures.
bool Near(double value, double hand) { return std::abs(value - hand) <= 1e-6 * std::abs(hand); }

}  // namespace

class Aci318Test : public QObject {
    Q_OBJECT
private slots:
    void sectionOfEachCase_data();
    void sectionOfEachCase();
    void sectionsAreTheCaseTablesAtHalfD_data();
    void sectionsAreTheCaseTablesAtHalfD();
    void termThatGoverns_data();
    void termThatGoverns();
    void eachTermGovernsAColumn_data();
    void eachTermGovernsAColumn();
    void sizeFactor_data();
    void sizeFactor();
    void rootOfTheStrength_data();
    void rootOfTheStrength();
    void handWorkedExample();
    void rootIsAPlainNumber_data();
    void rootIsAPlainNumber();
    void verdictComparesUnroundedValues_data();
    void verdictComparesUnroundedValues();
    void refusals_data();
    void refusals();
    void whatTheCodeLeavesOut();
};

// bo (cm) and the sides of each case's section at d/2, and the switch of
// cases 10 and 11 between the section all round (4 sides) and the one out
// to the edge 40 cm off (3 sides): 4 sides while a + 2d (case 10) or
// b + 2d (case 11) is under 80, 3 sides on the tie and beyond.
void Aci318Test::sectionOfEachCase_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("d");
    QTest::addColumn<double>("bo");
    QTest::addColumn<int>("sides");
    QTest::newRow("case 1: 2a + 2b + 4d = 80 + 40 + 68") << 1 << 40.f << 20.f << 17.f << 188.0 << 4;
    QTest::newRow("case 2: a + 2b + 2d = 40 + 40 + 34") << 2 << 40.f << 20.f << 17.f << 114.0 << 3;
    QTest::newRow("case 3: 2a + b + 2d = 80 + 20 + 34") << 3 << 40.f << 20.f << 17.f << 134.0 << 3;
    QTest::newRow("case 4: a + b + d = 40 + 20 + 17") << 4 << 40.f << 20.f << 17.f << 77.0 << 2;
    QTest::newRow("case 10, all round shorter: 160 < 40 + 40 + 20 + 80") << 10 << 40.f << 20.f << 10.f << 160.0 << 4;
    QTest::newRow("case 10, tie: 200 = 40 + 40 + 40 + 80, 3 sides") << 10 << 40.f << 20.f << 20.f << 200.0 << 3;
    QTest::newRow("case 10, to the edge shorter: 40 + 40 + 60 + 80 < 240") << 10 << 40.f << 20.f << 30.f << 220.0 << 3;
    QTest::newRow("case 11, all round shorter: 160 < 40 + 40 + 20 + 80") << 11 << 20.f << 40.f << 10.f << 160.0 << 4;
    QTest::newRow("case 11, tie: 200 = 40 + 40 + 40 + 80, 3 sides") << 11 << 20.f << 40.f << 20.f << 200.0 << 3;
    QTest::newRow("case 11, to the edge shorter: 40 + 40 + 60 + 80 < 240") << 11 << 20.f << 40.f << 30.f << 220.0 << 3;
    // The switch follows the side along the edge: a for case 10, b for 11.
    QTest::newRow("case 10 ignores b: 2a + 2b + 4d = 40 + 200 + 40") << 10 << 20.f << 100.f << 10.f << 280.0 << 4;
    QTest::newRow("case 11 ignores a: 200 + 40 + 40 < 300") << 11 << 100.f << 20.f << 10.f << 280.0 << 4;
}

void Aci318Test::sectionOfEachCase() {
    QFETCH(int, caseNumber);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, d);
    QFETCH(double, bo);
    QFETCH(int, sides);
    const DesignData data = Column(caseNumber, a, b, d);
    const std::optional<Section> section = SectionOf(data);
    QVERIFY(section);
    QCOMPARE(section->bo, bo);
    QCOMPARE(section->Sides(), sides);
    // P = 10 bo, in mm; alpha_s follows the sides.
    const CheckOutcome outcome = Aci318().Check(data);
    QVERIFY(!outcome.Stopped());
    QCOMPARE(*outcome.P, float(10 * bo));
    QCOMPARE(outcome.Results().Value("alpha_s"), sides == 4 ? 40.0 : sides == 3 ? 30.0 : 20.0);
}

// The section of each covered case is the case table's own perimeter at
// d/2 from the faces, or case 1's where that one counts.
void Aci318Test::sectionsAreTheCaseTablesAtHalfD_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<float>("d");
    for (const int c : {1, 2, 3, 4, 10, 11}) {
        for (const float d : {5.f, 17.5f, 40.f}) QTest::addRow("case %d, d = %g", c, double(d)) << c << d;
    }
}

void Aci318Test::sectionsAreTheCaseTablesAtHalfD() {
    QFETCH(int, caseNumber);
    QFETCH(float, d);
    const DesignData data = Column(caseNumber, 35, 25, d);
    const double own = CaseTable[data.CaseIdx].PerimeterAt(35, 25, d / 2.0);
    const double around = CaseTable[0].PerimeterAt(35, 25, d / 2.0);
    QCOMPARE(SectionOf(data)->bo, std::min(own, around));
}

void Aci318Test::termThatGoverns_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<QString>("governing");
    QTest::newRow("a least") << 0.33 << 0.40 << 0.41 << "a";
    QTest::newRow("b least") << 0.33 << 0.255 << 0.40 << "b";
    QTest::newRow("c least") << 0.33 << 0.51 << 0.2075 << "c";
    QTest::newRow("tie of a and b: a") << 0.33 << 0.33 << 0.40 << "a";
    QTest::newRow("tie of a and c: a") << 0.33 << 0.40 << 0.33 << "a";
    QTest::newRow("tie of b and c below a: b") << 0.33 << 0.25 << 0.25 << "b";
    QTest::newRow("all three equal: a") << 0.33 << 0.33 << 0.33 << "a";
}

void Aci318Test::termThatGoverns() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(QString, governing);
    QCOMPARE(QString(QChar(GoverningTerm(a, b, c))), governing);
}

// Interior columns, d = 20 cm, alpha_s = 40, whose terms are worked by hand:
//   40 x 60: beta_c 1.5, bo 2800 mm: (b) 0.17 x 2.3333 = 0.39667, (c) 0.083 x (2 + 8000/2800) = 0.40314: (a)
//   20 x 80: beta_c 4, bo 2800 mm: (b) 0.17 x 1.5 = 0.255: (b)
//   100 x 100, d = 10 cm: beta_c 1, bo 4400 mm: (b) 0.51, (c) 0.083 x (2 + 4000/4400) = 0.24145: (c)
void Aci318Test::eachTermGovernsAColumn_data() {
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("d");
    QTest::addColumn<double>("termB");
    QTest::addColumn<double>("termC");
    QTest::addColumn<QString>("governing");
    QTest::newRow("(a): 40 x 60") << 40.f << 60.f << 20.f << 0.3966667 << 0.4031429 << "a";
    QTest::newRow("(b): 20 x 80") << 20.f << 80.f << 20.f << 0.255 << 0.4031429 << "b";
    QTest::newRow("(c): 100 x 100, d = 10") << 100.f << 100.f << 10.f << 0.51 << 0.2414545 << "c";
}

void Aci318Test::eachTermGovernsAColumn() {
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, d);
    QFETCH(double, termB);
    QFETCH(double, termC);
    QFETCH(QString, governing);
    DesignData data = HandWorked();
    data.a = a;
    data.b = b;
    data.d = d;
    const CheckOutcome outcome = Aci318().Check(data);
    const CheckResults& r = outcome.Results();
    QVERIFY2(Near(r.Value("term_b"), termB), qPrintable(QString::number(r.Value("term_b"), 'g', 9)));
    QVERIFY2(Near(r.Value("term_c"), termC), qPrintable(QString::number(r.Value("term_c"), 'g', 9)));
    QCOMPARE(QString::fromUtf8(r.words[r.FieldIndex("governing")]), governing);
    const double least = governing == "a" ? 0.33 : governing == "b" ? termB : termC;
    QVERIFY(Near(r.Value("vc"), 5.4772256 * least));
}

// lambda_s = (2 / (1 + 0.004 d))^0.5, d in mm, at most 1; 1 exactly at
// d = 250 mm.
void Aci318Test::sizeFactor_data() {
    QTest::addColumn<double>("d");  // mm
    QTest::addColumn<double>("lambdaS");
    QTest::newRow("d = 200: 1.0541 above 1, taken as 1") << 200.0 << 1.0;
    QTest::newRow("d = 250: exactly 1") << 250.0 << 1.0;
    QTest::newRow("d = 400: (2/2.6)^0.5 = 0.8770580") << 400.0 << 0.8770580193;
    QTest::newRow("d = 1000: (2/5)^0.5 = 0.6324555") << 1000.0 << 0.6324555320;
}

void Aci318Test::sizeFactor() {
    QFETCH(double, d);
    QFETCH(double, lambdaS);
    QVERIFY2(Near(SizeFactor(d), lambdaS), qPrintable(QString::number(SizeFactor(d), 'g', 12)));
}

// sqrt(f'c) taken as at most 8.3: f'c as typed, or the cylinder strength
// of the class a typed cube strength reaches.
void Aci318Test::rootOfTheStrength_data() {
    QTest::addColumn<float>("strength");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("fc");
    QTest::addColumn<QString>("strengthClass");
    QTest::addColumn<double>("root");
    const int cylinder = int(StrengthKind::Cylinder), cube = int(StrengthKind::Cube);
    QTest::newRow("f'c 30: 30^0.5 = 5.4772256") << 30.f << cylinder << 30.0 << "C30/37" << 5.477225575;
    QTest::newRow("f'c 33, as typed: 33^0.5 = 5.7445626") << 33.f << cylinder << 33.0 << "C32/40" << 5.744562647;
    QTest::newRow("Fcu 37 is C30/37's f'c 30") << 37.f << cube << 30.0 << "C30/37" << 5.477225575;
    QTest::newRow("f'c 60: 60^0.5 = 7.7459667, below 8.3") << 60.f << cylinder << 60.0 << "C60/75" << 7.745966692;
    QTest::newRow("f'c 70: 70^0.5 = 8.37, taken as 8.3") << 70.f << cylinder << 70.0 << "C70/85" << 8.3;
    QTest::newRow("Fcu 105 is f'c 90: 9.49, taken as 8.3") << 105.f << cube << 90.0 << "C90/105" << 8.3;
}

void Aci318Test::rootOfTheStrength() {
    QFETCH(float, strength);
    QFETCH(int, kind);
    QFETCH(double, fc);
    QFETCH(QString, strengthClass);
    QFETCH(double, root);
    DesignData data = HandWorked();
    data.Fcu = strength;
    data.FcuKind = StrengthKind(kind);
    const CheckOutcome outcome = Aci318().Check(data);
    const CheckResults& r = outcome.Results();
    QCOMPARE(r.Value("fc"), fc);
    QCOMPARE(QString::fromUtf8(r.words[r.FieldIndex("class")]), strengthClass);
    QCOMPARE(r.Value("root_fc"), double(float(root)));
    // vc = lambda_s lambda sqrt(f'c) 0.33, lambda_s = lambda = 1.
    QCOMPARE(r.Value("vc"), double(float(root * 0.33)));
}

// Interior 400 x 600 mm column, d = 200 mm, f'c = 30 N/mm2, Vu = 600 kN:
//   bo = 2a + 2b + 4d = 800 + 1200 + 800 = 2800 mm, 4 sides: alpha_s = 40
//   beta_c = 600 / 400 = 1.5
//   lambda_s = (2 / (1 + 0.004 x 200))^0.5 = (2 / 1.8)^0.5 = 1.0540926, taken as 1
//   sqrt(f'c) = 30^0.5 = 5.4772256 (under 8.3)
//   (a) 0.33
//   (b) 0.17 (1 + 2 / 1.5) = 0.17 x 2.3333333 = 0.3966667
//   (c) 0.083 (2 + 40 x 200 / 2800) = 0.083 x 4.8571429 = 0.4031429
//   (a) governs: vc = 1 x 1 x 5.4772256 x 0.33 = 1.8074844 N/mm2
//   phi vc = 0.75 x 1.8074844 = 1.3556133 N/mm2
//   vu = 600000 / (2800 x 200) = 1.0714286 N/mm2 <= 1.3556133: OK
// The least d: (a) governs down to d = 123 mm, where (c) would reach 0.33,
// and lambda_s is 1 below 250 mm, so the least d is where
// 600000 / ((2000 + 4d) d) = 1.3556133, 4d^2 + 2000 d = 442604.6,
// d = (-2000 + (4000000 + 16 x 442604.6)^0.5) / 8 = 166.11 mm: 16.7 cm
// in steps of 0.1 cm (16.6 cm gives vu = 600000 / (2664 x 166) = 1.3568).
void Aci318Test::handWorkedExample() {
    const DesignData data = HandWorked();
    const CheckOutcome outcome = Aci318().Check(data);
    QVERIFY(!outcome.Stopped());
    const CheckResults& r = outcome.Results();
    QCOMPARE(*outcome.P, 2800.f);
    QCOMPARE(r.Value("bo"), 2800.0);
    QCOMPARE(r.Value("alpha_s"), 40.0);
    QCOMPARE(r.Value("beta_c"), 1.5);
    QVERIFY(Near(std::sqrt(2 / 1.8), 1.0540926));
    QCOMPARE(r.Value("lambda_s"), 1.0);
    QCOMPARE(r.Value("fc"), 30.0);
    QCOMPARE(QString::fromUtf8(r.words[r.FieldIndex("class")]), QString("C30/37"));
    QVERIFY(Near(r.Value("root_fc"), 5.4772256));
    QVERIFY(Near(r.Value("term_a"), 0.33));
    QVERIFY(Near(r.Value("term_b"), 0.3966667));
    QVERIFY(Near(r.Value("term_c"), 0.4031429));
    QCOMPARE(QString::fromUtf8(r.words[r.FieldIndex("governing")]), QString("a"));
    QVERIFY(Near(r.Value("vc"), 1.8074844));
    QVERIFY(Near(r.Value("phi_vc"), 1.3556133));
    QVERIFY(Near(r.Value("vu"), 1.0714286));
    QCOMPARE(r.Value("Vu"), 60.0);  // tons, 600 kN
    QVERIFY(r.perimeter.passes);
    QVERIFY(r.passes);
    QCOMPARE(r.perimeter.stress, r.Value("vu"));
    QCOMPARE(r.perimeter.limit, r.Value("phi_vc"));
    // The least d, and no least As: steel does not change vc.
    const PassingSizes sizes = FindPassingSizes(Aci318(), data);
    QCOMPARE(sizes.d, std::optional(DepthAtStep(167)));
    QCOMPARE(sizes.As, std::optional<float>());
    // The panel's and the page's lines under the face.
    const std::vector<std::string> lines = Aci318().FurtherLines(data, outcome, OwnUnits);
    QCOMPARE(lines, (std::vector<std::string>{
                        "vc = 1.81 N/mm2 = \u03bbs \u03bb \u221af'c X 0.33, the least of (a) 0.33 governs, (b) 0.40, (c) 0.40",
                        "\u03bbs = 1.00, \u03bb = 1, \u221af'c = 5.48 N/mm2, \u03b1s = 40, \u03b2c = 1.50",
                        "Critical section: vu = 1.07 <= \u03c6vc = 1.36 N/mm2  OK"}));
}

// sqrt(f'c) is that of f'c in N/mm2, the number the terms' coefficients
// are written for, in every system: no stress, so no box, batch or line
// converts it. The hand-worked column's stresses in psi (145.0377 psi to
// the N/mm2): vc = 262.15, vu = 155.40, phi vc = 196.62.
void Aci318Test::rootIsAPlainNumber_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("kN and mm")
        << "kN-mm"
        << QStringList{"vc = 1.81 N/mm2 = \u03bbs \u03bb \u221af'c X 0.33, the least of (a) 0.33 governs, (b) 0.40, "
                       "(c) 0.40",
                       "\u03bbs = 1.00, \u03bb = 1, \u221af'c = 5.48 N/mm2, \u03b1s = 40, \u03b2c = 1.50",
                       "Critical section: vu = 1.07 <= \u03c6vc = 1.36 N/mm2  OK"};
    QTest::newRow("kip and inch")
        << "kip-in"
        << QStringList{"vc = 262.15 psi = \u03bbs \u03bb \u221af'c X 0.33, the least of (a) 0.33 governs, (b) 0.40, "
                       "(c) 0.40",
                       "\u03bbs = 1.00, \u03bb = 1, \u221af'c = 5.48 (of f'c in N/mm2), \u03b1s = 40, \u03b2c = 1.50",
                       "Critical section: vu = 155.40 <= \u03c6vc = 196.62 psi  OK"};
}

void Aci318Test::rootIsAPlainNumber() {
    QFETCH(QString, system);
    QFETCH(QStringList, lines);
    const UnitSystem* units = FindUnitSystem(system.toStdString());
    QVERIFY(units != nullptr);
    const DesignData data = HandWorked();
    const CheckOutcome outcome = Aci318().Check(data);
    QVERIFY(!outcome.Stopped());
    const ResultField* root = FieldOf(Aci318(), "root_fc");
    QVERIFY(root != nullptr);
    QCOMPARE(root->unit.role, UnitRole::Number);
    QCOMPARE(QString::fromUtf8(UnitText(root->unit, *units)), QString("of f'c in N/mm2"));
    QCOMPARE(QString::fromStdString(FieldText(*root, outcome, *units)), QString("5.48"));
    QStringList shown;
    for (const std::string& line : Aci318().FurtherLines(data, outcome, *units)) shown << QString::fromStdString(line);
    QCOMPARE(shown, lines);
}

// phi vc = 1.3556133 in the hand-worked column, 1.36 as shown; vu is Q
// (tons, 10 kN each) over 560000 mm2: 75.91 tons give 1.355536, which
// passes, and 75.92 tons 1.355714, which fails, both shown as 1.36.
void Aci318Test::verdictComparesUnroundedValues_data() {
    QTest::addColumn<float>("Q");
    QTest::addColumn<bool>("passes");
    QTest::newRow("vu 1.355536 <= 1.355613") << 75.91f << true;
    QTest::newRow("vu 1.355714 > 1.355613") << 75.92f << false;
}

void Aci318Test::verdictComparesUnroundedValues() {
    QFETCH(float, Q);
    QFETCH(bool, passes);
    DesignData data = HandWorked();
    data.Q = Q;
    const CheckOutcome outcome = Aci318().Check(data);
    const CheckResults& r = outcome.Results();
    QCOMPARE(r.passes, passes);
    QCOMPARE(r.perimeter.passes, passes);
    QCOMPARE(Aci318().Passes(data), passes);
    const std::vector<std::string> lines = Aci318().FurtherLines(data, outcome, OwnUnits);
    // A column that fails: shear reinforcement is not designed.
    QCOMPARE(lines.back() == NotDesignedLine, !passes);
    QCOMPARE(std::string(NotDesignedLine),
             std::string("shear reinforcement: not designed here; a deeper slab or a larger column passes"));
}

void Aci318Test::refusals_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<float>("strength");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("reason");
    const QString notCovered = NotCoveredReason;
    const int cylinder = int(StrengthKind::Cylinder), cube = int(StrengthKind::Cube);
    const int outside = int(CheckStop::StrengthNotInClasses);
    for (int c = 5; c <= 9; ++c) {
        QTest::addRow("case %d", c) << c << false << 30.f << cylinder << int(CheckStop::CaseNotCovered) << notCovered;
    }
    for (const int c : {1, 2, 4, 10}) {
        QTest::addRow("circular, case %d", c) << c << true << 30.f << cylinder << int(CheckStop::CaseNotCovered)
                                              << notCovered;
    }
    const QString cylinderRange = "f'c must lie within the strength classes, from 12 to 90 N/mm2 (C12/15 to C90/105).";
    const QString cubeRange = "Fcu must lie within the strength classes, from 15 to 105 N/mm2 (C12/15 to C90/105).";
    QTest::newRow("f'c below the classes") << 1 << false << 11.99f << cylinder << outside << cylinderRange;
    QTest::newRow("f'c above the classes") << 1 << false << 90.01f << cylinder << outside << cylinderRange;
    QTest::newRow("a cube strength below the classes") << 1 << false << 14.99f << cube << outside << cubeRange;
    QTest::newRow("a cube strength above the classes") << 1 << false << 105.01f << cube << outside << cubeRange;
}

void Aci318Test::refusals() {
    QFETCH(int, caseNumber);
    QFETCH(bool, circular);
    QFETCH(float, strength);
    QFETCH(int, kind);
    QFETCH(int, stop);
    QFETCH(QString, reason);
    DesignData data = HandWorked();
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.Circular = circular;
    data.Fcu = strength;
    data.FcuKind = StrengthKind(kind);
    FollowShape(data);
    const CheckOutcome outcome = Aci318().Check(data);
    QVERIFY(outcome.Stopped());
    QCOMPARE(int(outcome.Stop()), stop);
    QCOMPARE(QString(outcome.StopReason()), reason);
    // No section, no perimeter; a strength outside the classes keeps bo.
    QCOMPARE(outcome.P.has_value(), stop != int(CheckStop::CaseNotCovered));
    QVERIFY(!Aci318().Passes(data));
}

// W enters no formula and a zero W does not stop the check; Fy, the
// strength, Q, d, As, a and b do. The case factor is ignored, and every
// check warns of the flexural steel.
void Aci318Test::whatTheCodeLeavesOut() {
    DesignData data = HandWorked();
    data.W = 0;
    const CheckOutcome withoutW = Aci318().Check(data);
    QVERIFY(!withoutW.Stopped());
    for (const Input input : {Input::Fy, Input::Fcu, Input::Q, Input::d, Input::As, Input::a, Input::b}) {
        DesignData zero = data;
        zero.*RowOf(input).value = 0;
        const CheckOutcome outcome = Aci318().Check(zero);
        QVERIFY2(outcome.Stopped() && outcome.Stop() == CheckStop::ZeroValue, RowOf(input).key);
    }
    data.caseFactor = true;
    const CheckOutcome factored = Aci318().Check(data);
    QVERIFY(!factored.Results().factorApplied);
    QCOMPARE(factored.Results().values, withoutW.Results().values);
    QCOMPARE(factored.Results().warnings,
             WarningTexts{"check the minimum flexural steel near the column (ACI 318-19 8.6.1.2) by hand"});
    // More steel changes nothing.
    data.As = 50;
    QCOMPARE(Aci318().Check(data).Results().values, withoutW.Results().values);
    const CheckScope scope = Aci318().Scope();
    QCOMPARE(QString(scope.noSteel), QString("steel does not change vc under ACI 318"));
    QVERIFY(scope.noFace && scope.noLinks && scope.noCaseFactor);
    QVERIFY(Aci318().WhyUnused(Input::W));
}

QTEST_MAIN(Aci318Test)
#include "tst_aci318.moc"
