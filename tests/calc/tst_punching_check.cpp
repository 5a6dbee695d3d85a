#include <QtTest>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "results_view.h"
#include "calc/number_text.h"
#include "calc/punching_check.h"
#include "std_string_compare.h"

using namespace punchcheck;

namespace {

// What the window would show of an outcome: the perimeter, then the stop or the verdict.
QString Shown(const CheckOutcome& outcome) {
    QString shown = "perimeter " + Text(outcome.P ? FormatPerimeter(*outcome.P) : "none") + " | ";
    if (outcome.Stopped()) return shown + (outcome.Stop() == CheckStop::ZeroValue ? "zero value" : "out of range");
    return shown + (outcome.Results().passes ? "passes" : "fails");
}

// The check of `data` with the case factor asked for or not.
CheckOutcome CheckOf(DesignData data, bool factor) {
    data.caseFactor = factor;
    return CalcCheck(data);
}

float DesignData::*FieldNamed(const QString& name) {
    static const QMap<QString, float DesignData::*> fields = {
        {"Fy", &DesignData::Fy}, {"Fcu", &DesignData::Fcu}, {"W", &DesignData::W}, {"Q", &DesignData::Q},
        {"d", &DesignData::d},   {"As", &DesignData::As},   {"a", &DesignData::a}, {"b", &DesignData::b}};
    return fields.value(name);
}

}  // namespace

class PunchingCheckTest : public QObject {
    Q_OBJECT
private slots:
    void fullChecks_data();
    void fullChecks();
    void stops_data();
    void stops();
    void overflowingResultsStop();
    void equalStressesPass();
    void steelRatioCountsAtMostThreePerCent_data();
    void steelRatioCountsAtMostThreePerCent();
    void theFactorUsedTravelsWithTheResults();
    void vcIsTheSameHoweverOftenAndInWhateverOrder();
};

// Inputs, case and factor, then the shown texts of every result and the verdict.
void PunchingCheckTest::fullChecks_data() {
    QTest::addColumn<float>("Fcu");
    QTest::addColumn<float>("W");
    QTest::addColumn<float>("Q");
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("As");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("caseIdx");
    QTest::addColumn<bool>("factor");
    QTest::addColumn<QString>("P");
    QTest::addColumn<float>("A");
    QTest::addColumn<float>("K");
    QTest::addColumn<float>("Qnet");
    QTest::addColumn<QString>("V");
    QTest::addColumn<QString>("Vc");
    QTest::addColumn<bool>("passes");

    QTest::newRow("start values") << 30.f << 2.f << 10.f << 17.f << 5.f << 40.f << 20.f << 0 << false
                                  << "3240" << 0.6461f << 1.f << 8.7078f << "0.15" << "0.55" << true;
    QTest::newRow("start values with the factor") << 30.f << 2.f << 10.f << 17.f << 5.f << 40.f << 20.f << 0 << true
                                                  << "3240" << 0.6461f << 1.15f << 10.2078f << "0.18" << "0.55" << true;
    QTest::newRow("corner with the factor") << 30.f << 2.f << 10.f << 17.f << 5.f << 40.f << 20.f << 3 << true
                                            << "1110" << 0.298025f << 1.25f << 11.90395f << "0.63" << "0.55" << false;
    QTest::newRow("edge 40 cm away with the factor") << 30.f << 2.f << 10.f << 17.f << 5.f << 40.f << 20.f << 9 << true
                                                     << "2620" << 0.77805f << 1.15f << 9.9439f << "0.22" << "0.55" << true;
    QTest::newRow("square column, deep slab") << 30.f << 2.f << 100.f << 40.f << 10.f << 40.f << 40.f << 0 << false
                                              << "6400" << 2.56f << 1.f << 94.88f << "0.37" << "0.42" << true;
    QTest::newRow("Fcu above 40 counts as 40") << 50.f << 2.f << 100.f << 40.f << 10.f << 40.f << 40.f << 0 << false
                                               << "6400" << 2.56f << 1.f << 94.88f << "0.37" << "0.46" << true;
    QTest::newRow("slab load outweighs the column: Qnet clamped") << 30.f << 2.f << 1.f << 17.f << 5.f << 40.f << 20.f << 0 << false
                                                                  << "3240" << 0.6461f << 1.f << 0.f << "0.00" << "0.55" << true;
    // (40/250)^(1/4) = 0.632 would give 0.14: the size term stops at 0.67.
    QTest::newRow("very deep slab: size term floor") << 30.f << 2.f << 100.f << 250.f << 10.f << 40.f << 40.f << 0 << false
                                                     << "31600" << 62.41f << 1.f << 0.f << "0.00" << "0.15" << true;
    QTest::newRow("heavy column") << 30.f << 2.f << 60.f << 17.f << 5.f << 40.f << 20.f << 0 << false
                                  << "3240" << 0.6461f << 1.f << 58.7078f << "1.06" << "0.55" << false;
}

