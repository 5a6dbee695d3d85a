// A design code written here, in the test, and joined to the registry:
// it shows in the Code menu, the window's boxes and labels, the further
// checks panel, "Compare codes…", the page and the batch's three formats,
// with no view changed. Each view reads the code-neutral outcome alone.
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "calc/basis_text.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/quantity.h"
#include "calc/result_fields.h"
#include "report/print_report.h"
#include "shown_main_window.h"
#include "ui/form1.h"
#include "ui/window_menu.h"

using namespace punchcheck;

namespace {

// A plain code of the test's own: a perimeter 2a + 2b + 4d long, its stress
// Q over that perimeter and d against a fixed limit, and the face's stress
// against another. Its values are in the window's units: tons, cm, mm.
constexpr double TonToNewtons = 1e4;
constexpr double CmToMm = 10;
// Both limits are inclusive and lie well above the start values' stresses (0.31 and 0.49), so the
// unchanged inputs pass.
constexpr double StressLimit = 1.25;  // N/mm2
constexpr double FaceLimit = 3.5;     // N/mm2

// Each enumerator is the index of a row in TestFields and of a slot in CheckResults::values, so
// the enum and the table must keep the same order.
enum Field : std::size_t { FieldP, FieldStress, FieldLimit, FieldV0, FieldVmax, FieldLoad };
// The widths 8 and 7 are those of the batch table's columns. The two rows marked ResultCheck::Face
// drop out of the batch when a code's scope has no face check. tQ, whose row ends in false, fills
// a window box but is expected neither in the batch nor in the design basis.
constexpr ResultField TestFields[] = {
    {"tP", "tP =  ", UnitRole::Perimeter, "Test perimeter", NumberFormat::WholeNumber, 8, true},
    {"tv", "tv =  ", UnitRole::Stress, "Test stress", NumberFormat::TwoDecimals, 7},
    {"tlim", "tlim =  ", UnitRole::Stress, "Test limit", NumberFormat::TwoDecimals, 7},
    {"tv0", "tv0 =  ", UnitRole::Stress, "Test stress at the face", NumberFormat::TwoDecimals, 7, false,
     ResultCheck::Face},
    {"tvmax", "tvmax =  ", UnitRole::Stress, "Test limit at the face", NumberFormat::TwoDecimals, 7, false,
     ResultCheck::Face},
    {"tQ", "tQ =  ", UnitRole::Load, "Test load", NumberFormat::TwoDecimals, 8, false, ResultCheck::Perimeter, "",
     false},
};
// In the order of the window's labels: Label15, Label19, Label21, Label23. The & is Qt's mnemonic
// mark; text() returns it as written, so the test expects "t&v =" unchanged.
constexpr WindowBox TestBoxes[] = {{"tQ", "tQ ="}, {"tP", "tP ="}, {"tv", "t&v ="}, {"tlim", "tlim ="}};
// Check stores the addresses of these two word sets in its results, so they need static storage to
// outlive any outcome. The keys name rows of TestFields, and the views build lines such as "tv0 =
// 0.49 <= tvmax = 3.50" from them.
constexpr CheckWords TestFace = {"Test face", "tv0", "tvmax", UnitRole::Stress, " <= ", "at the test face"};
constexpr CheckWords TestPerimeter = {"Test perimeter", "tv", "tlim", UnitRole::Stress, " <= ",
                                      "at the test perimeter"};
constexpr const char* FurtherLine = "The test code's further line.";
constexpr const char* Warning = "A warning of the test code.";

// Check does the arithmetic and the other overrides mostly hand out the constants above. The class
// is left open because ScopedTestCode derives from it.
class TestCode : public DesignCode {
public:
    // The menu item, the comparison's heading and the page show this name; the batch's code column
    // shows the registry key "test-code" instead.
    const char* Name() const override { return "Test code 1"; }
    CheckOutcome Check(const DesignData& in) const override {
        // In mm, from sizes in cm: 10 x (2 x 40 + 2 x 20 + 4 x 17) = 1880.
        const auto P = static_cast<float>(CmToMm * (2 * in.a + 2 * in.b + 4 * in.d));
        // Must come before the divisions below, since a zero d would divide by zero. A zero load
        // is refused as well, which is what rejects row C2 in the batch test. The perimeter goes
        // out even with a stop.
        if (in.Q == 0 || in.d == 0 || in.a == 0 || in.b == 0) return {P, CheckStop::ZeroValue};
        const double faceLength = CmToMm * (2 * in.a + 2 * in.b);
        // Tons become newtons and d becomes mm: 10 x 10000 / (1880 x 170) = 0.31 N/mm2.
        const double stress = in.Q * TonToNewtons / (P * CmToMm * in.d);
        // The same load over the column's own outline: 100000 / (1200 x 170) = 0.49 N/mm2.
        const double faceStress = in.Q * TonToNewtons / (faceLength * CmToMm * in.d);
        CheckResults r;
        // The results keep a pointer to the code, so the code object must live longer than any
        // outcome it gives.
        r.code = this;
        r.values[FieldP] = P;
        r.values[FieldStress] = stress;
        r.values[FieldLimit] = StressLimit;
        r.values[FieldV0] = faceStress;
        r.values[FieldVmax] = FaceLimit;
        r.values[FieldLoad] = in.Q;
        r.face = {&TestFace, faceLength, faceStress, FaceLimit, faceStress <= FaceLimit};
        r.perimeter = {&TestPerimeter, P, stress, StressLimit, stress <= StressLimit};
        r.passes = r.face.passes && r.perimeter.passes;
        // Depends on the perimeter alone. This code has no design of links, so a failed perimeter
        // gives NotPermitted and LinkNeed::Needed does not occur.
        r.links = r.perimeter.passes ? LinkNeed::None : LinkNeed::NotPermitted;
        // Set on every check that isn't stopped, so an OK row of the batch carries the warning and
        // a rejected row has none.
        r.warnings = {Warning};
        // The "d" is the text the page test looks for on the sketch's chains.
        r.sketch = {SketchShape::Square, "d", true, false};
        return {P, std::move(r)};
    }
    // A stopped check counts as not passing, and the order of the && keeps Results() from being
    // asked of a stopped outcome.
    bool Passes(const DesignData& inputs) const override {
        const CheckOutcome outcome = Check(inputs);
        return !outcome.Stopped() && outcome.Results().passes;
    }
    // A constant, as Check reads Q, d, a and b but no steel.
    double SteelAtCap(float) const override { return 1; }
    std::span<const ResultField> Fields() const override { return TestFields; }
    std::span<const WindowBox> WindowBoxes() const override { return TestBoxes; }
    const char* FactorCaption() const override { return "Test factor, not used"; }
    // Each row is a text and its description. The middle one is the working, with the load filled
    // in and no description: "tv = 10.00/(tP d)".
    std::vector<PageRow> PageRows(const DesignData& inputs, const CheckOutcome& outcome,
                                  const UnitSystem& units) const override {
        return {{PageRowText(TestFields[FieldP], outcome, units), "Test perimeter 2a + 2b + 4d"},
                {"tv = " + ValueText(inputs.Q, UnitRole::Load, units) + "/(tP d)", ""},
                {PageRowText(TestFields[FieldStress], outcome, units), TestFields[FieldStress].description}};
    }
    std::vector<std::string> FurtherLines(const DesignData&, const CheckOutcome&, const UnitSystem&) const override {
        return {FurtherLine};
    }
    // The mark stands where the list of results goes: Help is expected to show the heading
    // "Results" there and the fields' descriptions, none of which is written here.
    BasisBlocks Basis() const override {
        return {BasisTitle("Design basis: Test code 1"), BasisParagraph("The test code's rules."),
                BasisMark(BasisPart::Results)};
    }
};

// A single instance with a fixed address. The registry is given this function, and outcomes point
// at the object it returns.
const DesignCode& TheTestCode() {
    static const TestCode code;
    return code;
}

// The same code with parts left out of its check, each with its words.
constexpr const char* NoFace = "Test face: none under the test code";
constexpr const char* NoSteel = "steel changes nothing under the test code";
constexpr const char* NoFactor = "No factor under the test code";
// Check is inherited, so the face is still worked out and still counts towards the verdict. It is
// the scope alone that tells the views to leave it out.
class ScopedTestCode final : public TestCode {
public:
    const char* Name() const override { return "Test code 2"; }
    // In order: the words for the face, the links, the steel and the case factor.
    CheckScope Scope() const override { return {NoFace, "no links under the test code", NoSteel, NoFactor}; }
};

const DesignCode& TheScopedTestCode() {
    static const ScopedTestCode code;
    return code;
}

// The window's start values under the test code: tP = 10 (80 + 40 + 68).
constexpr const char* ExpectedP = "1880";

}  // namespace

