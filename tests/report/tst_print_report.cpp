#include <QtTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "results_view.h"
#include "calc/aci318.h"
#include "calc/bs8110.h"
#include "calc/case_table.h"
#include "calc/code_choices.h"
#include "calc/en1992.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/punching_check.h"
#include "calc/units.h"
#include "fake_user_messages.h"
#include "recording_printer.h"
#include "report/case_sketch.h"
#include "report/further_check_texts.h"
#include "report/print_report.h"
#include "std_string_compare.h"

using namespace punchcheck;

// What a print device throws, for the test that tells the printer's
// failures from the program's faults.
using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace {

// Inputs and the outcome of their check, as "&Print" hands them on.
struct Checked {
    explicit Checked(bool factor, DesignData inputs = {})
        : data(WithFactor(inputs, factor)), outcome(CalcCheck(data)) {}
    static DesignData WithFactor(DesignData inputs, bool factor) {
        inputs.caseFactor = factor;
        return inputs;
    }
    DesignData data;
    CheckOutcome outcome;
};

QStringList PageOf(const Checked& checked) {
    RecordingPrinter printer;
    WriteReportPage(printer, checked.data, checked.outcome);
    return printer.calls;
}

// The page's calls in three: up to the sketch, the sketch (as many calls as
// it makes drawn alone), and the further checks after it up to EndDoc.
struct PageParts {
    QStringList upToSketch, sketch, further;
};

PageParts PartsOf(const QStringList& calls, const DesignData& data, const SketchPlan& plan = {}) {
    RecordingPrinter alone;
    alone.fontSize = 12;
    DrawSketch(alone, data, 0, plan);
    const int sketch = calls.indexOf("DrawStyle 0");
    const int further = sketch + int(alone.calls.size());
    return {calls.mid(0, sketch), calls.mid(sketch, further - sketch), calls.mid(further, calls.size() - further - 1)};
}

// The page's lines from the verdict line on, the sketch's labels left out.
QStringList FromTheVerdict(const QStringList& calls, const DesignData& data) {
    const PageParts parts = PartsOf(calls, data);
    return QStringList{Placed(parts.upToSketch).last()} + Placed(parts.further);
}

// A box on the page, twips.
struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The cells of the texts printed, as the recorder measures them.
QList<Box> TextBoxes(const QStringList& calls, const RecordingPrinter& printer) {
    QList<Box> boxes;
    for (const QString& placed : Placed(calls)) {
        const double x = placed.section(' ', 0, 0).toDouble(), y = placed.section(' ', 1, 1).toDouble();
        const double size = placed.section(' ', 2, 2).remove('B').remove('U').toDouble();
        const QString text = placed.section(' ', 3);
        const double character = printer.widthsFollowSize ? 100 * size / 12 : 100;
        boxes.append({x, y, x + character * text.size() + printer.widthExtra, y + 20 * size});
    }
    return boxes;
}

// What the sketch covers, from its leftmost line or text to the page's
// right edge, from its top to its foot.
Box SketchBox(const QStringList& sketchCalls, const RecordingPrinter& printer) {
    Box box{1e9, 1e9, printer.pageWidth, -1e9};
    const auto take = [&box](double left, double top, double bottom) {
        box.left = std::min(box.left, left);
        box.top = std::min(box.top, top);
        box.bottom = std::max(box.bottom, bottom);
    };
    for (const QString& call : sketchCalls) {
        const QStringList p = call.split(' ');
        if (p[0] == "Line") take(std::min(p[1].toDouble(), p[3].toDouble()), std::min(p[2].toDouble(), p[4].toDouble()),
                                 std::max(p[2].toDouble(), p[4].toDouble()));
        if (p[0] == "Circle") take(p[1].toDouble() - p[3].toDouble(), p[2].toDouble() - p[3].toDouble(),
                                   p[2].toDouble() + p[3].toDouble());
    }
    for (const Box& text : TextBoxes(sketchCalls, printer)) take(text.left, text.top, text.bottom);
    return box;
}

// Case 10, 20 x 20, d 8, near enough its edge that the perimeter all round
// governs at 1.5 d: 1760 mm against 1880 out to the edge.
DesignData NearEdgeColumn() { return {.CaseIdx = 9, .Fy = 460, .W = 1, .Q = 11.5f, .d = 8, .As = 4, .a = 20}; }

}  // namespace

Q_DECLARE_METATYPE(punchcheck::DesignData)

class PrintReportTest : public QObject {
    Q_OBJECT
private slots:
    void startValues();
    void withTheCaseFactor();
    void commentIsTrimmed_data();
    void commentIsTrimmed();
    void circularSection();
    void longCommentIsCutAtThePrintableEdge_data();
    void longCommentIsCutAtThePrintableEdge();
    void wideSizeRowMovesItsDescriptionRight_data();
    void wideSizeRowMovesItsDescriptionRight();
    void verdictLine_data();
    void verdictLine();
    void furtherChecksFollowTheVerdict_data();
    void furtherChecksFollowTheVerdict();
    void perimeterAllRoundOnThePage();
    void allRoundLineNamesItsPerimeters_data();
    void allRoundLineNamesItsPerimeters();
    void longListIsCutToTheRoomLeft_data();
    void longListIsCutToTheRoomLeft();
    void wideTableIsSetSmaller_data();
    void wideTableIsSetSmaller();
    void nothingOverlapsTheSketch_data();
    void nothingOverlapsTheSketch();
    void printsTheGivenCheckAfterConfirmation();
    void cancelPrintsNothing();
    void noPrinterGivesTheOneMessage();
    void failureAtAnyCallGivesTheOneMessageAndStops();
    void onlyAPrinterErrorIsToldAsAProblemPrinting_data();
    void onlyAPrinterErrorIsToldAsAProblemPrinting();
    void en1992InteriorColumn();
    void pageInEachUnitSystem_data();
    void pageInEachUnitSystem();
    void aci318HandWorkedPage();
    void aci318SketchAllRoundNearAnEdge();
    void en1992VerdictAndFurtherChecks_data();
    void en1992VerdictAndFurtherChecks();
    void en1992PageKeepsOutOfTheSketch_data();
    void en1992PageKeepsOutOfTheSketch();
};

void PrintReportTest::startValues() {
    const QStringList calls = PageOf(Checked(false));
    const QStringList placed = Placed(calls);
    QCOMPARE(placed.mid(0, 31), (QStringList{
        "1500 1500 ? ",
        "4000 1900 16BU CHECK OF PUNCH",
        "1500 3100 16BU Column",
        "1500 3900 12 Size  (b= 20 X a= 40) Cm", "5500 3900 12 Column dimentions",
        "1500 4300 12 Fcu =   30  N/mm2", "5500 4300 12 Caracteristic concret streingth",
        "1500 4700 12 Fy =   420  N/mm2", "5500 4700 12 Yield stress of steel",
        "1500 5100 12 d =   17  Cm", "5500 5100 12 Active depth of slab",
        "1500 5500 12 P =  3240  mm", "5500 5500 12 Punch perimeter",
        "1500 5900 12 A =  0.65  m2", "5500 5900 12 Punch area",
        "1500 6300 12 W =  2.00  ton/m2", "5500 6300 12 Uniform ultimate load on slab",
        "1500 6700 12 Q =  10.00  tons", "5500 6700 12 Ultimate load on Column",
        "1500 7100 12 Qnet = 10.00 - 0.65X2.00",
        "1500 7500 12 Qnet =  8.71  tons", "5500 7500 12 Net load on punching perimeter",
        "1500 7900 12 As =  5.00  Cm2", "5500 7900 12 Steel area",
        "1500 8300 12 V = 8.71/( 3240X17.00)",
        "1500 8700 12 V = 0.15  N/mm2", "5500 8700 12 Punching stress",
        "1500 9100 12 Vc =  0.55  N/mm2", "5500 9100 12 Critical punching stress",
        // The code's name under the title, printed in the rows' font after them.
        "4000 2300 12 BS 8110",
        "1500 10700 12B V=0.15   <   Vc=0.55  OK",
    }));
    // The sketch follows in the plain 12-point font, its column top at 10700 + 1150.
    QCOMPARE(placed.value(31).section(' ', 2, 2), QString("12"));
    const int sketch = calls.indexOf("DrawStyle 0");
    QCOMPARE(calls.mid(sketch, 4), (QStringList{"DrawStyle 0", "DrawWidth 8", "CurrentX 6500", "CurrentY 11850"}));
    QCOMPARE(calls.last(), QString("EndDoc"));
    QCOMPARE(calls.count("EndDoc"), 1);
}

