#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "calc/bs8110.h"
#include "calc/check_outcome.h"
#include "calc/concrete_strength.h"
#include "calc/design_code.h"
#include "calc/en1992.h"
#include "std_string_compare.h"

using namespace punchcheck;

Q_DECLARE_METATYPE(punchcheck::StrengthKind)
Q_DECLARE_METATYPE(punchcheck::Unit)

namespace {

constexpr StrengthKind Cube = StrengthKind::Cube;
constexpr StrengthKind Cylinder = StrengthKind::Cylinder;

// The window's start column, with the strength typed as `kind`.
DesignData Column(float strength, StrengthKind kind) {
    DesignData data;
    data.Fcu = strength;
    data.FcuKind = kind;
    return data;
}

QString ClassName(const StrengthClass* c) { return c ? QString(c->name) : QString(); }

}  // namespace

class ConcreteStrengthTest : public QObject {
    Q_OBJECT
private slots:
    void strengthAs_data();
    void strengthAs();
    void findStrengthClass_data();
    void findStrengthClass();
    void readStrength_data();
    void readStrength();
    void eachCodeStatesItsStrength();
    void ownKindIsTakenAsTyped();
    void otherKindGoesThroughTheClass();
    void rangeStops_data();
    void rangeStops();
};

// The class the strength reaches, and what it stands for in either kind.
void ConcreteStrengthTest::strengthAs_data() {
    QTest::addColumn<double>("strength");
    QTest::addColumn<StrengthKind>("from");
    QTest::addColumn<QString>("reached");  // empty: outside the classes
    QTest::addColumn<double>("cube");
    QTest::addColumn<double>("cylinder");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("cube 39 is C30/37's") << 39.0 << Cube << "C30/37" << 39.0 << 30.0;
    QTest::newRow("cube 40 is C32/40's") << 40.0 << Cube << "C32/40" << 40.0 << 32.0;
    QTest::newRow("cube 15, the lowest") << 15.0 << Cube << "C12/15" << 15.0 << 12.0;
    QTest::newRow("cube 105, the highest") << 105.0 << Cube << "C90/105" << 105.0 << 90.0;
    QTest::newRow("cube just below 15") << 14.99 << Cube << "" << nan << nan;
    QTest::newRow("cube just above 105") << 105.01 << Cube << "" << nan << nan;
    QTest::newRow("fck 33 stays 33, and is C32/40's") << 33.0 << Cylinder << "C32/40" << 40.0 << 33.0;
    QTest::newRow("fck 12, the lowest") << 12.0 << Cylinder << "C12/15" << 15.0 << 12.0;
    QTest::newRow("fck 90, the highest") << 90.0 << Cylinder << "C90/105" << 105.0 << 90.0;
    QTest::newRow("fck 11.99, below the classes") << 11.99 << Cylinder << "" << nan << nan;
    QTest::newRow("fck 90.5, above the classes") << 90.5 << Cylinder << "" << nan << nan;
    QTest::newRow("fck 27.9, just below C28/35") << 27.9 << Cylinder << "C25/30" << 30.0 << 27.9;
    QTest::newRow("not a number") << nan << Cube << "" << nan << nan;
}

void ConcreteStrengthTest::strengthAs() {
    QFETCH(double, strength);
    QFETCH(StrengthKind, from);
    QFETCH(QString, reached);
    QFETCH(double, cube);
    QFETCH(double, cylinder);
    QCOMPARE(ClassName(ClassReached(strength, from)), reached);
    QCOMPARE(StrengthAccepted(strength, from), !reached.isEmpty());
    const std::optional<double> asCube = StrengthAs(strength, from, Cube);
    const std::optional<double> asCylinder = StrengthAs(strength, from, Cylinder);
    QCOMPARE(asCube.has_value(), !reached.isEmpty());
    QCOMPARE(asCylinder.has_value(), !reached.isEmpty());
    if (asCube) QCOMPARE(*asCube, cube);
    if (asCylinder) QCOMPARE(*asCylinder, cylinder);
}

void ConcreteStrengthTest::findStrengthClass_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::newRow("as written") << "C32/40" << "C32/40";
    QTest::newRow("small letters") << "c90/105" << "C90/105";
    QTest::newRow("blanks round it") << "  C28/35 " << "C28/35";
    QTest::newRow("a class of no table") << "C32/41" << "";
    QTest::newRow("half a name") << "C32" << "";
    QTest::newRow("blank inside") << "C32 /40" << "";
    QTest::newRow("empty") << "" << "";
}

void ConcreteStrengthTest::findStrengthClass() {
    QFETCH(QString, text);
    QFETCH(QString, found);
    QCOMPARE(ClassName(FindStrengthClass(text.toStdString())), found);
}

// A strength box reads a class's name as the class's strength of the box's
// kind, and anything else as a stress with its unit.
void ConcreteStrengthTest::readStrength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<StrengthKind>("kind");
    QTest::addColumn<Unit>("into");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refusal");
    const Unit nmm2 = Unit::NewtonPerSquareMillimetre;
    QTest::newRow("C32/40 in a cylinder box") << "C32/40" << Cylinder << nmm2 << 32.0 << "";
    QTest::newRow("C32/40 in a cube box") << "c32/40" << Cube << nmm2 << 40.0 << "";
    QTest::newRow("C32/40 into psi") << "C32/40" << Cylinder << Unit::Psi << 32 / 0.0068947572931684 << "";
    QTest::newRow("a plain number") << "33" << Cylinder << nmm2 << 33.0 << "";
    QTest::newRow("psi into N/mm2") << "4000psi" << Cylinder << nmm2 << 4000 * 0.0068947572931684 << "";
    QTest::newRow("MPa into psi") << "27.5790291726736 MPa" << Cylinder << Unit::Psi << 4000.0 << "";
    QTest::newRow("a number then a class") << "33 C32/40" << Cube << nmm2 << 0.0
                                           << R"("33 C32/40" is not a stress (N/mm2 or psi))";
}

