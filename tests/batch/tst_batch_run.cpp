#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "approved_output.h"
#include "fine_inputs.h"
#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "batch/text_encoding.h"
#include "calc/en1992.h"
#include "calc/design_code.h"
#include "calc/code_choices.h"
#include "calc/concrete_strength.h"
#include "calc/input_table.h"
#include "calc/number_text.h"
#include "calc/units.h"
#include "recording_printer.h"
#include "report/floor_pages.h"
#include "report/check_texts.h"

using namespace punchcheck;

namespace {

// The line break at the end is part of the constant: rows are appended straight after it, and
// tests that need other line ends cut it off with `chopped(1)`. It must stay above
// `FurtherChecks`, which is built from it when the program starts.
const QByteArray Header = "ID,Case,Fcu,Fy,W,Q,d,As,a,b,Circular,Factor\n";

// A schedule of `rows` columns alike but for their IDs.
QByteArray SameRows(int rows) {
    QByteArray csv = Header;
    // IDs count from 0, so row n carries the ID C(n - 1): the row that starts with "C20000," is
    // the 20001st.
    for (int i = 0; i < rows; ++i) csv += "C" + QByteArray::number(i) + ",1,30,420,2,10,17,5,40,20,no,no\n";
    return csv;
}

// A column that passes, one whose face fails where its first perimeter
// passes, one that needs links (worked by hand in tests/calc), one past
// 2 Vc where links are not permitted, and a row rejected.
const QByteArray FurtherChecks = Header +
                                 "Face,1,25,420,2,100,30,90,20,20,no,no\n"
                                 "Links,1,30,420,2,60,17,5,40,20,no,no\n"
                                 "No links,1,30,420,2,80,17,5,40,20,no,no\n"
                                 "Bad,1,30,420,2,abc,17,5,40,20,no,no\n";

// The start values, worked by hand in tests/calc.
const QByteArray StartValuesRow = "C1,1,30,420,2,10,17,5,40,20,no,no\n";

// A corner and an opening with the case factor, one ID wider than the
// table's column and one with the separator in it.
const QByteArray FactorRows = "Corner column 12,4,30,420,2,10,17,5,40,20,no,yes\n"
                              "\"C7, stair\",7,30,420,2,24,20,7.5,40,30,no,yes\n";

// The records of a CSV text, its quoted fields read: "" is a quote, and a
// separator or a line end in quotes belongs to the field.
QList<QStringList> CsvRecords(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record << std::exchange(field, {});
        } else if (c == '\n') {
            records << (record << std::exchange(field, {}));
            record.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty()) records << (record << field);
    return records;
}

QStringList CsvCells(const QString& line) { return CsvRecords(line).value(0); }

// An object's keys, sorted, between blanks.
QString Keys(const QJsonValue& object) {
    // A value that is no object gives an empty object, hence an empty string, so a missing object
    // fails the comparison. The sort is by character code, capitals first: "As_pass" comes before
    // "Case", and "d_pass" after "code".
    QStringList names = object.toObject().keys();
    names.sort();
    return names.join(' ');
}

// What one run gave. The members are filled in this order by the braces at the end of `RunWith`,
// so a new member has to be added in both places.
struct Run {
    QString out, err;
    BatchResult result;
    int status;
};

Run RunWith(const QByteArray& csv, const BatchOptions& options, FloorPages* pages = nullptr) {
    std::istringstream in(csv.toStdString());
    std::ostringstream out, err;
    const BatchResult result = RunBatch(in, out, err, options, pages);
    return {QString::fromStdString(out.str()), QString::fromStdString(err.str()), result, ExitStatus(result)};
}

Run RunOn(const QByteArray& csv, OutputFormat format = OutputFormat::Table, FloorPages* pages = nullptr) {
    BatchOptions options;
    options.format = format;
    return RunWith(csv, options, pages);
}

// All a run says, for its approved copy: what it wrote, its messages and
// its exit status, each under a line that names it.
QByteArray Transcript(const Run& run) {
    return "== standard output ==\n" + run.out.toUtf8() + "== standard error ==\n" + run.err.toUtf8() +
           "== exit status " + QByteArray::number(run.status) + " ==\n";
}

// The schedule's bytes up to `failAt`, then an I/O error.
class FailingSource : public ByteSource {
public:
    // `failAt` may not be greater than the input's size, because `Read` copies up to that point
    // without looking at the size again.
    FailingSource(QByteArray input, qsizetype failAt) : input_(std::move(input)), failAt_(failAt) {}
    std::size_t Read(char* into, std::size_t room) override {
        // The error comes on the call after the last byte was handed out, never together with
        // bytes. With `failAt` 10 and plenty of room, the first call gives 10 bytes and the second
        // throws. The normal end of input is thus never signalled.
        if (done_ >= failAt_) throw ReadError("Input/output error");
        // At most what the caller has room for and at most what is left before the failure, so
        // `done_` can reach `failAt_` but not pass it.
        const qsizetype n = std::min<qsizetype>(qsizetype(room), failAt_ - done_);
        std::memcpy(into, input_.constData() + done_, std::size_t(n));
        done_ += n;
        return std::size_t(n);
    }

private:
    QByteArray input_;
    // `done_` counts the bytes already handed out and is the place where the next `Read` goes on.
    qsizetype failAt_, done_ = 0;
};

// A stream whose writes fail, as a full disk does.
class FullBuffer : public std::streambuf {
protected:
    // Zero characters taken makes the stream set its bad bit. Both functions have to fail, since
    // blocks of text arrive here and single characters at `overflow`.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    int overflow(int) override { return traits_type::eof(); }
};

// A stream that takes `room` bytes and then fails, as a disk that fills up
// part-way through a write.
class FillingBuffer : public std::streambuf {
public:
    // `room` is the number of bytes taken before the failure; 0 fails on the first character.
    explicit FillingBuffer(qsizetype room) : room_(room) {}
    const QByteArray& Taken() const { return taken_; }

protected:
    // Takes what still fits and returns that count; a count below n makes the stream set its bad
    // bit. With room for 10 and 8 taken, a write of 5 stores 2 bytes and returns 2, so the output
    // ends in the middle of that write.
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        const qsizetype k = std::min<qsizetype>(qsizetype(n), room_ - taken_.size());
        taken_.append(text, k);
        return k;
    }
    // No put area is ever set up, so each single character written comes through here and is
    // measured against the room like the blocks are.
    int overflow(int c) override {
        // An end-of-file argument carries no character. Answering with something other than
        // end-of-file reports success, so such a call does not count as a failed write.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (taken_.size() >= room_) return traits_type::eof();
        taken_.append(traits_type::to_char_type(c));
        return c;
    }

private:
    qsizetype room_;
    // Its size is also the count of room used, so no separate counter has to be kept in step.
    QByteArray taken_;
};

// `ascii` as UTF-16 or UTF-32 (`width` 2 or 4 bytes a character), with or
// without its byte-order mark.
QByteArray Wide(const QByteArray& ascii, int width, bool bigEndian, bool mark) {
    QByteArray text;
    const auto add = [&](char32_t c) {
        for (int i = 0; i < width; ++i) text += char((c >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
    };
    if (mark) add(0xFEFF);
    for (const char c : ascii) add(static_cast<unsigned char>(c));
    return text;
}

}  // namespace

Q_DECLARE_METATYPE(const punchcheck::CodeChoice*)
Q_DECLARE_METATYPE(const punchcheck::UnitSystem*)

class BatchRunTest : public QObject {
    Q_OBJECT
private slots:
    void outputsAsApproved_data();
    void outputsAsApproved();
    void sameColumnsInEachSystem_data();
    void sameColumnsInEachSystem();
    void footingsAsApproved_data();
    void footingsAsApproved();
    void elementOfEachRow_data();
    void elementOfEachRow();
    void tableShowsEachCellApart_data();
    void tableShowsEachCellApart();
    void exitStatusAndSummary_data();
    void exitStatusAndSummary();
    void eachBadRowIsReportedWithItsLine();
    void emptyRowsKeepTheLinesOfTheOthers();
    void withInputsInEveryFormat();
    void rowsWiderThanTheHeaderAreRejected_data();
    void rowsWiderThanTheHeaderAreRejected();
    void jsonOutput();
    void handWorkedRowsInTableAndCsv_data();
    void handWorkedRowsInTableAndCsv();
    void furtherChecksInJson();
    void en1992Columns_data();
    void en1992Columns();
    void en1992Json_data();
    void en1992Json();
    void rowsAreCheckedAsTheirPagesShowThem_data();
    void rowsAreCheckedAsTheirPagesShowThem();
    void passingSizesAreTheLeastThatPass_data();
    void passingSizesAreTheLeastThatPass();
    void everyRowAccountedFor_data();
    void everyRowAccountedFor();
    void hostileIdsMakeValidJson_data();
    void hostileIdsMakeValidJson();
    void oddRowsInJsonAsInCsv_data();
    void oddRowsInJsonAsInCsv();
    void displayWidthPadding();
    void checkedInParallelAsOnOneThread_data();
    void checkedInParallelAsOnOneThread();
    void failedOutputStopsAndIsExit2();
    void failedOutputSaysHowFarItGot_data();
    void failedOutputSaysHowFarItGot();
    void failedOutputEndsTheProgressLine();
    void wideTextIsNamed_data();
    void wideTextIsNamed();
    void aReadErrorIsNoEarlyEnd();
    void messagesAmongRowsFollowTheRowsBeforeThem_data();
    void messagesAmongRowsFollowTheRowsBeforeThem();
    void onePagePerCheckedColumn();
    void failingPagesStopWhereTheyFail();
};

void BatchRunTest::tableShowsEachCellApart_data() {
    QTest::addColumn<QByteArray>("id");      // the CSV's field
    QTest::addColumn<QByteArray>("inputs");  // the rest of the row
    QTest::addColumn<QString>("shown");      // the ID as the table shows it
    const QByteArray inputs = ",1,30,420,2,10,17,5,40,20,no,no";
    QTest::newRow("an ID as wide as its column") << QByteArray("C12345678901") << inputs << "C12345678901";
    QTest::newRow("an ID wider than its column, cut") << QByteArray("C123456789012") << inputs << "C1234567890\u2026";
    QTest::newRow("wide letters cut whole") << QByteArray("\xE6\x9F\xB1").repeated(7) << inputs
                                            << QString(5, QChar(0x67F1)) + "\u2026";
    QTest::newRow("an escape sequence and a bell in an ID") << QByteArray("\x1B[2J\x07") << inputs << "\\x1B[2J\\x07";
    QTest::newRow("a line break in an ID") << QByteArray("\"C1\r\nC2\"") << inputs << "C1\\r\\nC2";
    QTest::newRow("a C1 control in an ID") << QByteArray("C\xC2\x9B" "1") << inputs << "C\\u009B1";
    QTest::newRow("a value wider than its column") << QByteArray("C1") << QByteArray(",1,30,420,2,10,17,5,40,1e30,no,no")
                                                   << "C1";
}

// Every cell of the table stands apart from its neighbours: an ID is cut
// to its column, with its control characters shown escaped, and a value
// wider than its column pushes the rest of its row on, whole. What follows
// the ID is the CSV's row, field by field, but its empty reason.
void BatchRunTest::tableShowsEachCellApart() {
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, inputs);
    QFETCH(QString, shown);
    // Under the names and their units.
    const QString line = RunOn(Header + id + inputs + "\n", OutputFormat::Table).out.split('\n').value(2);
    const qsizetype padding = 12 - qsizetype(DisplayWidth(shown.toStdString()));
    QVERIFY2(line.startsWith(shown + QString(padding, ' ')), qPrintable(line));
    const QStringList fields = CsvCells(RunOn(Header + "X" + inputs + "\n", OutputFormat::Csv).out.split('\n').value(1));
    // The warnings follow the verdict, their words as the CSV's last field has them.
    QCOMPARE(line.mid(shown.size() + padding).split(' ', Qt::SkipEmptyParts),
             fields.mid(1, fields.size() - 3) + fields.last().split(' ', Qt::SkipEmptyParts));
}

