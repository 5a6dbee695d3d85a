// Each warning where the inputs call for it, and not where they do not,
// alike in the window's panel, on the page (under the verdict's lines) and
// in the batch's CSV and JSON; none of them changes the verdict.
#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <sstream>

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "calc/bs8110.h"
#include "calc/check_warnings.h"
#include "calc/code_choices.h"
#include "report/further_check_texts.h"
#include "report/print_report.h"
#include "shown_main_window.h"
#include "ui/form1.h"
#include "ui/window_menu.h"

using namespace punchcheck;

namespace {

const QString Moment = NoMomentFactorWarning;
const QString Thin = TooThinForLinksWarning;
const QString Opening = OpeningPerimeterWarning;
const QString SlabLoad = SlabLoadWarning;
const QString FyOutside = "Fy: outside the usual range";
const QString FcuOutside = "Fcu: outside the usual range";

// A column: the start values but those given, as the window's boxes and
// the batch's cells take them.
struct Column {
    QString code = "bs8110";
    int caseNumber = 1;
    QString factor = "0";  // the batch's Factor cell: 1 ticks the case factor, a number above 1 is an own factor
    QString Fcu = "30", Fy = "420", W = "2", Q = "10", d = "17";
};

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The column through the batch, in one format.
QString BatchRun(const Column& c, OutputFormat format) {
    BatchOptions options;
    options.code = CodeWithKey(c.code.toStdString());
    options.format = format;
    options.parallel = false;
    const QString row = QStringList{"C1", c.Fcu, c.Fy, c.W, c.Q, c.d, "5", "40", "20", QString::number(c.caseNumber), "no",
                                    c.factor}.join(',');
    std::istringstream in(("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n" + row + "\n").toStdString());
    std::ostringstream out, err;
    RunBatch(in, out, err, options, nullptr);
    return Text(out.str());
}

// The CSV's row as its cells: a warning may hold a comma, and is quoted then.
QStringList CsvRow(const QString& csv, int row) {
    std::istringstream in(csv.toStdString());
    StreamSource source(in);
    CsvReader reader(source, ',');
    std::vector<std::string_view> fields;
    for (int i = 0; i <= row; ++i) {
        if (!reader.Next(fields)) return {};
    }
    QStringList cells;
    for (const std::string_view field : fields) cells << QString::fromUtf8(field.data(), qsizetype(field.size()));
    return cells;
}

}  // namespace

Q_DECLARE_METATYPE(Column)

class WarningsTest : public QObject {
    Q_OBJECT
private slots:
    void inEveryView_data();
    void inEveryView();
    void strengthJudgedAsTyped_data();
    void strengthJudgedAsTyped();
    void everyWarningAtOnce();
};

