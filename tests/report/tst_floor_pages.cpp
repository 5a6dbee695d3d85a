#include <QtTest>

#include <vector>

#include "calc/code_choices.h"
#include "calc/design_data.h"
#include "recording_printer.h"
#include "report/floor_pages.h"
#include "report/print_report.h"

using namespace punchcheck;

namespace {

// The recorder's 12-point line, twips: 20 a point.
constexpr double LineHeight = 240;

// The calls of each page, its EndDoc last.
QList<QStringList> PagesOf(const QStringList& calls) {
    QList<QStringList> pages{{}};
    for (const QString& call : calls) {
        pages.back() << call;
        if (call == "EndDoc") pages << QStringList();
    }
    pages.removeLast();
    return pages;
}

// The texts placed at x on a summary page under its column heads.
QStringList ColumnTexts(const QStringList& page, const QString& x) {
    QStringList texts;
    for (const QString& placed : Placed(page)) {
        const QStringList parts = placed.split(' ');
        if (parts[0] == x && parts[1].toDouble() > 3900 && !placed.contains(" page ")) {
            texts << placed.section(' ', 3);
        }
    }
    return texts;
}

QStringList Ids(const QString& prefix, int first, int last) {
    QStringList ids;
    for (int i = first; i <= last; ++i) ids << prefix + QString::number(i);
    return ids;
}

// A floor of 60 rows, the 27th rejected, its reason on a line of its own;
// the first the window's start values, with V = 0.15 and Vc = 0.55.
struct LongFloor {
    LongFloor() : floor(DefaultCode()) {
        for (int i = 1; i <= 60; ++i) {
            DesignData inputs;
            inputs.Comment = (i == 27 ? "R" : "C") + std::to_string(i);
            if (i == 27) {
                floor.Add({inputs.Comment, 0, "rejected", std::nullopt, "line 28: column Q: \"3O\" is not a number"});
                continue;
            }
            inputs.CaseIdx = static_cast<std::int16_t>((i - 1) % 11);
            const CheckOutcome outcome = DefaultCode().code().Check(inputs);
            floor.Add({inputs.Comment, inputs.CaseIdx + 1, outcome.Results().passes ? "OK" : "NOT OK", std::nullopt, ""},
                      &inputs, &outcome);
        }
        floor.Write(printer);
        pages = PagesOf(printer.calls);
    }
    FloorPages floor;
    RecordingPrinter printer;
    QList<QStringList> pages;
};

}  // namespace

class FloorPagesTest : public QObject {
    Q_OBJECT
private slots:
    void summaryOfALongFloorTakesSeveralPages();
    void everyPageCarriesItsNumberAtItsFoot();
    void columnPagesKeepAboveTheFoot();
    void longTextsAreCutToTheirRoom();
};

// The rows run from under the column heads (3900 twips) to the foot's
// band, 400 twips above the bottom of the printable area: 27 lines of
// 400 twips. A rejected row takes two, and moves to the next page whole.
void FloorPagesTest::summaryOfALongFloorTakesSeveralPages() {
    const LongFloor floor;
    QCOMPARE(floor.floor.ColumnPages(), std::size_t{59});
    QCOMPARE(floor.pages.size(), 3 + 59);
    QCOMPARE(ColumnTexts(floor.pages[0], "1500"), Ids("C", 1, 26));
    QCOMPARE(ColumnTexts(floor.pages[1], "1500"), QStringList{"R27"} + Ids("C", 28, 52));
    QCOMPARE(ColumnTexts(floor.pages[2], "1500"), Ids("C", 53, 60));
    // A rejected row has no case and no ratio; its reason stands under its
    // case, code and status.
    QCOMPARE(ColumnTexts(floor.pages[1], "4000").mid(0, 3),
             QStringList({"line 28: column Q: \"3O\" is not a number", "6", "7"}));
    QCOMPARE(ColumnTexts(floor.pages[1], "7600").size(), 25);

    // Every summary page has the head of a column's page and the column
    // heads; then each row's cells.
    const QStringList first = Placed(floor.pages[0]);
    QCOMPARE(first.mid(0, 14),
             QStringList({"1500 1500 ? ", "4000 1900 16BU CHECK OF PUNCH", "1500 3100 16BU Summary of the columns",
                          "4000 2300 12 BS 8110", "1500 3900 12B ID", "4000 3900 12B Case", "4800 3900 12B Code",
                          "6300 3900 12B Status", "7600 3900 12B Ratio", "1500 4300 12 C1", "4000 4300 12 1",
                          "4800 4300 12 bs8110", "6300 4300 12 OK", "7600 4300 12 0.27"}));
    QCOMPARE(Placed(floor.pages[2]).mid(0, 9), first.mid(0, 9));
}

