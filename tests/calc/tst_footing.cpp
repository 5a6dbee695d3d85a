#include <QtTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/aci318.h"
#include "calc/bs8110.h"
#include "calc/code_choices.h"
#include "calc/en1992.h"
#include "calc/footing.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "report/further_check_texts.h"

using namespace punchcheck;

Q_DECLARE_METATYPE(punchcheck::DesignData)

namespace {

// The pad of the issue: a 400 x 400 mm column on a 2.6 x 2.6 m pad, C30/37,
// d = 520 mm, As = 10 cm2/m, 1800 kN (180 t) on 266 kN/m2 (26.6 t/m2) of
// net upward ground pressure; no case factor unless a row asks for one.
DesignData Pad() {
    DesignData data;
    data.element = Element::Footing;
    data.Fcu = 30;
    data.FcuKind = StrengthKind::Cylinder;
    data.a = 40;
    data.b = 40;
    data.d = 52;
    data.As = 10;
    data.Q = 180;
    data.W = 26.6f;
    data.Lx = 260;
    data.Ly = 260;
    return data;
}

QString Shown(double value) { return QString::fromStdString(FormatValue(value)); }

QStringList Lines(const DesignData& inputs, const CheckOutcome& outcome, const UnitSystem& system = OwnUnits) {
    QStringList lines;
    for (const std::string& line : FurtherLines(inputs, outcome, system)) lines << QString::fromStdString(line);
    return lines;
}

const char* const DeepenTheBase = "A footing takes no links: deepen the base.";

}  // namespace

class FootingTest : public QObject {
    Q_OBJECT
private slots:
    void enGoverningPerimeter_data();
    void enGoverningPerimeter();
    void enFaceUnderGroundPressure_data();
    void enFaceUnderGroundPressure();
    void enFailingFootingIsDeepened();
    void aciFootingTakesThePressureInsideTheSection();
    void refusals_data();
    void refusals();
    void groundPressureIsTestedForEveryFooting();
    void bsFootingPerimeters_data();
    void bsFootingPerimeters();
    void footingLinesInEachSystem_data();
    void footingLinesInEachSystem();
    void slabLeavesThePadOut();
};