void BatchRunTest::exitStatusAndSummary_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("summary");
    const QByteArray ok = "C1,1,30,420,2,10,17,5,40,20,no,no\n";
    const QByteArray notOk = "C2,1,30,420,2,60,17,5,40,20,no,no\n";
    const QByteArray bad = "C3,1,30,420,2,abc,17,5,40,20,no,no\n";
    const QByteArray zero = "C4,1,30,420,0,10,17,5,40,20,no,no\n";
    QTest::newRow("every column passes") << Header + ok + ok << 0 << "2 columns: 2 OK, 0 NOT OK, 0 rejected";
    QTest::newRow("one NOT OK") << Header + ok + notOk << 1 << "2 columns: 1 OK, 1 NOT OK, 0 rejected";
    QTest::newRow("a bad cell") << Header + ok + bad << 2 << "2 columns: 1 OK, 0 NOT OK, 1 rejected";
    QTest::newRow("a zero value") << Header + notOk + zero << 2 << "2 columns: 0 OK, 1 NOT OK, 1 rejected";
    QTest::newRow("header only") << Header << 2 << "0 columns: 0 OK, 0 NOT OK, 0 rejected";
    QTest::newRow("NOT OK and rejected") << Header + notOk + bad << 2 << "2 columns: 0 OK, 1 NOT OK, 1 rejected";
    QTest::newRow("CR line ends") << QByteArray(Header + ok + notOk).replace('\n', '\r') << 1
                                  << "2 columns: 1 OK, 1 NOT OK, 0 rejected";
    QTest::newRow("blank lines are no columns") << Header + "\n" + ok + "\r\n" << 0
                                                << "1 column: 1 OK, 0 NOT OK, 0 rejected";
    // A spreadsheet writes a row it has no cells in as its separators.
    QTest::newRow("a row of empty cells") << Header + ok + ",,,,,,,,,,,\n" << 0
                                          << "1 column: 1 OK, 0 NOT OK, 0 rejected, 1 empty row skipped";
    QTest::newRow("rows of empty and blank cells") << Header + ",,\n" + ok + " , ,\t,\"\"\n" + notOk << 1
                                                   << "2 columns: 1 OK, 1 NOT OK, 0 rejected, 2 empty rows skipped";
    QTest::newRow("only empty rows") << Header + ",,\n,,,\n" << 2
                                     << "0 columns: 0 OK, 0 NOT OK, 0 rejected, 2 empty rows skipped";
}

void BatchRunTest::exitStatusAndSummary() {
    QFETCH(QByteArray, csv);
    QFETCH(int, status);
    QFETCH(QString, summary);
    const Run run = RunOn(csv);
    QCOMPARE(run.status, status);
    // The line break in front makes the summary a line of its own, and `endsWith` makes sure that
    // nothing comes after it.
    QVERIFY2(run.out.endsWith("\n" + summary + "\n"), qPrintable(run.out));
}

// A row of empty cells is skipped, and the rows after it keep their
// lines; the CSV's summary on standard error and the JSON's count it.
void BatchRunTest::emptyRowsKeepTheLinesOfTheOthers() {
    const QByteArray csv = QByteArray(Header).replace(',', ';') + ";;;;\n;;;;;;;;;;;\nC1;1;30;420;2;abc;17;5;40;20;no;no\n";
    const Run run = RunOn(csv, OutputFormat::Csv);
    QCOMPARE(run.err, QString("line 4: column Q: \"abc\" is not a number\n"
                              "1 column: 0 OK, 0 NOT OK, 1 rejected, 2 empty rows skipped\n"));
    // ";;;;" is one field of a file separated by ",", an ID: no empty row.
    QCOMPARE(RunOn(Header + ";;;;\n").result.summary.rejected, std::size_t{1});
    const QJsonObject summary = QJsonDocument::fromJson(RunOn(Header + ",,\n,,\n" + "C1,1,30,420,2,10,17,5,40,20,no,no\n",
                                                              OutputFormat::Json).out.toUtf8())["summary"].toObject();
    QCOMPARE(summary, QJsonObject({{"NOT OK", 0}, {"OK", 1}, {"columns", 1}, {"empty rows", 2}, {"rejected", 0}}));
    QCOMPARE(RunOn(Header + ",,\n").err, QString("error: no columns to check: every row of the schedule is empty\n"));
}

// --with-inputs: each row's inputs as they were checked, two decimals
// (the start values, typed finer, give the start values' results),
// before its results; b of a circular column is none of them; a row that
// could not be read has none, one that stopped has its own.
void BatchRunTest::withInputsInEveryFormat() {
    const QByteArray csv = Header + "C1,1,30.004,420,1.996,10,17.004,5,40,20,no,no\n"
                                    "C4,1,35,420,2.5,60,25,10,50,,yes,yes\n"
                                    "C8,3,30,420,0,30,20,7.5,40,30,no,no\n"
                                    "C9,2,30,420,2,3O,20,7.5,40,30,no,no\n";
    BatchOptions options;
    options.withInputs = true;
    options.format = OutputFormat::Csv;
    const QStringList lines = RunWith(csv, options).out.split('\n');
    QCOMPARE(lines.mid(0, 5),
             QStringList({"ID,Case,Fcu,Fy,W,Q,d,As,a,b,Circular,Factor,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,"
                          "reason,warnings",
                          "C1,1,30.00,420.00,2.00,10.00,17.00,5.00,40.00,20.00,no,no,3240,0.65,1.00,8.71,0.15,0.55,0.27,0.49,4.38,OK,none,0.00,OK,,",
                          "C4,1,35.00,420.00,2.50,60.00,25.00,10.00,50.00,,yes,yes,5000,1.56,1.15,65.09,0.52,0.58,0.90,1.75,4.73,OK,none,0.00,OK,,",
                          "C8,3,30.00,420.00,0.00,30.00,20.00,7.50,40.00,30.00,no,no,,,,,,,,,,,,,rejected,"
                          "\"line 4: column \"\"C8\"\": Zero value not accepted !!\",",
                          "C9,,,,,,,,,,,,,,,,,,,,,,,,rejected,\"line 5: column Q: \"\"3O\"\" is not a number\","}));

    // The table: the inputs' columns after the case, each unit under its name.
    options.format = OutputFormat::Table;
    const QStringList table = RunWith(csv, options).out.split('\n');
    QCOMPARE(table[0].split(' ', Qt::SkipEmptyParts).mid(0, 13),
             QStringList({"ID", "Case", "Fcu", "Fy", "W", "Q", "d", "As", "a", "b", "Circular", "Factor", "P"}));
    QCOMPARE(table[1].split(' ', Qt::SkipEmptyParts).mid(0, 9),
             QStringList({"N/mm2", "N/mm2", "ton/m2", "tons", "cm", "cm2/m", "cm", "cm", "mm"}));
    QCOMPARE(table[3].split(' ', Qt::SkipEmptyParts).mid(0, 12),
             QStringList({"C4", "1", "35.00", "420.00", "2.50", "60.00", "25.00", "10.00", "50.00", "yes", "yes", "5000"}));

    // The JSON: an "inputs" object, its units under "units".
    options.format = OutputFormat::Json;
    const QJsonDocument json = QJsonDocument::fromJson(RunWith(csv, options).out.toUtf8());
    QCOMPARE(json["units"]["inputs"].toObject(),
             QJsonObject({{"Fcu", "N/mm2"}, {"Fy", "N/mm2"}, {"W", "ton/m2"}, {"Q", "tons"}, {"d", "cm"},
                          {"As", "cm2/m"}, {"a", "cm"}, {"b", "cm"}}));
    const QJsonArray rows = json["columns"].toArray();
    QCOMPARE(rows[0]["inputs"].toObject(),
             QJsonObject({{"Fcu", 30}, {"Fy", 420}, {"W", 2}, {"Q", 10}, {"d", 17}, {"As", 5}, {"a", 40},
                          {"b", 20}, {"Circular", false}, {"Factor", false}}));
    QVERIFY(rows[1]["inputs"]["b"].isNull());
    QCOMPARE(rows[1]["inputs"]["Circular"].toBool(), true);
    QCOMPARE(rows[2]["inputs"]["W"].toDouble(), 0.0);
    QVERIFY(!rows[3].toObject().contains("inputs"));
    // Without it, no row has them.
    options.withInputs = false;
    const QJsonDocument plain = QJsonDocument::fromJson(RunWith(csv, options).out.toUtf8());
    QVERIFY(!plain["columns"][0].toObject().contains("inputs") && !plain["units"].toObject().contains("inputs"));
}

void BatchRunTest::eachBadRowIsReportedWithItsLine() {
    const Run run = RunOn(Header +
                          "C1,1,\"17,5\",420,2,10,17,5,40,20,no,no\n"
                          "\n"
                          "C2,1,30,420,2,10,17,5,40,20,no,no\n"
                          "\"C3\nnew line\",1,30,420,-2,10,17,5,40,20,no,no\n"
                          "C4,1,30,420,0,10,17,5,40,20,no,no\n"
                          "C5,12,30,420,2,10,17,5,40,20,no,no\n"
                          "\"C6\x1B[2J\x07\",1,30,420,0,10,17,5,40,20,no,no\n"
                          "C7,1,\"3\r\x1B\",420,2,10,17,5,40,20,no,no\n");
    // The reasons reach a terminal with their control characters escaped,
    // as the table shows the IDs: none of them acts on it, and each reason
    // is one line.
    QCOMPARE(run.err, QString("line 2: column Fcu: \"17,5\" is not a number\n"
                              "line 5: column \"C3\\nnew line\": Value out of range !!\n"
                              "line 7: column \"C4\": Zero value not accepted !!\n"
                              "line 8: column Case: \"12\" is not a case number from 1 to 11\n"
                              "line 9: column \"C6\\x1B[2J\\x07\": Zero value not accepted !!\n"
                              "line 10: column Fcu: \"3\\r\\x1B\" is not a number\n"));
    QVERIFY(run.out.contains("\nC2 "));
    QCOMPARE(run.status, 2);

    const Run missing = RunOn("ID,Case,Fcu,Fy,W,d,As,a,b\nC1,1,30,420,2,17,5,40,20\n");
    QCOMPARE(missing.err, QString("error: line 1: the header has no column Q\n"));
    QCOMPARE(missing.out, QString());
    QCOMPARE(missing.status, 2);

    const Run empty = RunOn("");
    QCOMPARE(empty.err, QString("error: the file is empty: there is no header row\n"));
    QCOMPARE(empty.status, 2);
}

// W typed with a decimal comma in a file separated by ",": "2,5" is two
// fields, and the row read as it stood would be W = 2, Q = 5, d = 60 and
// OK, where W = 2.5 is NOT OK.
void BatchRunTest::rowsWiderThanTheHeaderAreRejected_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the CSV's row
    QTest::addColumn<QString>("err");
    const QString eleven = "line 2: the row has 11 fields and the header only 10";
    const QString decimalComma = "; a decimal comma may have split a number in two: in a file separated by \",\" "
                                 "write 2.5, not 2,5, or separate the fields by \";\"";
    const QString summary = "\n1 column: 0 OK, 0 NOT OK, 1 rejected\n";
    QTest::newRow("\",\": a decimal comma") << QByteArray("ID,Case,Fcu,Fy,W,Q,d,As,a,b\nC7,1,30,420,2,5,60,20,7.5,40,40\n")
                                          << 2 << "C7,,,,,,,,,,,,,,rejected,\"" + eleven + QString(decimalComma).replace("\"", "\"\"") + "\""
                                          << eleven + decimalComma + summary;
    QTest::newRow("\";\": a stray field") << QByteArray("ID;Case;Fcu;Fy;W;Q;d;As;a;b\nC7;1;30;420;2;5;60;20;7,5;40;40\n")
                                        << 2 << "C7;;;;;;;;;;;;;;rejected;" + eleven << eleven + summary;
    QTest::newRow("\",\": W written 2.5") << QByteArray("ID,Case,Fcu,Fy,W,Q,d,As,a,b\nC7,1,30,420,2.5,60,20,7.5,40,40\n")
                                        << 1 << "C7,1,4000,1.00,1.00,57.50,0.71,0.57,1.25,1.87,4.38,OK,needed,8.02,NOT OK,"
                                        << "1 column: 0 OK, 1 NOT OK, 0 rejected\n";
    QTest::newRow("\";\": trailing empty fields") << QByteArray("ID;Case;Fcu;Fy;W;Q;d;As;a;b\nC7;1;30;420;2,5;60;20;7,5;40;40;;\n")
                                                << 1 << "C7;1;4000;1,00;1,00;57,50;0,71;0,57;1,25;1,87;4,38;OK;needed;8,02;NOT OK;"
                                                << "1 column: 0 OK, 1 NOT OK, 0 rejected\n";
    // A spreadsheet's header ends in empty cells where its rows reach past
    // the names; the cells under them must be empty.
    const QByteArray spreadsheet = "ID,Case,Fcu,Fy,W,Q,d,As,a,b,,\n";
    QTest::newRow("\",\": empty header cells at the end")
        << spreadsheet + "C1,1,30,420,2,10,17,5,40,20,,\n" << 0
        << "C1,1,3240,0.65,1.00,8.71,0.15,0.55,0.27,0.49,4.38,OK,none,0.00,OK," << "1 column: 1 OK, 0 NOT OK, 0 rejected\n";
    QTest::newRow("\",\": a value under an empty header cell")
        << spreadsheet + "C1,1,30,420,2,10,17,5,40,20,x,\n" << 2 << "C1,,,,,,,,,,,,,,rejected," + eleven << eleven + summary;
    QTest::newRow("\",\": a decimal comma pushes a value under an empty header cell")
        << spreadsheet + "C7,1,30,420,2,5,60,20,7.5,40,40,\n" << 2
        << "C7,,,,,,,,,,,,,,rejected,\"" + eleven + QString(decimalComma).replace("\"", "\"\"") + "\""
        << eleven + decimalComma + summary;
    // The row's last name is a circular column's empty b: the decimal comma
    // pushes only empty cells past the names, but the row is wider than
    // the spreadsheet wrote its rows, and is never read one column on.
    const QString fourteen = "line 2: the row has 14 fields and the header only 12";
    QTest::newRow("\",\": a decimal comma makes a row wider than the header's cells")
        << QByteArray("ID,Case,Circular,Factor,Fcu,Fy,W,Q,d,As,a,b,\nC4,1,yes,yes,35,420,2,5,60,25,10,50,,\n") << 2
        << "C4,,,,,,,,,,,,,,rejected,\"" + fourteen + QString(decimalComma).replace("\"", "\"\"") + "\""
        << fourteen + decimalComma + summary;
}