void PunchingCheckTest::fullChecks() {
    QFETCH(float, Fcu); QFETCH(float, W); QFETCH(float, Q); QFETCH(float, d);
    QFETCH(float, As); QFETCH(float, a); QFETCH(float, b);
    QFETCH(int, caseIdx); QFETCH(bool, factor);
    QFETCH(QString, P); QFETCH(float, A); QFETCH(float, K); QFETCH(float, Qnet);
    QFETCH(QString, V); QFETCH(QString, Vc); QFETCH(bool, passes);

    DesignData data;
    data.Fcu = Fcu; data.W = W; data.Q = Q; data.d = d; data.As = As; data.a = a; data.b = b;
    data.CaseIdx = static_cast<std::int16_t>(caseIdx);
    const DesignData inputs = data;
    const CheckOutcome outcome = CheckOf(data, factor);

    QCOMPARE(Shown(outcome), "perimeter " + P + " | " + (passes ? "passes" : "fails"));
    const ResultsView r = ViewOf(outcome);
    QCOMPARE(double(r.A), double(A));
    QCOMPARE(double(r.K), double(K));
    QCOMPARE(r.factorApplied, factor);
    QCOMPARE(double(r.Qnet), double(Qnet));
    QCOMPARE(Text(FormatValue(r.V)), V);
    QCOMPARE(Text(FormatValue(r.Vc)), Vc);
    QVERIFY(data == inputs);  // the check only reads the inputs
}

// One input changed from the start values, case 2: the perimeter is known
// before the stop, and no results come with it.
void PunchingCheckTest::stops_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("P");
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("W zero") << "W" << 0.f << "zero value" << "1820";
    QTest::newRow("Fy zero") << "Fy" << 0.f << "zero value" << "1820";
    QTest::newRow("d zero") << "d" << 0.f << "zero value" << "800";
    QTest::newRow("b zero") << "b" << 0.f << "zero value" << "1420";
    QTest::newRow("negative zero counts as zero") << "As" << -0.f << "zero value" << "1820";
    QTest::newRow("negative Fcu") << "Fcu" << -30.f << "out of range" << "1820";
    QTest::newRow("negative Q") << "Q" << -10.f << "out of range" << "1820";
    QTest::newRow("negative d") << "d" << -17.f << "out of range" << "-220";
    QTest::newRow("negative a") << "a" << -40.f << "out of range" << "1020";
    QTest::newRow("negative As") << "As" << -5.f << "out of range" << "1820";
    QTest::newRow("infinite Fy") << "Fy" << inf << "out of range" << "1820";
    QTest::newRow("infinite W") << "W" << inf << "out of range" << "1820";
    QTest::newRow("infinite a") << "a" << inf << "out of range" << "none";
    // Finite sides whose perimeter overflows a float: V would come out 0 and
    // pass. A perimeter no float holds is left out of the outcome.
    QTest::newRow("perimeter beyond a float") << "a" << 3e38f << "out of range" << "none";
}

void PunchingCheckTest::stops() {
    QFETCH(QString, field);
    QFETCH(float, value);
    QFETCH(QString, stop);
    QFETCH(QString, P);

    DesignData data;
    data.CaseIdx = 1;
    data.*FieldNamed(field) = value;
    const CheckOutcome outcome = CheckOf(data, true);
    QCOMPARE(Shown(outcome), "perimeter " + P + " | " + stop);
}

void PunchingCheckTest::overflowingResultsStop() {
    // Finite inputs whose products overflow a float: the enclosed area, or
    // the stress of an enormous load over a vanishing depth.
    const DesignData before;

    DesignData huge = before;
    huge.a = huge.b = 1e30f;
    const CheckOutcome hugeOutcome = CheckOf(huge, false);
    QVERIFY(hugeOutcome.Stopped());
    QCOMPARE(hugeOutcome.Stop(), CheckStop::OutOfRange);

    DesignData thin = before;
    thin.Q = 3e38f;
    thin.d = 1e-30f;
    thin.a = thin.b = 1e-30f;
    const CheckOutcome thinOutcome = CheckOf(thin, false);
    QVERIFY(thinOutcome.Stopped());
    QCOMPARE(thinOutcome.Stop(), CheckStop::OutOfRange);
}

