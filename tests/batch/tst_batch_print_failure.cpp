/*
 * Checks the text that PrintFailureMessage builds from a print service's reason: a fixed first
 * sentence, then the reason with its first letter raised and a full stop added where no closing
 * mark ends it. Each data row pairs a reason with the whole message expected, and the test
 * function compares the two.
 */
#include <QtTest>

#include "batch/report_pages.h"
#include "report/print_report.h"

using namespace punchcheck;

class PrintFailureTest : public QObject {
    Q_OBJECT
private slots:
    void reasonIsASentenceOfItsOwn_data();
    void reasonIsASentenceOfItsOwn();
};

void PrintFailureTest::reasonIsASentenceOfItsOwn_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    // Spelt out here rather than taken from PrintFailure, so a change to the shared sentence makes
    // these rows fail.
    const QString first = "There was a problem printing to your printer.";
    QTest::newRow("the print service's reason, in lower case")
        << "there is no default printer" << first + " There is no default printer.";
    QTest::newRow("a reason with the service's own words after it")
        << "cannot reach the print service at localhost: no scheduler answers there"
        << first + " Cannot reach the print service at localhost: no scheduler answers there.";
    QTest::newRow("a reason that is a sentence already") << "The printer is stopped." << first + " The printer is stopped.";
    QTest::newRow("a reason ending in a question mark") << "is the printer on?" << first + " Is the printer on?";
    QTest::newRow("a reason that starts with no letter")
        << "/tmp/x.pdf cannot be written" << first + " /tmp/x.pdf cannot be written.";
    QTest::newRow("a reason that starts beyond ASCII") << "\u00E9chec" << first + " \u00E9chec.";
    // Here the first letter is also the last character: it is raised, and the full stop still
    // follows.
    QTest::newRow("one letter") << "x" << first + " X.";
    QTest::newRow("no reason") << "" << first;
}

void PrintFailureTest::reasonIsASentenceOfItsOwn() {
    QFETCH(QString, reason);
    QFETCH(QString, message);
    const std::string said = PrintFailureMessage(reason.toStdString());
    QCOMPARE(QString::fromStdString(said), message);
    // The window's first sentence stands as it is.
    QVERIFY(said.starts_with(PrintFailure));
}

QTEST_APPLESS_MAIN(PrintFailureTest)
#include "tst_batch_print_failure.moc"
