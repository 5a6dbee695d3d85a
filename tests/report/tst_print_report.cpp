#include <QtTest>

#include "calc/punching_check.h"
#include "fake_user_messages.h"
#include "recording_printer.h"
#include "report/print_report.h"
#include "std_string_compare.h"

using namespace punchcheck;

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

// Each Print as "x y font text", the font as its size with B for bold and
// U for underlined, from the settings in force when it was printed.
QStringList Placed(const QStringList& calls) {
    QStringList placed;
    QString x, y, size = "?";
    bool bold = false, underline = false;
    for (const QString& c : calls) {
        const QString arg = c.section(' ', 1);
        if (c.startsWith("CurrentX ")) x = arg;
        else if (c.startsWith("CurrentY ")) y = arg;
        else if (c.startsWith("FontSize ")) size = arg;
        else if (c.startsWith("FontBold ")) bold = arg == "on";
        else if (c.startsWith("FontUnderline ")) underline = arg == "on";
        else if (c.startsWith("Print")) {
            placed << QString("%1 %2 %3%4%5 %6").arg(x, y, size, bold ? "B" : "", underline ? "U" : "", c.mid(6));
        }
    }
    return placed;
}

QStringList PageOf(const Checked& checked) {
    RecordingPrinter printer;
    WriteReportPage(printer, checked.data, checked.outcome);
    return printer.calls;
}

}  // namespace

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
    void printsTheGivenCheckAfterConfirmation();
    void cancelPrintsNothing();
    void noPrinterGivesTheOneMessage();
    void failureAtAnyCallGivesTheOneMessageAndStops();
};

void PrintReportTest::startValues() {
    const QStringList calls = PageOf(Checked(false));
    const QStringList placed = Placed(calls);
    QCOMPARE(placed.mid(0, 30), (QStringList{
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
        "1500 10700 12B V=0.15   <   Vc=0.55  OK",
    }));
    // The sketch follows in the plain 12-point font, its column top at 10700 + 1150.
    QCOMPARE(placed.value(30).section(' ', 2, 2), QString("12"));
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
    QCOMPARE(placed.value(31), QString("1500 11100 12B V=0.18   <   Vc=0.55  OK"));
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
    QCOMPARE(Placed(PageOf(Checked(false, data))).value(29), "1500 10700 12B " + line);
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

QTEST_APPLESS_MAIN(PrintReportTest)
#include "tst_print_report.moc"
