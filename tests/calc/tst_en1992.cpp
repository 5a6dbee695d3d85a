#include <QtTest>

#include <cmath>
#include <numbers>

#include "results_view.h"
#include "calc/en1992.h"
#include "calc/passing_sizes.h"

using namespace punchcheck;
using namespace punchcheck::en1992;

namespace {

constexpr double Pi = std::numbers::pi;

DesignData Column(int caseNumber, float a, float b, float d) {
    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.a = a;
    data.b = b;
    data.d = d;
    return data;
}

// Within `share` of the printed value, which the sources round.
bool Near(double worked, double printed, double share) { return std::abs(worked - printed) <= share * std::abs(printed); }

}  // namespace

class En1992Test : public QObject {
    Q_OBJECT
private slots:
    void publishedEdgeColumns_data();
    void publishedEdgeColumns();
    void perimetersOfEachCase_data();
    void perimetersOfEachCase();
    void strengthClasses_data();
    void strengthClasses();
    void resistance_data();
    void resistance();
    void refusals_data();
    void refusals();
    void linksUnderEachAnnex();
    void verdictComparesUnroundedValues();
    void passingSizesUnderThisCode();
};

// Two published worked examples of edge columns, at the level of the
// code's formulas (N, mm), with what each prints. Their columns stand at a
// free edge along side a (case 2): a is c2 along the edge, b is c1.
void En1992Test::publishedEdgeColumns_data() {
    QTest::addColumn<double>("a");  // cm
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("d");  // mm
    QTest::addColumn<double>("VEd");  // N
    QTest::addColumn<double>("rho");
    QTest::addColumn<double>("vRdcUsed");  // the vRd,c the source carries on with
    QTest::addColumn<QList<double>>("printed");  // u0, vEd0, vRdmax, u1, vEd, k, vRdc, uout
    // The Concrete Centre, Worked Examples to Eurocode 2, edge column C1.
    QTest::newRow("C1, 400 x 400, d 250") << 40.0 << 40.0 << 250.0 << 609.5e3 << 0.0074 << 0.64
                                          << QList<double>{1150, 2.97, 5.28, 2771, 1.23, 1.89, 0.64, 5333};
    // Structville, edge column B1.
    QTest::newRow("B1, 230 along x 450, d 213") << 23.0 << 45.0 << 213.0 << 400e3 << 0.00582 << 0.613
                                                << QList<double>{869, 3.025, 5.28, 2468, 1.065, 1.969, 0.613, 4289};
}

void En1992Test::publishedEdgeColumns() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, d);
    QFETCH(double, VEd);
    QFETCH(double, rho);
    QFETCH(double, vRdcUsed);
    QFETCH(QList<double>, printed);
    const DesignData column = Column(2, static_cast<float>(a), static_cast<float>(b), static_cast<float>(d / 10));
    const double beta = Beta(column.CaseIdx, true);
    QCOMPARE(beta, 1.4);
    const double u0 = 10 * FaceLength(column);
    const double u1 = 10 * ControlPerimeter(column);
    const double k = SizeFactor(d);
    const double vRdc = ShearResistance(k, rho, 30, UnitedKingdom);
    const QList<double> worked = {u0,        beta * VEd / (u0 * d), FaceResistance(30, UnitedKingdom), u1,
                                  beta * VEd / (u1 * d), k,         vRdc,  beta * VEd / (vRdcUsed * d)};
    // k is printed cut to two decimals in the first source.
    const QList<double> shares = {0.001, 0.005, 0.001, 0.001, 0.005, 0.003, 0.005, 0.001};
    for (int i = 0; i < printed.size(); ++i) {
        QVERIFY2(Near(worked[i], printed[i], shares[i]),
                 qPrintable(QString("value %1: worked %2, printed %3").arg(i).arg(worked[i]).arg(printed[i])));
    }
    if (d == 250) {
        // r_out = (5333 - 1200) / pi = 1315 mm; the last link perimeter within 1315 - 1.5 d.
        const double rOut = 10 * DistanceOfPerimeter(column, 533.3);
        QVERIFY2(Near(rOut, 1315, 0.001), qPrintable(QString::number(rOut)));
        QVERIFY(Near(rOut - OutermostLinkInside * d, 940, 0.002));
    } else {
        // The UK annex's limit with links: vEd <= 2 vRd,c = 1.226.
        QVERIFY(Near(LinksLimitTimesVRdc * vRdc, 1.226, 0.002));
    }
}