class AnyCodeTest : public QObject {
    Q_OBJECT
private slots:
    // CodeRegistry::TestCode is the registration, not the TestCode class above. The optional
    // delays it until the run starts and lets cleanupTestCase end it before the fixture is
    // destroyed.
    void initTestCase() { registered_.emplace(CodeChoices, CodeChoice{"test-code", TheTestCode}); }
    void cleanupTestCase() { registered_.reset(); }
    void showsInTheWindowThePanelAndCompareCodes();
    void showsOnThePage();
    void showsInTheBatch_data();
    void showsInTheBatch();
    void partsLeftOutAreSaidSoInEveryView();

private:
    // Valid between initTestCase and cleanupTestCase, as it reads the optional without a check.
    const CodeChoice& choice() const { return registered_->choice(); }
    std::optional<CodeRegistry::TestCode> registered_;
};

void AnyCodeTest::showsInTheWindowThePanelAndCompareCodes() {
    ShownMainWindow w;
    // The Code menu has its item, named by the code.
    auto* item = w.main->findChild<QAction*>(CodeActionName(choice()));
    // QVERIFY returns from the test on failure, so a missing item is not dereferenced below.
    QVERIFY(item);
    QCOMPARE(item->text(), QString("Test code 1"));
    item->trigger();
    // Compares addresses: the window must hold the registry's own entry, not an equal copy.
    QCOMPARE(&w.main->form().code(), &choice());
    // The boxes show its results under its labels.
    QCOMPARE(w.box<QLabel>("Label15")->text(), QString("tQ ="));
    QCOMPARE(w.box<QLabel>("Label19")->text(), QString("tP ="));
    QCOMPARE(w.box<QLabel>("Label21")->text(), QString("t&v ="));
    QCOMPARE(w.box<QLabel>("Label23")->text(), QString("tlim ="));
    QCOMPARE(w.box<QCheckBox>("Check1")->text(), QString("Test factor, not used"));
    // It names no own factor: the box is greyed, and says why.
    QVERIFY(!w.box("OwnFactorBox")->isEnabled());
    // TestCode does not override OwnFactor(), so the base class's answer applies here.
    QCOMPARE(w.box("OwnFactorBox")->toolTip(), QString("Not used: the design code takes no own factor"));
    QCOMPARE(w.box("Pbox")->text(), QString(ExpectedP));
    QCOMPARE(w.box("QnetBox")->text(), QString("10.00"));
    QCOMPARE(w.box("Vbox")->text(), QString("0.31"));
    QCOMPARE(w.box("VcBox")->text(), QString("1.25"));
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("OK "));
    // The panel: its face line, its warning, no table and its further line.
    QCOMPARE(w.box<QLabel>("FaceLbl")->text(), QString("Test face: tv0 = 0.49 <= tvmax = 3.50 N/mm2  OK"));
    QCOMPARE(w.box<QLabel>("WarningsLbl")->text(), QString("Warning: ") + Warning);
    // Check leaves the results' table empty, so there are no perimeters to list.
    QVERIFY(!w.box<QTableWidget>("PerimeterTable")->isVisible());
    QCOMPARE(w.box<QLabel>("LinksLbl")->text(), QString(FurtherLine));
    // "Compare codes…" has a column for it, last.
    w.main->findChild<QAction*>("CompareCodesAction")->trigger();
    auto* table = w.main->findChild<QTableWidget*>("CompareTable");
    QVERIFY(table);
    // The code registered last takes the last column, and CodeChoices.size() already counts it.
    const int last = table->columnCount() - 1;
    QCOMPARE(table->columnCount(), int(CodeChoices.size()));
    QCOMPARE(table->horizontalHeaderItem(last)->text(), QString("Test code 1"));
    QStringList column;
    for (int row = 0; row < table->rowCount(); ++row) column << table->item(row, last)->text();
    // From the top: concrete strength, class, perimeter, stress, limit, face, verdict, links and
    // least d. The perimeter governs the least d: 100000 / ((1200 + 40d) x 10d) <= 1.25 needs d of
    // about 5.62 cm, so 5.6 fails and 5.7 passes.
    QCOMPARE(column, (QStringList{"Fcu = 30 N/mm2", "C25/30", ExpectedP, "0.31", "1.25", "0.49 <= 3.50  OK", "OK", "none", "5.70"}));
    // Help's design basis is the code's, with a row for each result it lists.
    w.main->findChild<QAction*>("DesignBasisAction")->trigger();
    const QString basis = w.main->findChild<QTextBrowser*>("DesignBasisText")->toPlainText();
    QVERIFY2(basis.startsWith("Design basis: Test code 1\nThe test code's rules.\nResults\n"), qPrintable(basis));
    QVERIFY(basis.contains("Test stress at the face"));
    // The load's row in TestFields ends in false, which keeps it off this list.
    QVERIFY(!basis.contains("Test load"));
    // A load it refuses: the panel goes with the verdict.
    w.type("UnBox", "90");
    // With Q = 90 the perimeter stress is 900000 / (1880 x 170) = 2.82, over 1.25, and the face's
    // is 4.41, over 3.50.
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("NOT OK"));
    QCOMPARE(w.box("Vbox")->text(), QString("2.82"));
    // Row 7 holds the links. The table found before is read again without reopening the
    // comparison, so the calculation must have refreshed it in place.
    QCOMPARE(table->item(7, last)->text(), QString("not permitted"));
}