void BatchRunTest::rowsWiderThanTheHeaderAreRejected() {
    QFETCH(QByteArray, csv);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = RunOn(csv, OutputFormat::Csv);
    const QChar separator = csv.startsWith("ID;") ? ';' : ',';
    // None of the rows warns of anything: their warnings are empty.
    QCOMPARE(run.out, QString("ID,Case,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,reason,warnings\n")
                              .replace(',', separator) +
                          out + separator + "\n");
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
}

// The output has to parse as a whole before single values are looked at. The second column is
// circular and has an empty b: its perimeter is 4 x 50 + 12 x 25 = 500 cm, the 5000 mm expected
// below.
void BatchRunTest::jsonOutput() {
    const Run run = RunOn(Header + "\"say \"\"C1\"\"\",1,30,420,2,10,17,5,40,20,no,no\n"
                                   "C4,1,35,420,2.5,60,25,10,50,,yes,yes\n", OutputFormat::Json);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray columns = doc["columns"].toArray();
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns[0]["ID"].toString(), QString("say \"C1\""));
    QCOMPARE(columns[0]["P"].toDouble(), 3240.0);
    QCOMPARE(columns[0]["Qnet"].toDouble(), 8.71);
    QCOMPARE(columns[0]["status"].toString(), QString("OK"));
    QCOMPARE(columns[0]["ratio"].toDouble(), 0.27);
    QCOMPARE(doc["units"]["Qnet"].toString(), QString("tons"));
    QCOMPARE(columns[1]["K"].toDouble(), 1.15);
    QCOMPARE(columns[1]["P"].toDouble(), 5000.0);
    QCOMPARE(doc["summary"]["columns"].toInt(), 2);
    QCOMPARE(doc["summary"]["OK"].toInt(), 2);
    // With no rows "columns" still has to be an array: a missing key or a null fails here.
    QVERIFY(QJsonDocument::fromJson(RunOn(Header, OutputFormat::Json).out.toUtf8())["columns"].isArray());
}

// The further checks' hand-worked rows under BS 8110, by column: the
// face fails at v0 = 100 t / (800 mm x 300 mm) = 4.16 against
// 0.8 sqrt(25) = 4.00, and with --design first passes at d = 31.2 cm, and
// no steel helps it; the links round the first perimeter are the
// hand-worked 13.25 cm2; past 2 Vc they are not permitted. The start
// values give P = 10 (2 40 + 2 20 + 12 17) = 3240 mm, and at the corner
// 10 (40 + 20 + 3 17) = 1110 mm. The table carries the CSV's cells, its
// verdict for the status.
void BatchRunTest::handWorkedRowsInTableAndCsv_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("start values: P") << "C1" << "P" << "3240";
    QTest::newRow("start values: Qnet = 10 - 0.65 2") << "C1" << "Qnet" << "8.71";
    QTest::newRow("start values: the verdict") << "C1" << "status" << "OK";
    QTest::newRow("a corner: P") << "Corner column 12" << "P" << "1110";
    QTest::newRow("a corner: its case factor") << "Corner column 12" << "K" << "1.25";
    QTest::newRow("an ID with a comma") << "C7, stair" << "Case" << "7";
    QTest::newRow("the face fails: v0") << "Face" << "v0" << "4.16";
    QTest::newRow("the face fails: vmax") << "Face" << "vmax" << "4.00";
    QTest::newRow("the face fails: its verdict") << "Face" << "face" << "NOT OK";
    QTest::newRow("the face fails: the column's verdict") << "Face" << "status" << "NOT OK";
    QTest::newRow("the face fails: the least d") << "Face" << "d_pass" << "31.20";
    QTest::newRow("the face fails: no steel") << "Face" << "As_pass" << "";
    QTest::newRow("links: needed") << "Links" << "links" << "needed";
    QTest::newRow("links: round the first perimeter") << "Links" << "Asv" << "13.25";
    QTest::newRow("past 2 Vc: links") << "No links" << "links" << "not permitted";
    QTest::newRow("past 2 Vc: their area") << "No links" << "Asv" << "";
    QTest::newRow("a rejected row") << "Bad" << "reason" << "line 5: column Q: \"abc\" is not a number";
}

void BatchRunTest::handWorkedRowsInTableAndCsv() {
    QFETCH(QString, id);
    QFETCH(QString, column);
    QFETCH(QString, value);
    BatchOptions options;
    options.passingSizes = true;
    options.format = OutputFormat::Csv;
    const QByteArray schedule = FurtherChecks + StartValuesRow + FactorRows;
    const QStringList csv = RunWith(schedule, options).out.split('\n', Qt::SkipEmptyParts);
    options.format = OutputFormat::Table;
    const QStringList table = RunWith(schedule, options).out.split('\n');
    const QStringList head = CsvCells(csv[0]);
    QVERIFY2(head.contains(column), qPrintable(csv[0]));
    qsizetype at = 1;
    while (at < csv.size() && CsvCells(csv[at])[0] != id) ++at;
    QVERIFY2(at < csv.size(), qPrintable(id + " is not in the CSV"));
    const QStringList cells = CsvCells(csv[at]);
    QCOMPARE(cells[head.indexOf(column)], value);

    QCOMPARE(table[0].split(' ', Qt::SkipEmptyParts),
             (head.mid(0, head.size() - 3) + QStringList{"Verdict", "warnings"}));
    if (cells[head.indexOf("status")] != "rejected") {
        // The ID may be cut to its column (tableShowsEachCellApart); every
        // other cell is the CSV's, but for the table's word where a number
        // column of the CSV is empty; the warnings last, after the verdict.
        QStringList shown = table[at + 1].split(QRegularExpression("  +"));
        for (qsizetype i = 1; i < shown.size() && i < cells.size(); ++i) {
            if (cells[i].isEmpty() && (shown[i] == "none" || shown[i] == "not permitted")) shown[i].clear();
        }
        const QString warnings = cells[head.indexOf("warnings")];
        QCOMPARE(shown.mid(1),
                 (cells.mid(1, cells.size() - 3) + (warnings.isEmpty() ? QStringList{} : QStringList{warnings})));
    }
}

// Slabs and pad footings in one schedule: the issue's pad under each code,
// one cut short by its edge, one that fails and must be deeper, a circular
// column, and the refusals of a footing outside case 1, of a pad hardly
// larger than its column and of an element the batch does not know. The
// pads' concrete is C30/37: a cube strength of 37.
const QByteArray Footings =
    "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor,Element,Lx,Ly\n"
    "pad,37,420,26.6,180,52,10,40,40,1,no,no,footing,260,260\n"
    "pad beta,37,420,26.6,180,52,10,40,40,1,no,yes,FOOTING,260,260\n"
    "slab,30,420,2,10,17,5,40,20,1,no,no,slab,,\n"
    "default slab,30,420,2,60,17,5,40,20,1,no,no,,,\n"
    "narrow pad,37,420,0.5,180,52,10,40,40,1,no,no,footing,260,100\n"
    "thin pad,37,420,26.6,180,30,10,40,40,1,no,no,footing,260,260\n"
    "round pad,37,420,26.6,180,52,10,40,,1,yes,no,footing,260,260\n"
    "small pad,37,420,26.6,540,52,10,40,40,1,no,no,footing,150,150\n"
    "edge pad,37,420,26.6,180,52,10,40,40,2,no,no,footing,260,260\n"
    "tight pad,37,420,26.6,180,52,10,40,40,1,no,no,footing,45,260\n"
    "no sides,37,420,26.6,180,52,10,40,40,1,no,no,footing,,260\n"
    "raft,37,420,26.6,180,52,10,40,40,1,no,no,raft,260,260\n";

void BatchRunTest::footingsAsApproved_data() {
    QTest::addColumn<const CodeChoice*>("code");
    QTest::addColumn<int>("format");
    for (const CodeChoice& code : CodeChoices) {
        for (const auto& [format, name] : {std::pair{OutputFormat::Table, "table"}, {OutputFormat::Csv, "csv"},
                                           {OutputFormat::Json, "json"}}) {
            QTest::newRow(qPrintable(QString("%1-%2").arg(code.key, name))) << &code << int(format);
        }
    }
}

void BatchRunTest::footingsAsApproved() {
    QFETCH(const CodeChoice*, code);
    QFETCH(int, format);
    BatchOptions options;
    options.code = code;
    options.format = OutputFormat(format);
    options.passingSizes = true;
    COMPARE_APPROVED(QString("batch/footings/%1.txt").arg(QTest::currentDataTag()), Transcript(RunWith(Footings, options)));
}

// A row's element: its Element cell, in any case, or --element where the
// cell is empty or the schedule has no such column; the element column
// and a footing's results appear only where a row may be a footing. The
// column: 40 x 40 cm, d = 52 cm, P = 4 (40 + 3 x 52) 10 = 7840 mm, A =
// 1.96^2 = 3.84 m2, Qnet = 180 - 3.8416 x 26.6 = 77.81 t under BS 8110,
// slab or footing alike; Vc = 0.632 (30/25)^(1/3) (10/52)^(1/3)
// (40/52)^(1/4) = 0.36, vmax = 0.8 x 30^0.5 = 4.38; a footing takes no links,
// and its CSV cell of them is empty.
void BatchRunTest::elementOfEachRow_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("element");  // --element
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("row");
    const QByteArray pad = "P1,30,420,26.6,180,52,10,40,40,1";
    const QString bsHead = "ID,Case,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,reason";
    const QString bsFootingHead = "ID,Case,element,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,reason";
    QTest::newRow("no element column: slabs") << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case\n" + pad + "\n")
                                              << int(Element::Slab) << bsHead
                                              << "P1,1,7840,3.84,1.00,77.81,0.19,0.36,0.53,2.16,4.38,OK,none,0.00,OK,";
    QTest::newRow("no element column, --element footing")
        << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Lx,Ly\n" + pad + ",260,260\n") << int(Element::Footing)
        << bsFootingHead << "P1,1,footing,7840,3.84,1.00,77.81,0.19,0.36,0.53,2.16,4.38,OK,none,,OK,";
    QTest::newRow("an empty cell takes --element")
        << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Element,Lx,Ly\n" + pad + ",,260,260\n") << int(Element::Footing)
        << bsFootingHead << "P1,1,footing,7840,3.84,1.00,77.81,0.19,0.36,0.53,2.16,4.38,OK,none,,OK,";
    QTest::newRow("the cell wins over --element")
        << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Element,Lx,Ly\n" + pad + ",Slab,260,260\n") << int(Element::Footing)
        << bsFootingHead << "P1,1,slab,7840,3.84,1.00,77.81,0.19,0.36,0.53,2.16,4.38,OK,none,0.00,OK,";
    QTest::newRow("a footing without its sides")
        << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Element\n" + pad + ",footing\n") << int(Element::Slab)
        << bsFootingHead << "P1,,,,,,,,,,,,,,,rejected,\"line 2: column Lx: \"\"\"\" is empty; column Ly: \"\"\"\" is empty\"";
    QTest::newRow("an element the batch does not know")
        << QByteArray("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Element\n" + pad + ",raft\n") << int(Element::Slab)
        << bsFootingHead << "P1,,,,,,,,,,,,,,,rejected,\"line 2: column Element: \"\"raft\"\" is not slab or footing\"";
}