// u1 and u0 with a = 40, b = 20, d = 17 (D = 40 for the circular column).
void En1992Test::perimetersOfEachCase_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<double>("u1");
    QTest::addColumn<double>("u0");
    const double a = 40, b = 20, d = 17, D = 40;
    QTest::newRow("1") << 1 << false << 2 * a + 2 * b + 4 * Pi * d << 2 * a + 2 * b;
    QTest::newRow("1 circular") << 1 << true << Pi * (D + 4 * d) << Pi * D;
    QTest::newRow("2") << 2 << false << a + 2 * b + 2 * Pi * d << std::min(a + 3 * d, a + 2 * b);
    QTest::newRow("3") << 3 << false << 2 * a + b + 2 * Pi * d << std::min(b + 3 * d, b + 2 * a);
    QTest::newRow("4") << 4 << false << a + b + Pi * d << std::min(3 * d, a + b);
    QTest::newRow("10: out to the edge is shorter")
        << 10 << false << std::min(2 * a + 2 * b + 4 * Pi * d, a + 2 * b + 80 + 2 * Pi * d) << 2 * a + 2 * b;
    QTest::newRow("11") << 11 << false << std::min(2 * a + 2 * b + 4 * Pi * d, 2 * a + b + 80 + 2 * Pi * d)
                        << 2 * a + 2 * b;
}

void En1992Test::perimetersOfEachCase() {
    QFETCH(int, caseNumber);
    QFETCH(bool, circular);
    QFETCH(double, u1);
    QFETCH(double, u0);
    DesignData column = Column(caseNumber, 40, circular ? 40 : 20, 17);
    column.Circular = circular;
    QVERIFY(std::abs(ControlPerimeter(column) - u1) < 1e-9);
    QVERIFY(std::abs(FaceLength(column) - u0) < 1e-9);
    // The distance at which the perimeter is u1 long is 2d.
    QVERIFY(std::abs(DistanceOfPerimeter(column, u1) - 2 * 17) < 1e-9);
    const CheckOutcome outcome = En1992().Check(column);
    QCOMPARE(outcome.P, std::optional(static_cast<float>(10 * u1)));
    QCOMPARE(ViewOf(outcome).face.P0, static_cast<float>(10 * u0));
}

// A cube strength belongs to the highest class whose cube strength it
// reaches: no value between two classes, which lay on the unsafe side.
void En1992Test::strengthClasses_data() {
    QTest::addColumn<float>("cube");
    QTest::addColumn<QString>("strengthClass");  // empty: outside the classes, the check stops
    QTest::addColumn<double>("fck");
    QTest::newRow("just below the lowest class") << 14.99f << "" << 0.0;
    QTest::newRow("the lowest class, C12/15") << 15.f << "C12/15" << 12.0;
    QTest::newRow("just below C28/35: still C25/30") << 34.99f << "C25/30" << 25.0;
    QTest::newRow("C28/35, BS 8500's, not 28.57") << 35.f << "C28/35" << 28.0;
    QTest::newRow("C32/40, BS 8500's, not 31.88") << 40.f << "C32/40" << 32.0;
    QTest::newRow("just below the highest: C80/95") << 104.99f << "C80/95" << 80.0;
    QTest::newRow("the highest class, C90/105") << 105.f << "C90/105" << 90.0;
    QTest::newRow("just above the highest class") << 105.01f << "" << 0.0;
}

void En1992Test::strengthClasses() {
    QFETCH(float, cube);
    QFETCH(QString, strengthClass);
    QFETCH(double, fck);
    const StrengthClass* found = ClassReached(cube, StrengthKind::Cube);
    QCOMPARE(found ? QString(found->name) : QString(), strengthClass);
    DesignData column = Column(1, 40, 20, 17);
    column.Fcu = cube;
    for (const DesignCode* code : {&En1992(), &En1992Uk()}) {
        const CheckOutcome outcome = code->Check(column);
        if (strengthClass.isEmpty()) {
            QVERIFY(outcome.Stopped());
            QCOMPARE(outcome.Stop(), CheckStop::StrengthNotInClasses);
            continue;
        }
        QVERIFY(!outcome.Stopped());
        const En1992Values detail = *ViewOf(outcome).en1992;
        QCOMPARE(QString::fromUtf8(detail.strengthClass.data(), qsizetype(detail.strengthClass.size())), strengthClass);
        QCOMPARE(double(detail.fck), fck);
    }
}

void En1992Test::resistance_data() {
    QTest::addColumn<double>("rho");
    QTest::addColumn<double>("fck");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<double>("expected");
    const double k = 1 + std::sqrt(200.0 / 250);
    const auto term = [k](double rho, double fck) { return 0.12 * k * std::cbrt(100 * rho * fck); };
    const auto vmin = [k](double fck) { return 0.035 * std::pow(k, 1.5) * std::sqrt(fck); };
    QTest::newRow("the steel governs") << 0.01 << 30.0 << false << term(0.01, 30);
    QTest::newRow("vmin governs") << 0.0005 << 30.0 << false << vmin(30);
    QTest::newRow("rho at its cap") << 0.03 << 30.0 << false << term(0.02, 30);
    QTest::newRow("recommended: fck 60 counts whole") << 0.01 << 60.0 << false << term(0.01, 60);
    QTest::newRow("UK annex: fck counts as at most 50") << 0.01 << 60.0 << true << term(0.01, 50);
    QTest::newRow("UK annex: vmin with fck at most 50") << 0.0002 << 90.0 << true << vmin(50);
}


