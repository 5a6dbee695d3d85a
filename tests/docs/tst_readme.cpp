#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

#include "calc/case_table.h"
#include "calc/en1992.h"
#include "calc/punching_check.h"

using namespace punchcheck;

// The README's design basis is the engineer's reference: it must say what
// the check computes, case for case and limit for limit.
class ReadmeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void caseTableIsTheCheck();
    void limitsAreTheCheck();

private:
    QString readme;
};

void ReadmeTest::initTestCase() {
    QFile file(PUNCHCHECK_README);
    QVERIFY2(file.open(QIODevice::ReadOnly), PUNCHCHECK_README);
    readme = QString::fromUtf8(file.readAll());
}

void ReadmeTest::caseTableIsTheCheck() {
    static const QRegularExpression row(R"(^\| (\d+) \| (.+) \| (.+) \| (.+) \| ([\d.]+) \|$)",
                                        QRegularExpression::MultilineOption);
    QStringList written, checked;
    for (auto it = row.globalMatch(readme); it.hasNext();) {
        const auto m = it.next();
        written << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)}.join(" | ");
    }
    for (int i = 0; i < CaseCount; ++i) {
        const CaseRow& r = CaseTable[i];
        checked << QStringList{QString::number(i + 1), r.Position, r.PerimeterFormula, QString::fromUtf8(r.AreaFormula),
                               QString::number(r.Factor, 'f', 2)}
                       .join(" | ");
    }
    QCOMPARE(written, checked);
}

void ReadmeTest::limitsAreTheCheck() {
    QVERIFY(readme.contains(QString("fcu taken as at most %1 N/mm2").arg(bs8110::MaxFcu)));
    QVERIFY(readme.contains(QString("100 As / b d taken as at most %1").arg(bs8110::MaxSteelRatio)));
    QVERIFY(readme.contains(QString("not below %1").arg(bs8110::MinSizeTerm)));
    QVERIFY(readme.contains(QString("the lesser of %1 sqrt(fcu) and %2 N/mm2").arg(bs8110::FaceStressFactor).arg(bs8110::FaceStressCap)));
    QVERIFY(readme.contains(QString("perimeter i at x = 1.5 d + %1 d (i - 1)").arg(bs8110::PerimeterSpacing)));
    QVERIFY(readme.contains(QString("stops at %1.").arg(bs8110::MaxPerimeters)));
    QVERIFY(readme.contains(QString("max(v - vc, %1) up to\n  %2 vc").arg(bs8110::MinLinkStress).arg(bs8110::InnerBandTop)));
    QVERIFY(readme.contains(QString("max(%1 (%2 v - vc), %3) up to %4 vc").arg(bs8110::OuterBandFactor)
                                .arg(bs8110::OuterBandShare).arg(bs8110::MinLinkStress).arg(bs8110::OuterBandTop)));
    QVERIFY(readme.contains(QString("taken as at most %1 N/mm2: Fy is the links' strength").arg(bs8110::MaxLinkStrength)));
    QVERIFY(readme.contains(QString("below d = %1 cm").arg(bs8110::MinDepthForLinks)));
    // EN 1992-1-1's, from its own file.
    QVERIFY(readme.contains(QString("%1 to %2").arg(en1992::StrengthClasses[0].name, std::end(en1992::StrengthClasses)[-1].name)));
    QVERIFY(readme.contains(QString("lies beyond %1 (the largest").arg(std::numeric_limits<float>::max(), 0, 'g', 8)));
    QVERIFY(readme.contains(QString("c = %1 (recommended) or %2 (UK annex)").arg(en1992::Recommended.faceFactor)
                                .arg(en1992::UnitedKingdom.faceFactor)));
    QVERIFY(readme.contains(QString("counts fck as at most %1").arg(en1992::UnitedKingdom.maxFck)));
    QVERIFY(readme.contains(QString("max(%1 k (100 rho fck)^(1/3),\n  %2 k^1.5 fck^0.5)").arg(en1992::ShearCoefficient)
                                .arg(en1992::MinStressCoefficient)));
}

QTEST_APPLESS_MAIN(ReadmeTest)
#include "tst_readme.moc"
