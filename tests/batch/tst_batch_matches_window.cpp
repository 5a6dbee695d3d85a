#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
#include "report/check_texts.h"
#include "report/further_check_texts.h"
#include "ui/form1.h"

using namespace punchcheck;

namespace {

struct Inputs {
    QString id, Fcu, Fy, W, Q, d, As, a, b;
    int caseNumber;
    bool circular, factor;
};

// Every case, rectangular and circular, with and without the factor, and
// inputs that vary from row to row; then small columns with heavy loads on
// deep, well reinforced slabs, whose faces fail.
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
    for (const int caseNumber : {1, 4, 7}) {
        rows.append({QString("F%1").arg(caseNumber), "25", "420", "2", "100", "30", "90", "20", "20", caseNumber, false,
                      caseNumber == 4});
    }
    return rows;
}

// The JSON's number for a window text.
QJsonValue Number(const std::string& text) { return QString::fromStdString(text).toDouble(); }

// A row's "face" and "perimeters" as the JSON should give them for the
// results the window shows, every number as its text shows it.
QJsonObject FaceAsShown(const CheckResults& r) {
    return {{"status", Verdict(r.face.passes).batch},
            {"u0", Number(FormatPerimeter(r.face.P0))},
            {"v0", Number(FormatValue(r.face.v0))},
            {"vmax", Number(FormatValue(r.face.vmax))}};
}

QJsonArray PerimetersAsShown(const CheckResults& r) {
    QJsonArray list;
    for (const PerimeterCheck& p : r.perimeters) {
        list.append(QJsonObject{{"x", Number(FormatValue(p.x))},
                                {"P", Number(FormatPerimeter(p.P))},
                                {"A", Number(FormatValue(p.A))},
                                {"Qnet", Number(FormatValue(p.Qnet))},
                                {"V", Number(FormatValue(p.V))},
                                {"Asv", p.Asv ? Number(FormatValue(*p.Asv)) : QJsonValue(QJsonValue::Null)}});
    }
    return list;
}

}  // namespace

// The batch and the window check the same inputs to the same texts, and
// the batch's JSON lists the same face check and perimeters.
class BatchMatchesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sameNumbersAsTheWindow();
    void samePageAsTheWindow_data();
    void samePageAsTheWindow();
};

void BatchMatchesWindowTest::sameNumbersAsTheWindow() {
    const QList<Inputs> rows = Rows();
    QString csv = "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n";
    for (const Inputs& r : rows) {
        csv += QStringList{r.id, r.Fcu, r.Fy, r.W, r.Q, r.d, r.As, r.a, r.circular ? "" : r.b,
                           QString::number(r.caseNumber), r.circular ? "yes" : "no", r.factor ? "1" : "0"}
                   .join(',') + "\n";
    }
    const auto run = [&](OutputFormat format) {
        std::istringstream in(csv.toStdString());
        std::ostringstream out, err;
        BatchOptions options;
        options.format = format;
        RunBatch(in, out, err, options, nullptr);
        return QString::fromStdString(out.str());
    };
    QStringList batchLines = run(OutputFormat::Csv).split('\n', Qt::SkipEmptyParts);
    const QStringList head = batchLines.takeFirst().split(',');
    QCOMPARE(batchLines.size(), rows.size());
    const QJsonArray jsonRows = QJsonDocument::fromJson(run(OutputFormat::Json).toUtf8())["columns"].toArray();
    QCOMPARE(jsonRows.size(), rows.size());
    // Both verdicts, a failed face and both kinds of links occur among the rows.
    QVERIFY(!batchLines.filter(QRegularExpression(",OK,$")).isEmpty());
    QVERIFY(!batchLines.filter(QRegularExpression(",NOT OK,$")).isEmpty());
    for (const char* cells : {",NOT OK,none,", ",needed,", ",not permitted,not permitted,"}) {
        QVERIFY2(!batchLines.filter(cells).isEmpty(), cells);
    }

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
        auto text = [](const std::string& s) { return QString::fromStdString(s); };
        const CheckResults shown = *form.shownResults();
        const QString verdict = form.findChild<QLabel*>("OkLbl")->text().trimmed();
        const QString window = QStringList{r.id, QString::number(r.caseNumber), box("Pbox"), text(FormatValue(shown.A)),
                                           text(FormatValue(shown.K)), box("QnetBox"), box("Vbox"), box("VcBox"), verdict}
                                   .join(',');
        // The IDs here hold no comma: the cells are the line's pieces.
        const QStringList batch = batchLines[i].split(',');
        QCOMPARE(batch.size(), head.size());
        auto cell = [&](const char* name) { return batch[head.indexOf(name)]; };
        QCOMPARE(QStringList({cell("ID"), cell("Case"), cell("P"), cell("A"), cell("K"), cell("Qnet"), cell("V"),
                              cell("Vc"), cell("status")})
                     .join(','),
                 window);
        // The batch adds the ratio V/Vc, which the window does not show,
        // and the further checks in the words of the window's and the page's.
        QCOMPARE(cell("ratio"), text(FormatValue(double(shown.V) / shown.Vc)));
        QCOMPARE(cell("v0"), text(FormatValue(shown.face.v0)));
        QCOMPARE(cell("vmax"), text(FormatValue(shown.face.vmax)));
        QCOMPARE(cell("face"), QString(Verdict(shown.face.passes).batch));
        QCOMPARE(cell("links"), QString(LinkNeedWord(LinksOf(shown))));
        QCOMPARE(cell("Asv"), text(LinksText(shown.perimeters.front())));
        QCOMPARE(cell("reason"), QString());
        QCOMPARE(jsonRows[i]["face"].toObject(), FaceAsShown(shown));
        QCOMPARE(jsonRows[i]["perimeters"].toArray(), PerimetersAsShown(shown));
    }
}