// k is at most 2, from d = 200 mm down.
void En1992Test::resistance() {
    QFETCH(double, rho);
    QFETCH(double, fck);
    QFETCH(bool, uk);
    QFETCH(double, expected);
    QCOMPARE(SizeFactor(150), 2.0);
    const double k = SizeFactor(250);
    QVERIFY(std::abs(ShearResistance(k, rho, fck, uk ? UnitedKingdom : Recommended) - expected) < 1e-12);
}

void En1992Test::refusals_data() {
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<bool>("refused");
    for (int number = 1; number <= 11; ++number) {
        const bool covered = number <= 4 || number >= 10;
        QTest::addRow("case %d", number) << number << false << !covered;
        QTest::addRow("case %d circular", number) << number << true << (number != 1);
    }
}

void En1992Test::refusals() {
    QFETCH(int, caseNumber);
    QFETCH(bool, circular);
    QFETCH(bool, refused);
    DesignData column = Column(caseNumber, 40, circular ? 40 : 20, 17);
    column.Circular = circular;
    for (const DesignCode* code : {&En1992(), &En1992Uk()}) {
        const CheckOutcome outcome = code->Check(column);
        QCOMPARE(outcome.Stopped() && outcome.Stop() == CheckStop::CaseNotCovered, refused);
        // The rules give no perimeter for a case they do not cover: none, not 0.
        QCOMPARE(outcome.P.has_value(), !refused);
        if (refused) QVERIFY(!code->Passes(column));
    }
}

// An interior column whose face holds while vEd is past 2 vRd,c: links
// under the recommended values, none under the UK annex.
void En1992Test::linksUnderEachAnnex() {
    DesignData column = Column(1, 60, 60, 20);
    column.As = 2;
    column.Fcu = 37;
    column.Fy = 500;
    column.Q = 150;
    const ResultsView recommended = ViewOf(En1992().Check(column));
    const ResultsView uk = ViewOf(En1992Uk().Check(column));
    QVERIFY(recommended.face.passes && uk.face.passes);
    QVERIFY(uk.V > 2 * uk.Vc);
    QVERIFY(recommended.en1992->links->permitted);
    QVERIFY(!uk.en1992->links->permitted);
    // Every value is there where links are not permitted.
    const LinksView& links = *uk.en1992->links;
    const double d = 200, u1 = 10 * ControlPerimeter(column);
    const double fywdEf = std::min(250 + 0.25 * d, 500 / 1.15);
    QVERIFY(std::abs(links.Asw - (uk.V - 0.75 * uk.Vc) * 0.75 * d * u1 / (1.5 * fywdEf) / 100) < 1e-3);
    const double uout = 150e4 / (uk.Vc * d);
    QVERIFY(std::abs(links.uout - uout) < 1e-6 * uout);
    QVERIFY(std::abs(links.rOut - (uout / 10 - 240) / (2 * Pi)) < 1e-3);
    QVERIFY(std::abs(links.xLast - (links.rOut - 1.5 * 20)) < 1e-3);
    QVERIFY(std::abs(links.AswMinLeg - 0.08 * std::sqrt(30.0) * 0.75 * d * 1.5 * d / (1.5 * 500) / 100) < 1e-5);
    // A column that passes needs none.
    column.Q = 10;
    QVERIFY(!ViewOf(En1992().Check(column)).en1992->links);
}

// vEd against vRd,c unrounded: a hair over fails even where both show alike.
void En1992Test::verdictComparesUnroundedValues() {
    DesignData column = Column(1, 40, 40, 20);
    column.Fcu = 37;
    column.As = 10;
    const double resistance = ShearResistance(SizeFactor(200), 10 / 2000.0, 30, Recommended);
    const double u1 = 10 * ControlPerimeter(column);
    const double atLimit = resistance * u1 * 200 / 1e4;  // Q, tons, at which vEd = vRd,c
    column.Q = static_cast<float>(atLimit * 0.9999);
    QVERIFY(ViewOf(En1992().Check(column)).perimeterPasses);
    column.Q = static_cast<float>(atLimit * 1.0001);
    const ResultsView over = ViewOf(En1992().Check(column));
    QVERIFY(!over.perimeterPasses);
    QVERIFY(!over.passes);
}

void En1992Test::passingSizesUnderThisCode() {
    DesignData column = Column(2, 40, 40, 20);
    column.Q = 60;
    const PassingSizes sizes = FindPassingSizes(En1992Uk(), column);
    QVERIFY(sizes.d);
    column.d = *sizes.d;
    QVERIFY(En1992Uk().Passes(column));
    // The steel is searched up to rho = 0.02, As = 2 d.
    QCOMPARE(En1992Uk().SteelAtCap(20), 40.0);
    // A face that fails leaves no steel that passes.
    column = Column(2, 40, 40, 20);
    column.Q = 1000;
    QVERIFY(!ViewOf(En1992Uk().Check(column)).face.passes);
    QVERIFY(!FindPassingSizes(En1992Uk(), column).As);
}

QTEST_APPLESS_MAIN(En1992Test)
#include "tst_en1992.moc"