void PrintReportTest::withTheCaseFactor() {
    const QStringList calls = PageOf(Checked(true));
    const QStringList placed = Placed(calls);
    QCOMPARE(placed.mid(15, 6), (QStringList{
        "1500 6300 12 K =  1.15", "5500 6300 12 Column case factor",
        "1500 6700 12 W =  2.00  ton/m2", "5500 6700 12 Uniform ultimate load on slab",
        "1500 7100 12 Q =  10.00  tons", "5500 7100 12 Ultimate load on Column"}));
    QCOMPARE(placed.value(21), QString("1500 7500 12 Qnet = 1.15X10.00 - 0.65X2.00"));
    QCOMPARE(placed.value(32), QString("1500 11100 12B V=0.18   <   Vc=0.55  OK"));
    const int sketch = calls.indexOf("DrawStyle 0");
    QCOMPARE(calls.value(sketch + 3), QString("CurrentY 12250"));
}

void PrintReportTest::commentIsTrimmed_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the default loses its trailing blank") << "Column " << "Column";
    QTest::newRow("empty") << "" << "Column ";
    QTest::newRow("only blanks") << "    " << "Column ";
    QTest::newRow("blanks around") << "  C12 axis B  " << "C12 axis B";
    QTest::newRow("non-ASCII kept") << "Stütze 7" << "Stütze 7";
}

void PrintReportTest::commentIsTrimmed() {
    QFETCH(QString, comment);
    QFETCH(QString, printed);
    DesignData data;
    data.Comment = comment.toStdString();
    QCOMPARE(Placed(PageOf(Checked(false, data))).value(2), "1500 3100 16BU " + printed);
}

void PrintReportTest::circularSection() {
    DesignData data;
    data.Circular = true;
    data.b = data.a;
    const QStringList placed = Placed(PageOf(Checked(false, data)));
    QCOMPARE(placed.mid(3, 2), (QStringList{"1500 3900 12 Size (D= 40) Cm", "5500 3900 12 Column diameter"}));
}

void PrintReportTest::longCommentIsCutAtThePrintableEdge_data() {
    // The recorder's page is 10771.65 twips wide and its characters 100
    // twips: from 1500, 92 characters fit.
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("printed");
    QTest::newRow("92 characters fit whole") << QString(92, 'C') << QString(92, 'C');
    QTest::newRow("93 characters: 91 and the ellipsis") << QString(93, 'C') << QString(91, 'C') + u'\u2026';
    QTest::newRow("an ID of 200 characters") << QString(200, '7') << QString(91, '7') + u'\u2026';
    QTest::newRow("multi-byte characters are cut whole") << QString(150, u'\u00fc') << QString(91, u'\u00fc') + u'\u2026';
}

void PrintReportTest::longCommentIsCutAtThePrintableEdge() {
    QFETCH(QString, comment);
    QFETCH(QString, printed);
    DesignData data;
    data.Comment = comment.toStdString();
    RecordingPrinter printer;
    const Checked checked(false, data);
    WriteReportPage(printer, checked.data, checked.outcome);
    const QStringList placed = Placed(printer.calls);
    QCOMPARE(placed.value(2), "1500 3100 16BU " + printed);
    QVERIFY(1500 + 100 * printed.size() <= printer.pageWidth);
    // Every other position stays.
    QCOMPARE(placed.mid(3), Placed(PageOf(Checked(false))).mid(3));
}

void PrintReportTest::wideSizeRowMovesItsDescriptionRight_data() {
    // The description column is at 5500; a row ending past 5300 leaves no
    // room of 200 before it.
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("moved");
    QTest::newRow("start values stay in the column") << 40.0f << 20.0f << false;
    QTest::newRow("wide, short of the column") << 123456789.0f << 20.0f << false;
    QTest::newRow("both sides huge reach the column") << 1.2345679e11f << 1.2345679e11f << true;
}

void PrintReportTest::wideSizeRowMovesItsDescriptionRight() {
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, moved);
    DesignData data;
    data.a = a;
    data.b = b;
    const Checked checked(false, data);
    QVERIFY(!checked.outcome.Stopped());
    const QStringList placed = Placed(PageOf(checked));
    const QString size = placed.value(3).section(' ', 3);
    QVERIFY2(size.startsWith("Size"), qPrintable(size));
    const double end = 1500 + 100.0 * size.size();
    QCOMPARE(end + 200 > 5500, moved);
    QCOMPARE(placed.value(4).section(' ', 0, 0).toDouble(), moved ? end + 200 : 5500.0);
    // The other rows keep their description column.
    QCOMPARE(placed.value(6).section(' ', 0, 0), QString("5500"));
}

// The column load, with the other start values, and the verdict line its check prints.
void PrintReportTest::verdictLine_data() {
    QTest::addColumn<float>("Q");
    QTest::addColumn<QString>("line");
    QTest::newRow("equal stresses pass") << 31.6f << "V=0.55   <   Vc=0.55  OK";
    QTest::newRow("stress above the critical") << 60.0f << "V=1.06 > Vc=0.55  Not OK";
    QTest::newRow("zero stress") << 1.0f << "V=0.00   <   Vc=0.55  OK";
}

void PrintReportTest::verdictLine() {
    QFETCH(float, Q);
    QFETCH(QString, line);
    DesignData data;
    data.Q = Q;
    QCOMPARE(Placed(PageOf(Checked(false, data))).value(30), "1500 10700 12B " + line);
}