// EN 1992-1-1's footing at each place its governing perimeter can stand,
// worked by hand (N and mm, vRd,c = 0.395 below in every row, vmin
// governing it):
//   k = 1 + sqrt(200/520) = 1.620, rho_l = 10/(100 x 52) = 0.00192,
//   vRd,c = 0.12 x 1.620 x (0.192 x 30)^(1/3) = 0.349,
//   vmin = 0.035 x 1.620^1.5 x 30^0.5 = 0.395.
void FootingTest::enGoverningPerimeter_data() {
    QTest::addColumn<DesignData>("inputs");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QString>("r");      // cm
    QTest::addColumn<QString>("u");      // mm
    QTest::addColumn<QString>("taken");  // tons
    QTest::addColumn<QString>("vEd");
    QTest::addColumn<QString>("vRd");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("perimeters");
    // The pad's edge stands (2600 - 400)/2 = 1100 mm out, beyond 2d = 1040:
    // all 40 perimeters, d/20 = 26 mm apart. The least vRd/vEd is at
    // r = 17 x 26 = 442 mm: u = 1600 + 2 pi 442 = 4377 mm,
    // A = 160000 + 1600 x 442 + pi 442^2 = 1480952 mm2, W A = 0.266 x 1480952
    // = 393933 N = 39.39 t, vEd = (1800000 - 393933)/(4377 x 520) = 0.62,
    // vRd = 0.395 x 1040/442 = 0.93; with beta = 1.15, vEd = 0.71. The UK
    // annex caps fck at 50 only: the same perimeter and stresses.
    for (const bool uk : {false, true}) {
        const char* settings = uk ? "UK annex" : "recommended";
        QTest::addRow("the issue's pad, %s", settings)
            << Pad() << uk << "44.20" << "4377" << "39.39" << "0.62" << "0.93" << true << 40;
        DesignData factored = Pad();
        factored.caseFactor = true;
        QTest::addRow("the issue's pad with beta 1.15, %s", settings)
            << factored << uk << "44.20" << "4377" << "39.39" << "0.71" << "0.93" << true << 40;
    }
    // Little ground pressure: vRd/vEd falls with r all the way, and the
    // last perimeter, at 2d = 1040 mm, governs: u = 1600 + 2 pi 1040 = 8135,
    // A = 160000 + 1600 x 1040 + pi 1040^2 = 5222009 mm2, W A = 0.005 x
    // 5222009 = 26110 N = 2.61 t, vEd = (1500000 - 26110)/(8135 x 520) =
    // 0.35, vRd = 0.395 x 1040/1040 = 0.40 (0.395).
    DesignData light = Pad();
    light.W = 0.5f;
    light.Q = 150;
    QTest::newRow("little pressure: governs at 2d")
        << light << false << "104.00" << "8135" << "2.61" << "0.35" << "0.40" << true << 40;
    // The same load heavier, 1800 kN: vEd at 2d = (1800000 - 26110)/(8135 x
    // 520) = 0.42 > 0.40.
    DesignData heavy = light;
    heavy.Q = 180;
    QTest::newRow("little pressure, failing at 2d")
        << heavy << false << "104.00" << "8135" << "2.61" << "0.42" << "0.40" << false << 40;
    // A pad 1.0 m wide one way: its edge (1000 - 400)/2 = 300 mm out cuts
    // the list to r = 11 x 26 = 286 mm, which governs: u = 1600 + 2 pi 286
    // = 3397, A = 160000 + 1600 x 286 + pi 286^2 = 874567 mm2, W A = 4373 N
    // = 0.44 t, vEd = (1800000 - 4373)/(3397 x 520) = 1.02, vRd = 0.395 x
    // 1040/286 = 1.44.
    DesignData narrow = Pad();
    narrow.W = 0.5f;
    narrow.Ly = 100;
    QTest::newRow("the pad's edge cuts the list")
        << narrow << false << "28.60" << "3397" << "0.44" << "1.02" << "1.44" << true << 11;
    // Ground pressure that takes the whole load inside the first perimeter:
    // A(26) = 160000 + 1600 x 26 + pi 26^2 = 203724 mm2, and 9 N/mm2 x
    // 203724 > 1800000 N. VEd,red is 0 everywhere, no ratio is the least,
    // and the nearest perimeter governs: u = 1600 + 2 pi 26 = 1763, the
    // whole 180 t taken off, vRd = 0.395 x 1040/26 = 15.81.
    DesignData crushing = Pad();
    crushing.W = 900;
    QTest::newRow("W A(r) reaches VEd")
        << crushing << false << "2.60" << "1763" << "180.00" << "0.00" << "15.81" << true << 40;
    // A circular column, D = 400 mm: the least ratio again at r = 442 mm,
    // u = pi (400 + 884) = 4034, A = pi (200 + 442)^2 = 1294837 mm2, W A =
    // 344427 N = 34.44 t, vEd = (1800000 - 344427)/(4034 x 520) = 0.69.
    DesignData circular = Pad();
    circular.Circular = true;
    QTest::newRow("circular column")
        << circular << false << "44.20" << "4034" << "34.44" << "0.69" << "0.93" << true << 40;
    // D = 450 mm on a 2.2 x 2.4 m pad: the nearer edge at (2200 - 450)/2 =
    // 875 mm ends the list at r = 33 x 26 = 858; r = 442 governs: u = pi
    // (450 + 884) = 4191, A = pi (225 + 442)^2 = 1397608 mm2, W A = 37.18 t,
    // vEd = (1800000 - 371764)/(4191 x 520) = 0.66.
    DesignData wide = circular;
    wide.a = 45;
    wide.Lx = 220;
    wide.Ly = 240;
    QTest::newRow("circular column, the edge short of 2d")
        << wide << false << "44.20" << "4191" << "37.18" << "0.66" << "0.93" << true << 33;
}

