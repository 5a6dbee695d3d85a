#include <QDir>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPrintDialog>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include "calc/bs8110.h"
#include "calc/en1992.h"
#include "calc/passing_sizes.h"
#include "calc/punching_check.h"
#include "calc/units.h"
#include "fake_user_messages.h"
#include "full_folder.h"
#include "pdf_reading.h"
#include "pdf_strokes.h"
#include "platform/qt_printer.h"
#include "platform/qt_user_messages.h"
#include "private_cups_scheduler.h"
#include "recording_printer.h"
#include "report/further_check_texts.h"
#include "report/print_report.h"
#include "std_string_compare.h"
#include "window_on_print_library.h"
#include "ui/form1.h"
#include "ui/main_window.h"

using namespace punchcheck;

namespace {

// The fake, with something done at the moment the user confirms: the
// printer taken away between the confirmation and the print, say.
class ConfirmHookMessages : public FakeUserMessages {
public:
    std::function<void()> onConfirm;
    bool Confirm(const std::string& text, const std::string& title) override {
        if (onConfirm) onConfirm();
        return FakeUserMessages::Confirm(text, title);
    }
};

}  // namespace

// "&Print" on the real window through libcups to the default printer of a
// private CUPS scheduler, started anew for each test. The message boxes are
// answered by a fake.
class RealPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { scheduler.reset(); }
    void failureGivesOneMessageAndNoJob_data();
    void failureGivesOneMessageAndNoJob();
    void printGivesOneJobOfOnePage();
    void en1992PageNamesItsCodeAndVerdict();
    void pageInEachUnitSystem_data();
    void pageInEachUnitSystem();
    void realBoxesWithNoPrinter();
    void previewPrintButtonReportsARejectingQueue();

private:
    QStringList pressPrint(ConfirmHookMessages& messages);
    std::unique_ptr<PrivateCupsScheduler> scheduler;
};

void RealPrintingTest::init() {
    scheduler = std::make_unique<PrivateCupsScheduler>();
    QVERIFY2(scheduler->running(), qPrintable("the private CUPS scheduler did not start:\n" + scheduler->errorLog()));
}

QStringList RealPrintingTest::pressPrint(ConfirmHookMessages& messages) {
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

// How the print service fails, set up before "&Print" is pressed.
void RealPrintingTest::failureGivesOneMessageAndNoJob_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("no default printer") << "no queue";
    QTest::newRow("the queue rejects jobs (cupsreject)") << "reject";
    QTest::newRow("the printer is disabled (cupsdisable)") << "disable";
    QTest::newRow("the queue is deleted after the confirmation") << "delete on confirm";
    QTest::newRow("the scheduler is stopped") << "stop";
    QTest::newRow("the scheduler's spool folder is full") << "full spool";
}

void RealPrintingTest::failureGivesOneMessageAndNoJob() {
    QFETCH(QString, fault);
    const QString queue = PrivateCupsScheduler::QueueName;
    ConfirmHookMessages messages;
    std::optional<FullFolder> full;
    if (fault != "no queue") QVERIFY(scheduler->AddDefaultQueue());
    if (fault == "reject") QCOMPARE(PrivateCupsScheduler::Run("cupsreject", {queue}), 0);
    if (fault == "disable") QCOMPARE(PrivateCupsScheduler::Run("cupsdisable", {queue}), 0);
    if (fault == "delete on confirm") {
        messages.onConfirm = [&queue] { PrivateCupsScheduler::Run("lpadmin", {"-x", queue}); };
    }
    if (fault == "stop") scheduler->Stop();
    if (fault == "full spool") {
        full.emplace(scheduler->spoolDir());
        if (!full->mounted()) QSKIP("no small file system can be mounted here (mount needs root)");
    }

    QCOMPARE(pressPrint(messages), (QStringList{"confirm: Please Confirm printing...",
                                                "inform: There was a problem printing to your printer."}));
    // What went wrong, in the print service's words.
    QVERIFY(!messages.shown.back().detail.empty());
    qInfo("%s: %s", qPrintable(fault), messages.shown.back().detail.c_str());

    full.reset();
    if (fault == "stop") QVERIFY(scheduler->Start());
    QCOMPARE(scheduler->ListedJobs(), QStringList());
    QCOMPARE(scheduler->Jobs(), QStringList());
}