// The window's start values (case 1, 40 x 20, d 17, Fcu 30, As 5, W 2)
// but for the fields set, each checked with its perimeter list. The
// recorder's characters are 100 twips: beside the sketch, whose area runs
// from 5449 rightwards and down to 14401, a line from 1500 holds 37 of them,
// a further line (from 1700) 35; under it a further line holds 90. The
// table's columns stand 240 apart, each as wide as its widest text, which
// stands flush right.
void PrintReportTest::furtherChecksFollowTheVerdict_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<bool>("withSizes");
    QTest::addColumn<QStringList>("lines");
    const QStringList passes{
        "1500 10700 12B V=0.15   <   Vc=0.55  OK",
        "1500 11100 12 Face: v0 = 0.49 <= vmax = 4.38 N/mm2",
        "1700 11400 12 OK",
        "1900 11700 12 x", "2540 11700 12 P", "2880 11700 12 Qnet", "3920 11700 12 V", "4260 11700 12 \u03a3 Asv",
        "1800 12000 12 cm", "2440 12000 12 mm", "2880 12000 12 tons", "3520 12000 12 N/mm2", "4460 12000 12 cm2",
        "1500 12300 12 25.50", "2240 12300 12 3240", "2880 12300 12 8.71", "3620 12300 12 0.15", "4360 12300 12 0.00",
        "1500 12600 12 No links needed: perimeter 1 passes.",
        // Broken at the gap of three blanks, not at the last blank that fits.
        "1500 12900 12 Least d that passes: 4.70 cm",
        "1700 13200 12 Least As: 0.10 cm2/m",
    };
    QTest::newRow("passes, with sizes") << DesignData{} << true << passes;
    QTest::newRow("passes, sizes not worked out") << DesignData{} << false << passes.mid(0, passes.size() - 2);
    // V 0.73 against Vc 0.97, and v0 4.16 against vmax 4.00: the verdict
    // line is perimeter 1's pass, and the bold line follows the face line.
    QTest::newRow("the face fails where perimeter 1 passes")
        << DesignData{.Fcu = 25, .Q = 100, .d = 30, .As = 90, .a = 20} << false << QStringList{
        "1500 10700 12B V=0.73   <   Vc=0.97  OK",
        "1500 11100 12 Face: v0 = 4.16 > vmax = 4.00 N/mm2",
        "1700 11400 12 NOT OK",
        "1500 11700 12B NOT OK at the column face: v0 is",
        "1700 12000 12B above vmax",
        "1900 12300 12 x", "2540 12300 12 P", "2980 12300 12 Qnet", "4020 12300 12 V", "4360 12300 12 \u03a3 Asv",
        "1800 12600 12 cm", "2440 12600 12 mm", "2980 12600 12 tons", "3620 12600 12 N/mm2", "4560 12600 12 cm2",
        "1500 12900 12 45.00", "2240 12900 12 4400", "2880 12900 12 97.58", "3720 12900 12 0.73", "4460 12900 12 0.00",
        "1500 13200 12 No links needed: perimeter 1 passes."};
    // The list of tst_full_check's worked example: d = 17 cm is too thin
    // for its links, which the warning under the face line says once. The
    // layout's last line beside the sketch, whose foot is at 14401, is the
    // list's last row.
    QTest::newRow("links on three perimeters") << DesignData{.Q = 60} << true << QStringList{
        "1500 10700 12B V=1.06 > Vc=0.55  Not OK",
        "1500 11100 12 Face: v0 = 2.94 <= vmax = 4.38 N/mm2",
        "1700 11400 12 OK",
        "1500 11700 12 Warning: the slab is probably too",
        "1700 12000 12 thin for links (less than 200 mm",
        "1700 12300 12 deep)",
        "1900 12600 12 x", "2540 12600 12 P", "2980 12600 12 Qnet", "4020 12600 12 V", "4360 12600 12 \u03a3 Asv",
        "1800 12900 12 cm", "2440 12900 12 mm", "2980 12900 12 tons", "3620 12900 12 N/mm2", "4560 12900 12 cm2",
        "1500 13200 12 25.50", "2240 13200 12 3240", "2880 13200 12 58.71", "3720 13200 12 1.06", "4360 13200 12 13.25",
        "1500 13500 12 38.25", "2240 13500 12 4260", "2880 13500 12 57.75", "3720 13500 12 0.79", "4460 13500 12 7.26",
        "1500 13800 12 51.00", "2240 13800 12 5280", "2880 13800 12 56.54", "3720 13800 12 0.62", "4460 13800 12 9.00",
        "1500 14100 12 63.75", "2240 14100 12 6300", "2880 14100 12 55.06", "3720 14100 12 0.51", "4460 14100 12 0.00",
        "1500 14400 12 Links on perimeters 1-3.",
        "1500 14700 12 Link layout: first row within 8.50 cm of the face, rows at most 12.75 cm apart, legs at most",
        "1700 15000 12 25.50 cm apart round each row.",
        "1500 15300 12 Least d that passes: 29.90 cm   Least As: 35.19 cm2/m"};
    // The column near the edge, whose first perimeter is the one
    // all round (tst_full_check); the line that says so stands between the
    // table and the links.
    QTest::newRow("case 10 near its edge: the perimeter all round governs perimeter 1")
        << NearEdgeColumn() << false << QStringList{
        "1500 10700 12B V=0.80 > Vc=0.79  Not OK",
        "1500 11100 12 Face: v0 = 1.79 <= vmax = 4.38 N/mm2  OK",
        "1500 11400 12 Warning: the slab is probably too thin for",
        "1700 11700 12 links (less than 200 mm deep)",
        "1900 12000 12 x", "2540 12000 12 P", "2980 12000 12 Qnet", "4020 12000 12 V", "4360 12000 12 \u03a3 Asv",
        "1800 12300 12 cm", "2440 12300 12 mm", "2980 12300 12 tons", "3620 12300 12 N/mm2", "4560 12300 12 cm2",
        "1500 12600 12 12.00", "2240 12600 12 1760", "2880 12600 12 11.31", "3720 12600 12 0.80", "4460 12600 12 1.29",
        "1500 12900 12 18.00", "2240 12900 12 2120", "2880 12900 12 11.06", "3720 12900 12 0.65", "4460 12900 12 0.00",
        "1500 13200 12 the perimeter all round governs at",
        "1700 13500 12 perimeter 1.",
        "1500 13800 12 Links on perimeter 1.",
        "1500 14100 12 Link layout: first row within 4.00 cm of the face, rows at most 6.00 cm apart, legs at most",
        "1700 14400 12 12.00 cm apart round each row."};
}

void PrintReportTest::furtherChecksFollowTheVerdict() {
    QFETCH(DesignData, data);
    QFETCH(bool, withSizes);
    QFETCH(QStringList, lines);
    const CheckOutcome outcome = CalcCheck(data);
    std::optional<PassingSizes> sizes;
    if (withSizes) sizes = FindPassingSizes(Bs8110(), data);
    RecordingPrinter printer;
    WriteReportPage(printer, data, outcome, sizes);
    QCOMPARE(FromTheVerdict(printer.calls, data), lines);
}

// Where the perimeter all round governs, the page's P, A and worked line
// are its own; the sketch still draws the case, out to the edge.
void PrintReportTest::perimeterAllRoundOnThePage() {
    const DesignData data = NearEdgeColumn();
    const CheckOutcome outcome = CalcCheck(data);
    RecordingPrinter printer;
    WriteReportPage(printer, data, outcome);
    const QStringList placed = Placed(printer.calls);
    QCOMPARE(placed.mid(11, 4), (QStringList{"1500 5500 12 P =  1760  mm", "5500 5500 12 Punch perimeter",
                                             "1500 5900 12 A =  0.19  m2", "5500 5900 12 Punch area"}));
    QCOMPARE(placed.value(24), QString("1500 8300 12 V = 11.31/( 1760X8.00)"));
    RecordingPrinter caseSketch;
    caseSketch.fontSize = 12;
    DrawSketch(caseSketch, data, 10700, outcome.Results().sketch);
    QCOMPARE(PartsOf(printer.calls, data).sketch, caseSketch.calls);
}

// The line names the perimeters the one all round governs, in runs.
void PrintReportTest::allRoundLineNamesItsPerimeters_data() {
    QTest::addColumn<QString>("governs");  // a letter a perimeter: A all round, o the case's own
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << "ooo" << "";
    QTest::newRow("the first alone") << "Ao" << "the perimeter all round governs at perimeter 1.";
    QTest::newRow("the first two") << "AAo" << "the perimeter all round governs at perimeters 1-2.";
    QTest::newRow("a further one alone") << "ooAo" << "the perimeter all round governs at perimeter 3.";
    QTest::newRow("two runs") << "AAoAo" << "the perimeter all round governs at perimeters 1-2, 4.";
    QTest::newRow("to the last") << "oAAA" << "the perimeter all round governs at perimeters 2-4.";
}

