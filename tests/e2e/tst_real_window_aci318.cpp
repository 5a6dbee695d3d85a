/*
 * Drives one window from the choice of code through typed inputs to a printed page, and holds the
 * screen and the paper to the same hand-worked figures. Keys and clicks go in as a user's would,
 * the results are read back from the labels and boxes, and the job that CUPS completes is read as
 * PDF text. The steps build on one another: the queue must exist before the print, and the
 * calculation comes before both the readings and the page. The fake's list of messages grows
 * through the whole run, so its size at each point tells which boxes have appeared.
 */
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include "calc/code_choices.h"
#include "fake_user_messages.h"
#include "pdf_reading.h"
#include "private_cups_scheduler.h"
#include "ui/window_menu.h"
#include "window_on_print_library.h"

using namespace punchcheck;

// The program's window on a virtual X server (xvfb-run, the xcb platform):
// ACI 318-19 from the Code menu relabels the result boxes and disables the
// case-factor box, checks the hand-worked column, and "&Print" sends its
// page to the default printer of a private CUPS scheduler.
class RealWindowAci318Test : public QObject {
    Q_OBJECT
private slots:
    void switchesChecksAndPrints();
};

namespace {

// Selects the old value first, so that the first key replaces it; without that the digits would
// join what the box already holds. The box must exist under that name, as the pointer is used
// unchecked.
void Type(QWidget& window, const char* box, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>(box);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

// The interior 400 x 600 mm column, d = 200 mm, f'c 30 typed (C30/37),
// Vu = 60 tons: bo = 2800 mm, vu = 1.07 <= phi vc = 1.36 N/mm2.
void RealWindowAci318Test::switchesChecksAndPrints() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    PrivateCupsScheduler scheduler;
    QVERIFY2(scheduler.running(), qPrintable("the private CUPS scheduler did not start:\n" + scheduler.errorLog()));
    QVERIFY(scheduler.AddDefaultQueue());
    FakeUserMessages messages;
    WindowOnPrintLibrary window(messages, PUNCHCHECK_PRINT_LIBRARY);
    MainWindow& main = window.main;
    // Enabled at the start, so that finding it disabled further down shows the switch of code at
    // work.
    QVERIFY(main.findChild<QCheckBox*>("Check1")->isEnabled());

    main.findChild<QAction*>(CodeActionName(*CodeWithKey("aci318")))->trigger();
    // Lengths go in as cm and the load as tons: 40 and 60 are the 400 x 600 mm column, and 60 tons
    // count as 600000 N.
    for (const auto& [box, text] : {std::pair{"abox", "40"}, {"bbox", "60"}, {"dBox", "20"}, {"FcuBox", "30"},
                                    {"UnBox", "60"}}) {
        Type(main, box, text);
    }
    QTest::mouseClick(main.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
    const auto label = [&](const char* name) { return main.findChild<QLabel*>(name)->text(); };
    const auto box = [&](const char* name) { return main.findChild<QLineEdit*>(name)->text(); };
    QCOMPARE(label("Label15"), QString("Vu ="));
    QCOMPARE(label("Label19"), QString("bo ="));
    QCOMPARE(label("Label21"), QString("&vu ="));
    QCOMPARE(label("Label23"), QString("\u03c6vc ="));
    // f'c's last letter is Calc's access key: its label has none.
    QCOMPARE(label("FcuLbl"), QString("f'c ="));
    auto* factor = main.findChild<QCheckBox*>("Check1");
    QVERIFY(!factor->isEnabled());
    QCOMPARE(factor->text(), QString("No case factor under ACI 318-19: Vu = Q"));
    QVERIFY(!main.findChild<QLineEdit*>("ULbox")->isEnabled());
    // With no case factor the load passes through unchanged, 60 in and 60.00 out.
    QCOMPARE(box("QnetBox"), QString("60.00"));
    QCOMPARE(box("Pbox"), QString("2800"));
    QCOMPARE(box("Vbox"), QString("1.07"));
    QCOMPARE(box("VcBox"), QString("1.36"));
    QCOMPARE(label("OkLbl"), QString("OK "));
    QCOMPARE(label("FaceLbl"), QString("Face: no separate check at the column face under ACI 318-19"));
    QCOMPARE(label("ConcreteLbl"), QString("C30/37, f'c = 30 N/mm2"));
    // The perimeter shrinks with d, so both change: at 167 mm bo = 2668 mm and vu = 1.347, under
    // the 1.356 that shows as 1.36; at 166 mm vu = 1.357 is just over.
    QCOMPARE(label("PassingLbl"),
             QString("Least d that passes: 16.70 cm   steel does not change vc under ACI 318"));
    // Nothing shown so far, so the single message counted after the print can only come from it.
    QVERIFY(messages.shown.empty());

    // Kept beside the other tests' pictures: the window under ACI 318-19.
    QDir().mkpath(PUNCHCHECK_ARTIFACTS);
    main.grab().save(QString(PUNCHCHECK_ARTIFACTS) + "/aci318-window.png");

    QTest::mouseClick(main.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);
    // The confirmation alone: a failed print would add a second message.
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(messages.shown[0].kind + ": " + messages.shown[0].text),
             QString("confirm: Please Confirm printing..."));
    // The scheduler works in its own time, so the job is waited for, up to 20 seconds, before its
    // file is read.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.CompletedJobCount(), 1, 20000);
    const QStringList jobs = scheduler.Jobs();
    QCOMPARE(jobs.size(), 1);
    QVERIFY2(PdfInfo(jobs[0]).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfInfo(jobs[0])));
    const QString laidOut = LaidOutText(jobs[0]);
    QVERIFY(!laidOut.isEmpty());
    const QStringList lines = laidOut.split('\n');
    const qsizetype title = lines.indexOf(QRegularExpression("^\\s*CHECK OF PUNCH\\s*$"));
    QVERIFY2(title >= 0, qPrintable(lines.join('\n')));
    QCOMPARE(lines.value(title + 1).simplified(), QString("ACI 318-19"));
    // Runs of spaces and line breaks become single spaces, so a phrase matches however the page's
    // columns are spaced.
    const QString page = lines.join('\n').simplified();
    for (const QString& expected :
         {QString("bo = 2800 mm Critical section at d/2, square corners, 4 sides"),
          QString("bo = 2a + 2b + 4d = 2X400.00 + 2X600.00 + 4X200.00 = 2800 mm"),
          QString("vu = Vu/(bo d) = 600000 N/(2800 mm X 200.00 mm) = 1.07 N/mm2"),
          QString("vu=1.07 <= \u03c6vc=1.36 OK"), QString("d/2")}) {
        QVERIFY2(page.contains(expected), qPrintable(expected + " not in: " + page));
    }
    QFile::copy(jobs[0], QString(PUNCHCHECK_ARTIFACTS) + "/aci318-printed.pdf");
}

QTEST_MAIN(RealWindowAci318Test)
#include "tst_real_window_aci318.moc"