void RealPrintingTest::printGivesOneJobOfOnePage() {
    QVERIFY(scheduler->AddDefaultQueue());
    ConfirmHookMessages messages;
    QCOMPARE(pressPrint(messages), QStringList{"confirm: Please Confirm printing..."});
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);

    // The job is the page as it was drawn: a PDF of one page with the report on it.
    QVERIFY2(PdfInfo(jobs[0]).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfInfo(jobs[0])));
    QProcess text;
    text.start("pdftotext", {jobs[0], "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(page.contains("CHECK OF PUNCH"));
    QVERIFY(page.contains("V=0.15 < Vc=0.55 OK"));
    // The further checks under the verdict, the face line first, in the
    // window's words; where the printer's font breaks it, its pieces follow
    // one another.
    const DesignData data;
    const CheckOutcome outcome = CalcCheck(data);
    const QString faceLine = Text(CheckLineText(outcome.Results().face));
    QVERIFY(faceLine.startsWith("Face: v0 = "));
    QVERIFY2(page.simplified().contains(faceLine.simplified()), qPrintable(page));

    // The printed sketch is the recording device's, line for line and pen for pen.
    RecordingPrinter recorder;
    WriteReportPage(recorder, data, outcome);
    const QList<PdfStroke> strokes = PdfStrokesOf(jobs[0]);
    const int lines = recorder.only("Line").size();
    QVERIFY(lines > 4 && strokes.size() >= lines);
    auto drawn = QtPrinter::OpenPdfExport(QDir::temp().filePath("unused.pdf"));
    const QPointF origin = drawn->PrintableOrigin();
    int dots = 1, at = int(strokes.size()) - lines;
    for (const QString& call : recorder.calls) {
        const QStringList p = call.split(' ');
        if (p[0] == "DrawWidth") dots = p[1].toInt();
        if (p[0] != "Line") continue;
        const PdfStroke& s = strokes[at++];
        const QLineF expected(origin + QPointF(p[1].toDouble(), p[2].toDouble()) / 20,
                              origin + QPointF(p[3].toDouble(), p[4].toDouble()) / 20);
        QVERIFY2(QLineF(s.points.p1(), expected.p1()).length() < 0.15 &&
                     QLineF(s.points.p2(), expected.p2()).length() < 0.15 && qAbs(s.width - dots * 72.0 / 600) < 0.001,
                 qPrintable(call + QString(": printed (%1,%2)-(%3,%4) pt, width %5 pt")
                                       .arg(s.points.x1()).arg(s.points.y1()).arg(s.points.x2()).arg(s.points.y2())
                                       .arg(s.width)));
    }

    // The exported PDF of the same values and, as the window works them
    // out, the least d and As that pass: one page, every word where the
    // printed page has it.
    const QTemporaryDir exportDir;
    const QString exported = exportDir.filePath("export.pdf");
    auto pdf = QtPrinter::OpenPdfExport(exported, "Column ");
    WriteReportPage(*pdf, data, outcome, FindPassingSizes(Bs8110(), data));
    QVERIFY2(PdfInfo(exported).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfInfo(exported)));
    const QList<Word> printedWords = WordsOf(jobs[0]), exportedWords = WordsOf(exported);
    QVERIFY(!printedWords.isEmpty());
    QCOMPARE(exportedWords.size(), printedWords.size());
    for (int i = 0; i < printedWords.size(); ++i) {
        QCOMPARE(exportedWords[i].text, printedWords[i].text);
        QCOMPARE(exportedWords[i].xMin, printedWords[i].xMin);
        QCOMPARE(exportedWords[i].yMin, printedWords[i].yMin);
    }

    // Kept for the README: the printed page of the start values.
    QDir().mkpath(PUNCHCHECK_ARTIFACTS);
    const QString kept = QString(PUNCHCHECK_ARTIFACTS) + "/printed-report.pdf";
    QFile::remove(kept);
    QVERIFY(QFile::copy(jobs[0], kept));
    QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "80", "-singlefile", kept,
                                            QString(PUNCHCHECK_ARTIFACTS) + "/printed-report"}), 0);
}

// A page under EN 1992-1-1 with the UK annex, as the report hands it to
// the default printer: one job of one page, with the code's name under the
// title and the verdict in that code's terms. An edge column under 60 tons:
// vEd = 600000/(1868 170) = 1.89 against vRd,c = 0.49.
void RealPrintingTest::en1992PageNamesItsCodeAndVerdict() {
    QVERIFY(scheduler->AddDefaultQueue());
    const DesignData data{.CaseIdx = 1, .Q = 60};
    const CheckOutcome outcome = En1992Uk().Check(data);
    QVERIFY(!outcome.Stopped());
    FakeUserMessages messages;
    DeliverReport(data, outcome, messages, [] { return QtPrinter::OpenDefault(); }, PrintFailure);
    QCOMPARE(messages.shown.size(), std::size_t(0));
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY2(PdfInfo(jobs[0]).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfInfo(jobs[0])));
    const QString laidOut = LaidOutText(jobs[0]);
    QVERIFY(!laidOut.isEmpty());
    const QStringList lines = laidOut.split('\n');
    // The name on the line under the title's.
    const qsizetype title = lines.indexOf(QRegularExpression("^\\s*CHECK OF PUNCH\\s*$"));
    QVERIFY2(title >= 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines.value(title + 1).simplified(), QString("EN 1992-1-1, UK National Annex"));
    const QString page = lines.join('\n').simplified();
    QVERIFY2(page.contains("vEd=1.89 > vRd,c=0.49 Not OK"), qPrintable(page));
    QVERIFY2(page.contains("u1 = 1868 mm Control perimeter at 2d"), qPrintable(page));
}