void ConcreteStrengthTest::readStrength() {
    QFETCH(QString, text);
    QFETCH(StrengthKind, kind);
    QFETCH(Unit, into);
    QFETCH(double, value);
    QFETCH(QString, refusal);
    const QuantityReading reading = ReadStrength(text.toStdString(), kind, into);
    QCOMPARE(Text(reading.refusal), refusal);
    QCOMPARE(reading.value, value);
    QCOMPARE(reading.whole, refusal.isEmpty());
    // A class of no table is letters alone, which read as 0 as they
    // always have: the zero stop tells of it.
    const QuantityReading unknown = ReadStrength("C33/41", kind, into);
    QCOMPARE(Text(unknown.refusal), QString());
    QCOMPARE(unknown.value, 0.0);
    QCOMPARE(unknown.whole, false);
}

void ConcreteStrengthTest::eachCodeStatesItsStrength() {
    QCOMPARE(Bs8110().Strength().kind, Cube);
    QCOMPARE(QString(Bs8110().Strength().symbol), QString("Fcu"));
    for (const DesignCode* code : {&En1992(), &En1992Uk()}) {
        QCOMPARE(code->Strength().kind, Cylinder);
        QCOMPARE(QString(code->Strength().symbol), QString("fck"));
    }
}

// A strength typed in the code's own kind is the one its formulas take:
// fck = 33 stays 33 under EN 1992-1-1, which names the class it reaches.
void ConcreteStrengthTest::ownKindIsTakenAsTyped() {
    for (const DesignCode* code : {&En1992(), &En1992Uk()}) {
        const CheckOutcome outcome = code->Check(Column(33, Cylinder));
        QVERIFY(!outcome.Stopped());
        QCOMPARE(outcome.Results().Value("fck"), 33.0);
        QCOMPARE(QString(std::string(outcome.Results().words[outcome.Results().FieldIndex("class")]).c_str()),
                 QString("C32/40"));
        QCOMPARE(Text(code->ConcreteLine(outcome)), QString("C32/40, fck = 33 N/mm2"));
        // Any other fck gives other resistances: the typed one is used.
        const CheckOutcome classOwn = code->Check(Column(32, Cylinder));
        QVERIFY(classOwn.Results().Value("vRdc") < outcome.Results().Value("vRdc"));
    }
}

// A strength of the other kind is that of the class it reaches: fck 33
// under BS 8110 is C32/40's cube strength, 40; a cube strength of 39
// under EN 1992-1-1 is C30/37's fck, 30.
void ConcreteStrengthTest::otherKindGoesThroughTheClass() {
    const CheckOutcome fromCylinder = Bs8110().Check(Column(33, Cylinder));
    const CheckOutcome asCube = Bs8110().Check(Column(40, Cube));
    QVERIFY(!fromCylinder.Stopped());
    QCOMPARE(fromCylinder.Results(), asCube.Results());
    QCOMPARE(Bs8110().Passes(Column(33, Cylinder)), Bs8110().Passes(Column(40, Cube)));
    const CheckOutcome fromCube = En1992().Check(Column(39, Cube));
    QCOMPARE(fromCube.Results().Value("fck"), 30.0);
    QCOMPARE(Text(En1992().ConcreteLine(fromCube)), QString("C30/37, fck = 30 N/mm2"));
    QCOMPARE(fromCube.Results().Value("vRdc"), En1992().Check(Column(30, Cylinder)).Results().Value("vRdc"));
}

// Outside the classes of its kind, a strength stops every code, with the
// message naming the box it was typed in.
void ConcreteStrengthTest::rangeStops_data() {
    QTest::addColumn<float>("strength");
    QTest::addColumn<StrengthKind>("kind");
    QTest::addColumn<QString>("message");
    const QString cube = "Fcu must lie within the strength classes, from 15 to 105 N/mm2 (C12/15 to C90/105).";
    const QString cylinder = "fck must lie within the strength classes, from 12 to 90 N/mm2 (C12/15 to C90/105).";
    QTest::newRow("cube 14") << 14.f << Cube << cube;
    QTest::newRow("cube 110") << 110.f << Cube << cube;
    QTest::newRow("fck 11") << 11.f << Cylinder << cylinder;
    QTest::newRow("fck 95") << 95.f << Cylinder << cylinder;
    QTest::newRow("fck 100, a cube strength's value") << 100.f << Cylinder << cylinder;
}

void ConcreteStrengthTest::rangeStops() {
    QFETCH(float, strength);
    QFETCH(StrengthKind, kind);
    QFETCH(QString, message);
    for (const DesignCode* code : {&Bs8110(), &En1992(), &En1992Uk()}) {
        const CheckOutcome outcome = code->Check(Column(strength, kind));
        QVERIFY2(outcome.Stopped(), code->Name());
        QCOMPARE(outcome.Stop(), CheckStop::StrengthNotInClasses);
        QCOMPARE(QString(outcome.StopReason()), message);
        QVERIFY(!code->Passes(Column(strength, kind)));
    }
    // A zero or a negative strength keeps the stops it has always had.
    QCOMPARE(Bs8110().Check(Column(0, kind)).Stop(), CheckStop::ZeroValue);
    QCOMPARE(En1992().Check(Column(-30, kind)).Stop(), CheckStop::OutOfRange);
}

QTEST_APPLESS_MAIN(ConcreteStrengthTest)
#include "tst_concrete_strength.moc"