void AnyCodeTest::showsOnThePage() {
    const DesignData data;
    const CheckOutcome outcome = TheTestCode().Check(data);
    RecordingPrinter printer;
    // Set on the field and not through SetFontSize, so it adds no call to the record.
    printer.fontSize = 12;
    // The empty PassingSizes is what makes the page say "none" for both the least d and the least
    // As.
    WriteReportPage(printer, data, outcome, PassingSizes{});
    QStringList printed = printer.only("Print");
    // Cuts off "Print ", the six characters the recorder puts before each text.
    for (QString& text : printed) text = text.mid(6);
    // The further checks wrap beside the sketch: their pieces follow one another.
    const QString page = printed.join(' ');
    for (const QString& text :
         {QString("Test code 1"), QString("tP =  1880  mm"), QString("Test perimeter 2a + 2b + 4d"),
          QString("tv = 10.00/(tP d)"), QString("tv =  0.31  N/mm2"), QString("tv=0.31 <= tlim=1.25  OK"),
          QString("Test face: tv0 = 0.49 <= tvmax = 3.50 N/mm2  OK"), QString("Warning: ") + Warning,
          QString(FurtherLine),
          QString("Least d that passes: none Least As: none")}) {
        QVERIFY2(page.contains(text), qPrintable(text + " not in: " + printed.join(" | ")));
    }
    // The sketch's chains name the distance as the code's plan does.
    QVERIFY(printed.contains("d"));
    // On a QStringList, contains() matches whole entries, so "d" above has to be a Print of its
    // own; a "d" inside a longer text would not do.
    QVERIFY(!printed.contains("1.5d"));
    QCOMPARE(printer.calls.count("EndDoc"), 1);
}

