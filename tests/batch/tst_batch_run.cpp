#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <sstream>

#include "batch/batch_run.h"
#include "recording_printer.h"

using namespace punchcheck;

namespace {

const QByteArray Header = "ID,Case,Fcu,Fy,W,Q,d,As,a,b,Circular,Factor\n";

struct Run {
    QString out, err;
    BatchResult result;
    int status;
};

Run RunOn(const QByteArray& csv, OutputFormat format = OutputFormat::Table, Printer* pages = nullptr) {
    std::istringstream in(csv.toStdString());
    std::ostringstream out, err;
    BatchOptions options;
    options.format = format;
    const BatchResult result = RunBatch(in, out, err, options, pages);
    return {QString::fromStdString(out.str()), QString::fromStdString(err.str()), result, ExitStatus(result)};
}

}  // namespace

class BatchRunTest : public QObject {
    Q_OBJECT
private slots:
    void tableOfResults();
    void exitStatusAndSummary_data();
    void exitStatusAndSummary();
    void eachBadRowIsReportedWithItsLine();
    void csvOutput();
    void jsonOutput();
    void onePagePerCheckedColumn();
    void failingPagesDoNotStopTheChecking();
};

void BatchRunTest::tableOfResults() {
    const Run run = RunOn(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n"
                                   "Corner column 12,4,30,420,2,10,17,5,40,20,no,yes\n");
    QCOMPARE(run.out, QString(
        "ID           Case        P        A     K      Qnet      V     Vc  Verdict\n"
        "C1              1     3240     0.65  1.00      8.71   0.15   0.55  OK\n"
        "Corner column 12    4     1110     0.30  1.25     11.90   0.63   0.55  NOT OK\n"
        "\n"
        "2 columns: 1 OK, 1 NOT OK, 0 rejected\n"));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 1);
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
    QTest::newRow("header only") << Header << 0 << "0 columns: 0 OK, 0 NOT OK, 0 rejected";
    QTest::newRow("blank lines are no columns") << Header + "\n" + ok + "\r\n" << 0
                                                << "1 columns: 1 OK, 0 NOT OK, 0 rejected";
}

void BatchRunTest::exitStatusAndSummary() {
    QFETCH(QByteArray, csv);
    QFETCH(int, status);
    QFETCH(QString, summary);
    const Run run = RunOn(csv);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.endsWith("\n" + summary + "\n"), qPrintable(run.out));
}

void BatchRunTest::eachBadRowIsReportedWithItsLine() {
    const Run run = RunOn(Header +
                          "C1,1,\"17,5\",420,2,10,17,5,40,20,no,no\n"
                          "\n"
                          "C2,1,30,420,2,10,17,5,40,20,no,no\n"
                          "\"C3\nnew line\",1,30,420,-2,10,17,5,40,20,no,no\n"
                          "C4,1,30,420,0,10,17,5,40,20,no,no\n"
                          "C5,12,30,420,2,10,17,5,40,20,no,no\n");
    QCOMPARE(run.err.split('\n', Qt::SkipEmptyParts), (QStringList{
        "line 2: column Fcu: \"17,5\" is not a number",
        "line 5: column \"C3\nnew line\": Value out of range !!",
        "line 7: column \"C4\": Zero value not accepted !!",
        "line 8: column Case: \"12\" is not a case number from 1 to 11"}).join('\n').split('\n'));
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

void BatchRunTest::csvOutput() {
    const Run run = RunOn(Header + "\"C7, stair\",7,30,420,2,24,20,7.5,40,30,no,yes\n", OutputFormat::Csv);
    QCOMPARE(run.out, QString("ID,Case,P,A,K,Qnet,V,Vc,Verdict\n"
                              "\"C7, stair\",7,3200,0.81,1.25,28.38,0.44,0.57,OK\n"));
    QCOMPARE(run.err, QString("1 columns: 1 OK, 0 NOT OK, 0 rejected\n"));
}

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
    QCOMPARE(columns[0]["Verdict"].toString(), QString("OK"));
    QCOMPARE(columns[1]["K"].toDouble(), 1.15);
    QCOMPARE(columns[1]["P"].toDouble(), 5000.0);
    QCOMPARE(doc["summary"]["columns"].toInt(), 2);
    QCOMPARE(doc["summary"]["OK"].toInt(), 2);
    QVERIFY(QJsonDocument::fromJson(RunOn(Header, OutputFormat::Json).out.toUtf8())["columns"].isArray());
}

void BatchRunTest::onePagePerCheckedColumn() {
    RecordingPrinter pages;
    const Run run = RunOn(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\n"
                                   "C2,1,30,420,0,10,17,5,40,20,no,no\n"
                                   "  C3 ,2,30,420,2,60,17,5,40,20,no,no\n",
                          OutputFormat::Table, &pages);
    QCOMPARE(pages.calls.count("EndDoc"), 2);
    // The ID is the page's comment.
    QVERIFY(!pages.calls.contains("Print Column"));
    QVERIFY(pages.calls.contains("Print C1"));
    QVERIFY(pages.calls.contains("Print C3"));
    QVERIFY(pages.calls.contains("Print V=1.91 > Vc=0.55  Not OK"));
    QCOMPARE(run.status, 2);
}

void BatchRunTest::failingPagesDoNotStopTheChecking() {
    RecordingPrinter pages;
    pages.failAt = 10;
    const Run run = RunOn(Header + "C1,1,30,420,2,10,17,5,40,20,no,no\nC2,1,30,420,2,10,17,5,40,20,no,no\n",
                          OutputFormat::Table, &pages);
    QVERIFY(run.result.pagesFailed);
    QCOMPARE(pages.calls.size(), 10);
    QVERIFY(run.out.contains("2 columns: 2 OK"));
    QCOMPARE(run.status, 2);
}

QTEST_APPLESS_MAIN(BatchRunTest)
#include "tst_batch_run.moc"
