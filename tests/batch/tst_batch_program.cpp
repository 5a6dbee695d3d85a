#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "private_cups_scheduler.h"

namespace {

struct Outcome {
    int status;
    QString out, err;
};

Outcome RunBatchProgram(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(PUNCHCHECK_BATCH, args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return {-1, {}, "did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString Example() { return QString(PUNCHCHECK_SOURCE) + "/examples/floor3.csv"; }

int PageCount(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Where the first word matching `word` starts on `page`, in points.
QPointF WordStart(const QString& pdf, int page, const QString& word) {
    QProcess p;
    p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QRegularExpression re("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>" +
                                QRegularExpression::escape(word) + "</word>");
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

const QByteArray Header = "ID,Case,Fcu,Fy,W,Q,d,As,a,b\n";

}  // namespace

class BatchProgramTest : public QObject {
    Q_OBJECT
private slots:
    void helpSaysItAll();
    void exitStatuses_data();
    void exitStatuses();
    void pdfHasThePageOfEveryCheckedColumn();
    void pdfThatCannotBeWrittenIsAClearError_data();
    void pdfThatCannotBeWrittenIsAClearError();
    void printSendsOneJob();

private:
    QTemporaryDir dir;
};

void BatchProgramTest::helpSaysItAll() {
    const Outcome run = RunBatchProgram({"--help"});
    QCOMPARE(run.status, 0);
    for (const char* said : {"--format", "--pdf", "--print", "--quiet", "Circular", "Exit status"}) {
        QVERIFY2(run.out.contains(said), said);
    }
}

void BatchProgramTest::exitStatuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("all pass, from standard input") << QStringList{"-"} << Header + "C1,1,30,420,2,10,17,5,40,20\n" << 0 << "";
    QTest::newRow("one NOT OK") << QStringList{"-"} << Header + "C1,1,30,420,2,90,17,5,40,20\n" << 1 << "";
    QTest::newRow("a rejected row") << QStringList{"-"} << Header + "C1,1,30,420,2,9O,17,5,40,20\n" << 2
                                    << "line 2: column Q: \"9O\" is not a number";
    QTest::newRow("missing column") << QStringList{"-"} << QByteArray("ID,Case\nC1,1\n") << 2
                                    << "the header has no column Fcu, Fy, W, Q, d, As, a, b";
    QTest::newRow("no such file") << QStringList{"/no/such/schedule.csv"} << QByteArray() << 2
                                  << "cannot read /no/such/schedule.csv";
    QTest::newRow("unknown format") << QStringList{"--format", "xml", "-"} << QByteArray() << 2
                                    << "--format takes table, csv or json";
}

void BatchProgramTest::exitStatuses() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, err);
    const Outcome run = RunBatchProgram(args, input);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
}

void BatchProgramTest::pdfHasThePageOfEveryCheckedColumn() {
    const QString pdf = dir.filePath("floor3.pdf");
    const Outcome run = RunBatchProgram({"--quiet", "--pdf", pdf, Example()});
    QCOMPARE(run.status, 2);  // two rows of the example are rejected
    QCOMPARE(PageCount(pdf), 7);
    QVERIFY(QDir(dir.path()).entryList({"*partial*"}).isEmpty());

    // Page by page: the ID where the comment stands (1500, 3100 twips) and
    // the verdict line at 10700 twips, or 11100 below the case factor's row.
    // The title at (4000, 1900) twips gives each page's printable origin.
    const QList<QPair<QString, QString>> pages = {{"C1", "V=0.15"}, {"C2", "V=0.48"}, {"C3", "V=0.36"},
                                                  {"C4", "V=0.52"}, {"C5", "V=0.48"}, {"C6", "V=1.33"},
                                                  {"C7,", "V=0.44"}};
    for (int i = 0; i < pages.size(); ++i) {
        const QPointF origin = WordStart(pdf, i + 1, "CHECK") - QPointF(200, 95);
        const QPointF id = WordStart(pdf, i + 1, pages[i].first);
        QVERIFY2(qAbs(id.x() - (origin.x() + 75)) < 0.2 && qAbs(id.y() - (origin.y() + 155)) < 0.2,
                 qPrintable(QString("page %1: %2 at %3, %4").arg(i + 1).arg(pages[i].first).arg(id.x()).arg(id.y())));
        const double verdictY = (i == 0 ? 10700 : 11100) / 20.0;
        const QPointF verdict = WordStart(pdf, i + 1, pages[i].second);
        QVERIFY2(qAbs(verdict.x() - (origin.x() + 75)) < 0.2 && qAbs(verdict.y() - (origin.y() + verdictY)) < 0.2,
                 qPrintable(QString("page %1: %2 at %3, %4").arg(i + 1).arg(pages[i].second).arg(verdict.x()).arg(verdict.y())));
    }
}

void BatchProgramTest::pdfThatCannotBeWrittenIsAClearError_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("err");
    QTest::newRow("folder does not exist") << "missing/report.pdf" << QByteArray() << "does not exist";
    QTest::newRow("name taken by a folder") << "taken" << Header + "C1,1,30,420,2,10,17,5,40,20\n"
                                            << "could not be written";
    QTest::newRow("no column checked") << "none.pdf" << Header + "C1,1,30,420,0,10,17,5,40,20\n"
                                       << "no column was checked";
}

void BatchProgramTest::pdfThatCannotBeWrittenIsAClearError() {
    QFETCH(QString, target);
    QFETCH(QByteArray, input);
    QFETCH(QString, err);
    QTemporaryDir here;
    QDir(here.path()).mkdir("taken");
    const Outcome run = RunBatchProgram({"--pdf", here.filePath(target), "-"}, input);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Nothing half-written is left behind, under the name or beside it.
    QCOMPARE(QDir(here.path()).entryList(QDir::Files), QStringList());
}

void BatchProgramTest::printSendsOneJob() {
    PrivateCupsScheduler scheduler;
    QVERIFY2(scheduler.running(), qPrintable(scheduler.errorLog()));
    const Outcome noPrinter = RunBatchProgram({"--print", "--quiet", Example()});
    QCOMPARE(noPrinter.status, 2);
    QVERIFY(noPrinter.err.contains("There was a problem printing to your printer."));
    QVERIFY(noPrinter.out.contains("9 columns: 6 OK, 1 NOT OK, 2 rejected"));

    QVERIFY(scheduler.AddDefaultQueue());
    const Outcome printed = RunBatchProgram({"--print", "--quiet", Example()});
    QCOMPARE(printed.status, 2);
    QVERIFY(!printed.err.contains("There was a problem"));
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.CompletedJobCount(), 1, 20000);
    QCOMPARE(scheduler.Jobs().size(), 1);
    QCOMPARE(PageCount(scheduler.Jobs()[0]), 7);
}

QTEST_GUILESS_MAIN(BatchProgramTest)
#include "tst_batch_program.moc"