// One input in three formats. Row C1 passes, C2 has a zero load and C3 an own factor, so each
// format shows one OK and two rejected rows.
void AnyCodeTest::showsInTheBatch_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("table") << int(OutputFormat::Table)
                           << "ID           Case       code      tP     tv   tlim    tv0  tvmax    face          links"
                              "  Verdict   warnings\n"
                              "                                  mm  N/mm2  N/mm2  N/mm2  N/mm2\n"
                              "C1              1  test-code    1880   0.31   1.25   0.49   3.50      OK           none"
                              "  OK        A warning of the test code.\n"
                              "C2              1  test-code                                                             rejected\n"
                              "C3                 test-code                                                             rejected\n"
                              "\n3 columns: 1 OK, 0 NOT OK, 2 rejected\n";
    QTest::newRow("csv") << int(OutputFormat::Csv)
                         << "ID,Case,code,tP,tv,tlim,tv0,tvmax,face,links,status,reason,warnings\n"
                            "C1,1,test-code,1880,0.31,1.25,0.49,3.50,OK,none,OK,,A warning of the test code.\n"
                            "C2,1,test-code,,,,,,,,rejected,\"line 3: column \"\"C2\"\": Zero value not accepted !!\",\n"
                            "C3,,test-code,,,,,,,,rejected,line 4: column Factor: the design code takes no own factor,\n";
    // Here the face's values sit in an object of their own: u0 is the face length, 10 x (2 x 40 +
    // 2 x 20) = 1200, and tv0 and tvmax become v0 and vmax. A rejected row has null for its
    // results and no face, links or warnings.
    QTest::newRow("json") << int(OutputFormat::Json)
                          << "{\n  \"units\": {\"Case\":\"1..11\",\"face\":{\"u0\":\"mm\",\"v0\":\"N/mm2\","
                             "\"vmax\":\"N/mm2\"},\"links\":{},\"tP\":\"mm\",\"tlim\":\"N/mm2\",\"tv\":\"N/mm2\"},\n"
                             "  \"columns\": [\n"
                             "    {\"Case\":1,\"ID\":\"C1\",\"code\":\"test-code\",\"face\":{\"status\":\"OK\",\"u0\":1200,"
                             "\"v0\":0.49,\"vmax\":3.5},\"links\":null,\"status\":\"OK\",\"tP\":1880,\"tlim\":1.25,"
                             "\"tv\":0.31,\"warnings\":[\"A warning of the test code.\"]},\n"
                             "    {\"Case\":1,\"ID\":\"C2\",\"code\":\"test-code\",\"reason\":\"line 3: column \\\"C2\\\": "
                             "Zero value not accepted !!\",\"status\":\"rejected\",\"tP\":null,\"tlim\":null,"
                             "\"tv\":null},\n"
                             "    {\"Case\":null,\"ID\":\"C3\",\"code\":\"test-code\",\"reason\":\"line 4: column Factor: the "
                             "design code takes no own factor\",\"status\":\"rejected\",\"tP\":null,\"tlim\":null,\"tv\":null}\n"
                             "  ],\n  \"summary\": {\"NOT OK\":0,\"OK\":1,\"columns\":3,\"rejected\":2}\n}\n";
}