// Start values: Fcu 30, Fy 420, W 2, Q 10, d 17, As 5, a 40, b 20.
void WarningsTest::inEveryView_data() {
    QTest::addColumn<Column>("column");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("verdict");  // the batch's status, which no warning changes
    const auto with = [](auto edit) {
        Column c;
        edit(c);
        return c;
    };
    // Moment transfer: cases 2 to 9 under BS 8110, and 10 and 11 too under EN 1992-1-1.
    QTest::newRow("BS 8110, an interior column") << Column{} << QStringList{} << "OK";
    QTest::newRow("BS 8110, an edge column with no factor")
        << with([](Column& c) { c.caseNumber = 2; }) << QStringList{Moment} << "OK";
    QTest::newRow("BS 8110, an edge column with the case factor")
        << with([](Column& c) { c.caseNumber = 2; c.factor = "1"; }) << QStringList{} << "OK";
    QTest::newRow("BS 8110, a corner with an own factor")
        << with([](Column& c) { c.caseNumber = 4; c.factor = "1.3"; c.d = "25"; }) << QStringList{} << "OK";
    QTest::newRow("BS 8110, free edges beside the column, case 9")
        << with([](Column& c) { c.caseNumber = 9; }) << QStringList{Moment} << "OK";
    QTest::newRow("BS 8110, near an edge: the interior's factor")
        << with([](Column& c) { c.caseNumber = 10; }) << QStringList{} << "OK";
    QTest::newRow("EN 1992-1-1, near an edge with no factor")
        << with([](Column& c) { c.code = "en1992"; c.caseNumber = 10; }) << QStringList{Moment} << "OK";
    QTest::newRow("EN 1992-1-1, UK, a corner with no factor")
        << with([](Column& c) { c.code = "en1992-uk"; c.caseNumber = 4; c.d = "25"; }) << QStringList{Moment} << "OK";
    QTest::newRow("EN 1992-1-1, near an edge with the case factor")
        << with([](Column& c) { c.code = "en1992"; c.caseNumber = 11; c.factor = "1"; }) << QStringList{} << "OK";
    QTest::newRow("EN 1992-1-1, an interior column") << with([](Column& c) { c.code = "en1992"; }) << QStringList{}
                                                     << "OK";
    // Links in a slab under 17.5 cm deep.
    QTest::newRow("BS 8110, links needed, d 17") << with([](Column& c) { c.Q = "60"; }) << QStringList{Thin}
                                                 << "NOT OK";
    QTest::newRow("BS 8110, links needed, d 17.5") << with([](Column& c) { c.Q = "60"; c.d = "17.5"; })
                                                   << QStringList{} << "NOT OK";
    QTest::newRow("BS 8110, no links needed, d 12") << with([](Column& c) { c.Q = "5"; c.d = "12"; })
                                                    << QStringList{} << "OK";
    QTest::newRow("BS 8110, links not permitted, d 17") << with([](Column& c) { c.Q = "85"; }) << QStringList{}
                                                        << "NOT OK";
    QTest::newRow("EN 1992-1-1, links needed, d 17") << with([](Column& c) { c.code = "en1992"; c.Q = "30"; })
                                                     << QStringList{Thin} << "NOT OK";
    QTest::newRow("EN 1992-1-1, UK, links needed, d 17.5")
        << with([](Column& c) { c.code = "en1992-uk"; c.Q = "30"; c.d = "17.5"; }) << QStringList{} << "NOT OK";
    // The opening cases 5 to 7 under BS 8110.
    QTest::newRow("BS 8110, an opening, case 5, the case factor")
        << with([](Column& c) { c.caseNumber = 5; c.factor = "1"; }) << QStringList{Opening} << "OK";
    QTest::newRow("BS 8110, a re-entrant corner, case 7, no factor")
        << with([](Column& c) { c.caseNumber = 7; }) << QStringList{Moment, Opening} << "OK";
    QTest::newRow("BS 8110, free edges, case 8, an own factor")
        << with([](Column& c) { c.caseNumber = 8; c.factor = "1.25"; }) << QStringList{} << "OK";
    // A slab load that outweighs the column load: Qnet is taken as 0.
    QTest::newRow("BS 8110, W 50 on 0.65 m2 against Q 10") << with([](Column& c) { c.W = "50"; })
                                                           << QStringList{SlabLoad} << "OK";
    QTest::newRow("BS 8110, W 15 on 0.65 m2 against Q 10") << with([](Column& c) { c.W = "15"; }) << QStringList{}
                                                           << "OK";
    QTest::newRow("EN 1992-1-1 takes no slab load off") << with([](Column& c) { c.code = "en1992"; c.W = "50"; })
                                                        << QStringList{} << "OK";
    // The usual ranges, both ends.
    QTest::newRow("Fy 249") << with([](Column& c) { c.Fy = "249"; }) << QStringList{FyOutside} << "OK";
    QTest::newRow("Fy 250") << with([](Column& c) { c.Fy = "250"; }) << QStringList{} << "OK";
    QTest::newRow("Fy 600") << with([](Column& c) { c.Fy = "600"; }) << QStringList{} << "OK";
    QTest::newRow("Fy 600.01") << with([](Column& c) { c.Fy = "600.01"; }) << QStringList{FyOutside} << "OK";
    QTest::newRow("Fcu 19.99") << with([](Column& c) { c.Fcu = "19.99"; }) << QStringList{FcuOutside} << "OK";
    QTest::newRow("Fcu 20") << with([](Column& c) { c.Fcu = "20"; }) << QStringList{} << "OK";
    // (EN 1992-1-1's box shows fck, whose warning strengthJudgedAsTyped
    // tells apart from the batch's Fcu.)
    QTest::newRow("EN 1992-1-1, Fy 650") << with([](Column& c) { c.code = "en1992"; c.Fy = "650"; })
                                         << QStringList{FyOutside} << "OK";
    // Several at once, in their order; the page sets its further checks
    // smaller to hold them whole.
    QTest::newRow("BS 8110, case 6 with no factor, Fy 200 and Fcu 18")
        << with([](Column& c) { c.caseNumber = 6; c.Fy = "200"; c.Fcu = "18"; })
        << QStringList{Moment, Opening, FyOutside, FcuOutside} << "OK";
    QTest::newRow("EN 1992-1-1, an edge with no factor, links, Fy 200")
        << with([](Column& c) { c.code = "en1992"; c.caseNumber = 3; c.Q = "20"; c.Fy = "200"; })
        << QStringList{Moment, Thin, FyOutside} << "NOT OK";
}

