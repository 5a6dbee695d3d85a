/*
 * Submits documents to a private CUPS scheduler and then asks that scheduler what arrived, so the
 * checks rest on what was received as well as on what the submission returned. Qt Test runs init()
 * before a test row and cleanup() after it, which gives the row a fresh scheduler with one default
 * queue. Successful submissions are read back from the job files; broken ones must raise an error
 * and leave no job behind.
 */
#include <QFile>
#include <QtTest>

#include <memory>
#include <string>

#include "platform/cups_job.h"
#include "private_cups_scheduler.h"

using namespace punchcheck;

// The CUPS submission against a private scheduler of the test's own.
class CupsJobTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { scheduler.reset(); }
    void wholeDocumentBecomesOneJob();
    void copiesReachTheScheduler();
    void failurePartWayLeavesNoJob_data();
    void failurePartWayLeavesNoJob();
    void defaultDestinationIsNamed();

private:
    std::unique_ptr<PrivateCupsScheduler> scheduler;
};

namespace {

// A document of `size` bytes that a raw queue passes on unchanged.
std::string Document(size_t size) {
    std::string text;
    // The running number makes the lines differ, so a lost, repeated or swapped piece shows in the
    // byte comparison. The loop overshoots by part of a line and resize() trims it.
    for (size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i) + " of the document\n";
    text.resize(size);
    return text;
}

}  // namespace

void CupsJobTest::init() {
    // A failed check here makes Qt Test skip the test body, so the tests can use the scheduler
    // without checking it again.
    scheduler = std::make_unique<PrivateCupsScheduler>();
    QVERIFY2(scheduler->running(), qPrintable("the private CUPS scheduler did not start:\n" + scheduler->errorLog()));
    QVERIFY(scheduler->AddDefaultQueue());
}

void CupsJobTest::wholeDocumentBecomesOneJob() {
    const std::string document = Document(100000);
    CupsJob job;
    job.title = "whole";
    job.format = CUPS_FORMAT_RAW;
    SubmitCupsJob(job, document);
    // The job is printed in another process, so its completion is polled for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);
    QFile out(jobs[0]);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll().toStdString(), document);
}

void CupsJobTest::copiesReachTheScheduler() {
    CupsJob job;
    job.title = "three copies";
    job.format = CUPS_FORMAT_RAW;
    job.copies = 3;
    SubmitCupsJob(job, Document(1000));
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(PrivateCupsScheduler::CopiesOf(jobs[0]), 3);
}

// The connection breaks after `after` bytes of a document of `size` bytes.
void CupsJobTest::failurePartWayLeavesNoJob_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("after");
    QTest::newRow("nothing sent") << 50000 << 0;
    QTest::newRow("after the first piece") << 50000 << 16384;
    // The limits must fall where a piece ends, since the error text is compared with the exact
    // count: 49152 is three pieces of 16384, leaving 848 of 50000 bytes unsent.
    QTest::newRow("just before the end") << 50000 << 49152;
}

void CupsJobTest::failurePartWayLeavesNoJob() {
    QFETCH(int, size);
    QFETCH(int, after);
    CupsJob job;
    job.title = "cut off";
    job.format = CUPS_FORMAT_RAW;
    size_t sent = 0;
    job.write = [&sent, after](http_t* http, const char* data, size_t length) {
        // A piece that would pass the limit is refused whole, so `sent` counts accepted pieces
        // only.
        if (sent + length > size_t(after)) return HTTP_STATUS_ERROR;
        sent += length;
        return cupsWriteRequestData(http, data, length);
    };
    std::string reason;
    try {
        SubmitCupsJob(job, Document(size_t(size)));
    } catch (const PrinterError& e) {
        reason = e.what();
    }
    // If nothing was thrown, `reason` is still empty and this check fails too.
    QVERIFY2(reason.find("cut off after " + std::to_string(after) + " of " + std::to_string(size)) !=
                 std::string::npos,
             reason.c_str());
    QCOMPARE(scheduler->ListedJobs(), QStringList());
    QCOMPARE(scheduler->Jobs(), QStringList());
}

void CupsJobTest::defaultDestinationIsNamed() {
    std::string destination;
    FindCupsDestination(destination);
    QCOMPARE(QString::fromStdString(destination), QString(PrivateCupsScheduler::QueueName));
}

QTEST_MAIN(CupsJobTest)
#include "tst_cups_job.moc"