void FootingTest::enGoverningPerimeter() {
    QFETCH(DesignData, inputs);
    QFETCH(bool, uk);
    QFETCH(QString, r);
    QFETCH(QString, u);
    QFETCH(QString, taken);
    QFETCH(QString, vEd);
    QFETCH(QString, vRd);
    QFETCH(bool, passes);
    QFETCH(int, perimeters);
    const DesignCode& code = uk ? En1992Uk() : En1992();
    const CheckOutcome outcome = code.Check(inputs);
    QVERIFY(!outcome.Stopped());
    const CheckResults& results = outcome.Results();
    // A footing's results are its own code's, named as the slab's code is.
    QCOMPARE(results.code, &code.ForElement(Element::Footing));
    QCOMPARE(QString(results.code->Name()), QString(code.Name()));
    QCOMPARE(Shown(results.Value("r_crit")), r);
    QCOMPARE(QString::fromStdString(FormatPerimeter(results.Value("u_crit"))), u);
    QCOMPARE(QString::fromStdString(FormatPerimeter(*outcome.P)), u);
    QCOMPARE(Shown(results.Value("dVEd")), taken);
    QCOMPARE(Shown(results.Value("vEd")), vEd);
    QCOMPARE(Shown(results.Value("vRd")), vRd);
    QCOMPARE(Shown(results.Value("vRdc")), QString("0.40"));
    QCOMPARE(results.perimeter.passes, passes);
    QCOMPARE(results.passes, passes && results.face.passes);
    QCOMPARE(results.links, results.passes ? LinkNeed::None : LinkNeed::NotPermitted);
    QCOMPARE(code.Passes(inputs), results.passes);
    const QStringList lines = Lines(inputs, outcome);
    QVERIFY2(lines.first().startsWith(QString("Perimeters checked: %1, at r = 2.60 to ").arg(perimeters)),
             qPrintable(lines.first()));
    QCOMPARE(lines.first().endsWith("out to 2d."), perimeters == en1992::FootingSteps);
    QCOMPARE(lines.contains(DeepenTheBase), !results.passes);
}

// The face with the pressure under the column taken off:
//   vEd,0 = beta (VEd - W a b)/(u0 d) = (1800000 - 0.266 x 160000)/(1600 x
//   520) = 2.11, against vRd,max = c 0.6 (1 - 30/250) 30/1.5 = 0.4 x 10.56
//   = 4.22, or 0.5 x 10.56 = 5.28 under the UK annex; beta = 1.15 gives
//   2.43. 9 N/mm2 of pressure leaves (1800000 - 1440000)/(832000) = 0.43.
//   A circular column of D = 400 mm: (1800000 - 0.266 pi 200^2)/(pi 400 x
//   520) = 2.70.
void FootingTest::enFaceUnderGroundPressure_data() {
    QTest::addColumn<DesignData>("inputs");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QString>("u0");
    QTest::addColumn<QString>("v0");
    QTest::addColumn<QString>("vmax");
    QTest::newRow("the issue's pad, recommended") << Pad() << false << "1600" << "2.11" << "4.22";
    QTest::newRow("the issue's pad, UK annex") << Pad() << true << "1600" << "2.11" << "5.28";
    DesignData factored = Pad();
    factored.caseFactor = true;
    QTest::newRow("beta 1.15") << factored << false << "1600" << "2.43" << "4.22";
    DesignData crushing = Pad();
    crushing.W = 900;
    QTest::newRow("heavy pressure") << crushing << false << "1600" << "0.43" << "4.22";
    DesignData circular = Pad();
    circular.Circular = true;
    QTest::newRow("circular column") << circular << false << "1257" << "2.70" << "4.22";
}