void PrintReportTest::allRoundLineNamesItsPerimeters() {
    QFETCH(QString, governs);
    ResultTable list{Bs8110().TableColumns(), {}};
    const auto columns = list.columns;
    const auto allRound = std::find_if(columns.begin(), columns.end(),
                                       [](const TableColumn& c) { return std::string_view(c.key) == "allRound"; });
    QVERIFY(allRound != columns.end());
    for (const QChar c : governs) list.At(list.AddRow(), std::size_t(allRound - columns.begin())).value = c == 'A';
    QTEST(Text(bs8110::AllRoundLine(list)), "line");
}

// d 5 and Q 200 (the face fails, links are not permitted at first): the
// list runs to its 50th perimeter, which still fails.
void PrintReportTest::longListIsCutToTheRoomLeft_data() {
    QTest::addColumn<bool>("withSizes");
    QTest::addColumn<double>("pageHeight");
    QTest::newRow("A4, sizes not worked out") << false << 277 / 25.4 * 1440;
    QTest::newRow("A4, with sizes") << true << 277 / 25.4 * 1440;
    // Room for the face's four lines and the table's five, and one more.
    QTest::newRow("a page too short for the rest: the first row alone, the last text cut") << true << 14200.0;
}

void PrintReportTest::longListIsCutToTheRoomLeft() {
    QFETCH(bool, withSizes);
    QFETCH(double, pageHeight);
    const DesignData data{.Q = 200, .d = 5};
    const CheckOutcome outcome = CalcCheck(data);
    const std::vector<PerimeterView>& list = ViewOf(outcome).perimeters;
    QCOMPARE(list.size(), std::size_t(50));
    RecordingPrinter printer;
    printer.pageHeight = pageHeight;
    WriteReportPage(printer, data, outcome, withSizes ? std::optional(PassingSizes{40.5f, {}}) : std::nullopt);
    QCOMPARE(printer.calls.count("EndDoc"), 1);

    const QStringList lines = Placed(PartsOf(printer.calls, data).further);
    // The first column's cells, flush right at the same edge as its unit.
    const QString unit = lines.filter(QRegularExpression(" cm$")).value(0);
    QVERIFY2(!unit.isEmpty(), qPrintable(lines.join('\n')));
    const double right = unit.section(' ', 0, 0).toDouble() + 200;
    QStringList firstColumn;
    QList<double> rowY;
    for (const QString& line : lines.mid(lines.indexOf(unit) + 1)) {
        const QString text = line.section(' ', 3);
        if (line.startsWith("1500 ") && text != "\u2026") break;
        if (text != "\u2026" && line.section(' ', 0, 0).toDouble() + 100 * text.size() != right) continue;
        firstColumn << text;
        rowY << line.section(' ', 1, 1).toDouble();
    }
    // The first rows, the row "…", the last.
    const int shown = int(firstColumn.size()) - 2;
    QVERIFY2(shown >= 1, qPrintable(firstColumn.join(' ')));
    for (int i = 0; i < shown; ++i) QCOMPARE(firstColumn[i], Text(FormatValue(list[std::size_t(i)].x)));
    QCOMPARE(firstColumn[shown], QString("\u2026"));
    QCOMPARE(firstColumn.last(), Text(FormatValue(list.back().x)));

    // The block ends on the page, with no room for one more line under it.
    const QString last = lines.last();
    const double lastY = last.section(' ', 1, 1).toDouble(), step = rowY[1] - rowY[0];
    QVERIFY(lastY + 240 <= pageHeight);
    const bool cutShort = last.endsWith("\u2026");
    QCOMPARE(cutShort, pageHeight < 15000);
    if (!cutShort) {
        QVERIFY2(lastY + step + 240 > pageHeight, qPrintable(last));
        QCOMPARE(last.section(' ', 3), withSizes ? QString("Least d that passes: 40.50 cm   Least As: none")
                                                 : Text(FurtherLines(data, outcome).front()));
    } else {
        QCOMPARE(shown, 1);
    }
}

// The start values but for the load, and widths larger than the recorder's
// by widthExtra; characters narrow with the size.
void PrintReportTest::wideTableIsSetSmaller_data() {
    QTest::addColumn<float>("Q");
    QTest::addColumn<double>("widthExtra");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("notPermitted");  // the cell of each perimeter where links are not permitted
    QTest::newRow("links on three perimeters: the page's 12 points") << 60.0f << 0.0 << "12" << "";
    // x 127.50, P 11400 and Qnet 118.71 beside "not permitted": 3500 twips
    // at 12 points and 400 of the least gaps, past the 3799 left of the sketch.
    QTest::newRow("links not permitted on three: smaller, every word whole") << 120.0f << 0.0 << "11.5"
                                                                             << "not permitted";
    // Each column 680 twips wide: 5 characters of 67 twips and 300.
    QTest::newRow("too wide even at the smallest size: cells cut") << 120.0f << 300.0 << "8" << "not \u2026";
}

void PrintReportTest::wideTableIsSetSmaller() {
    QFETCH(float, Q);
    QFETCH(double, widthExtra);
    QFETCH(QString, size);
    QFETCH(QString, notPermitted);
    const DesignData data{.Q = Q};
    const CheckOutcome outcome = CalcCheck(data);
    RecordingPrinter printer;
    printer.widthsFollowSize = true;
    printer.widthExtra = widthExtra;
    WriteReportPage(printer, data, outcome);
    const QStringList lines = Placed(PartsOf(printer.calls, data).further);
    const QStringList heads = lines.filter(QRegularExpression(" (x|P|Qnet|V|\u03a3 Asv)$"));
    QCOMPARE(heads.size(), 5);
    for (const QString& head : heads) QCOMPARE(head.section(' ', 2, 2), size);
    const auto& list = ViewOf(outcome).perimeters;
    const auto unpermitted = std::count_if(list.begin(), list.end(), [](const PerimeterView& p) { return !p.Asv; });
    QCOMPARE(unpermitted, notPermitted.isEmpty() ? 0 : 3);
    QCOMPARE(lines.filter(QRegularExpression(" " + QRegularExpression::escape(notPermitted) + "$")).size(),
             int(unpermitted));
}

// Every case, with links, with links not permitted and a failed face, and
// the shapes and widths that move the sketch or the texts.
void PrintReportTest::nothingOverlapsTheSketch_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<double>("widthExtra");
    for (std::int16_t c = 0; c < CaseCount; ++c) {
        QTest::addRow("case %d, links on several perimeters", c + 1) << DesignData{.CaseIdx = c, .Q = 60} << 0.0;
        QTest::addRow("case %d, links not permitted, the face fails", c + 1)
            << DesignData{.CaseIdx = c, .Q = 150, .d = 12} << 0.0;
    }
    QTest::newRow("a square column: the sketch half as high") << DesignData{.Q = 60, .a = 30, .b = 30} << 0.0;
    QTest::newRow("circular") << DesignData{.Q = 60, .a = 30, .b = 30, .Circular = true} << 0.0;
    QTest::newRow("with the case factor: the verdict a line lower")
        << DesignData{.CaseIdx = 4, .Q = 150, .d = 12, .caseFactor = true} << 0.0;
    QTest::newRow("50 perimeters") << DesignData{.CaseIdx = 2, .Q = 200, .d = 5} << 0.0;
    QTest::newRow("every width 250 twips more") << DesignData{.CaseIdx = 5, .Q = 150, .d = 12} << 250.0;
}