void PunchingCheckTest::equalStressesPass() {
    // Q chosen so that V comes out at exactly the 0.55 of Vc.
    DesignData data;
    data.Q = 31.6;   // Qnet 30.3078, V = 30307.8 / 55080 = 0.5502...
    const ResultsView r = ViewOf(CheckOf(data, false));
    QCOMPARE(Text(FormatValue(r.V)), QString("0.55"));
    QCOMPARE(double(r.V), double(r.Vc));
    QVERIFY(r.passes);
}

// Start values but for As, d and Q. The steel ratio As / d is in per cent;
// above 3 it adds nothing to the concrete's strength.
void PunchingCheckTest::steelRatioCountsAtMostThreePerCent_data() {
    QTest::addColumn<float>("As");
    QTest::addColumn<float>("d");
    QTest::addColumn<float>("Q");
    QTest::addColumn<QString>("Vc");
    QTest::addColumn<bool>("passes");
    // (3)^(1/3) in place of (5)^(1/3): 1.36 would pass a column that fails.
    QTest::newRow("ratio 5 counts as 3") << 100.f << 20.f << 95.f << "1.15" << false;
    QTest::newRow("ratio exactly 3") << 60.f << 20.f << 95.f << "1.15" << false;
    QTest::newRow("ratio just below 3 is its own") << 59.f << 20.f << 10.f << "1.14" << true;
}

void PunchingCheckTest::steelRatioCountsAtMostThreePerCent() {
    QFETCH(float, As);
    QFETCH(float, d);
    QFETCH(float, Q);
    QFETCH(QString, Vc);
    QFETCH(bool, passes);
    DesignData data;
    data.As = As;
    data.d = d;
    data.Q = Q;
    const ResultsView r = ViewOf(CheckOf(data, false));
    QCOMPARE(Text(FormatValue(r.Vc)), Vc);
    QCOMPARE(r.passes, passes);
}

void PunchingCheckTest::theFactorUsedTravelsWithTheResults() {
    // A check asked for no factor has K = 1 and says so.
    DesignData data;
    const ResultsView plain = ViewOf(CheckOf(data, false));
    QCOMPARE(plain.factorApplied, false);
    QCOMPARE(double(plain.K), 1.0);
    const ResultsView factored = ViewOf(CheckOf(data, true));
    QCOMPARE(factored.factorApplied, true);
    QCOMPARE(double(factored.K), double(1.15f));
}

void PunchingCheckTest::vcIsTheSameHoweverOftenAndInWhateverOrder() {
    // More records than the check keeps results for, so that some share a
    // place there; each must still get the vc of its own Fcu, As and d.
    std::vector<DesignData> records;
    for (float fcu = 20; fcu <= 60; fcu += 5) {
        for (float as = 1; as <= 12.5f; as += 1.25f) {
            for (float d = 10; d <= 40; d += 2.5f) {
                DesignData data;
                data.Fcu = fcu;
                data.As = as;
                data.d = d;
                records.push_back(data);
            }
        }
    }
    auto vcOf = [](const DesignData& data) {
        const CheckOutcome outcome = CheckOf(data, false);
        return outcome.Stopped() ? -1.0f : ViewOf(outcome).Vc;
    };
    // A thread of its own starts with nothing kept: every vc there is worked out.
    std::vector<float> firstTime;
    std::thread([&] {
        for (const DesignData& data : records) firstTime.push_back(vcOf(data));
    }).join();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = records.size(); k-- > 0;) {
            // Taken out of order, and each twice in a row.
            const std::size_t i = k * 7919 % records.size();
            QCOMPARE(std::bit_cast<std::uint32_t>(vcOf(records[i])), std::bit_cast<std::uint32_t>(firstTime[i]));
            QCOMPARE(std::bit_cast<std::uint32_t>(vcOf(records[i])), std::bit_cast<std::uint32_t>(firstTime[i]));
        }
    }
}

QTEST_APPLESS_MAIN(PunchingCheckTest)
#include "tst_punching_check.moc"