void BatchRunTest::elementOfEachRow() {
    QFETCH(QByteArray, csv);
    QFETCH(int, element);
    QFETCH(QString, head);
    QFETCH(QString, row);
    BatchOptions options;
    options.format = OutputFormat::Csv;
    options.element = Element(element);
    const Run run = RunWith(csv, options);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // None of the rows warns of anything: each ends in empty warnings.
    QCOMPARE(lines[0], head + ",warnings");
    QCOMPARE(lines[1], row + ",");
}

// Every format, to every code, with and without the least sizes that pass:
// what the batch writes, its messages and its exit status, on the further
// checks' hand-worked rows and a generated schedule of every case, stops,
// rejected cells and odd but valid ones.
// In kN and mm and in kip and inch, with --design: the same schedule, its
// header naming the program's own units ("d [cm]"), so that each column
// is the same column and only the outputs' units change.
void BatchRunTest::outputsAsApproved_data() {
    QTest::addColumn<const CodeChoice*>("code");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("design");
    QTest::addColumn<bool>("inputs");  // --with-inputs
    QTest::addColumn<bool>("comma");   // --decimal comma
    QTest::addColumn<const UnitSystem*>("units");
    const std::pair<OutputFormat, const char*> formats[] = {
        {OutputFormat::Table, "table"}, {OutputFormat::Csv, "csv"}, {OutputFormat::Json, "json"}};
    for (const UnitSystem& units : UnitSystems) {
        const QString key = QString::fromUtf8(units.key.data(), qsizetype(units.key.size()));
        const QString system = &units == &OwnUnits ? QString() : "-" + key;
        for (const CodeChoice& code : CodeChoices) {
            for (const auto& [format, name] : formats) {
                for (const bool design : {false, true}) {
                    if (&units != &OwnUnits && !design) continue;
                    const QString tag = QString("%1%2%3-%4").arg(code.key, system, design ? "-design" : "", name);
                    QTest::newRow(qPrintable(tag)) << &code << int(format) << design << false << false << &units;
                }
            }
        }
    }
    for (const auto& [format, name] : formats) {
        QTest::addRow("bs8110-inputs-%s", name) << &DefaultCode() << int(format) << true << true << false << &OwnUnits;
    }
    QTest::newRow("bs8110-inputs-decimal-comma-csv")
        << &DefaultCode() << int(OutputFormat::Csv) << true << true << true << &OwnUnits;
    // The inputs as checked in kip and inch: As in in2/ft with three decimals.
    QTest::newRow("bs8110-kip-in-inputs-table")
        << &DefaultCode() << int(OutputFormat::Table) << true << true << false << FindUnitSystem("kip-in");
}

// The same random columns, typed finely in tons and cm and again, each
// value converted, in another system, with --units naming it: each row's
// verdict is the one in tons and cm but where the two-decimal rounding of
// the inputs in the other system's units changes it; such a row's verdict
// is then the one of its inputs as that system shows them, checked in tons
// and cm. The differences are counted, and at most 3 in 100 are allowed.
// The strength class is the same in every system.
void BatchRunTest::sameColumnsInEachSystem_data() {
    QTest::addColumn<const CodeChoice*>("code");
    QTest::addColumn<const UnitSystem*>("units");
    for (const CodeChoice& code : CodeChoices) {
        for (const UnitSystem& units : UnitSystems) {
            if (&units == &OwnUnits) continue;
            const QString name = QString::fromUtf8(units.name.data(), qsizetype(units.name.size()));
            QTest::newRow(qPrintable(QString("%1 in %2").arg(code.key, name))) << &code << &units;
        }
    }
}

void BatchRunTest::sameColumnsInEachSystem() {
    QFETCH(const CodeChoice*, code);
    QFETCH(const UnitSystem*, units);
    QRandomGenerator random(33);
    constexpr int Columns = 300;
    QByteArray own = Header, other = Header;
    std::vector<DesignData> shownInOther;
    for (int i = 0; i < Columns; ++i) {
        FineColumn c = RandomFineColumn(random);
        // Every fourth column's strength a class's own, where a rounding
        // below it would fall to the class below.
        if (i % 4 == 0) c.Fcu = QString::number(StrengthClasses[std::size_t(i / 4) % StrengthClasses.size()].cube);
        const QString tail = QString(",%1,%2\n").arg(c.circular ? "yes" : "no", c.factor ? "yes" : "no");
        const QStringList values{c.Fcu, c.Fy, c.W, c.Q, c.d, c.As, c.a, c.b};
        QStringList converted;
        DesignData data;
        data.CaseIdx = static_cast<std::int16_t>(c.caseNumber - 1);
        data.Circular = c.circular;
        data.caseFactor = c.factor;
        for (const Input input : {Input::Fcu, Input::Fy, Input::W, Input::Q, Input::d, Input::As, Input::a, Input::b}) {
            const InputRow& row = RowOf(input);
            const QString& text = values[converted.size()];
            data.*row.value = text.toFloat();
            converted << QString::number(Convert(text.toFloat(), row.UnitIn(), row.UnitIn(*units)), 'f', 6);
        }
        FollowShape(data);
        shownInOther.push_back(InputsAsShown(data, *units));
        const QString head = QString("C%1,%2,").arg(i).arg(c.caseNumber);
        own += (head + values.join(',') + tail).toUtf8();
        other += (head + converted.join(',') + tail).toUtf8();
    }
    BatchOptions options;
    options.code = code;
    options.format = OutputFormat::Csv;
    const Run inOwn = RunWith(own, options);
    options.units = units;
    const Run inOther = RunWith(other, options);
    const QStringList ownRows = inOwn.out.split('\n', Qt::SkipEmptyParts);
    const QStringList otherRows = inOther.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(otherRows.size(), ownRows.size());
    const qsizetype status = CsvCells(ownRows[0]).indexOf("status");
    // Columns that pass and columns that fail, for the verdicts to tell apart.
    QVERIFY(inOwn.out.contains(",OK,") && inOwn.out.contains(",NOT OK,"));
    // The strength class a code names is the same in every system: a
    // class's strength shown in psi still reaches it.
    const qsizetype strengthClass = CsvCells(ownRows[0]).indexOf("class");
    int differing = 0;
    for (int i = 0; i < Columns; ++i) {
        const QString ownStatus = CsvCells(ownRows[i + 1])[status];
        const QString otherStatus = CsvCells(otherRows[i + 1])[status];
        if (strengthClass >= 0) {
            QCOMPARE(CsvCells(otherRows[i + 1])[strengthClass], CsvCells(ownRows[i + 1])[strengthClass]);
        }
        if (ownStatus == otherStatus) continue;
        ++differing;
        const CheckOutcome outcome = code->code().Check(shownInOther[static_cast<std::size_t>(i)]);
        const QString expected = outcome.Stopped() ? "rejected" : outcome.Results().passes ? "OK" : "NOT OK";
        QCOMPARE(otherStatus, expected);
    }
    qInfo("%d of %d columns differ in verdict through the rounding in %s", differing, Columns, units->key.data());
    QVERIFY2(differing * 100 <= 3 * Columns, qPrintable(QString::number(differing)));
}

// The header with each input's name followed by its own unit: "d [cm]".
static QByteArray WithOwnUnitsNamed(const QByteArray& csv) {
    const qsizetype end = csv.indexOf('\n');
    QStringList names = QString::fromUtf8(csv.left(end)).split(',');
    for (QString& name : names) {
        for (const InputRow& row : InputTable) {
            const std::string_view unit = row.UnitWord();
            if (name == row.key) name += " [" + QString::fromUtf8(unit.data(), qsizetype(unit.size())) + "]";
        }
    }
    return names.join(',').toUtf8() + csv.mid(end);
}

void BatchRunTest::outputsAsApproved() {
    QFETCH(const CodeChoice*, code);
    QFETCH(int, format);
    QFETCH(bool, design);
    QFETCH(bool, inputs);
    QFETCH(bool, comma);
    QFETCH(const UnitSystem*, units);
    QFile mixed(PUNCHCHECK_MIXED_SCHEDULE);
    QVERIFY2(mixed.open(QIODevice::ReadOnly), PUNCHCHECK_MIXED_SCHEDULE);
    const QByteArray generated = mixed.readAll();
    QVERIFY(generated.startsWith(Header));
    BatchOptions options;
    options.code = code;
    options.format = OutputFormat(format);
    options.passingSizes = design;
    options.withInputs = inputs;
    if (comma) options.decimal = DecimalMark::Comma;
    options.units = units;
    const QByteArray csv = FurtherChecks + StartValuesRow + FactorRows + generated.mid(Header.size());
    const Run run = RunWith(units == &OwnUnits ? csv : WithOwnUnitsNamed(csv), options);
    COMPARE_APPROVED(QString("batch/%1.txt").arg(QTest::currentDataTag()), Transcript(run));
}

// Each checked row gains its face check and its perimeters, with --design
// the passing sizes; a rejected row no face and no perimeters. Their units
// stand under the same keys in "units".
void BatchRunTest::furtherChecksInJson() {
    BatchOptions options;
    options.format = OutputFormat::Json;
    const QJsonDocument plain = QJsonDocument::fromJson(RunWith(FurtherChecks, options).out.toUtf8());
    options.passingSizes = true;
    const QJsonDocument design = QJsonDocument::fromJson(RunWith(FurtherChecks, options).out.toUtf8());
    QCOMPARE(Keys(plain["columns"][1]), QString("A Case ID K P Qnet V Vc face perimeters ratio status warnings"));
    QCOMPARE(Keys(plain["columns"][3]), QString("A Case ID K P Qnet V Vc ratio reason status"));
    QCOMPARE(Keys(design["columns"][1]),
             QString("A As_pass Case ID K P Qnet V Vc d_pass face perimeters ratio status warnings"));
    QCOMPARE(Keys(design["columns"][3]), QString("A As_pass Case ID K P Qnet V Vc d_pass ratio reason status"));

    const QJsonArray rows = design["columns"].toArray();
    QCOMPARE(rows[0]["face"].toObject(),
             QJsonObject({{"status", "NOT OK"}, {"u0", 800}, {"v0", 4.16}, {"vmax", 4.0}}));
    QCOMPARE(rows[0]["d_pass"].toDouble(), 31.2);
    QVERIFY(rows[0]["As_pass"].isNull());
    QCOMPARE(rows[1]["face"].toObject(),
             QJsonObject({{"status", "OK"}, {"u0", 1200}, {"v0", 2.94}, {"vmax", 4.38}}));
    QCOMPARE(rows[1]["As_pass"].toDouble(), 35.19);
    const QJsonArray links = rows[1]["perimeters"].toArray();
    QCOMPARE(links.size(), 4);
    QCOMPARE(links[0].toObject(),
             QJsonObject({{"x", 25.5}, {"P", 3240}, {"A", 0.65}, {"Qnet", 58.71}, {"V", 1.06}, {"Asv", 13.25}}));
    QStringList list;
    for (const QJsonValue& p : links) {
        list << QString("%1:%2:%3").arg(p["x"].toDouble()).arg(p["P"].toDouble()).arg(p["Asv"].toDouble());
    }
    QCOMPARE(list.join(' '), QString("25.5:3240:13.25 38.25:4260:7.26 51:5280:9 63.75:6300:0"));
    // Past 2 Vc at the first perimeter: no links there. The second (V 1.07)
    // is in the band up to 2 Vc: 5 (0.7 V - Vc) = 0.995 N/mm2 round it.
    const QJsonArray notPermitted = rows[2]["perimeters"].toArray();
    QVERIFY(notPermitted[0]["Asv"].isNull() && notPermitted[0].toObject().contains("Asv"));
    QCOMPARE(notPermitted[1]["Asv"].toDouble(), 18.06);
    QCOMPARE(notPermitted.last()["Asv"].toDouble(), 0.0);

    QCOMPARE(design["units"].toObject(),
             QJsonObject({{"A", "m2"}, {"As_pass", "cm2/m"}, {"Case", "1..11"}, {"K", "factor"}, {"P", "mm"},
                          {"Qnet", "tons"}, {"V", "N/mm2"}, {"Vc", "N/mm2"}, {"d_pass", "cm"},
                          {"face", QJsonObject({{"u0", "mm"}, {"v0", "N/mm2"}, {"vmax", "N/mm2"}})},
                          {"perimeters", QJsonObject({{"A", "m2"}, {"Asv", "cm2"}, {"P", "mm"}, {"Qnet", "tons"},
                                                      {"V", "N/mm2"}, {"x", "cm"}})},
                          {"ratio", "V/Vc"}}));
    QVERIFY(!plain["units"].toObject().contains("d_pass"));
}