void PrintReportTest::nothingOverlapsTheSketch() {
    QFETCH(DesignData, data);
    QFETCH(double, widthExtra);
    RecordingPrinter printer;
    printer.widthExtra = widthExtra;
    WriteReportPage(printer, data, CalcCheck(data), PassingSizes{40.5f, 3.25f});
    QCOMPARE(printer.calls.count("EndDoc"), 1);
    const PageParts parts = PartsOf(printer.calls, data);
    const Box sketch = SketchBox(parts.sketch, printer);
    const QList<Box> texts = TextBoxes(parts.further, printer);
    QVERIFY(texts.size() > 5);
    for (const Box& t : texts) {
        const QString where = QString("text at %1..%2 x %3..%4, sketch from %5 x %6..%7")
                                  .arg(t.left).arg(t.right).arg(t.top).arg(t.bottom)
                                  .arg(sketch.left).arg(sketch.top).arg(sketch.bottom);
        QVERIFY2(!t.Overlaps(sketch), qPrintable(where));
        QVERIFY2(t.left >= 1500 && t.right <= printer.pageWidth && t.bottom <= printer.pageHeight, qPrintable(where));
    }
}

void PrintReportTest::printsTheGivenCheckAfterConfirmation() {
    // The results and the verdict come from the check handed on.
    const Checked checked(false);
    FakeUserMessages messages;
    RecordingPrinter printer;
    PrintReport(checked.data, checked.outcome, messages, [&] { return std::make_unique<ForwardingPrinter>(printer); });
    QCOMPARE(Placed(printer.calls), Placed(PageOf(Checked(false))));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(messages.shown[0].text), QString("Please Confirm printing..."));
    QCOMPARE(Text(messages.shown[0].title), QString("Print report"));
    QCOMPARE(Text(messages.shown[0].kind), QString("confirm"));
}

void PrintReportTest::cancelPrintsNothing() {
    FakeUserMessages messages;
    messages.confirmAnswer = false;
    bool opened = false;
    const Checked checked(false);
    PrintReport(checked.data, checked.outcome, messages, [&]() -> std::unique_ptr<Printer> {
        opened = true;
        return std::make_unique<RecordingPrinter>();
    });
    QVERIFY(!opened);
    QCOMPARE(messages.shown.size(), std::size_t(1));
}

void PrintReportTest::noPrinterGivesTheOneMessage() {
    FakeUserMessages messages;
    const Checked checked(false);
    PrintReport(checked.data, checked.outcome, messages,
                []() -> std::unique_ptr<Printer> { throw PrinterError("no default printer"); });
    QCOMPARE(messages.shown.size(), std::size_t(2));
    QCOMPARE(Text(messages.shown[1].kind + ": " + messages.shown[1].text), QString("inform: There was a problem printing to your printer."));
    QCOMPARE(Text(messages.shown[1].title), QString());  // the application's title
    QCOMPARE(Text(messages.shown[1].detail), QString("no default printer"));  // what to fix
}

void PrintReportTest::failureAtAnyCallGivesTheOneMessageAndStops() {
    const int callCount = PageOf(Checked(false)).size();
    for (int failAt = 1; failAt <= callCount; ++failAt) {
        FakeUserMessages messages;
        RecordingPrinter printer;
        printer.failAt = failAt;
        const Checked checked(false);
        PrintReport(checked.data, checked.outcome, messages, [&] { return std::make_unique<ForwardingPrinter>(printer); });
        QCOMPARE(printer.calls.size(), failAt);
        QCOMPARE(messages.shown.size(), std::size_t(2));
        QCOMPARE(Text(messages.shown[1].text), QString("There was a problem printing to your printer."));
    }
}

// Only the printer's own failure is told as a problem printing. A fault of
// the program thrown through the device (a logic_error, or a Failure that
// is no printer's) is not dressed up as one: it goes on to the caller, and
// no message box follows the confirmation.
void PrintReportTest::onlyAPrinterErrorIsToldAsAProblemPrinting_data() {
    QTest::addColumn<Thrower>("thrown");
    QTest::addColumn<int>("failAt");  // the device's call that throws; 0 when opening it does
    QTest::addColumn<QString>("told");  // the message box after the confirmation, if any
    QTest::addColumn<QString>("wentOn");  // what the exception that went on to the caller says
    const Thrower refused = [] { throw PrinterError("server-error-not-accepting-jobs"); };
    const Thrower missing = [] { throw PrintSupportMissing("libcups.so.2: cannot open shared object file"); };
    const Thrower fault = [] { throw std::logic_error("a page drawn before its font was set"); };
    const Thrower notAPrinters = [] { throw Failure("a file's failure, not the printer's"); };
    const QString problem = "inform: There was a problem printing to your printer. | server-error-not-accepting-jobs";
    const QString noLibrary = QString("inform: ") + PrintSupportMissingText +
                              " | libcups.so.2: cannot open shared object file";
    QTest::newRow("the printer refuses at opening") << refused << 0 << problem << "";
    QTest::newRow("the printer fails part-way down the page") << refused << 40 << problem << "";
    QTest::newRow("the print library is missing") << missing << 0 << noLibrary << "";
    QTest::newRow("a logic_error at opening") << fault << 0 << "" << "a page drawn before its font was set";
    QTest::newRow("a logic_error part-way down the page") << fault << 40 << "" << "a page drawn before its font was set";
    QTest::newRow("a Failure that is not the printer's") << notAPrinters << 40 << ""
                                                          << "a file's failure, not the printer's";
}

void PrintReportTest::onlyAPrinterErrorIsToldAsAProblemPrinting() {
    QFETCH(Thrower, thrown);
    QFETCH(int, failAt);
    QFETCH(QString, told);
    QFETCH(QString, wentOn);
    const Checked checked(false);
    FakeUserMessages messages;
    RecordingPrinter printer;
    printer.failAt = failAt;
    printer.fail = thrown;
    QString escaped;
    try {
        PrintReport(checked.data, checked.outcome, messages, [&]() -> std::unique_ptr<Printer> {
            if (failAt == 0) thrown();
            return std::make_unique<ForwardingPrinter>(printer);
        });
    } catch (const std::exception& e) {
        escaped = e.what();
    }
    QCOMPARE(escaped, wentOn);
    QStringList after;
    for (std::size_t i = 1; i < messages.shown.size(); ++i) {
        after << Text(messages.shown[i].kind + ": " + messages.shown[i].text + " | " + messages.shown[i].detail);
    }
    QCOMPARE(after, told.isEmpty() ? QStringList() : QStringList{told});
    // The page stopped at the failing call: nothing was drawn after it.
    QCOMPARE(printer.calls.size(), failAt);
}