void FootingTest::enFaceUnderGroundPressure() {
    QFETCH(DesignData, inputs);
    QFETCH(bool, uk);
    QFETCH(QString, u0);
    QFETCH(QString, v0);
    QFETCH(QString, vmax);
    const CheckOutcome outcome = (uk ? En1992Uk() : En1992()).Check(inputs);
    QVERIFY(!outcome.Stopped());
    const CheckLine& face = outcome.Results().face;
    QCOMPARE(QString::fromStdString(FormatPerimeter(face.length)), u0);
    QCOMPARE(Shown(face.stress), v0);
    QCOMPARE(Shown(face.limit), vmax);
    QVERIFY(face.passes);
}

// A footing that fails is offered no links under either code: it must be
// deeper, and the least depth that passes does pass, a millimetre less not.
void FootingTest::enFailingFootingIsDeepened() {
    DesignData thin = Pad();
    thin.d = 30;
    for (const DesignCode* code : {&En1992(), &En1992Uk(), &Bs8110(), &Aci318()}) {
        const CheckOutcome outcome = code->Check(thin);
        QVERIFY(!outcome.Stopped());
        QVERIFY(!outcome.Results().passes);
        QCOMPARE(outcome.Results().links, code == &Aci318() ? LinkNeed::None : LinkNeed::NotPermitted);
        QVERIFY2(Lines(thin, outcome).contains(DeepenTheBase), qPrintable(Lines(thin, outcome).join('\n')));
        const PassingSizes sizes = FindPassingSizes(*code, thin);
        QVERIFY(sizes.d.has_value());
        DesignData deepened = thin;
        deepened.d = *sizes.d;
        QVERIFY(code->Passes(deepened));
        deepened.d = DepthAtStep(static_cast<int>(std::lround(*sizes.d / DepthStep)) - 1);
        QVERIFY(!code->Passes(deepened));
    }
}

// ACI 318-19's footing, the pad: the section at d/2 encloses
// (400 + 520)^2 = 846400 mm2 = 0.8464 m2, so Vu = 180 - 26.6 x 0.8464 =
// 157.49 t; bo = 4 x 400 + 4 x 520 = 3680 mm, vu = 1574858/(3680 x 520) =
// 0.82 N/mm2. lambda_s = (2/(1 + 0.004 x 520))^0.5 = 0.806, (a) 0.33 the
// least of (b) 0.51 and (c) 0.083 (2 + 40 x 520/3680) = 0.64: vc = 0.806 x
// 30^0.5 x 0.33 = 1.46, phi vc = 1.09. The same pad as a slab takes no
// load off: vu = 1800000/(3680 x 520) = 0.94.
void FootingTest::aciFootingTakesThePressureInsideTheSection() {
    const CheckOutcome outcome = Aci318().Check(Pad());
    QVERIFY(!outcome.Stopped());
    const CheckResults& r = outcome.Results();
    QCOMPARE(Shown(r.Value("Vu")), QString("157.49"));
    QCOMPARE(QString::fromStdString(FormatPerimeter(r.Value("bo"))), QString("3680"));
    QCOMPARE(Shown(r.Value("vu")), QString("0.82"));
    QCOMPARE(Shown(r.Value("phi_vc")), QString("1.09"));
    QVERIFY(r.passes);
    DesignData slab = Pad();
    slab.element = Element::Slab;
    QCOMPARE(Shown(Aci318().Check(slab).Results().Value("vu")), QString("0.94"));
    // Pressure enough to carry the whole load inside the section: Vu is 0.
    DesignData crushing = Pad();
    crushing.W = 900;
    QCOMPARE(Shown(Aci318().Check(crushing).Results().Value("Vu")), QString("0.00"));
    // A circular column: ACI 318-19 is not covered here, as for a slab.
    DesignData circular = Pad();
    circular.Circular = true;
    const CheckOutcome refused = Aci318().Check(circular);
    QVERIFY(refused.Stopped());
    QCOMPARE(QString(refused.StopReason()), QString(aci318::NotCoveredReason));
}