// Under EN 1992-1-1 the rows carry that code's results, its face and its
// links, every row its code's key. "Links" worked by hand: fck 25 from the
// cube's 30 (C25/30); d = 170 mm gives k = 2 (1 + sqrt(200/170) = 2.08);
// rho = 5 / 1700 = 0.29 %; vRd,c is vmin = 0.035 2^1.5 25^0.5 = 0.495,
// above 0.12 2 (0.29 25)^(1/3) = 0.47; u1 = 2 40 + 2 20 + 4 pi 17 = 333.6
// cm; vEd = 600 000 / (3336 170) = 1.06; u0 = 1200 mm, vEd,0 = 2.94
// against 0.4 (or the UK's 0.5) 0.6 (1 - 25/250) 25/1.5 = 3.60 (4.50).
// Links are needed; the UK annex does not permit them past 2 vRd,c = 0.99.
// Case 7, an opening, is not covered.
void BatchRunTest::en1992Columns_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("design");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("links");  // how the line of "Links" begins
    const QString head = "ID,Case,code,class,fck,beta,u1,vEd,vRdc,k,rho,u0,v0,vmax,face,links,Asw,uout,r_out,x_last,"
                         "Asw_min_leg,";
    QTest::newRow("en1992") << "en1992" << false << head + "status,reason,warnings"
                            << "Links,1,en1992,C25/30,25.00,1.00,3336,1.06,0.49,2.00,0.29,1200,2.94,3.60,OK,needed,";
    QTest::newRow("en1992-uk") << "en1992-uk" << false << head + "status,reason,warnings"
                               << "Links,1,en1992-uk,C25/30,25.00,1.00,3336,1.06,0.49,2.00,0.29,1200,2.94,4.50,OK,not permitted,";
    QTest::newRow("en1992, --design") << "en1992" << true << head + "d_pass,As_pass,status,reason,warnings"
                                      << "Links,1,en1992,C25/30,25.00,1.00,3336,1.06,0.49,2.00,0.29,1200,2.94,3.60,OK,needed,";
}

void BatchRunTest::en1992Columns() {
    QFETCH(QString, code);
    QFETCH(bool, design);
    QFETCH(QString, head);
    QFETCH(QString, links);
    BatchOptions options;
    options.code = CodeWithKey(code.toStdString());
    options.passingSizes = design;
    const QByteArray opening = "Opening,7,30,420,2,10,17,5,40,20,no,no\n";
    options.format = OutputFormat::Csv;
    const Run csv = RunWith(FurtherChecks + opening, options);
    QCOMPARE(csv.status, 2);
    const QStringList lines = csv.out.split('\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], head);
    QVERIFY2(lines[2].startsWith(links), qPrintable(lines[2]));
    // Every value of the links, permitted or not.
    QCOMPARE(lines[2].split(',').mid(16, 5).filter(QRegularExpression("^\\d+(\\.\\d\\d)?$")).size(), 5);
    const QString rejected = "Opening,7," + code + QString(",").repeated(head.count(',') - 4) + "rejected,\"line 6: "
                             "column \"\"Opening\"\": " + en1992::NotCoveredReason + "\",";
    QCOMPARE(lines[5], rejected);
    QVERIFY2(csv.err.contains(QString("line 6: column \"Opening\": ") + en1992::NotCoveredReason),
             qPrintable(csv.err));

    // The table has the same columns, its verdict for the status.
    options.format = OutputFormat::Table;
    const QStringList table = RunWith(FurtherChecks + opening, options).out.split('\n');
    QCOMPARE(table[0].split(' ', Qt::SkipEmptyParts),
             (head.split(',').mid(0, head.count(',') - 2) + QStringList{"Verdict", "warnings"}));
    QCOMPARE(table[3].split(QRegularExpression("  +")).mid(0, 16).join(','), links.chopped(1));
}

// An EN 1992-1-1 row in the JSON holds the code's keys and no others: its
// links null where vEd <= vRd,c, else every value with whether they are
// permitted; a rejected row its reason and null results. Each key's unit
// stands under it in "units".
void BatchRunTest::en1992Json_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("design");
    QTest::newRow("en1992") << "en1992" << false;
    QTest::newRow("en1992-uk, --design") << "en1992-uk" << true;
}

void BatchRunTest::en1992Json() {
    QFETCH(QString, code);
    QFETCH(bool, design);
    BatchOptions options;
    options.format = OutputFormat::Json;
    options.code = CodeWithKey(code.toStdString());
    options.passingSizes = design;
    const QByteArray rows = Header + "Fine,1,30,420,2,10,17,5,40,20,no,no\n" + FurtherChecks.mid(Header.size());
    const QJsonDocument doc = QJsonDocument::fromJson(RunWith(rows, options).out.toUtf8());
    const QJsonArray columns = doc["columns"].toArray();
    QCOMPARE(columns.size(), 5);
    const QString sizes = design ? "As_pass " : "";
    const QString checked =
        sizes + "Case ID beta class code " + (design ? "d_pass " : "") + "face fck k links rho status u1 vEd vRdc warnings";
    for (const int row : {0, 1, 2, 3}) QCOMPARE(Keys(columns[row]), checked);
    QCOMPARE(Keys(columns[4]),
             sizes + "Case ID beta class code " + (design ? "d_pass " : "") + "fck k reason rho status u1 vEd vRdc");
    // The strength class is a word beside its fck; a rejected row has none.
    QCOMPARE(columns[2]["class"].toString(), QString("C25/30"));
    QCOMPARE(columns[2]["fck"].toDouble(), 25.0);
    QVERIFY(columns[4]["class"].isNull());
    for (const QJsonValue& row : columns) QCOMPARE(row["code"].toString(), code);
    QCOMPARE(Keys(columns[0]["face"]), QString("status u0 v0 vmax"));
    QVERIFY(columns[0]["links"].isNull());
    QCOMPARE(columns[0]["status"].toString(), QString("OK"));
    QCOMPARE(Keys(columns[2]["links"]), QString("Asw Asw_min_leg permitted r_out uout x_last"));
    QCOMPARE(columns[2]["links"]["permitted"].toBool(), code != "en1992-uk");
    QCOMPARE(columns[2]["u1"].toDouble(), 3336.0);
    QCOMPARE(columns[2]["vEd"].toDouble(), 1.06);
    QCOMPARE(columns[2]["rho"].toDouble(), 0.29);
    // "Face" fails at the face (vEd,0 = 1 000 000 / (800 300) = 4.17
    // against 2.94, or the UK's 3.68) and passes at u1: no links.
    QCOMPARE(columns[1]["face"]["status"].toString(), QString("NOT OK"));
    QVERIFY(columns[1]["links"].isNull());
    // "No links" is past what either setting permits, and every value is there.
    QCOMPARE(columns[3]["links"]["permitted"].toBool(), false);
    QCOMPARE(Keys(columns[3]["links"]), QString("Asw Asw_min_leg permitted r_out uout x_last"));
    for (const QJsonValue& value : columns[3]["links"].toObject()) QVERIFY(value.isDouble() || value.isBool());

    QJsonObject units{{"Case", "1..11"},
                      {"beta", "factor"},
                      {"fck", "N/mm2"},
                      {"k", "factor"},
                      {"rho", "%"},
                      {"u1", "mm"},
                      {"vEd", "N/mm2"},
                      {"vRdc", "N/mm2"},
                      {"face", QJsonObject({{"u0", "mm"}, {"v0", "N/mm2"}, {"vmax", "N/mm2"}})},
                      {"links", QJsonObject({{"Asw", "cm2"}, {"Asw_min_leg", "cm2"}, {"r_out", "cm"}, {"uout", "mm"},
                                             {"x_last", "cm"}})}};
    if (design) {
        units["d_pass"] = "cm";
        units["As_pass"] = "cm2/m";
    }
    QCOMPARE(doc["units"].toObject(), units);
}

void BatchRunTest::rowsAreCheckedAsTheirPagesShowThem_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("shown");  // the row with two decimals, as its page and the window show it
    // Checked as typed, NOT OK with V 0.55; as shown, OK with V 0.54.
    QTest::newRow("Q 32.975 and d 17.456") << QByteArray("C5,1,30,420,2,32.975,17.456,5,40,20,no,no")
                                           << QByteArray("C5,1,30,420,2,32.97,17.46,5,40,20,no,no");
    // 40.125 is a float's exact half: away from zero, as FormatValue rounds.
    QTest::newRow("every input finer, an edge column with the factor")
        << QByteArray("C6,2,30.004,420.005,2.499,40.125,20.001,7.555,45.678,30.333,no,yes")
        << QByteArray("C6,2,30.00,420.01,2.50,40.13,20.00,7.55,45.68,30.33,no,yes");
    QTest::newRow("a circular column") << QByteArray("C7,1,35.555,460,1.875,60.555,19.999,8.125,45.505,,yes,yes")
                                       << QByteArray("C7,1,35.56,460,1.88,60.56,20.00,8.13,45.51,,yes,yes");
    // Finer than the page shows, it is the 0.00 shown: the zero stop.
    QTest::newRow("a load of 0.004") << QByteArray("C8,1,30,420,2,0.004,17,5,40,20,no,no")
                                     << QByteArray("C8,1,30,420,2,0,17,5,40,20,no,no");
}

// Every output, with the least sizes that pass, is that of the inputs as
// the row's page prints them, under every code.
void BatchRunTest::rowsAreCheckedAsTheirPagesShowThem() {
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, shown);
    for (const CodeChoice& choice : CodeChoices) {
        for (const OutputFormat format : {OutputFormat::Table, OutputFormat::Csv, OutputFormat::Json}) {
            BatchOptions options;
            options.format = format;
            options.code = &choice;
            options.passingSizes = true;
            const Run fine = RunWith(Header + typed + "\n", options);
            const Run asShown = RunWith(Header + shown + "\n", options);
            QCOMPARE(fine.out, asShown.out);
            QCOMPARE(fine.err, asShown.err);
            QCOMPARE(fine.status, asShown.status);
        }
    }
}

// The two flags say whether a passing depth and a passing amount of steel exist for the row.
// Between them the rows cover both found, only a depth found, and neither found.
void BatchRunTest::passingSizesAreTheLeastThatPass_data() {
    // A row with %1 for d and %2 for As, and the d and As it has.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("As");
    QTest::addColumn<bool>("depthExists");
    QTest::addColumn<bool>("steelExists");
    QTest::newRow("links needed") << "C,1,30,420,2,60,%1,%2,40,20,no,no" << "17" << "5" << true << true;
    QTest::newRow("corner, factor, a little short") << "C,4,30,420,2,10,%1,%2,40,20,no,yes" << "17" << "5" << true << true;
    // The depth and steel given here pass already, yet the test still asks for the least of each,
    // not for the values in the row.
    QTest::newRow("circular, passing already") << "C,1,35,420,2.5,60,%1,%2,50,,yes,yes" << "25" << "10" << true << true;
    QTest::newRow("the face fails: no steel helps") << "C,1,25,420,2,100,%1,%2,20,20,no,no" << "30" << "90" << true
                                                    << false;
    QTest::newRow("no depth up to 500 cm") << "C,1,30,420,2,1e6,%1,%2,20,20,no,no" << "17" << "5" << false << false;
}