// The window's start values with the case factor under EN 1992-1-1's
// recommended values, worked by hand: Fcu 30 is C25/30, so fck 25;
// u1 = 2 40 + 2 20 + 4 pi 17 = 333.6 cm; beta VEd = 1.15 10 = 11.5 tons =
// 115000 N; k = 1 + (200/170)^0.5 = 2.08, taken as 2; rho_l = 5/(100 17) =
// 0.29 %; vEd = 115000/(3336 170) = 0.203; vRd,c = max(0.12 2 (0.294
// 25)^(1/3), 0.035 2^1.5 25^0.5) = max(0.467, 0.495).
void PrintReportTest::en1992InteriorColumn() {
    const DesignData data{.caseFactor = true};
    RecordingPrinter printer;
    WriteReportPage(printer, data, En1992().Check(data));
    const QStringList placed = Placed(printer.calls);
    QCOMPARE(placed.mid(0, 35), (QStringList{
        "1500 1500 ? ",
        "4000 1900 16BU CHECK OF PUNCH",
        "1500 3100 16BU Column",
        "1500 3900 12 Size  (b= 20 X a= 40) Cm", "5500 3900 12 Column dimensions",
        "1500 4300 12 Fcu =   30  N/mm2", "5500 4300 12 Characteristic cube strength",
        "1500 4700 12 C25/30, fck = 25 N/mm2", "5500 4700 12 Strength class reached by Fcu, and its fck",
        "1500 5100 12 Fy =   420  N/mm2", "5500 5100 12 Yield stress of steel",
        "1500 5500 12 d =   17  Cm", "5500 5500 12 Effective depth of slab",
        "1500 5900 12 u1 =  3336  mm", "5500 5900 12 Control perimeter at 2d",
        "1500 6300 12 \u03b2 =  1.15", "5500 6300 12 Column case factor",
        "1500 6700 12 VEd = Q =  10.00  tons", "5500 6700 12 Ultimate load on column",
        "1500 7100 12 \u03b2VEd =  11.50  tons", "5500 7100 12 Punching load: no slab load is taken off",
        "1500 7500 12 As =  5.00  Cm2", "5500 7500 12 Steel area",
        "1500 7900 12 \u03c1l =  0.29  %", "5500 7900 12 Steel ratio, counted up to 2 %",
        "1500 8300 12 k =  2.00", "5500 8300 12 Size factor 1 + (200/d)^0.5, at most 2",
        "1500 8700 12 vEd = \u03b2VEd/(u1 d) = 115000/(3336X170.00)",
        "1500 9100 12 vEd =  0.20  N/mm2", "5500 9100 12 Punching shear stress at u1",
        "1500 9500 12 vRd,c = max(0.12X2.00X(0.29X25.00)^(1/3), 0.035X2.00^1.5X25.00^0.5)",
        "1500 9900 12 vRd,c =  0.49  N/mm2", "5500 9900 12 Punching resistance without links",
        // The code's name under the title, as on every page.
        "4000 2300 12 EN 1992-1-1",
        // Two rows more than BS 8110's, two lines less between: the verdict
        // line stands where BS 8110's does.
        "1500 10700 12B vEd=0.20 <= vRd,c=0.49  OK",
    }));
    // The sketch, rounded at 2d, follows in the plain font.
    const int sketch = printer.calls.indexOf("DrawStyle 0");
    QCOMPARE(printer.calls.mid(sketch, 4),
             (QStringList{"DrawStyle 0", "DrawWidth 8", "CurrentX 6500", "CurrentY 11850"}));
    QVERIFY(placed.contains("5900 14110 12 2d"));
    QCOMPARE(printer.calls.count("EndDoc"), 1);
}

// The start values on the page in kN and mm and in kip and inch: every
// input as its box shows it (20 cm is 200.00 mm and 7.87 in, 2 ton/m2 is
// 20 kN/m2 and 417.71 psf), every result in the system's unit, and each
// formula in one set of units with its numbers, to be redone by hand:
// Q = 10 tons = 100000 N = 22481 lb; A = 0.6461 m2 = 646100 mm2 = 1001
// in2; W = 0.02 N/mm2 = 2.901 psi; Qnet = 100000 - 646100 0.02 = 87078 N
// and 22481 - 1001.45 2.9008 = 19576 lb; V = 87078/(3240 170) = 0.158
// N/mm2 and 19576/(127.56 6.693) = 22.93 psi, cut to 0.15 N/mm2 (21.76
// psi) for the verdict. Under EN 1992-1-1, beta VEd = 115000 N = 25853 lb
// over u1 = 3336.3 mm = 131.35 in and d = 6.693 in; vRd,c's formula stays in
// N/mm2, 0.495 N/mm2 being 71.79 psi. The face: v0 = 100000/(1200 170) =
// 0.49 N/mm2 and vmax = 0.8 30^0.5 = 4.38 N/mm2 = 635.27 psi; vEd,0 =
// 115000/(1200 170) = 0.564 N/mm2 = 81.76 psi, vRd,max = 3.60 N/mm2 =
// 522.14 psi.
void PrintReportTest::pageInEachUnitSystem_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("codeKey");
    QTest::addColumn<QStringList>("rows");  // each row's text, and its description where it has one
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("face");  // the further checks' face line, which wraps beside the sketch
    QTest::newRow("BS 8110 in kN and mm") << "kN-mm" << "bs8110"
        << QStringList{"Size  (b= 200.00 X a= 400.00) mm", "Column dimentions",
                       "Fcu =   30.00  N/mm2", "Caracteristic concret streingth",
                       "Fy =   420.00  N/mm2", "Yield stress of steel",
                       "d =   170.00  mm", "Active depth of slab",
                       "P =  3240  mm", "Punch perimeter",
                       "A =  0.65  m2", "Punch area",
                       "W =  20.00  kN/m2", "Uniform ultimate load on slab",
                       "Q =  100.00  kN", "Ultimate load on Column",
                       "Qnet = 100000 N - 646100 mm2 \u00d7 0.02000 N/mm2 = 87078 N",
                       "Qnet =  87.08  kN", "Net load on punching perimeter",
                       "As =  500.00  mm2/m", "Steel area",
                       "V = 87078 N / (3240 mm \u00d7 170.00 mm) = 0.16 N/mm2",
                       "V = 0.15  N/mm2", "Punching stress",
                       "Vc =  0.55  N/mm2", "Critical punching stress"}
        << "V=0.15   <   Vc=0.55  OK" << "Face: v0 = 0.49 <= vmax = 4.38 N/mm2  OK";
    QTest::newRow("BS 8110 in kip and inch") << "kip-in" << "bs8110"
        << QStringList{"Size  (b= 7.87 X a= 15.75) in", "Column dimentions",
                       "Fcu =   4351.13  psi", "Caracteristic concret streingth",
                       "Fy =   60.92  ksi", "Yield stress of steel",
                       "d =   6.69  in", "Active depth of slab",
                       "P =  128  in", "Punch perimeter",
                       "A =  6.95  ft2", "Punch area",
                       "W =  417.71  psf", "Uniform ultimate load on slab",
                       "Q =  22.48  kip", "Ultimate load on Column",
                       "Qnet = 22481 lb - 1001 in2 \u00d7 2.901 psi = 19576 lb",
                       "Qnet =  19.58  kip", "Net load on punching perimeter",
                       "As =  0.236  in2/ft", "Steel area",
                       "V = 19576 lb / (127.56 in \u00d7 6.693 in) = 22.93 psi",
                       "V = 21.76  psi", "Punching stress",
                       "Vc =  79.77  psi", "Critical punching stress"}
        << "V=21.76   <   Vc=79.77  OK" << "Face: v0 = 71.07 <= vmax = 635.27 psi  OK";
    QTest::newRow("EN 1992-1-1 in kip and inch") << "kip-in" << "en1992"
        << QStringList{"Size  (b= 7.87 X a= 15.75) in", "Column dimensions",
                       "Fcu =   4351.13  psi", "Characteristic cube strength",
                       "C25/30, fck = 3625.94 psi", "Strength class reached by Fcu, and its fck",
                       "Fy =   60.92  ksi", "Yield stress of steel",
                       "d =   6.69  in", "Effective depth of slab",
                       "u1 =  131  in", "Control perimeter at 2d",
                       "\u03b2 =  1.15", "Column case factor",
                       "VEd = Q =  22.48  kip", "Ultimate load on column",
                       "\u03b2VEd =  25.85  kip", "Punching load: no slab load is taken off",
                       "As =  0.236  in2/ft", "Steel area",
                       "\u03c1l =  0.29  %", "Steel ratio, counted up to 2 %",
                       "k =  2.00", "Size factor 1 + (200/d)^0.5, at most 2",
                       "vEd = \u03b2VEd/(u1 d) = 25853 lb / (131.35 in \u00d7 6.693 in) = 29.41 psi",
                       "vEd =  29.41  psi", "Punching shear stress at u1",
                       "vRd,c = max(0.12\u00d72.00\u00d7(0.29\u00d725.00)^(1/3), 0.035\u00d72.00^1.5\u00d725.00^0.5) = "
                       "0.49 N/mm2 = 71.79 psi",
                       "vRd,c =  71.79  psi", "Punching resistance without links"}
        << "vEd=29.41 <= vRd,c=71.79  OK" << "Face: vEd,0 = 81.76 <= vRd,max = 522.14 psi  OK";
}