// Typed values with more than two decimals: the window's page shows them as
// its boxes do after the check, and the batch's page must be the same page.
void BatchMatchesWindowTest::samePageAsTheWindow_data() {
    QTest::addColumn<QString>("row");  // ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor
    QTest::newRow("inputs with three decimals") << "C1,30.001,420.004,2.005,12.3456,17.456,5.555,40.004,20.006,1,no,no";
    QTest::newRow("corner with the factor") << "C2,35.129,420,1.5,20.125,20.001,7.5,45.678,30.333,4,no,yes";
    QTest::newRow("circular, opening") << "C3,30,420,2,30.999,18.888,6,50.505,,6,yes,yes";
}

void BatchMatchesWindowTest::samePageAsTheWindow() {
    QFETCH(QString, row);
    const QStringList cell = row.split(',');
    std::istringstream in(("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n" + row + "\n").toStdString());
    std::ostringstream out, err;
    RecordingPrinter batchPage;
    // The window's page carries the least d and As that pass; the batch's
    // with --design.
    BatchOptions options;
    options.passingSizes = true;
    RunBatch(in, out, err, options, &batchPage);
    QCOMPARE(QString::fromStdString(err.str()), QString());

    FakeUserMessages messages;
    RecordingPrinter windowPage;
    Form1 form(messages, [&] { return std::make_unique<ForwardingPrinter>(windowPage); });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.findChild<QLineEdit*>("Pbox")->text().isEmpty());
    // Case and check boxes first: each of them checks and rounds what the
    // boxes hold, and the typed values are to reach "&Print" as typed.
    form.findChild<QScrollBar*>("IncDec")->setValue(cell[9].toInt() - 1);
    if (cell[10] == "yes") QTest::mouseClick(form.findChild<QCheckBox*>("Check2"), Qt::LeftButton);
    if (cell[11] == "yes") QTest::mouseClick(form.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    const char* boxes[] = {"ComentBox", "FcuBox", "FyBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox"};
    const int typed = cell[10] == "yes" ? 8 : 9;  // a circular column has no b
    for (int i = 0; i < typed; ++i) {
        auto* edit = form.findChild<QLineEdit*>(boxes[i]);
        edit->clear();
        QTest::keyClicks(edit, cell[i]);
    }
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);

    QVERIFY(!windowPage.calls.isEmpty());
    QCOMPARE(batchPage.calls, windowPage.calls);
}

QTEST_MAIN(BatchMatchesWindowTest)
#include "tst_batch_matches_window.moc"