// With --design, d_pass and As_pass are what they say: checked again with
// d = d_pass, or As = As_pass, the column passes, and one step less (0.1 cm,
// 0.01 cm2/m) it does not. Where none exists, the deepest depth or the
// most steel that the scan tries fails too.
void BatchRunTest::passingSizesAreTheLeastThatPass() {
    QFETCH(QString, row);
    QFETCH(QString, d);
    QFETCH(QString, As);
    QFETCH(bool, depthExists);
    QFETCH(bool, steelExists);
    BatchOptions options;
    options.format = OutputFormat::Csv;
    options.passingSizes = true;
    const QStringList lines = RunWith(Header + row.arg(d, As).toUtf8() + "\n", options).out.split('\n');
    const QStringList head = lines[0].split(',');
    const QStringList cells = lines[1].split(',');
    const QString dPass = cells[head.indexOf("d_pass")];
    const QString asPass = cells[head.indexOf("As_pass")];
    // None passes: an empty cell, as a spreadsheet takes a number column.
    QCOMPARE(dPass.isEmpty(), !depthExists);
    QCOMPARE(asPass.isEmpty(), !steelExists);

    // The status of the row with `depth` and `steel`.
    const auto status = [&](const QString& depth, const QString& steel) {
        BatchOptions csv;
        csv.format = OutputFormat::Csv;
        const QStringList out = RunWith(Header + row.arg(depth, steel).toUtf8() + "\n", csv).out.split('\n');
        return out[1].split(',')[head.indexOf("status") - 2];
    };
    const auto less = [](const QString& value, double step) { return QString::number(value.toDouble() - step, 'f', 2); };
    if (depthExists) {
        QCOMPARE(status(dPass, As), QString("OK"));
        if (dPass != "0.10") QCOMPARE(status(less(dPass, 0.1), As), QString("NOT OK"));
    } else {
        QCOMPARE(status("500", As), QString("NOT OK"));
    }
    if (steelExists) {
        QCOMPARE(status(d, asPass), QString("OK"));
        QCOMPARE(status(d, less(asPass, 0.01)), QString("NOT OK"));
    } else {
        // Past 3 per cent of b d the code counts no more steel.
        QCOMPARE(status(d, QString::number(d.toDouble() * 3)), QString("NOT OK"));
    }
}

void BatchRunTest::everyRowAccountedFor_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("ignoreUnknown");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rows");  // the CSV output after its header
    QTest::addColumn<QString>("err");
    const QByteArray semi = "ID;Case;Fcu;Fy;W;Q;d;As;a;b\n";
    const QByteArray tab = "ID\tCase\tFcu\tFy\tW\tQ\td\tAs\ta\tb\n";
    const auto utf8 = int(InputEncoding::Utf8), latin1 = int(InputEncoding::Latin1), cp1252 = int(InputEncoding::Cp1252);
    const QString okRow = "C1,1,3240,0.65,1.00,8.71,0.15,0.55,0.27,0.49,4.38,OK,none,0.00,OK,";
    // A schedule separated by ";" is answered so, with decimal commas.
    const QString okSemicolonRow = "C1;1;3240;0,65;1,00;8,71;0,15;0,55;0,27;0,49;4,38;OK;none;0,00;OK;";
    QTest::newRow("comma, all pass") << Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << utf8 << false << 0
                                     << QStringList{okRow} << "";
    QTest::newRow("comma, decimal comma stays rejected")
        << Header + "C1,1,30,420,2,\"10,5\",17,5,40,20,no,no\n" << '\0' << utf8 << false << 2
        << QStringList{"C1,,,,,,,,,,,,,,rejected,\"line 2: column Q: \"\"10,5\"\" is not a number\""}
        << "line 2: column Q: \"10,5\" is not a number";
    QTest::newRow("semicolon, decimal comma") << semi + "C1;1;30;420;2;10,0;17;5;40;20\n" << '\0' << utf8 << false << 0
                                              << QStringList{okSemicolonRow} << "";
    QTest::newRow("tab, NOT OK") << tab + "C1\t1\t30\t420\t2\t90,5\t17\t5\t40\t20\n" << '\0' << utf8 << false << 1
                                 << QStringList{"C1,1,3240,0.65,1.00,89.21,1.61,0.55,2.93,4.43,4.38,NOT OK,not permitted,,NOT OK,"}
                                 << "";
    QTest::newRow("semicolon file read with a comma given")
        << semi + "C1;1;30;420;2;10;17;5;40;20\n" << ',' << utf8 << false << 2 << QStringList{}
        << "(the header line is one field, with no \",\" between its names";
    QTest::newRow("CRLF and a byte-order mark") << "\xEF\xBB\xBF" + Header.chopped(1) + "\r\nC1,1,30,420,2,10,17,5,40,20,no,no\r\n"
                                                << '\0' << utf8 << false << 0 << QStringList{okRow} << "";
    QTest::newRow("CR only") << QByteArray(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n").replace('\n', '\r') << '\0' << utf8
                             << false << 0 << QStringList{okRow} << "";
    QTest::newRow("UTF-8 ID") << Header + "St\xC3\xBCtze,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << utf8 << false << 0
                              << QStringList{"St\u00FCtze" + okRow.mid(2)} << "";
    QTest::newRow("Windows-1252 ID as UTF-8 is rejected")
        << Header + "St\xFCtze,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << utf8 << false << 2
        << QStringList{"St\uFFFDtze,,,,,,,,,,,,,,rejected,line 2: field 1 is not UTF-8 text (byte 0xFC); give --encoding "
                       "latin1 or --encoding cp1252 for a file saved in a Western code page"}
        << "line 2: field 1 is not UTF-8 text (byte 0xFC)";
    QTest::newRow("Latin-1 ID") << Header + "St\xFCtze,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << latin1 << false << 0
                                << QStringList{"St\u00FCtze" + okRow.mid(2)} << "";
    QTest::newRow("Windows-1252 ID") << Header + "\x80 \x93x\x94,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << cp1252
                                     << false << 0 << QStringList{"\u20AC \u201Cx\u201D" + okRow.mid(2)} << "";
    QTest::newRow("header not UTF-8") << QByteArray("ID\xFF,Case\n") << '\0' << utf8 << false << 2 << QStringList{}
                                      << "error: line 1: field 1 is not UTF-8 text (byte 0xFF)";
    // The five bytes Windows-1252 leaves undefined reject their row, as a
    // byte that is not UTF-8 does, and are shown as U+FFFD.
    for (const char* byte : {"81", "8D", "8F", "90", "9D"}) {
        const QByteArray id = "C" + QByteArray::fromHex(byte);
        const QString said = QString("line 2: field 1 is not cp1252 text (byte 0x%1 has no character in cp1252)").arg(byte);
        QTest::addRow("Windows-1252 ID with the undefined byte 0x%s", byte)
            << Header + id + ",1,30,420,2,10,17,5,40,20,no,no\nC2,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << cp1252
            << false << 2 << QStringList{"C\uFFFD,,,,,,,,,,,,,,rejected," + said, "C2" + okRow.mid(2)} << said;
    }
    QTest::newRow("Windows-1252 number cell with an undefined byte")
        << Header + "\x80,1,30\x8F,420,2,10,17,5,40,20,no,no\n" << '\0' << cp1252 << false << 2
        << QStringList{"\u20AC,,,,,,,,,,,,,,rejected,line 2: field 3 is not cp1252 text (byte 0x8F has no character in cp1252)"}
        << "line 2: field 3 is not cp1252 text (byte 0x8F has no character in cp1252)";
    QTest::newRow("UTF-8 read as Windows-1252 says so")
        << Header + "\xC3\x81rea 1,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << cp1252 << false << 2
        << QStringList{"\u00C3\uFFFDrea 1,,,,,,,,,,,,,,rejected,line 2: field 1 is not cp1252 text (byte 0x81 has no character "
                       "in cp1252); leave out --encoding for a file saved as UTF-8"}
        << "line 2: field 1 is not cp1252 text (byte 0x81 has no character in cp1252); leave out --encoding";
    QTest::newRow("Windows-1252 header with an undefined byte")
        << QByteArray("ID\x9D,Case,Fcu,Fy,W,Q,d,As,a,b\nC1,1,30,420,2,10,17,5,40,20\n") << '\0' << cp1252 << false << 2
        << QStringList{} << "error: line 1: field 1 is not cp1252 text (byte 0x9D has no character in cp1252)\n";
    QTest::newRow("Latin-1 has a character for 0x81") << Header + "C\x81,1,30,420,2,10,17,5,40,20,no,no\n" << '\0' << latin1
                                                      << false << 0 << QStringList{"C\u0081" + okRow.mid(2)} << "";
    QTest::newRow("rejected rows keep their place")
        << Header + "C1,1,30,420,0,10,17,5,40,20,no,no\nC2,1,30,420,2,10,17,5,40,20,no,no\n\"C3,1\n" << '\0' << utf8
        << false << 2
        << QStringList{"C1,1,,,,,,,,,,,,,rejected,\"line 2: column \"\"C1\"\": Zero value not accepted !!\"",
                       "C2" + okRow.mid(2), "\"C3,1\n\",,,,,,,,,,,,,,rejected,line 4: a quoted field is not closed before the end of the file"}
        << "line 4: a quoted field is not closed";
    QTest::newRow("unknown column") << QByteArray("ID,Case,Fcu,Fy,W,Q,d,As,a,b,Factors\nC1,1,30,420,2,10,17,5,40,20,1\n") << '\0'
                                    << utf8 << false << 2 << QStringList{} << "(the nearest is Factor)";
    QTest::newRow("unknown column ignored when asked")
        << QByteArray("ID,Case,Fcu,Fy,W,Q,d,As,a,b,Factors\nC1,1,30,420,2,10,17,5,40,20,1\n") << '\0' << utf8 << true << 0
        << QStringList{okRow} << "note: the column \"Factors\" is not known and is left out";
    QTest::newRow("no rows") << Header << '\0' << utf8 << false << 2 << QStringList{} << "error: no columns to check";
    QTest::newRow("a record over 1 MiB") << Header + "C1," + QByteArray(2 << 20, '1') + "\nC2,1,30,420,2,10,17,5,40,20\n"
                                         << '\0' << utf8 << false << 2
                                         << QStringList{"C1,,,,,,,,,,,,,,rejected,line 2: the record is longer than 1 MiB",
                                                        "C2" + okRow.mid(2)}
                                         << "line 2: the record is longer than 1 MiB\n";
    QTest::newRow("a record of more than 65536 fields")
        << Header + "C1" + QByteArray(70000, ',') + "\nC2,1,30,420,2,10,17,5,40,20\n" << '\0' << utf8 << false << 2
        << QStringList{"C1,,,,,,,,,,,,,,rejected,line 2: the record has more than 65536 fields", "C2" + okRow.mid(2)}
        << "line 2: the record has more than 65536 fields\n";
    QTest::newRow("a header of 70,000 fields, under 1 MiB") << Header.chopped(1) + QByteArray(",Factors").repeated(69990) + "\n"
                                                         << '\0' << utf8 << false << 2 << QStringList{}
                                                         << "error: line 1: the header has more than 65536 fields\n";
    QTest::newRow("a header over 1 MiB") << "ID" + QByteArray(1 << 20, ' ') + ",Case\nC1,1\n" << '\0' << utf8 << false << 2
                                         << QStringList{} << "error: line 1: the header is longer than 1 MiB\n";
}

void BatchRunTest::everyRowAccountedFor() {
    QFETCH(QByteArray, csv);
    QFETCH(char, separator);
    QFETCH(int, encoding);
    QFETCH(bool, ignoreUnknown);
    QFETCH(int, status);
    QFETCH(QStringList, rows);
    QFETCH(QString, err);
    BatchOptions options;
    options.format = OutputFormat::Csv;
    options.separator = separator;
    options.encoding = InputEncoding(encoding);
    options.ignoreUnknownColumns = ignoreUnknown;
    const Run run = RunWith(csv, options);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QStringList lines = run.out.isEmpty() ? QStringList{} : run.out.split('\n');
    const bool semicolons = csv.left(csv.indexOf('\n')).contains(';') && separator != ',';
    if (!run.out.isEmpty()) {
        QCOMPARE(lines.takeFirst(), QString("ID,Case,P,A,K,Qnet,V,Vc,ratio,v0,vmax,face,links,Asv,status,reason,warnings")
                                        .replace(',', semicolons ? ';' : ','));
        QCOMPARE(lines.takeLast(), QString());
    }
    // None of the rows warns of anything: each ends in empty warnings.
    for (QString& row : rows) row += semicolons ? ';' : ',';
    // A quoted line break is one record: put it back together.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].count('"') % 2) lines[i] += "\n" + lines.takeAt(i + 1);
    }
    QCOMPARE(lines, rows);
    QVERIFY(QStringConverter::encodingForData(run.out.toUtf8()).value_or(QStringConverter::Utf8) == QStringConverter::Utf8);
}