void PrintReportTest::pageInEachUnitSystem() {
    QFETCH(QString, system);
    QFETCH(QString, codeKey);
    QFETCH(QStringList, rows);
    QFETCH(QString, verdict);
    QFETCH(QString, face);
    const UnitSystem* units = FindUnitSystem(system.toStdString());
    QVERIFY(units);
    const DesignData data{.caseFactor = codeKey == "en1992"};
    const CheckOutcome outcome = CodeWithKey(codeKey.toStdString())->code().Check(data);
    QVERIFY(!outcome.Stopped());
    RecordingPrinter printer;
    WriteReportPage(printer, data, outcome, std::nullopt, *units);
    QStringList texts;
    for (const QString& placed : Placed(printer.calls)) texts << placed.section(' ', 3);
    QCOMPARE(texts.mid(3, rows.size()), rows);
    QVERIFY2(texts.contains(verdict), qPrintable(texts.join('|')));
    QCOMPARE(QString::fromStdString(CheckLineText(outcome.Results().face, *units)), face);
    // Wrapped at its blanks beside the sketch.
    QVERIFY2(texts.join(' ').simplified().contains(face.simplified()), qPrintable(texts.join('|')));
}

// The hand-worked column under ACI 318-19 (tests/calc/tst_aci318.cpp): an
// interior 400 x 600 mm column, d = 200 mm, C30/37, Vu = 60 tons; every
// formula line with its numbers in N and mm, the verdict, and the sketch's
// chains named d/2.
void PrintReportTest::aci318HandWorkedPage() {
    const DesignData data{.Fcu = 37, .Q = 60, .d = 20, .a = 40, .b = 60};
    const CheckOutcome outcome = Aci318().Check(data);
    RecordingPrinter printer;
    WriteReportPage(printer, data, outcome, FindPassingSizes(Aci318(), data));
    const QStringList placed = Placed(printer.calls);
    const QStringList expected{
        "1500 1500 ? ",
        "4000 1900 16BU CHECK OF PUNCH",
        "1500 3100 16BU Column",
        "1500 3900 12 Size  (b= 60 X a= 40) Cm", "5500 3900 12 Column dimensions",
        "1500 4300 12 Fcu =   37  N/mm2", "5500 4300 12 Characteristic cube strength",
        "1500 4700 12 C30/37, f'c = 30 N/mm2", "5500 4700 12 Class Fcu reaches, and its f'c",
        "1500 5100 12 Fy =   420  N/mm2", "5500 5100 12 Yield stress of steel",
        "1500 5500 12 d =   20  Cm", "5500 5500 12 Effective depth of slab",
        "1500 5900 12 bo =  2800  mm", "5500 5900 12 Critical section at d/2, square corners, 4 sides",
        "1500 6300 12 bo = 2a + 2b + 4d = 2X400.00 + 2X600.00 + 4X200.00 = 2800 mm",
        "1500 6700 12 Vu = Q =  60.00  tons", "5500 6700 12 Factored load on column, no slab load taken off",
        "1500 7100 12 vu = Vu/(bo d) = 600000 N/(2800 mm X 200.00 mm) = 1.07 N/mm2",
        "1500 7500 12 \u03bbs = (2/(1 + 0.004X200.00))^0.5, at most 1: 1.00", "6500 7500 12 Size factor, d in mm",
        "1500 7900 12 \u03b1s = 40   \u03b2c = 600.00/400.00 = 1.50",
        "5500 7900 12 4 sides; longer side over shorter",
        "1500 8300 12 (a) 0.33", "5500 8300 12 governs: the least of the three",
        "1500 8700 12 (b) 0.17X(1 + 2/1.50) = 0.40",
        "1500 9100 12 (c) 0.083X(2 + 40X200.00/2800) = 0.40",
        "1500 9500 12 vc = \u03bbs \u03bb \u221af'c X (a) = 1.00X1X5.48X0.33 = 1.81 N/mm2",
        "1500 9900 12 \u03c6vc = 0.75X1.81 = 1.36 N/mm2", "5500 9900 12 Design shear strength",
        "4000 2300 12 ACI 318-19",
        "1500 10700 12B vu=1.07 <= \u03c6vc=1.36  OK",
    };
    QCOMPARE(placed.mid(0, expected.size()), expected);
    // The further checks under the verdict, the face line first, wrapped
    // beside the sketch.
    QVERIFY2(placed.contains("1500 11100 12 Face: no separate check at the column"), qPrintable(placed.join('\n')));
    QStringList printed = printer.only("Print");
    for (QString& text : printed) text = text.mid(6);
    const QString page = printed.join(' ');
    QVERIFY2(page.contains("steel does not change vc under ACI 318"), qPrintable(page));
    QVERIFY2(page.contains("check the minimum flexural steel"), qPrintable(page));
    // The sketch: square at d/2, its chains named so, no rounded corners.
    QCOMPARE(printed.count("d/2"), 4);
    QCOMPARE(printer.only("Circle").size(), 0);
    QCOMPARE(printer.calls.count("EndDoc"), 1);
}

// A column clear of its edge whose section all round is the shorter (case
// 10, a + 2d = 60 < 80): the sketch draws case 1's square box, with the
// free edge still drawn; where the section out to the edge governs, the
// case's own open path.
void PrintReportTest::aci318SketchAllRoundNearAnEdge() {
    DesignData data{.CaseIdx = 9, .d = 10, .a = 40, .b = 20};
    const auto boxes = [](const DesignData& d, const SketchPlan& plan) {
        RecordingPrinter printer;
        DrawSketch(printer, d, 10000, plan);
        return printer.calls;
    };
    const SketchPlan around = Aci318().Check(data).Results().sketch;
    QVERIFY(around.allRound);
    QCOMPARE(QString(around.distance), QString("d/2"));
    DesignData interior = data;
    interior.CaseIdx = 0;
    const QStringList allRound = boxes(data, around);
    const QStringList inside = boxes(interior, around);
    // Case 1's perimeter lines are all there, and the free edge's thick line more.
    for (const QString& call : inside) {
        if (call.startsWith("Line")) QVERIFY2(allRound.contains(call), qPrintable(call));
    }
    QVERIFY(allRound.count("DrawWidth 8") > inside.count("DrawWidth 8"));
    data.d = 30;  // a + 2d = 100 > 80: out to the edge
    const SketchPlan toEdge = Aci318().Check(data).Results().sketch;
    QVERIFY(!toEdge.allRound);
    QCOMPARE(boxes(data, toEdge), boxes(data, SketchPlan{SketchShape::Square, "d/2", true, false}));
}