// "page i of n" at the label column, on the last line of the printable
// area, in the rows' font: the summary's pages and the columns' alike.
void FloorPagesTest::everyPageCarriesItsNumberAtItsFoot() {
    const LongFloor floor;
    const QString footY = QString::number(floor.printer.pageHeight - LineHeight, 'g', 12);
    for (qsizetype i = 0; i < floor.pages.size(); ++i) {
        const QStringList page = floor.pages[i];
        const QStringList placed = Placed(page);
        QCOMPARE(placed.last(), QString("1500 %1 12 page %2 of 62").arg(footY).arg(i + 1));
        QCOMPARE(page.filter(QRegularExpression("^Print page \\d+ of")).size(), 1);
        QCOMPARE(page.last(), QString("EndDoc"));
        for (const QString& text : placed.mid(0, placed.size() - 1)) {
            QVERIFY2(text.section(' ', 1, 1).toDouble() + LineHeight <= floor.printer.pageHeight - PageFootRoom, qPrintable(text));
        }
    }
    // The columns' pages in their order, after the summary's.
    QVERIFY(floor.pages[3].contains("Print C1"));
    QVERIFY(floor.pages[61].contains("Print C60"));
}

// A column's page over a foot is the page as the window writes it on
// paper shorter by the foot's band: where the further checks would reach
// into the band, they are cut as they are at the paper's bottom. The
// shortest paper here cuts the perimeters' table.
void FloorPagesTest::columnPagesKeepAboveTheFoot() {
    for (const double paper : {15704.0, 13000.0, 12600.0}) {
        DesignData inputs;
        inputs.Comment = "C1";
        const CheckOutcome outcome = CodeWithKey("en1992")->code().Check(inputs);
        FloorPages floor(*CodeWithKey("en1992"));
        floor.Add({"C1", 1, "OK", std::nullopt, ""}, &inputs, &outcome);
        RecordingPrinter footed;
        footed.pageHeight = paper;
        floor.Write(footed);
        RecordingPrinter shorter;
        shorter.pageHeight = paper - PageFootRoom;
        WriteReportPage(shorter, inputs, outcome);
        const QStringList page = Placed(PagesOf(footed.calls).value(1));
        QCOMPARE(page.mid(0, page.size() - 1), Placed(shorter.calls));
    }
}

// An ID is cut at the case's column, 200 twips short of it; a reason at
// the page's edge; each ends in an ellipsis. The recorder's characters are
// 100 twips wide.
void FloorPagesTest::longTextsAreCutToTheirRoom() {
    FloorPages floor(DefaultCode());
    const std::string id(30, 'I');
    const std::string reason = "line 2: " + std::string(80, 'r');
    floor.Add({id, 0, "rejected", std::nullopt, reason});
    RecordingPrinter printer;
    floor.Write(printer);
    const QStringList placed = Placed(printer.calls);
    QVERIFY2(placed.contains("1500 4300 12 " + QString(22, 'I') + "\u2026"), qPrintable(placed.join('\n')));
    const int kept = int((printer.pageWidth - 4000) / 100) - 1;
    QVERIFY2(placed.contains("4000 4700 12 " + QString::fromStdString(reason.substr(0, kept)) + "\u2026"),
             qPrintable(placed.join('\n')));
}

QTEST_APPLESS_MAIN(FloorPagesTest)
#include "tst_floor_pages.moc"