// The IDs hold what could break a JSON string or the objects round it. `id` is the cell as written
// in the schedule, quotes doubled where CSV wants it, and `read` the text that must come back from
// the parser.
void BatchRunTest::hostileIdsMakeValidJson_data() {
    QTest::addColumn<QByteArray>("id");      // as the file holds it, CSV-quoted
    QTest::addColumn<QString>("read");       // as the JSON gives it back
    QTest::newRow("quotes") << QByteArray("\"say \"\"x\"\"\"") << "say \"x\"";
    // A backslash and an "n" are two plain characters in CSV, so they must come back as two and
    // not as a line break.
    QTest::newRow("backslashes") << QByteArray("C\\1\\n") << "C\\1\\n";
    QTest::newRow("control characters") << QByteArray("\"a\tb\x01\x1f\nc\"") << "a\tb\x01\x1f\nc";
    QTest::newRow("non-ASCII") << QByteArray("St\xC3\xBCtze \xE6\x9F\xB1 \xF0\x9F\x8F\x97") << "St\u00FCtze \u67F1 \U0001F3D7";
    // Each of the three bytes becomes a U+FFFD of its own. The literal is split before "b" because
    // the letter would otherwise be read as a further hexadecimal digit of the byte before it.
    QTest::newRow("invalid bytes") << QByteArray("a\xFF\xC0\x80" "b") << "a\uFFFD\uFFFD\uFFFDb";
    // Without escaping, this text would close the string, the object and the array and open a key
    // of its own.
    QTest::newRow("JSON text") << QByteArray("\"\"\"}], \"\"x\"\": [\"") << "\"}], \"x\": [";
}

void BatchRunTest::hostileIdsMakeValidJson() {
    QFETCH(QByteArray, id);
    QFETCH(QString, read);
    // The second row shows that the array goes on properly after the ID under test, and that it is
    // counted.
    const Run run = RunOn(Header + id + ",1,30,420,2,10,17,5,40,20,no,no\nC2,1,30,420,2,10,17,5,40,20,no,no\n",
                          OutputFormat::Json);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QCOMPARE(doc["columns"][0]["ID"].toString(), QString(read).replace("\U0001F3D7", QString::fromUcs4(U"\U0001F3D7")));
    QCOMPARE(doc["columns"][1]["ID"].toString(), QString("C2"));
    QCOMPARE(doc["summary"]["columns"].toInt(), 2);
}

// Rows that try the JSON's text and numbers, each to every code, with and
// without the least sizes that pass.
void BatchRunTest::oddRowsInJsonAsInCsv_data() {
    QTest::addColumn<const CodeChoice*>("code");
    QTest::addColumn<bool>("design");
    for (const CodeChoice& code : CodeChoices) {
        for (const bool design : {false, true}) {
            QTest::newRow(qPrintable(QString("%1%2").arg(code.key, design ? "-design" : ""))) << &code << design;
        }
    }
}

// The JSON is one document, written by hand for speed: it reads, and where
// a row holds a plain value under a name the CSV has a column of, both say
// the same: the same number, the same text, or null where the CSV has
// nothing or "none". What it writes is approved.
void BatchRunTest::oddRowsInJsonAsInCsv() {
    QFETCH(const CodeChoice*, code);
    QFETCH(bool, design);
    const std::vector<std::pair<const char*, QByteArray>> rows = {
        {"typical values", "C1,1,30,420,2,10,17,5,40,20,no,no"},
        {"factor applied, circular", "C2,4,35,420,2.5,60,25,10,50,,yes,yes"},
        {"values of 13 and more digits", "C3,1,30,420,2,1e14,17,5,45,40,no,no"},
        {"a perimeter of 11 digits", "C4,1,30,420,2,10,17,5,1e9,1e9,no,no"},
        {"a stop", "C5,1,30,420,0,10,17,5,40,20,no,no"},
        {"a rejected row", "C6,12,abc,420,2,10,17,5,40,20,maybe,no"},
        {"quotes and backslashes", "\"say \"\"x\"\" \\n\",1,30,420,2,10,17,5,40,20,no,no"},
        {"control characters", "\"a\tb\x01\x1f\x7f\nc\",1,30,420,2,10,17,5,40,20,no,no"},
        {"non-ASCII", "St\xC3\xBCtze \xE2\x80\xA8,1,30,420,2,10,17,5,40,20,no,no"},
        {"every escape in one ID",
         "\"\x01\x02\x08\x0c\x0b\x1b\t\r\n\\\"\"/\xC3\x97\xF0\x9F\x8F\x97\",1,30,420,2,10,17,5,40,20,no,no"},
        {"a perimeter of 20 digits", "C7,1,30,420,1e20,10,1e-3,5,1e18,40,no,no"},
        {"a ratio of 9 digits, an area of 0", "C8,1,30,420,2,10,0.0001,5,0.0001,0.0001,no,no"},
        {"a rejected row with a quote in its reason", "C9,1,30,420,2,\"1\"\"2\",17,5,40,20,no,no"},
        {"links on four perimeters", "C10,1,30,420,2,60,17,5,40,20,no,no"},
        {"links not permitted, none passing", "C11,1,25,420,2,100,30,90,20,20,no,no"},
        {"fifty perimeters", "C12,1,30,420,0.001,1000,5,5,20,20,no,no"},
        {"an ID of 70 bytes, links on four perimeters", QByteArray(70, 'C') + ",1,30,420,2,60,17,5,40,20,no,no"},
        {"an opening", "C13,7,30,420,2,10,17,5,40,20,no,no"},
        {"Fcu past the strength classes", "C14,1,120,420,2,10,17,5,40,20,no,no"},
    };
    QByteArray schedule = Header;
    for (const auto& [tag, row] : rows) schedule += row + "\n";
    BatchOptions options;
    options.code = code;
    options.passingSizes = design;
    options.format = OutputFormat::Json;
    const Run json = RunWith(schedule, options);
    options.format = OutputFormat::Csv;
    const Run csv = RunWith(schedule, options);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    const QJsonArray columns = doc["columns"].toArray();
    QCOMPARE(columns.size(), qsizetype(rows.size()));
    const QList<QStringList> table = CsvRecords(csv.out);
    QCOMPARE(table.size(), qsizetype(rows.size()) + 1);
    const QStringList& head = table[0];
    int compared = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QJsonObject row = columns[i].toObject();
        for (qsizetype c = 0; c < head.size(); ++c) {
            const QJsonValue value = row.value(head[c]);
            const QString cell = table[i + 1][c];
            const bool same = value.isDouble()   ? cell.toDouble() == value.toDouble() && !cell.isEmpty()
                              : value.isString() ? cell == value.toString()
                              : value.isNull()   ? cell.isEmpty() || cell == "none"
                                                 : true;  // absent, or an object the CSV spreads over its columns
            QVERIFY2(same, qPrintable(QString("%1, %2: the JSON's %3 against the CSV's \"%4\"")
                                          .arg(rows[std::size_t(i)].first, head[c],
                                               QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)),
                                               cell)));
            compared += value.isDouble() || value.isString() || value.isNull();
        }
    }
    QVERIFY2(compared >= 5 * columns.size(), qPrintable(QString::number(compared)));
    COMPARE_APPROVED(QString("batch/odd-rows/%1.txt").arg(QTest::currentDataTag()), Transcript(json));
}

void BatchRunTest::displayWidthPadding() {
    const Run run = RunOn(Header + "St\xC3\xBCtze,1,30,420,2,10,17,5,40,20,no,no\n"
                                   "\xE6\x9F\xB1 1,1,30,420,2,10,17,5,40,20,no,no\n"
                                   "Stutze,1,30,420,2,10,17,5,40,20,no,no\n");
    const QStringList lines = run.out.split('\n');
    // Each ID takes 12 terminal columns, wide characters two each.
    QCOMPARE(lines[2], QString("St\u00FCtze") + QString(6, ' ') + lines[4].mid(12));
    QCOMPARE(lines[3], QString("\u67F1 1") + QString(8, ' ') + lines[4].mid(12));
}

void BatchRunTest::checkedInParallelAsOnOneThread_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("table") << int(OutputFormat::Table);
    QTest::newRow("csv") << int(OutputFormat::Csv);
    QTest::newRow("json") << int(OutputFormat::Json);
}

// A long schedule's blocks of rows are checked on Qt's thread pool. It
// gives the same bytes as on one thread: every row, in its order, and
// every reason, in the same order.
void BatchRunTest::checkedInParallelAsOnOneThread() {
    QFETCH(int, format);
    QByteArray csv = Header;
    for (int i = 0; i < 7000; ++i) {
        const QByteArray q = i % 13 == 0 ? "0" : QByteArray::number(5 + i % 90);        // a stop
        const QByteArray fcu = i % 29 == 0 ? "abc" : QByteArray::number(20 + i % 25);  // a rejected cell
        csv += "C" + QByteArray::number(i) + "," + QByteArray::number(1 + i % 11) + "," + fcu + ",420,2," + q +
               ",17," + QByteArray::number(3 + i % 5) + ",40,20,no," + (i % 2 ? "yes" : "no") + "\n";
    }
    BatchOptions options;
    options.format = OutputFormat(format);
    options.blockRows = 1000;
    std::istringstream threadedIn(csv.toStdString()), oneIn(csv.toStdString());
    std::ostringstream threadedOut, threadedErr, oneOut, oneErr;
    const BatchResult threaded = RunBatch(threadedIn, threadedOut, threadedErr, options, nullptr);
    options.parallel = false;
    const BatchResult one = RunBatch(oneIn, oneOut, oneErr, options, nullptr);
    QCOMPARE(threaded.summary.columns, std::size_t{7000});
    QCOMPARE(threaded.summary.rejected, one.summary.rejected);
    QVERIFY(threaded.summary.rejected > 0 && threaded.summary.ok > 0 && threaded.summary.notOk > 0);
    QCOMPARE(QString::fromStdString(threadedOut.str()), QString::fromStdString(oneOut.str()));
    QCOMPARE(QString::fromStdString(threadedErr.str()), QString::fromStdString(oneErr.str()));
    QVERIFY(QString::fromStdString(threadedOut.str()).contains("C6999"));
}

// The output fails from its first byte on, so the result has to carry the failure and the run has
// to give up early.
void BatchRunTest::failedOutputStopsAndIsExit2() {
    std::istringstream in(SameRows(5000).toStdString());
    FullBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    const BatchResult result = RunBatch(in, out, err, BatchOptions{}, nullptr);
    QVERIFY(result.outputFailed);
    QCOMPARE(ExitStatus(result), 2);
    // It stops reading once nothing more can be written.
    QVERIFY(result.summary.columns < 5000);
}

// `row` and `before` together give a place in the output, and `written` is the number of rows that
// are whole at that place: a row short of one byte does not count.
void BatchRunTest::failedOutputSaysHowFarItGot_data() {
    QTest::addColumn<int>("format");
    // Where the output fails: at the end of row `row` (0: of the header),
    // or `before` bytes before it.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("written");
    const std::array<std::pair<const char*, OutputFormat>, 3> formats = {
        {{"table", OutputFormat::Table}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}}};
    for (const auto& [name, format] : formats) {
        QTest::addRow("%s, within the header", name) << int(format) << 0 << 1 << 0;
        QTest::addRow("%s, before the first row", name) << int(format) << 0 << 0 << 0;
        QTest::addRow("%s, a byte before row 1000 ends", name) << int(format) << 1000 << 1 << 999;
        QTest::addRow("%s, where row 1000 ends", name) << int(format) << 1000 << 0 << 1000;
        QTest::addRow("%s, a byte before the last row ends", name) << int(format) << 3000 << 1 << 2999;
    }
    // Every row went out; what would follow them does not.
    QTest::newRow("table, at the summary") << int(OutputFormat::Table) << 3000 << 0 << 3000;
    QTest::newRow("json, at the summary") << int(OutputFormat::Json) << 3000 << 0 << 3000;
}