void WarningsTest::inEveryView() {
    QFETCH(Column, column);
    QFETCH(QStringList, warnings);
    QFETCH(QString, verdict);
    QStringList lines;
    for (const QString& warning : warnings) lines << "Warning: " + warning;

    // The window: typed in, checked, the panel's line. The strength is
    // typed as the batch reads it, a cube's, before the code is chosen.
    ShownMainWindow w;
    w.box<QScrollBar>("IncDec")->setValue(column.caseNumber - 1);
    for (const auto& [box, text] : {std::pair{"FcuBox", column.Fcu}, {"FyBox", column.Fy}, {"ULbox", column.W},
                                    {"UnBox", column.Q}, {"dBox", column.d}}) {
        w.type(box, text);
    }
    w.main->findChild<QAction*>(CodeActionName(*CodeWithKey(column.code.toStdString())))->trigger();
    if (column.factor == "1") QTest::mouseClick(w.box<QCheckBox>("Check1"), Qt::LeftButton);
    else if (column.factor != "0") w.type("OwnFactorBox", column.factor);
    w.messages.shown.clear();
    QTest::mouseClick(w.box<QPushButton>("CalcBt"), Qt::LeftButton);
    QCOMPARE(int(w.messages.shown.size()), 0);
    QCOMPARE(w.box<QLabel>("OkLbl")->text().trimmed(), verdict);
    QCOMPARE(w.box<QLabel>("WarningsLbl")->text(), lines.join('\n'));
    QCOMPARE(w.box<QLabel>("WarningsLbl")->isVisible(), !warnings.isEmpty());
    // Said once: no other line of the panel repeats one.
    for (const QString& warning : warnings) QVERIFY(!w.box<QLabel>("LinksLbl")->text().contains(warning));

    // The page: each warning whole, in its order, right under the verdict's
    // lines (the face's, and the bold one where it fails), before the
    // table and the code's further lines.
    RecordingPrinter printer;
    std::vector<std::string> further;
    QVERIFY(w.main->form().ProducePage([&](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
        WriteReportPage(printer, inputs, outcome, sizes);
        further = FurtherLines(inputs, outcome);
    }));
    QStringList printed = printer.only("Print");
    for (QString& text : printed) text = text.mid(6);
    // A line that wraps beside the sketch is printed a piece at a time.
    const QString page = printed.join(' ');
    const qsizetype face = page.indexOf("Face: ");
    QVERIFY(face >= 0);
    const qsizetype furtherAt = page.indexOf(Text(further.front()).section(' ', 0, 2));
    qsizetype at = face;
    for (const QString& line : lines) {
        at = page.indexOf(line, at);
        QVERIFY2(at > face && at < furtherAt, qPrintable(line + " not in its place before " + Text(further.front()) + " on: " + page.mid(face)));
    }
    if (warnings.isEmpty()) QVERIFY2(!page.contains("Warning"), qPrintable(page));
    for (const QString& warning : warnings) QCOMPARE(page.count(warning), 1);

    // The batch: the CSV's warnings cell, the JSON's array.
    const QString csv = BatchRun(column, OutputFormat::Csv);
    const QStringList head = CsvRow(csv, 0);
    const QStringList cells = CsvRow(csv, 1);
    QCOMPARE(head.last(), QString("warnings"));
    QCOMPARE(cells.size(), head.size());
    QCOMPARE(cells[head.indexOf("status")], verdict);
    QCOMPARE(cells.last(), warnings.join(" | "));
    const QJsonObject json = QJsonDocument::fromJson(BatchRun(column, OutputFormat::Json).toUtf8())["columns"][0].toObject();
    QCOMPARE(json["warnings"].toArray().toVariantList(), QVariant(warnings).toList());
    // The table's line ends in them, after the verdict.
    // (under its head of names and of units)
    const QString table = BatchRun(column, OutputFormat::Table).split('\n').value(2);
    QVERIFY2(warnings.isEmpty() ? table.endsWith("  " + verdict) : table.endsWith("  " + warnings.join(" | ")),
             qPrintable(table));
}