// A page in kN and mm and one in kip and inch, through the scheduler: one
// job of one page each, its rows in the system's units and its formulas
// worked in N and mm or lb and inch, the start values as
// tests/report/tst_print_report.cpp works them out by hand.
void RealPrintingTest::pageInEachUnitSystem_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("en1992");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("BS 8110 in kN and mm")
        << "kN-mm" << false
        << QStringList{"d = 170.00 mm", "Q = 100.00 kN", "W = 20.00 kN/m2",
                       "Qnet = 100000 N - 646100 mm2 \u00d7 0.02000 N/mm2 = 87078 N",
                       "V = 87078 N / (3240 mm \u00d7 170.00 mm) = 0.16 N/mm2", "V=0.15 < Vc=0.55 OK"};
    QTest::newRow("EN 1992-1-1 in kip and inch")
        << "kip-in" << true
        << QStringList{"d = 6.69 in", "VEd = Q = 22.48 kip", "C25/30, fck = 3625.94 psi",
                       "vEd = \u03b2VEd/(u1 d) = 25853 lb / (131.35 in \u00d7 6.693 in) = 29.41 psi",
                       "vEd=29.41 <= vRd,c=71.79 OK"};
}

void RealPrintingTest::pageInEachUnitSystem() {
    QFETCH(QString, units);
    QFETCH(bool, en1992);
    QFETCH(QStringList, said);
    QVERIFY(scheduler->AddDefaultQueue());
    const UnitSystem* system = FindUnitSystem(units.toStdString());
    QVERIFY(system);
    const DesignData data{.caseFactor = en1992};
    const CheckOutcome outcome = (en1992 ? En1992() : Bs8110()).Check(data);
    QVERIFY(!outcome.Stopped());
    FakeUserMessages messages;
    DeliverReport(data, outcome, messages, [] { return QtPrinter::OpenDefault(); }, PrintFailure, std::nullopt,
                  *system);
    QCOMPARE(messages.shown.size(), std::size_t(0));
    QTRY_COMPARE_WITH_TIMEOUT(scheduler->CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler->Jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY2(PdfInfo(jobs[0]).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfInfo(jobs[0])));
    const QString laidOut = LaidOutText(jobs[0]);
    QVERIFY(!laidOut.isEmpty());
    const QString page = laidOut.simplified();
    for (const QString& line : said) QVERIFY2(page.contains(line), qPrintable(line + "\n" + page));
}

// The same flow with the real boxes, each running its own event loop and
// answered from a timer: the confirmation, then the one failure message with
// the print service's reason as its informative text, and nothing else.
void RealPrintingTest::realBoxesWithNoPrinter() {
    QtUserMessages real;
    Form1 form(real, [] { return QtPrinter::OpenDefault(); });
    real.setParent(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.findChild<QLineEdit*>("Pbox")->text(), QString("3240"));

    QStringList boxes;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxes << box->text() + " | " + (box->informativeText().isEmpty() ? "no detail" : "detail");
        box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);
    QTest::qWait(300);  // a second failure box would show up here
    answer.stop();

    QCOMPARE(boxes, (QStringList{"Please Confirm printing... | no detail",
                                 "There was a problem printing to your printer. | detail"}));
    QCOMPARE(scheduler->ListedJobs(), QStringList());
}

// The preview's own Print button, in the real preview and print dialogs
// answered from a timer, with the queue rejecting jobs: the same one
// message as every other print route, with CUPS's reason, and no job.
void RealPrintingTest::previewPrintButtonReportsARejectingQueue() {
    QVERIFY(scheduler->AddDefaultQueue());
    QCOMPARE(PrivateCupsScheduler::Run("cupsreject", {PrivateCupsScheduler::QueueName}), 0);
    FakeUserMessages messages;
    // The window's own print route: the print library, loaded on first use.
    WindowOnPrintLibrary window(messages, PUNCHCHECK_PRINT_LIBRARY);
    MainWindow& main = window.main;
    QCOMPARE(main.findChild<QLineEdit*>("Pbox")->text(), QString("3240"));

    QStringList steps;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal->objectName() == "PreviewDialog" && !steps.contains("preview's Print")) {
            steps << "preview's Print";
            modal->findChild<QAction*>("PreviewPrintAction")->trigger();
        } else if (auto* chooser = qobject_cast<QPrintDialog*>(modal)) {
            steps << "print dialog's Print";
            chooser->accept();
        }
    });
    answer.start();
    main.findChild<QAction*>("PreviewAction")->trigger();
    QTest::qWait(300);  // a second box would show up here
    answer.stop();

    QCOMPARE(steps, (QStringList{"preview's Print", "print dialog's Print"}));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(Text(messages.shown[0].text), QString("There was a problem printing to your printer."));
    QVERIFY(!messages.shown[0].detail.empty());
    qInfo("%s", messages.shown[0].detail.c_str());
    QCOMPARE(scheduler->ListedJobs(), QStringList());
}

QTEST_MAIN(RealPrintingTest)
#include "tst_real_printing.moc"
