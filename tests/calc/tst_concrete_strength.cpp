#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "calc/bs8110.h"
#include "calc/check_outcome.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"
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
    void classJudgedAsTheBoxShowsIt_data();
    void classJudgedAsTheBoxShowsIt();
    void convertedStrengthNamesItsClass_data();
    void convertedStrengthNamesItsClass();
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
        QCOMPARE(Text(code->ConcreteLine(Column(33, Cylinder), outcome, OwnUnits)), QString("C32/40, fck = 33 N/mm2"));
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
    QCOMPARE(Text(En1992().ConcreteLine(Column(39, Cube), fromCube, OwnUnits)), QString("C30/37, fck = 30 N/mm2"));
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

// The class a strength reaches is judged in the unit its box shows it in,
// against each class's strength rounded as the box rounds it: a box that
// shows a class's strength holds that strength, and one a hundredth below
// it, the class below. In psi, C30/37's fck of 30 is 4351.1321, shown as
// 4351.13, which converts back to 29.99998: C28/35 without the rule. The
// ends of the accepted strengths are judged the same way: fck 12 and a
// cube strength of 105 are shown rounded down too.
void ConcreteStrengthTest::classJudgedAsTheBoxShowsIt_data() {
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<StrengthKind>("kind");
    QTest::addColumn<double>("bound");  // a class's strength of the kind, N/mm2
    QTest::addColumn<int>("hundredths");  // the box's text this far from the bound's
    QTest::addColumn<QString>("reached");  // empty: not accepted
    struct Bound {
        StrengthKind kind;
        double strength;
        const char* below;  // the class a hundredth below reaches
        const char* at;     // and the one at the bound
        const char* above;
    };
    const Bound bounds[] = {
        {Cylinder, 30, "C28/35", "C30/37", "C30/37"}, {Cylinder, 35, "C32/40", "C35/45", "C35/45"},
        {Cylinder, 32, "C30/37", "C32/40", "C32/40"}, {Cylinder, 12, "", "C12/15", "C12/15"},
        {Cylinder, 90, "C80/95", "C90/105", ""},      {Cube, 60, "C45/55", "C50/60", "C50/60"},
        {Cube, 25, "C16/20", "C20/25", "C20/25"},     {Cube, 37, "C28/35", "C30/37", "C30/37"},
        {Cube, 15, "", "C12/15", "C12/15"},           {Cube, 105, "C80/95", "C90/105", ""},
    };
    for (const UnitSystem& system : UnitSystems) {
        const Unit unit = UnitFor(system, UnitRole::Stress);
        for (const Bound& b : bounds) {
            const QString name = QString("%1, %2 %3").arg(QString::fromUtf8(system.key.data(), qsizetype(system.key.size())),
                                                         StatementOf(b.kind).symbol)
                                     .arg(b.strength);
            QTest::newRow(qPrintable(name + ", a hundredth below")) << unit << b.kind << b.strength << -1 << b.below;
            QTest::newRow(qPrintable(name + ", as shown")) << unit << b.kind << b.strength << 0 << b.at;
            QTest::newRow(qPrintable(name + ", a hundredth above")) << unit << b.kind << b.strength << 1 << b.above;
        }
    }
}

void ConcreteStrengthTest::classJudgedAsTheBoxShowsIt() {
    QFETCH(Unit, unit);
    QFETCH(StrengthKind, kind);
    QFETCH(double, bound);
    QFETCH(int, hundredths);
    QFETCH(QString, reached);
    // The bound as the box shows it, and that text moved by hundredths.
    const double shown = ReadNumber(FormatInBox(Convert(bound, StrengthUnit, unit), unit)) + hundredths / 100.0;
    const double strength = StrengthAsShown(shown, unit, kind);
    QCOMPARE(ClassName(ClassReached(strength, kind)), reached);
    QCOMPARE(StrengthAccepted(strength, kind), !reached.isEmpty());
    // At the bound the box holds the class's strength itself; off it, what
    // the box shows, converted.
    QCOMPARE(strength, hundredths == 0 ? bound : Convert(shown, unit, StrengthUnit));
    // A value that the box rounds to the bound's text is the bound too.
    const double near = Convert(bound, StrengthUnit, unit) + 0.004;
    if (ReadNumber(FormatInBox(near, unit)) == ReadNumber(FormatInBox(Convert(bound, StrengthUnit, unit), unit))) {
        QCOMPARE(StrengthAsShown(near, unit, kind), bound);
    }
}

// A code given the other kind of strength names the class it went
// through, in the system's units; given its own kind, it names none.
// EN 1992-1-1 names the class of every strength.
void ConcreteStrengthTest::convertedStrengthNamesItsClass_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<float>("strength");
    QTest::addColumn<StrengthKind>("kind");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("line");
    QTest::newRow("BS 8110, fck 33") << "bs8110" << 33.f << Cylinder << "t-cm"
                                     << "C32/40, Fcu = 40 N/mm2, from fck = 33 N/mm2";
    QTest::newRow("BS 8110, fck 33, kN and mm") << "bs8110" << 33.f << Cylinder << "kN-mm"
                                                << "C32/40, Fcu = 40 N/mm2, from fck = 33 N/mm2";
    // 40 and 33 N/mm2 over 0.0068947572931684 N/mm2 a psi.
    QTest::newRow("BS 8110, fck 33, kip and inch") << "bs8110" << 33.f << Cylinder << "kip-in"
                                                   << "C32/40, Fcu = 5801.51 psi, from fck = 4786.25 psi";
    QTest::newRow("BS 8110, a cube strength") << "bs8110" << 33.f << Cube << "t-cm" << "";
    QTest::newRow("BS 8110, fck past the classes") << "bs8110" << 95.f << Cylinder << "t-cm" << "";
    QTest::newRow("EN 1992-1-1, fck 33, kip and inch") << "en1992" << 33.f << Cylinder << "kip-in"
                                                       << "C32/40, fck = 4786.25 psi";
    QTest::newRow("EN 1992-1-1, Fcu 39") << "en1992" << 39.f << Cube << "kN-mm" << "C30/37, fck = 30 N/mm2";
}

void ConcreteStrengthTest::convertedStrengthNamesItsClass() {
    QFETCH(QString, code);
    QFETCH(float, strength);
    QFETCH(StrengthKind, kind);
    QFETCH(QString, system);
    QFETCH(QString, line);
    const DesignCode& chosen = CodeWithKey(code.toStdString())->code();
    const DesignData column = Column(strength, kind);
    const CheckOutcome outcome = chosen.Check(column);
    if (outcome.Stopped()) {
        // Past the classes the check stops, and its stop names the box.
        QCOMPARE(outcome.Stop(), CheckStop::StrengthNotInClasses);
        QCOMPARE(line, QString());
        return;
    }
    QCOMPARE(Text(chosen.ConcreteLine(column, outcome, *FindUnitSystem(system.toStdString()))), line);
}

QTEST_APPLESS_MAIN(ConcreteStrengthTest)
#include "tst_concrete_strength.moc"