// A cube strength under 20 N/mm2 or a cylinder strength under 16, as typed,
// under either kind of code, named by the box it was typed in.
void WarningsTest::strengthJudgedAsTyped_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("cylinder");
    QTest::addColumn<float>("strength");
    QTest::addColumn<QString>("warning");  // empty: none
    for (const char* code : {"bs8110", "en1992"}) {
        QTest::addRow("%s, a cube's 19.99", code) << code << false << 19.99f << "Fcu: outside the usual range";
        QTest::addRow("%s, a cube's 20", code) << code << false << 20.0f << "";
        QTest::addRow("%s, a cylinder's 15.99", code) << code << true << 15.99f << "fck: outside the usual range";
        QTest::addRow("%s, a cylinder's 16", code) << code << true << 16.0f << "";
    }
}

void WarningsTest::strengthJudgedAsTyped() {
    QFETCH(QString, code);
    QFETCH(bool, cylinder);
    QFETCH(float, strength);
    QFETCH(QString, warning);
    DesignData data;
    data.Fcu = strength;
    data.FcuKind = cylinder ? StrengthKind::Cylinder : StrengthKind::Cube;
    const CheckOutcome outcome = CodeWithKey(code.toStdString())->code().Check(data);
    QVERIFY(!outcome.Stopped());
    QStringList said;
    for (const std::string_view w : outcome.Results().warnings) said << Text(std::string(w));
    QCOMPARE(said, warning.isEmpty() ? QStringList{} : QStringList{warning});
}

// The most warnings a check gives, a code's own and all of AddWarnings',
// each kept whole and in its order.
void WarningsTest::everyWarningAtOnce() {
    CheckResults results;
    results.warnings = {"the code's own warning"};
    results.links = LinkNeed::Needed;
    DesignData data;
    data.CaseIdx = 5;  // case 6, beside an opening
    data.d = 15;
    data.Fy = 200;
    data.Fcu = 18;
    AddWarnings(results, data, bs8110::Warnings, true);
    QStringList said;
    for (const std::string_view w : results.warnings) said << Text(std::string(w));
    QCOMPARE(said, (QStringList{"the code's own warning", Moment, Thin, Opening, SlabLoad, FyOutside, FcuOutside}));
}

QTEST_MAIN(WarningsTest)
#include "tst_warnings.moc"