// What stops a footing's check, under each code, with its reason.
void FootingTest::refusals_data() {
    QTest::addColumn<DesignData>("inputs");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("reason");
    const QString onlyCaseOne = footing::OnlyCaseOneReason;
    const QString tooSmall = "Under EN 1992-1-1 no perimeter fits inside the pad: the pad is hardly larger than the column.";
    const int notCovered = static_cast<int>(CheckStop::CaseNotCovered);
    for (const char* code : {"bs8110", "en1992", "en1992-uk", "aci318"}) {
        for (const int caseNumber : {2, 5, 10}) {
            DesignData other = Pad();
            other.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
            QTest::addRow("%s: case %d", code, caseNumber) << other << code << notCovered << onlyCaseOne;
        }
        DesignData circularEdge = Pad();
        circularEdge.Circular = true;
        circularEdge.CaseIdx = 1;
        QTest::addRow("%s: circular column in case 2", code) << circularEdge << code << notCovered << onlyCaseOne;
    }
    // The first perimeter, at d/20 = 26 mm, must stand short of the edge.
    DesignData tight = Pad();
    tight.Lx = 45;  // (450 - 400)/2 = 25 mm, short of d/20 = 26 mm
    QTest::newRow("en1992: edge short of d/20") << tight << "en1992" << notCovered << tooSmall;
    QTest::newRow("en1992-uk: edge short of d/20") << tight << "en1992-uk" << notCovered << tooSmall;
    DesignData smaller = Pad();
    smaller.Ly = 30;
    QTest::newRow("en1992: pad narrower than the column") << smaller << "en1992" << notCovered << tooSmall;
}

void FootingTest::refusals() {
    QFETCH(DesignData, inputs);
    QFETCH(QString, code);
    QFETCH(int, stop);
    QFETCH(QString, reason);
    const DesignCode& checked = *&CodeWithKey(code.toStdString())->code();
    const CheckOutcome outcome = checked.Check(inputs);
    QVERIFY(outcome.Stopped());
    QCOMPARE(static_cast<int>(outcome.Stop()), stop);
    QCOMPARE(QString(outcome.StopReason()), reason);
    QVERIFY(!checked.Passes(inputs));
    // Neither the pad's edge nor the case gives a perimeter to show.
    QVERIFY(!outcome.P.has_value());
}

// W is the ground's pressure in every code's footing, and the pad's sides
// are inputs of a footing: a zero stops it. EN 1992-1-1's slab leaves W out,
// and a footing under it leaves Fy out, for it takes no links.
void FootingTest::groundPressureIsTestedForEveryFooting() {
    for (const DesignCode* code : {&Bs8110(), &En1992(), &En1992Uk(), &Aci318()}) {
        for (const Input input : {Input::W, Input::Lx, Input::Ly}) {
            DesignData zero = Pad();
            zero.*RowOf(input).value = 0;
            const CheckOutcome outcome = code->Check(zero);
            QVERIFY(outcome.Stopped());
            QCOMPARE(outcome.Stop(), CheckStop::ZeroValue);
            InputSet named;
            named.Add(input);
            QCOMPARE(outcome.Cause().inputs, named);
        }
        QVERIFY(code->ForElement(Element::Footing).UsedInputs(Element::Footing).Has(Input::W));
    }
    QVERIFY(!En1992().UsedInputs(Element::Slab).Has(Input::W));
    DesignData noSteelStrength = Pad();
    noSteelStrength.Fy = 0;
    QVERIFY(!En1992().Check(noSteelStrength).Stopped());
}

