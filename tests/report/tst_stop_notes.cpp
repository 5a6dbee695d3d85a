#include <QRegularExpression>
#include <QtTest>

#include <limits>

#include "calc/check_stops.h"
#include "calc/code_choices.h"
#include "report/check_texts.h"
#include "std_string_compare.h"

using namespace punchcheck;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Inputs changed from the window's start values: the input, its new value.
using Changes = QList<QPair<int, float>>;

QPair<int, float> Set(Input input, float value) { return {static_cast<int>(input), value}; }

}  // namespace

// Every code stops on any input or result it uses that no float holds,
// before any verdict, and its message names what is at fault.
class StopNotesTest : public QObject {
    Q_OBJECT
private slots:
    void stopsNameWhatIsAtFault_data();
    void stopsNameWhatIsAtFault();
};

// The key of the code's perimeter, the one result known before any stop:
// "P", "u1", "bo".
static QString PerimeterKey(const DesignCode& code) {
    for (const ResultField& field : code.Fields()) {
        if (field.knownBeforeStop) return field.key;
    }
    return {};
}

void StopNotesTest::stopsNameWhatIsAtFault_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("circular");
    QTest::addColumn<bool>("factor");
    QTest::addColumn<QString>("message");  // empty: the check reaches its verdict
    QTest::addColumn<QString>("inputs");   // the note's lines of the inputs at fault
    QTest::addColumn<QString>("result");   // the result beyond a float, "label unit"; empty: none

    const QString zero = "Zero value not accepted !!", range = "Value out of range !!";
    for (const CodeChoice& choice : CodeChoices) {
        const QString code = choice.key;
        const bool bs = &choice == &DefaultCode();
        const auto row = [&](const char* tag) { return &(QTest::addRow("%s: %s", choice.key, tag) << code); };
        *row("W zero") << Changes{Set(Input::W, 0)} << 1 << false << false << (bs ? zero : "")
                       << (bs ? "W = 0 ton/m2" : "") << "";
        *row("W not a number") << Changes{Set(Input::W, NaN)} << 1 << false << false << (bs ? range : "")
                               << (bs ? "W is not a number" : "") << "";
        *row("Fcu not a number") << Changes{Set(Input::Fcu, NaN)} << 1 << false << false << range
                                 << "Fcu is not a number" << "";
        *row("Q beyond a float") << Changes{Set(Input::Q, Inf)} << 1 << false << false << range << "Q = 1E+39 tons"
                                 << "";
        *row("d below minus a float") << Changes{Set(Input::d, -Inf)} << 1 << false << false << range
                                      << "d = -1E+39 cm" << "";
        *row("each input at fault, in the window's order")
            << Changes{Set(Input::As, -5), Set(Input::Fy, Inf)} << 1 << false << false << range
            << "Fy = 1E+39 N/mm2\nAs = -5 cm2/m" << "";
        *row("a zero stops before a negative") << Changes{Set(Input::Fcu, -30), Set(Input::Q, 0), Set(Input::d, 0)}
                                               << 1 << false << false << zero << "Q = 0 tons\nd = 0 cm" << "";
        *row("circular: D named, b with it") << Changes{Set(Input::a, 0), Set(Input::b, 0)} << 1 << true << false
                                             << zero << "D = 0 cm" << "";
        *row("the perimeter beyond a float") << Changes{Set(Input::a, 3e38f)} << 1 << false << false << range << ""
                                             << PerimeterKey(choice.code()) + " mm";
    }
    QTest::newRow("aci318: the stress beyond a float")
        << "aci318" << Changes{Set(Input::Q, 3e38f), Set(Input::d, 1e-30f), Set(Input::a, 1e-30f), Set(Input::b, 1e-30f)}
        << 1 << false << false << range << "" << "vu N/mm2";
    // Finite inputs whose results no float holds.
    QTest::newRow("bs8110: the area beyond a float") << "bs8110" << Changes{Set(Input::a, 1e30f), Set(Input::b, 1e30f)}
                                                     << 1 << false << false << range << "" << "A m2";
    QTest::newRow("bs8110: the stress beyond a float")
        << "bs8110" << Changes{Set(Input::Q, 3e38f), Set(Input::d, 1e-30f), Set(Input::a, 1e-30f), Set(Input::b, 1e-30f)}
        << 1 << false << false << range << "" << "V N/mm2";
    // The fuzzer's column: u0 = 10 (2 a + 2 b) = 3.8E+38 mm, finite as a
    // double, infinite as a float; it was given as OK with "u0": 1e+39.
    const Changes fuzzed{Set(Input::As, 1.27e19f), Set(Input::a, 2.0e34f), Set(Input::b, 1.9e37f)};
    for (const char* code : {"en1992", "en1992-uk"}) {
        QTest::addRow("%s: the fuzzer's column, u0 beyond a float", code)
            << code << fuzzed << 11 << false << true << range << "" << "u0 mm";
        // beta VEd = 1.5 x 3E+38 tons at a corner.
        QTest::addRow("%s: the load beyond a float", code) << code << Changes{Set(Input::Q, 3e38f)} << 4 << false
                                                           << true << range << "" << "\u03b2VEd tons";
        // vEd = 1E+41 N / (3336 mm 170 mm) = 1.8E+35 far past vRd,c = 0.49:
        // Asw = 1.8E+35 x 127.5 x 3336 / (1.5 x 292.5) / 100 = 1.7E+38 cm2
        // still holds, uout = 1E+41 / (0.49 x 170) = 1.2E+39 mm does not.
        QTest::addRow("%s: the links' uout beyond a float", code) << code << Changes{Set(Input::Q, 1e37f)} << 1
                                                                 << false << false << range << "" << "uout mm";
    }
}

void StopNotesTest::stopsNameWhatIsAtFault() {
    QFETCH(QString, code);
    QFETCH(Changes, changes);
    QFETCH(int, caseNumber);
    QFETCH(bool, circular);
    QFETCH(bool, factor);
    QFETCH(QString, message);
    QFETCH(QString, inputs);
    QFETCH(QString, result);

    DesignData data;
    for (const auto& [input, value] : changes) data.*RowOf(static_cast<Input>(input)).value = value;
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.Circular = circular;
    data.caseFactor = factor;
    const DesignCode& checked = CodeWithKey(code.toStdString())->code();
    const CheckOutcome outcome = checked.Check(data);

    QCOMPARE(outcome.Stopped() ? QString(StopMessage(outcome.Stop())) : QString(), message);
    if (!outcome.Stopped()) return;
    QVERIFY(!checked.Passes(data));
    const StopCause& cause = outcome.Cause();
    const QString note = Text(StopNote(cause, data));
    QCOMPARE(cause.result ? QString(cause.result->label) + " " + UnitText(cause.result->unit) : QString(), result);
    if (!cause.result) {
        QCOMPARE(note, inputs);
        return;
    }
    // The result's own value, whatever it came to, as long as no float holds it.
    QVERIFY(cause.inputs.Empty());
    QVERIFY2(!FloatHolds(cause.result->value), qPrintable(note));
    const QString unit = QRegularExpression::escape(UnitText(cause.result->unit));
    const QRegularExpression line("^" + QRegularExpression::escape(cause.result->label) + R"( = -?\d(\.\d+)?E\+\d\d )" +
                                  unit + "$");
    QVERIFY2(line.match(note).hasMatch(), qPrintable(note));
}

QTEST_APPLESS_MAIN(StopNotesTest)
#include "tst_stop_notes.moc"