// An output that fails part-way says how many rows went out whole, and no
// summary follows, in any format: the run did not finish. 3000 rows are
// more than a block.
void BatchRunTest::failedOutputSaysHowFarItGot() {
    QFETCH(int, format);
    QFETCH(int, row);
    QFETCH(int, before);
    QFETCH(int, written);
    BatchOptions options;
    options.format = OutputFormat(format);
    const QByteArray csv = SameRows(3000);
    const QByteArray whole = RunWith(csv, options).out.toUtf8();
    // Where each row ends in the whole output: at its line's end, or in
    // JSON at its object's end.
    const bool json = options.format == OutputFormat::Json;
    const QByteArray rowEnd = json ? "\"warnings\":[]}" : "\n";
    // The table's head is its names and their units.
    const bool table = options.format == OutputFormat::Table;
    qsizetype end = json ? whole.indexOf("\n    {") : whole.indexOf('\n', table ? whole.indexOf('\n') + 1 : 0) + 1;
    for (int i = 0; i < row; ++i) end = whole.indexOf(rowEnd, end) + rowEnd.size();
    QVERIFY(end > 0);

    std::istringstream in(csv.toStdString());
    FillingBuffer filling(end - before);
    std::ostream out(&filling);
    std::ostringstream err;
    const BatchResult result = RunBatch(in, out, err, options, nullptr);
    QVERIFY(result.outputFailed);
    QCOMPARE(ExitStatus(result), 2);
    QCOMPARE(result.rowsWritten, std::size_t(written));
    // The output holds the whole output's start, and nothing after the failure.
    QCOMPARE(filling.Taken(), whole.left(end - before));
    const QString said = QString::fromStdString(err.str());
    QVERIFY2(!said.contains(" columns: "), qPrintable(said));
    QVERIFY(!filling.Taken().contains(" columns: ") && !filling.Taken().contains("\"summary\""));
}

// The progress line on a terminal is ended for the error that follows, with
// no count of rows checked after it, which would read as a finished run.
void BatchRunTest::failedOutputEndsTheProgressLine() {
    BatchOptions options;
    options.format = OutputFormat::Csv;
    options.progress = true;
    const QByteArray csv = SameRows(25000);
    const QByteArray whole = RunWith(csv, options).out.toUtf8();
    std::istringstream in(csv.toStdString());
    // The output fails at the end of row 20000.
    FillingBuffer filling(whole.indexOf("\nC20000,") + 1);
    std::ostream out(&filling);
    std::ostringstream err;
    const BatchResult result = RunBatch(in, out, err, options, nullptr);
    QVERIFY(result.outputFailed);
    QCOMPARE(result.rowsWritten, std::size_t{20000});
    // Each "\r" goes back to the start of the line to write over the count before. The text is
    // compared whole, so `RunBatch` adds no message on the failure; the caller learns of it from
    // the result.
    QCOMPARE(QString::fromStdString(err.str()), QString("\rchecked 10000 rows\rchecked 20000 rows\n"));
}

void BatchRunTest::wideTextIsNamed_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("err");
    const QByteArray csv = Header + "C1,1,30,420,2,10,17,5,40,20,no,no\r\n";
    const QString readable = "; punchcheck-batch reads UTF-8, latin1 or cp1252: save the schedule as UTF-8\n";
    const auto marked = [&](const char* name) { return "error: line 1: the file is " + QString(name) + readable; };
    const auto zeros = [&](const char* name) {
        return "error: line 1: the header holds zero bytes, as " + QString(name) + " text does" + readable;
    };
    const auto utf8 = int(InputEncoding::Utf8), latin1 = int(InputEncoding::Latin1), cp1252 = int(InputEncoding::Cp1252);
    QTest::newRow("UTF-16 little-endian with its mark") << Wide(csv, 2, false, true) << utf8 << marked("UTF-16 text (little-endian)");
    QTest::newRow("UTF-16 big-endian with its mark") << Wide(csv, 2, true, true) << utf8 << marked("UTF-16 text (big-endian)");
    QTest::newRow("UTF-16 little-endian with its mark, read as cp1252")
        << Wide(csv, 2, false, true) << cp1252 << marked("UTF-16 text (little-endian)");
    QTest::newRow("UTF-16 big-endian with its mark, read as latin1")
        << Wide(csv, 2, true, true) << latin1 << marked("UTF-16 text (big-endian)");
    QTest::newRow("UTF-16 little-endian, no mark") << Wide(csv, 2, false, false) << utf8 << zeros("UTF-16");
    QTest::newRow("UTF-16 big-endian, no mark") << Wide(csv, 2, true, false) << utf8 << zeros("UTF-16");
    QTest::newRow("UTF-16 little-endian, no mark, read as cp1252") << Wide(csv, 2, false, false) << cp1252 << zeros("UTF-16");
    // UTF-32's little-endian mark begins as UTF-16's does.
    QTest::newRow("UTF-32 little-endian with its mark") << Wide(csv, 4, false, true) << utf8 << marked("UTF-32 text (little-endian)");
    QTest::newRow("UTF-32 big-endian with its mark") << Wide(csv, 4, true, true) << utf8 << marked("UTF-32 text (big-endian)");
    QTest::newRow("UTF-32 little-endian with its mark, read as cp1252")
        << Wide(csv, 4, false, true) << cp1252 << marked("UTF-32 text (little-endian)");
    QTest::newRow("UTF-32 little-endian, no mark") << Wide(csv, 4, false, false) << utf8 << zeros("UTF-32");
    QTest::newRow("UTF-32 big-endian, no mark") << Wide(csv, 4, true, false) << latin1 << zeros("UTF-32");
    QTest::newRow("a header of one letter in UTF-32, no mark") << Wide("I\nC1\n", 4, false, false) << utf8 << zeros("UTF-32");
}

// A UTF-16 or UTF-32 schedule is named as such, with the encodings that
// are read: no --encoding can read it, so none is offered.
void BatchRunTest::wideTextIsNamed() {
    QFETCH(QByteArray, csv);
    QFETCH(int, encoding);
    QFETCH(QString, err);
    BatchOptions options;
    options.encoding = InputEncoding(encoding);
    const Run run = RunWith(csv, options);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QString());
    QVERIFY(run.result.fileRejected);
    QCOMPARE(run.status, 2);
}

void BatchRunTest::aReadErrorIsNoEarlyEnd() {
    const QByteArray csv = SameRows(3000);
    // Half of the bytes is a little over 1500 rows, far enough in that many rows are done and many
    // are still to come.
    FailingSource source(csv, csv.size() / 2);
    std::ostringstream out, err;
    BatchOptions options;
    options.format = OutputFormat::Json;
    const BatchResult result = RunBatch(source, out, err, options, nullptr);
    // The failure is kept apart from the end of the file, so a schedule cut short cannot pass as a
    // complete one, even if every row read so far is OK.
    QVERIFY(result.readFailed);
    QCOMPARE(ExitStatus(result), 2);
    QVERIFY2(QString::fromStdString(err.str()).contains(": Input/output error"), err.str().c_str());
    // The rows read so far are written, and the output is still whole JSON.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    QCOMPARE(error.errorString(), QJsonParseError().errorString());
    QVERIFY(doc["columns"].toArray().size() > 1000 && doc["columns"].toArray().size() < 3000);
}

void BatchRunTest::messagesAmongRowsFollowTheRowsBeforeThem_data() {
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<QString>("failure");  // where reading fails
    for (const bool parallel : {false, true}) {
        const char* threads = parallel ? "checked in parallel" : "one thread";
        QTest::addRow("%s, read to the end", threads) << parallel << "none";
        QTest::addRow("%s, read fails halfway", threads) << parallel << "halfway";
        QTest::addRow("%s, read fails in the header", threads) << parallel << "header";
    }
}

// With `out` and `err` on one file (here one buffer that both streams
// write into), each rejected row's message and a failed read's follow the
// output of every row before them.
void BatchRunTest::messagesAmongRowsFollowTheRowsBeforeThem() {
    QFETCH(bool, parallel);
    QFETCH(QString, failure);
    // Six blocks of rows, a rejected row every 701.
    constexpr int Rows = 6000;
    QByteArray csv = Header;
    for (int i = 0; i < Rows; ++i) {
        csv += "R" + QByteArray::number(i) +
               (i % 701 == 350 ? ",1,abc,420,2,10,17,5,40,20,no,no\n" : ",1,30,420,2,10,17,5,40,20,no,no\n");
    }
    std::stringbuf both;
    std::ostream out(&both);
    std::ostream err(&both);
    BatchOptions options;
    options.format = OutputFormat::Csv;
    options.parallel = parallel;
    options.blockRows = 1000;
    options.errorsAmongRows = true;
    BatchResult result;
    if (failure == "none") {
        std::istringstream in(csv.toStdString());
        result = RunBatch(in, out, err, options, nullptr);
    } else {
        FailingSource source(csv, failure == "halfway" ? csv.size() / 2 : 10);
        result = RunBatch(source, out, err, options, nullptr);
    }
    QCOMPARE(ExitStatus(result), 2);
    QCOMPARE(result.readFailed, failure != "none");

    const QStringList lines = QString::fromStdString(both.str()).split('\n');
    const QRegularExpression row("^R(\\d+),");
    const QRegularExpression rejected("^line (\\d+): column Fcu: ");
    int lastRow = -1;
    std::size_t messages = 0;
    bool failureTold = false;
    for (const QString& line : lines) {
        if (const auto m = row.match(line); m.hasMatch()) {
            QCOMPARE(m.captured(1).toInt(), lastRow + 1);
            lastRow = m.captured(1).toInt();
        } else if (const auto m = rejected.match(line); m.hasMatch()) {
            // Line 2 holds row 0: the rows before the one on line n end at n - 3.
            QVERIFY2(lastRow >= m.captured(1).toInt() - 3,
                     qPrintable(line + " came after row " + QString::number(lastRow)));
            ++messages;
        } else if (line.startsWith("error: the schedule could not be read")) {
            QCOMPARE(lastRow + 1, int(result.summary.columns));
            failureTold = true;
        }
    }
    QCOMPARE(lastRow + 1, int(result.summary.columns));
    QCOMPARE(messages, result.summary.rejected);
    QVERIFY(failure == "header" ? messages == 0 : messages > 0);
    QCOMPARE(failureTold, failure != "none");
}

void BatchRunTest::onePagePerCheckedColumn() {
    FloorPages floor(DefaultCode());
    const Run run = RunOn(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n"
                                   "C2,1,30,420,0,10,17,5,40,20,no,no\n"
                                   "  C3 ,2,30,420,2,60,17,5,40,20,no,no\n",
                          OutputFormat::Table, &floor);
    QCOMPARE(floor.ColumnPages(), std::size_t{2});
    RecordingPrinter pages;
    floor.Write(pages);
    // The summary's page, listing all three, then a page for each column checked.
    QCOMPARE(pages.calls.count("EndDoc"), 3);
    const QStringList summary = pages.calls.mid(0, pages.calls.indexOf("EndDoc"));
    for (const char* listed : {"Print C1", "Print C2", "Print C3", "Print rejected", "Print NOT OK",
                               "Print line 3: column \"C2\": Zero value not accepted !!"}) {
        QVERIFY2(summary.contains(listed), listed);
    }
    // The ID is the page's comment.
    QVERIFY(!pages.calls.contains("Print Column"));
    QCOMPARE(pages.calls.count("Print C1"), 2);
    QCOMPARE(pages.calls.count("Print C3"), 2);
    QVERIFY(pages.calls.contains("Print V=1.91 > Vc=0.55  Not OK"));
    QCOMPARE(run.status, 2);
    QVERIFY(!pages.calls.join('\n').contains("Least d that passes"));

    // With --design, each page carries its column's least d and As.
    FloorPages designFloor(DefaultCode());
    BatchOptions options;
    options.passingSizes = true;
    RunWith(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n", options, &designFloor);
    RecordingPrinter designPages;
    designFloor.Write(designPages);
    const QString page = designPages.calls.join('\n');
    QVERIFY(page.contains("Least d that passes: 4.70 cm"));
    QVERIFY(page.contains("Least As: 0.10 cm2/m"));
}

// The pages are written once the rows are: a printer that fails stops
// them where it fails, with its own error, and the run's rows are all
// written.
void BatchRunTest::failingPagesStopWhereTheyFail() {
    FloorPages floor(DefaultCode());
    const Run run = RunOn(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\nC2,1,30,420,2,10,17,5,40,20,no,no\n",
                          OutputFormat::Table, &floor);
    QVERIFY(run.out.contains("2 columns: 2 OK"));
    RecordingPrinter pages;
    pages.failAt = 10;
    QVERIFY_THROWS_EXCEPTION(PrinterError, floor.Write(pages));
    QCOMPARE(pages.calls.size(), 10);
}

// Makes a `main` without an application object, which is enough as long as no test needs an event
// loop. The include after it is required because a class with Q_OBJECT is defined in this source
// and not in a header.
QTEST_APPLESS_MAIN(BatchRunTest)
#include "tst_batch_run.moc"