// Columns checked with As 5 and d 17 as above; u0 and u1 by hand, cm:
// an edge column's u0 = min(a + 3d, a + 2b) = 80 and u1 = a + 2b + 2 pi d =
// 186.8; a circular column's u0 = pi D = 125.7 and u1 = pi (D + 4d) = 339.3.
// vRd,max = c 0.6 (1 - 25/250) 25/1.5 is 3.60 with the recommended c = 0.4
// and 4.50 with the UK annex's 0.5.
void PrintReportTest::en1992VerdictAndFurtherChecks_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<QString>("codeKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("said");  // what the further checks say, each whole, in this order
    QTest::addColumn<bool>("faceFails");
    // vEd = 600000/(1868 170) = 1.89 above 2 vRd,c = 0.99; vEd,0 =
    // 600000/(800 170) = 4.41.
    QTest::newRow("edge column, links not permitted under the UK annex")
        << DesignData{.CaseIdx = 1, .Q = 60} << "en1992-uk" << "EN 1992-1-1, UK National Annex"
        << "vEd=1.89 > vRd,c=0.49  Not OK"
        << QStringList{"Face: vEd,0 = 4.41 <= vRd,max = 4.50 N/mm2 OK",
                       "Warning: no factor for moment transfer at an edge or corner column",
                       "Links not permitted (vEd is above 2 vRd,c)"}
        << false;
    QTest::newRow("the same column under the recommended values: the face fails")
        << DesignData{.CaseIdx = 1, .Q = 60} << "en1992" << "EN 1992-1-1" << "vEd=1.89 > vRd,c=0.49  Not OK"
        << QStringList{"Face: vEd,0 = 4.41 > vRd,max = 3.60 N/mm2 NOT OK",
                       "NOT OK at the column face: vEd,0 is above vRd,max",
                       "Warning: no factor for moment transfer at an edge or corner column",
                       "Links not permitted (the face fails)"}
        << true;
    // vEd = 300000/(3393 170) = 0.52; Asw = (0.520 - 0.75 0.495) 0.75 170
    // 3393 / (1.5 (250 + 0.25 170)) = 147 mm2; vEd,0 = 300000/(1257 170).
    QTest::newRow("circular, links needed and permitted")
        << DesignData{.Q = 30, .a = 40, .b = 40, .Circular = true} << "en1992" << "EN 1992-1-1"
        << "vEd=0.52 > vRd,c=0.49  Not OK"
        << QStringList{"Face: vEd,0 = 1.40 <= vRd,max = 3.60 N/mm2 OK",
                       "Warning: the slab is probably too thin for links (less than 200 mm deep)",
                       "Links: Asw = 1.47 cm2 on each perimeter, 0.75d apart"}
        << false;
}

void PrintReportTest::en1992VerdictAndFurtherChecks() {
    QFETCH(DesignData, data);
    QFETCH(QString, codeKey);
    QFETCH(QString, name);
    QFETCH(QString, verdict);
    QFETCH(QStringList, said);
    QFETCH(bool, faceFails);
    const DesignCode& code = CodeWithKey(codeKey.toStdString())->code();
    const CheckOutcome outcome = code.Check(data);
    QVERIFY(!outcome.Stopped());
    RecordingPrinter printer;
    WriteReportPage(printer, data, outcome);
    QCOMPARE(printer.calls.count("EndDoc"), 1);

    const PageParts parts = PartsOf(printer.calls, data, outcome.Results().sketch);
    const QStringList heading = Placed(parts.upToSketch);
    QVERIFY(heading.contains("4000 2300 12 " + name));
    QCOMPARE(heading.last(), "1500 10700 12B " + verdict);
    if (data.Circular) QVERIFY(heading.contains("1500 3900 12 Size (D= 40) Cm"));

    // The further checks: the face line, the bold line where the face
    // fails, the warnings, the link lines; every text whole, wrapped at
    // blanks only.
    QString block, bold;
    for (const QString& line : Placed(parts.further)) {
        const QString text = line.section(' ', 3);
        block += ' ' + text;
        if (line.section(' ', 2, 2).endsWith('B')) bold += ' ' + text;
    }
    const QString faceFailed = "NOT OK at the column face: vEd,0 is above vRd,max";
    QStringList whole{Text(CheckLineText(outcome.Results().face))};
    if (faceFails) whole << faceFailed;
    for (const std::string& line : WarningLines(outcome.Results())) whole << Text(line);
    for (const std::string& line : FurtherLines(data, outcome)) whole << Text(line);
    QCOMPARE(block.simplified(), whole.join(' ').simplified());
    QCOMPARE(bold.simplified(), faceFails ? faceFailed : QString());
    qsizetype from = 0;
    for (const QString& words : said) {
        from = block.simplified().indexOf(words, from);
        QVERIFY2(from >= 0, qPrintable(words + " not in, or out of order in: " + block));
    }
}

// Every case EN 1992-1-1 covers, with links, with links not permitted and
// a failed face, the circular column, and the least d and As under the
// links: the heading, the rows and the further checks keep out of the
// sketch, and the whole page stands on it.
void PrintReportTest::en1992PageKeepsOutOfTheSketch_data() {
    QTest::addColumn<DesignData>("data");
    QTest::addColumn<double>("widthExtra");
    QTest::addColumn<bool>("whole");  // the further checks fit whole
    for (const std::int16_t c : {0, 1, 2, 3, 9, 10}) {
        QTest::addRow("case %d, links needed", c + 1) << DesignData{.CaseIdx = c, .Q = 35} << 0.0 << true;
        QTest::addRow("case %d, links not permitted, the face fails", c + 1)
            << DesignData{.CaseIdx = c, .Q = 150, .d = 12} << 0.0 << true;
    }
    QTest::newRow("case 10, d 5: the perimeter all round counts")
        << DesignData{.CaseIdx = 9, .Q = 10, .d = 5} << 0.0 << true;
    QTest::newRow("a square column") << DesignData{.Q = 60, .a = 30, .b = 30} << 0.0 << true;
    QTest::newRow("circular") << DesignData{.Q = 150, .d = 12, .a = 30, .b = 30, .Circular = true} << 0.0 << true;
    QTest::newRow("every width 250 twips more") << DesignData{.CaseIdx = 3, .Q = 150, .d = 12} << 250.0 << true;
    // The load's row and the formulas of 31-digit numbers: each row cut
    // at the page's edge, its description right of it, and the verdict
    // line cut short of the sketch; the link lines' numbers leave no room
    // at 12 points for the least d and As, and the block is set smaller,
    // whole. With every text far wider, not even 9 points holds it all.
    QTest::newRow("a load of 1e30 tons") << DesignData{.Q = 1e30f} << 0.0 << true;
    QTest::newRow("a load of 1e30 tons, every width 1500 twips more") << DesignData{.Q = 1e30f} << 1500.0 << false;
}

void PrintReportTest::en1992PageKeepsOutOfTheSketch() {
    QFETCH(DesignData, data);
    QFETCH(double, widthExtra);
    QFETCH(bool, whole);
    const CheckOutcome outcome = En1992().Check(data);
    QVERIFY(!outcome.Stopped());
    RecordingPrinter printer;
    printer.widthExtra = widthExtra;
    WriteReportPage(printer, data, outcome, PassingSizes{40.5f, 3.25f});
    QCOMPARE(printer.calls.count("EndDoc"), 1);
    const PageParts parts = PartsOf(printer.calls, data, outcome.Results().sketch);
    const Box sketch = SketchBox(parts.sketch, printer);
    const QList<Box> texts = TextBoxes(parts.upToSketch + parts.further, printer);
    for (qsizetype i = 1; i < texts.size(); ++i) {
        // A row's text and its description, on one line, apart.
        if (texts[i].top == texts[i - 1].top) QVERIFY(texts[i - 1].right < texts[i].left);
    }
    for (const Box& t : texts) {
        const QString where = QString("text at %1..%2 x %3..%4, sketch from %5 x %6..%7")
                                  .arg(t.left).arg(t.right).arg(t.top).arg(t.bottom)
                                  .arg(sketch.left).arg(sketch.top).arg(sketch.bottom);
        QVERIFY2(!t.Overlaps(sketch), qPrintable(where));
        QVERIFY2(t.right <= printer.pageWidth && t.bottom <= printer.pageHeight, qPrintable(where));
    }
    // The further checks find room for all they say, the least d and As
    // last; or they end in an ellipsis at the page's foot.
    const QString last = Placed(parts.further).last();
    QVERIFY2(last.endsWith(whole ? "cm2/m" : "\u2026"), qPrintable(last));
}

QTEST_APPLESS_MAIN(PrintReportTest)
#include "tst_print_report.moc"