// BS 8110's footing: the ground pressure inside each perimeter taken off
// as the slab load is, the first perimeter checked however far it reaches,
// and further ones only short of the pad's edge.
void FootingTest::bsFootingPerimeters_data() {
    QTest::addColumn<DesignData>("inputs");
    QTest::addColumn<int>("perimeters");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("warnings");
    const QString reaches = "The first perimeter reaches the pad's edge: punching does not govern there.";
    // The pad: P = 4 (40 + 3 x 52) x 10 = 7840 mm at 78 cm, inside
    // the pad's edge at 110 cm; A = 1.96^2 = 3.8416 m2, Qnet = 180 - 3.84 x
    // 26.6 = 77.81 t, V = 77.81 x 1000/(7840 x 52) = 0.19.
    QTest::newRow("the issue's pad passes") << Pad() << 1 << true
                                            << QStringList{"No links needed: perimeter 1 passes."} << QStringList{};
    // Three times the load fails; the next perimeter, at 117 cm, lies past
    // the edge at 110 cm.
    DesignData heavy = Pad();
    heavy.Q = 540;
    QTest::newRow("the edge ends the list")
        << heavy << 1 << false
        << QStringList{DeepenTheBase, "Further perimeters stop before the pad's edge, 110.00 cm from the faces."}
        << QStringList{};
    // On a 6 m pad the edge stands 280 cm out: the third perimeter, at 156
    // cm, passes: A = 3.52^2 = 12.39 m2, Qnet = 540 - 12.39 x 26.6 = 210.42,
    // V = 210.42 x 1000/(14080 x 52) = 0.28 <= Vc = 0.38.
    DesignData wide = heavy;
    wide.Lx = 600;
    wide.Ly = 600;
    QTest::newRow("the list ends inside the pad") << wide << 3 << false << QStringList{DeepenTheBase} << QStringList{};
    // 900 t on 2 t/m2: perimeters at 78, 117, 156, 195, 234 and 273 cm, the
    // last still failing (A = 5.86^2 = 34.34 m2, Qnet = 900 - 68.68 =
    // 831.32, V = 831.32 x 1000/(23440 x 52) = 0.68), the next at 312 cm
    // past the edge.
    DesignData pressed = wide;
    pressed.Q = 900;
    pressed.W = 2;
    QTest::newRow("further perimeters up to the edge")
        << pressed << 6 << false
        << QStringList{DeepenTheBase, "Further perimeters stop before the pad's edge, 280.00 cm from the faces."}
        << QStringList{};
    // A 1.5 m pad: the edge at 55 cm, short of the first perimeter at 78.
    DesignData small = Pad();
    small.Lx = 150;
    small.Ly = 150;
    QTest::newRow("the first perimeter reaches the edge")
        << small << 1 << true << QStringList{"No links needed: perimeter 1 passes."} << QStringList{reaches};
    DesignData smallHeavy = small;
    smallHeavy.Q = 540;
    QTest::newRow("the first perimeter past the edge, failing")
        << smallHeavy << 1 << false
        << QStringList{DeepenTheBase, "Further perimeters stop before the pad's edge, 55.00 cm from the faces."}
        << QStringList{reaches};
}

void FootingTest::bsFootingPerimeters() {
    QFETCH(DesignData, inputs);
    QFETCH(int, perimeters);
    QFETCH(bool, passes);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, warnings);
    const CheckOutcome outcome = Bs8110().Check(inputs);
    QVERIFY(!outcome.Stopped());
    const CheckResults& results = outcome.Results();
    QCOMPARE(static_cast<int>(results.table.Rows()), perimeters);
    QCOMPARE(results.passes, passes);
    QStringList shownWarnings;
    for (const std::string_view warning : results.warnings) shownWarnings << QString::fromUtf8(warning);
    QCOMPARE(shownWarnings, warnings);
    // The warnings stand apart from the further lines, under the verdict's.
    QCOMPARE(Lines(inputs, outcome), lines);
    // No links in a footing: the table's column of them is empty.
    const auto links = std::find_if(results.table.columns.begin(), results.table.columns.end(),
                                    [](const TableColumn& column) { return std::string(column.key) == "Asv"; });
    QVERIFY(links != results.table.columns.end());
    for (std::size_t row = 0; row < results.table.Rows(); ++row) {
        QVERIFY(results.table.At(row, static_cast<std::size_t>(links - results.table.columns.begin())).absent);
    }
}

