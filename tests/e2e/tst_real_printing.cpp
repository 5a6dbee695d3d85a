#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "fake_user_messages.h"
#include "platform/qt_printer.h"
#include "private_cups_scheduler.h"
#include "std_string_compare.h"
#include "ui/form1.h"

// "&Print" on the real window through Qt's QPrinter to the default printer
// of a private CUPS scheduler. The message boxes are answered by a fake.
class RealPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { scheduler.reset(); }
    void noPrinterGivesTheFailureMessage();
    void printGivesOneJobOfOnePage();

private:
    QStringList pressPrint();
    std::unique_ptr<PrivateCupsScheduler> scheduler;
};

void RealPrintingTest::initTestCase() {
    scheduler = std::make_unique<PrivateCupsScheduler>();
    QVERIFY2(scheduler->running(), qPrintable("the private CUPS scheduler did not start:\n" + scheduler->errorLog()));
}

QStringList RealPrintingTest::pressPrint() {
    FakeUserMessages messages;
    Form1 form(messages, [] { return QtPrinter::OpenDefault(); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return {"window not shown"};
    // Let the first check run, as a user would see it before pressing the button.
    QTest::qWait(50);
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);
    QStringList shown;
    for (const auto& m : messages.shown) shown << Text(m.kind + ": " + m.text);
    return shown;
}

void RealPrintingTest::noPrinterGivesTheFailureMessage() {
    QCOMPARE(pressPrint(), (QStringList{"confirm: Please Confirm printing...",
                                        "inform: There was a problem printing to your printer."}));
    QVERIFY(scheduler->Jobs().isEmpty());
}

void RealPrintingTest::printGivesOneJobOfOnePage() {
    QVERIFY(scheduler->AddDefaultQueue());
    QCOMPARE(pressPrint(), QStringList{"confirm: Please Confirm printing..."});
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);

    // The job is the page as Qt sent it: a PDF of one page with the report on it.
    QProcess info;
    info.start("pdfinfo", {jobs[0]});
    QVERIFY(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(infoText));
    QProcess text;
    text.start("pdftotext", {jobs[0], "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(page.contains("CHECK OF PUNCH"));
    QVERIFY(page.contains("V=0.15 < Vc=0.55 OK"));

    // Kept for the README: the printed page of the start values.
    QDir().mkpath(PUNCHCHECK_ARTIFACTS);
    const QString kept = QString(PUNCHCHECK_ARTIFACTS) + "/printed-report.pdf";
    QFile::remove(kept);
    QVERIFY(QFile::copy(jobs[0], kept));
    QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "80", "-singlefile", kept,
                                            QString(PUNCHCHECK_ARTIFACTS) + "/printed-report"}), 0);
}

QTEST_MAIN(RealPrintingTest)
#include "tst_real_printing.moc"