void AnyCodeTest::showsInTheBatch() {
    QFETCH(int, format);
    BatchOptions options;
    options.code = &choice();
    options.format = static_cast<OutputFormat>(format);
    options.parallel = false;
    // C3's own factor is one the code takes none of: the row is refused.
    std::istringstream in("ID,Case,Fcu,Fy,W,Q,d,As,a,b,Factor\nC1,1,30,420,2,10,17,5,40,20,0\n"
                          "C2,1,30,420,2,0,17,5,40,20,0\nC3,1,30,420,2,10,17,5,40,20,1.5\n");
    std::ostringstream out, err;
    const BatchResult result = RunBatch(in, out, err, options, nullptr);
    QCOMPARE(int(result.summary.ok), 1);
    QCOMPARE(int(result.summary.rejected), 2);
    // QTEST compares with the "expected" column of the current data row, so that column needs no
    // QFETCH.
    QTEST(QString::fromStdString(out.str()), "expected");
}

// A code without a face check, links, a least As or a case factor: the
// window disables the factor box under the code's caption, the panel and
// the page give its words for the face and the steel, "Compare codes…" says
// the face and the links do not apply, and the batch lists neither, with
// As_pass none (null) and a warning on a row that asks for the factor.
void AnyCodeTest::partsLeftOutAreSaidSoInEveryView() {
    // Registered for this test alone, and declared outside the block so that it outlives the
    // window that uses it.
    const CodeRegistry::TestCode scoped(CodeChoices, CodeChoice{"scoped-code", TheScopedTestCode});
    {
        ShownMainWindow w;
        // Enabled under the code the window starts with, which shows that the switch of code is
        // what disables it.
        QVERIFY(w.box<QCheckBox>("Check1")->isEnabled());
        w.main->findChild<QAction*>(CodeActionName(scoped.choice()))->trigger();
        QVERIFY(!w.box<QCheckBox>("Check1")->isEnabled());
        QCOMPARE(w.box<QCheckBox>("Check1")->text(), QString(NoFactor));
        QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString("OK "));
        QCOMPARE(w.box<QLabel>("FaceLbl")->text(), QString(NoFace));
        // The same 5.70 as for Test code 1: the face, still checked, needs only about 2.4 cm.
        QCOMPARE(w.box<QLabel>("PassingLbl")->text(), QString("Least d that passes: 5.70 cm   ") + NoSteel);
        w.main->findChild<QAction*>("CompareCodesAction")->trigger();
        auto* table = w.main->findChild<QTableWidget*>("CompareTable");
        const int last = table->columnCount() - 1;
        QCOMPARE(table->horizontalHeaderItem(last)->text(), QString("Test code 2"));
        QStringList column;
        for (int row = 0; row < table->rowCount(); ++row) column << table->item(row, last)->text();
        QCOMPARE(column, (QStringList{"Fcu = 30 N/mm2", "C25/30", ExpectedP, "0.31", "1.25", "not applicable", "OK",
                                      "not applicable", "5.70"}));
        // The code's own column before it keeps its face and its links.
        QCOMPARE(table->item(5, last - 1)->text(), QString("0.49 <= 3.50  OK"));
    }
    const DesignData data;
    const CheckOutcome outcome = TheScopedTestCode().Check(data);
    RecordingPrinter printer;
    printer.fontSize = 12;
    // Real passing sizes this time, where showsOnThePage gave empty ones.
    WriteReportPage(printer, data, outcome, FindPassingSizes(TheScopedTestCode(), data));
    QStringList printed = printer.only("Print");
    for (QString& text : printed) text = text.mid(6);
    const QString page = printed.join(' ');
    for (const QString& text : {QString(NoFace), QString("Least d that passes: 5.70 cm ") + NoSteel}) {
        QVERIFY2(page.contains(text), qPrintable(text + " not in: " + printed.join(" | ")));
    }
    // The results still hold the face's limit, so this proves that the page follows the scope and
    // not the values.
    QVERIFY(!page.contains("tvmax"));

    BatchOptions options;
    options.code = &scoped.choice();
    options.passingSizes = true;
    options.parallel = false;
    // Sets the format in the shared options, runs one row and hands back the output, with the
    // error stream in err. The "yes" under Factor asks for the case factor, where a number such as
    // 1.5 gives an own factor.
    const auto run = [&](OutputFormat format, std::string& err) {
        options.format = format;
        std::istringstream in("ID,Case,Fcu,Fy,W,Q,d,As,a,b,Factor\nC1,1,30,420,2,10,17,5,40,20,yes\n");
        std::ostringstream out, errors;
        RunBatch(in, out, errors, options, nullptr);
        err = errors.str();
        return QString::fromStdString(out.str());
    };
    const std::string warning = "line 2: column \"C1\": warning: Factor is ignored: Test code 2 has no case factor";
    std::string err;
    // The columns tv0, tvmax, face and links are gone and As_pass is empty. The ignored factor is
    // reported under reason although the row is OK; the code's own warning stays under warnings.
    QCOMPARE(run(OutputFormat::Csv, err),
             QString("ID,Case,code,tP,tv,tlim,d_pass,As_pass,status,reason,warnings\n"
                     "C1,1,scoped-code,1880,0.31,1.25,5.70,,OK,"
                     "\"line 2: column \"\"C1\"\": warning: Factor is ignored: Test code 2 has no case factor\","
                     "A warning of the test code.\n"));
    // CSV has no place for the summary, so it follows the warning on the error stream. JSON
    // carries it in the output, and its error stream ends with the warning.
    QCOMPARE(err, warning + "\n1 column: 1 OK, 0 NOT OK, 0 rejected\n");
    const QJsonObject row = QJsonDocument::fromJson(run(OutputFormat::Json, err).toUtf8())["columns"][0].toObject();
    // QJsonObject gives its keys sorted, capitals before small letters.
    QCOMPARE(row.keys(), (QStringList{"As_pass", "Case", "ID", "code", "d_pass", "status", "tP", "tlim", "tv", "warning",
                                      "warnings"}));
    // A missing key would read as Undefined, which is not equal to Null, so this also proves that
    // As_pass is written.
    QCOMPARE(row["As_pass"], QJsonValue(QJsonValue::Null));
    QCOMPARE(row["warning"].toString().toStdString(), warning);
    QCOMPARE(err, warning + "\n");
}

// Makes the QApplication that the windows need. The moc file must be included after it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(AnyCodeTest)
#include "tst_any_code.moc"