// A slab's check leaves the pad's sides out, under every code: zeros there
// stop nothing, and the results are those of a slab.
void FootingTest::slabLeavesThePadOut() {
    DesignData slab;
    QCOMPARE(slab.element, Element::Slab);
    QCOMPARE(slab.Lx, 0.0f);
    for (const DesignCode* code : {&Bs8110(), &En1992(), &En1992Uk(), &Aci318()}) {
        const CheckOutcome outcome = code->Check(slab);
        QVERIFY(!outcome.Stopped());
        QCOMPARE(outcome.Results().code, code);
        for (const std::string_view warning : outcome.Results().warnings) {
            QVERIFY2(warning.find("pad") == std::string_view::npos, std::string(warning).c_str());
        }
        QVERIFY(!code->UsedInputs(Element::Slab).Has(Input::Lx));
        QVERIFY(!code->UsedInputs(Element::Slab).Has(Input::Ly));
    }
}

// A footing's lines in each unit system, as a slab's are. The pad
// to EN 1992-1-1 governs at r = 442 mm (17.40 in), u = 1600 + 2 pi 442 =
// 4377.17 mm (172.33 in), 0.266 x (160000 + 1600 x 442 + pi 442^2) =
// 393934 N = 393.93 kN (88.56 kip) taken off, vEd = 0.6177 N/mm2 (89.60
// psi) against vRd = 0.39534 x 1040/442 = 0.9302 (134.92 psi); its
// perimeters stand at r = 26 (1.02 in) to 1040 mm (40.94 in). BS 8110's
// pad under 540 t stops at its edge, 110 cm (43.31 in) from the faces.
void FootingTest::footingLinesInEachSystem_data() {
    QTest::addColumn<bool>("en");
    QTest::addColumn<DesignData>("inputs");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("EN 1992-1-1, tons and cm")
        << true << Pad() << "t-cm"
        << QStringList{"Perimeters checked: 40, at r = 2.60 to 104.00 cm, out to 2d.",
                       "Governing at r = 44.20 cm: u = 4377 mm, 39.39 tons taken off, vEd = 0.62 <= vRd = 0.93 N/mm2."};
    QTest::newRow("EN 1992-1-1, kN and mm")
        << true << Pad() << "kN-mm"
        << QStringList{"Perimeters checked: 40, at r = 26.00 to 1040.00 mm, out to 2d.",
                       "Governing at r = 442.00 mm: u = 4377 mm, 393.93 kN taken off, vEd = 0.62 <= vRd = 0.93 N/mm2."};
    QTest::newRow("EN 1992-1-1, kip and inch")
        << true << Pad() << "kip-in"
        << QStringList{"Perimeters checked: 40, at r = 1.02 to 40.94 in, out to 2d.",
                       "Governing at r = 17.40 in: u = 172 in, 88.56 kip taken off, vEd = 89.60 <= vRd = 134.92 psi."};
    DesignData heavy = Pad();
    heavy.Q = 540;
    QTest::newRow("BS 8110, kN and mm")
        << false << heavy << "kN-mm"
        << QStringList{DeepenTheBase, "Further perimeters stop before the pad's edge, 1100.00 mm from the faces."};
    QTest::newRow("BS 8110, kip and inch")
        << false << heavy << "kip-in"
        << QStringList{DeepenTheBase, "Further perimeters stop before the pad's edge, 43.31 in from the faces."};
}

void FootingTest::footingLinesInEachSystem() {
    QFETCH(bool, en);
    QFETCH(DesignData, inputs);
    QFETCH(QString, system);
    QFETCH(QStringList, lines);
    const CheckOutcome outcome = (en ? En1992() : Bs8110()).Check(inputs);
    QVERIFY(!outcome.Stopped());
    const UnitSystem* units = FindUnitSystem(system.toStdString());
    QVERIFY(units != nullptr);
    QCOMPARE(Lines(inputs, outcome, *units), lines);
}

QTEST_APPLESS_MAIN(FootingTest)

#include "tst_footing.moc"
