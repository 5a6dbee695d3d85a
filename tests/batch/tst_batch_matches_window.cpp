#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <sstream>

#include "batch/batch_run.h"
#include "fake_user_messages.h"
#include "recording_printer.h"
#include "calc/number_text.h"
#include "ui/form1.h"

using namespace punchcheck;

namespace {

struct Inputs {
    QString id, Fcu, Fy, W, Q, d, As, a, b;
    int caseNumber;
    bool circular, factor;
};

// Every case, rectangular and circular, with and without the factor, and
// inputs that vary from row to row.
QList<Inputs> Rows() {
    QList<Inputs> rows;
    for (int caseNumber = 1; caseNumber <= 11; ++caseNumber) {
        for (int circular = 0; circular < 2; ++circular) {
            const int k = caseNumber * 2 + circular;
            rows.append({QString("C%1").arg(k), QString::number(25 + k % 4 * 5), "420", QString::number(1.5 + k % 3 * 0.5),
                         QString::number(8 + k * 1.75), QString::number(15 + k % 5 * 2.5), QString::number(4 + k % 4 * 1.25),
                         QString::number(30 + k % 3 * 10), QString::number(20 + k % 2 * 15), caseNumber, circular == 1,
                         (k / 2) % 2 == 1});
        }
    }
    return rows;
}

}  // namespace

// The batch and the window check the same inputs to the same texts.
class BatchMatchesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sameNumbersAsTheWindow();
};

void BatchMatchesWindowTest::sameNumbersAsTheWindow() {
    const QList<Inputs> rows = Rows();
    QString csv = "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n";
    for (const Inputs& r : rows) {
        csv += QStringList{r.id, r.Fcu, r.Fy, r.W, r.Q, r.d, r.As, r.a, r.circular ? "" : r.b,
                           QString::number(r.caseNumber), r.circular ? "yes" : "no", r.factor ? "1" : "0"}
                   .join(',') + "\n";
    }
    std::istringstream in(csv.toStdString());
    std::ostringstream out, err;
    BatchOptions options;
    options.format = OutputFormat::Csv;
    RunBatch(in, out, err, options, nullptr);
    QStringList batchLines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
    batchLines.removeFirst();  // the header
    QCOMPARE(batchLines.size(), rows.size());
    // Both verdicts occur among the rows.
    QVERIFY(!batchLines.filter(QRegularExpression(",OK$")).isEmpty());
    QVERIFY(!batchLines.filter(QRegularExpression(",NOT OK$")).isEmpty());

    for (int i = 0; i < rows.size(); ++i) {
        const Inputs& r = rows[i];
        FakeUserMessages messages;
        RecordingPrinter unused;
        Form1 form(messages, [&] { return std::make_unique<ForwardingPrinter>(unused); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto type = [&](const char* box, const QString& text) {
            auto* edit = form.findChild<QLineEdit*>(box);
            edit->clear();
            QTest::keyClicks(edit, text);
        };
        type("ComentBox", r.id);
        type("FyBox", r.Fy);
        type("FcuBox", r.Fcu);
        type("ULbox", r.W);
        type("UnBox", r.Q);
        type("dBox", r.d);
        type("Asbox", r.As);
        type("abox", r.a);
        type("bbox", r.b);
        form.findChild<QScrollBar*>("IncDec")->setValue(r.caseNumber - 1);
        if (r.circular) QTest::mouseClick(form.findChild<QCheckBox*>("Check2"), Qt::LeftButton);
        if (r.factor) QTest::mouseClick(form.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
        QVERIFY(messages.shown.empty());

        auto box = [&](const char* name) { return form.findChild<QLineEdit*>(name)->text(); };
        const QString verdict = form.findChild<QLabel*>("OkLbl")->text().trimmed();
        const QString window = QStringList{r.id, QString::number(r.caseNumber), box("Pbox"),
                                           QString::fromStdString(FormatValue(form.record().A)),
                                           QString::fromStdString(FormatValue(form.record().K)), box("QnetBox"),
                                           box("Vbox"), box("VcBox"), verdict}
                                   .join(',');
        QCOMPARE(batchLines[i], window);
    }
}

QTEST_MAIN(BatchMatchesWindowTest)
#include "tst_batch_matches_window.moc"
