// The engineer's own factor on the column load: each code takes it in place
// of the case factor and says so in its own words, in the window's panel,
// on the page and in the batch; a number below 1, or a text that is no
// number, stops the check with a message that names it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>
#include <sstream>

#include "batch/batch_run.h"
#include "calc/code_choices.h"
#include "calc/number_text.h"
#include "calc/own_factor.h"
#include "platform/qt_user_messages.h"
#include "report/check_texts.h"
#include "report/print_report.h"
#include "real_box_answer.h"
#include "results_view.h"
#include "shown_main_window.h"
#include "ui/form1.h"
#include "ui/saved_check.h"
#include "ui/window_menu.h"

using namespace punchcheck;

namespace {

constexpr const char* Refused = "The own factor must be a number of at least 1.";

const CodeChoice& Code(const QString& key) { return *CodeWithKey(key.toStdString()); }

// The start values (Fcu 30, Fy 420, W 2, Q 10, d 17, As 5, a 40, b 20) in
// case `caseNumber`, with the case factor asked for or not and an own factor.
DesignData Column(int caseNumber, bool caseFactor, std::optional<float> own) {
    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.caseFactor = caseFactor;
    data.OwnFactor = own;
    return data;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The main window under `code`, its case and case factor set.
struct Window : ShownMainWindow {
    Window(const QString& code, int caseNumber, bool caseFactor) {
        main->findChild<QAction*>(CodeActionName(Code(code)))->trigger();
        box<QScrollBar>("IncDec")->setValue(caseNumber - 1);
        if (caseFactor) QTest::mouseClick(box<QCheckBox>("Check1"), Qt::LeftButton);
        messages.shown.clear();
    }
    void calc() { QTest::mouseClick(box<QPushButton>("CalcBt"), Qt::LeftButton); }
    // The page the window gives now, its texts in their order.
    QStringList page() {
        RecordingPrinter printer;
        main->form().ProducePage([&](const DesignData& inputs, const CheckOutcome& outcome, const PassingSizes& sizes) {
            WriteReportPage(printer, inputs, outcome, sizes);
        });
        QStringList texts = printer.only("Print");
        for (QString& text : texts) text = text.mid(6);
        return texts;
    }
};

// One row of the start values through the batch under `code`, with the
// Factor cell `factor`.
QString BatchRun(const QString& code, int caseNumber, const QString& factor, OutputFormat format) {
    BatchOptions options;
    options.code = &Code(code);
    options.format = format;
    options.parallel = false;
    std::istringstream in(QString("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\nC1,30,420,2,10,17,5,40,20,%1,no,%2\n")
                              .arg(caseNumber)
                              .arg(factor)
                              .toStdString());
    std::ostringstream out, err;
    RunBatch(in, out, err, options, nullptr);
    return Text(out.str());
}

}  // namespace

class OwnFactorTest : public QObject {
    Q_OBJECT
private slots:
    void eachCodeTakesIt_data();
    void eachCodeTakesIt();
    void eachCodeRefuses_data();
    void eachCodeRefuses();
    void windowPageAndBatchSayIt_data();
    void windowPageAndBatchSayIt();
    void windowRefuses_data();
    void windowRefuses();
    void realBoxNamesTheOwnFactor();
    void batchInputsKeepTheOwnFactor();
    void savedFootingReopensAsItWas_data();
    void savedFootingReopensAsItWas();
};

// The start values with an own factor of 1.32 where none is named: BS
// 8110's V = (1.32 10 - 0.65 2) 1000 / (3240 17) = 0.21 and v0 = 1.32 10
// 1000 / (1200 17) = 0.64, both cut to hundredths; EN 1992-1-1's vEd =
// 132000 / (3336 170) = 0.23 and vEd,0 = 132000 / (1200 170) = 0.65.
void OwnFactorTest::eachCodeTakesIt_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<bool>("caseFactor");
    QTest::addColumn<float>("own");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stress");  // the perimeter's
    QTest::addColumn<QString>("face");
    QTest::newRow("BS 8110, interior") << "bs8110" << 1 << false << 1.32f << "K" << "K = 1.32 (own)" << "0.21"
                                       << "0.64";
    QTest::newRow("BS 8110, interior, the tick left on") << "bs8110" << 1 << true << 1.32f << "K" << "K = 1.32 (own)"
                                                         << "0.21" << "0.64";
    // The edge, its tick's 1.25 unused: V = (1.1 10 - 0.41 2) 1000 / (1820
    // 17) = 0.32 and v0 = 1.1 10 1000 / (800 17) = 0.80.
    QTest::newRow("BS 8110, an edge, the tick's 1.25 replaced") << "bs8110" << 2 << true << 1.1f << "K"
                                                                << "K = 1.10 (own)" << "0.32" << "0.80";
    QTest::newRow("BS 8110, exactly 1") << "bs8110" << 1 << false << 1.0f << "K" << "K = 1.00 (own)" << "0.15"
                                        << "0.49";
    // ACI 318-19's Vu = 1.32 10 = 13.2 tons: vu = 132000 / (1880 170) =
    // 0.41, with no check at the face.
    QTest::newRow("ACI 318-19, interior") << "aci318" << 1 << false << 1.32f << "factor" << "factor 1.32 (own)"
                                          << "0.41" << "0.00";
    // At an edge, bo = 40 + 2 20 + 17 = 114 cm: vu = 150000 / (1140 170) = 0.77.
    QTest::newRow("ACI 318-19, an edge, the tick it ignores left on") << "aci318" << 2 << true << 1.5f << "factor"
                                                                      << "factor 1.50 (own)" << "0.77" << "0.00";
    for (const char* code : {"en1992", "en1992-uk"}) {
        QTest::addRow("%s, interior", code) << code << 1 << false << 1.32f << "beta" << "\u03b2 = 1.32 (own)"
                                            << "0.23" << "0.65";
        QTest::addRow("%s, interior, the tick left on", code) << code << 1 << true << 1.32f << "beta"
                                                              << "\u03b2 = 1.32 (own)" << "0.23" << "0.65";
        QTest::addRow("%s, exactly 1", code) << code << 1 << false << 1.0f << "beta" << "\u03b2 = 1.00 (own)" << "0.18"
                                             << "0.49";
    }
}

void OwnFactorTest::eachCodeTakesIt() {
    QFETCH(QString, code);
    QFETCH(int, caseNumber);
    QFETCH(bool, caseFactor);
    QFETCH(float, own);
    QFETCH(QString, field);
    const CheckOutcome outcome = Code(code).code().Check(Column(caseNumber, caseFactor, own));
    QVERIFY(!outcome.Stopped());
    const CheckResults& r = outcome.Results();
    QVERIFY(r.ownFactor);
    QVERIFY(!r.factorApplied);
    QCOMPARE(float(r.Value(field.toStdString())), own);
    QTEST(Text(OwnFactorLine(r)), "line");
    QTEST(Text(FormatValue(r.perimeter.stress)), "stress");
    QTEST(Text(FormatValue(r.face.stress)), "face");
    // Without it, no line says so.
    QCOMPARE(Text(OwnFactorLine(Code(code).code().Check(Column(caseNumber, caseFactor, std::nullopt)).Results())),
             QString());
}

void OwnFactorTest::eachCodeRefuses_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<float>("own");
    QTest::addColumn<QString>("note");
    for (const char* code : {"bs8110", "en1992", "en1992-uk", "aci318"}) {
        QTest::addRow("%s, below 1", code) << code << 0.8f << "own factor = 0.8";
        QTest::addRow("%s, just below 1", code) << code << 0.99f << "own factor = 0.99";
        QTest::addRow("%s, 0", code) << code << 0.0f << "own factor = 0";
        QTest::addRow("%s, negative", code) << code << -1.25f << "own factor = -1.25";
        QTest::addRow("%s, not a number", code) << code << std::numeric_limits<float>::quiet_NaN()
                                               << "own factor is not a number";
    }
}

void OwnFactorTest::eachCodeRefuses() {
    QFETCH(QString, code);
    QFETCH(float, own);
    const DesignData data = Column(2, true, own);
    const CheckOutcome outcome = Code(code).code().Check(data);
    QVERIFY(outcome.Stopped());
    QCOMPARE(int(outcome.Stop()), int(CheckStop::OwnFactorRefused));
    QCOMPARE(QString(StopMessage(outcome)), QString(Refused));
    QTEST(Text(StopNote(outcome.Cause(), data)), "note");
    // Nor does a scan of depths find a depth that passes.
    QVERIFY(!Code(code).code().Passes(data));
}

// Typed into the panel's box: the panel's line beside it, the page's row
// and the batch's factor column say the factor is the engineer's own.
void OwnFactorTest::windowPageAndBatchSayIt_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("caseNumber");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the box after the check
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("column");  // the batch's
    QTest::addColumn<QString>("cell");    // the table's; the CSV's is the number alone
    QTest::newRow("BS 8110") << "bs8110" << 1 << "1.32" << "1.32" << "K = 1.32 (own)" << "K" << "1.32 (own)";
    QTest::newRow("BS 8110, three decimals, checked as shown") << "bs8110" << 4 << "1.324" << "1.32"
                                                               << "K = 1.32 (own)" << "K" << "1.32 (own)";
    QTest::newRow("EN 1992-1-1, a decimal comma") << "en1992" << 2 << "1,6" << "1.60" << "\u03b2 = 1.60 (own)"
                                                  << "beta" << "1.60 (own)";
    QTest::newRow("EN 1992-1-1, UK") << "en1992-uk" << 10 << " 2 " << "2.00" << "\u03b2 = 2.00 (own)" << "beta"
                                     << "2.00 (own)";
    QTest::newRow("ACI 318-19") << "aci318" << 3 << "1.25" << "1.25" << "factor 1.25 (own)" << "factor"
                                << "1.25 (own)";
}

void OwnFactorTest::windowPageAndBatchSayIt() {
    QFETCH(QString, code);
    QFETCH(int, caseNumber);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, column);
    Window w(code, caseNumber, false);
    QCOMPARE(w.box<QLabel>("OwnFactorLbl")->text(), QString());
    w.type("OwnFactorBox", typed);
    w.calc();
    QCOMPARE(int(w.messages.shown.size()), 0);
    QTEST(w.box("OwnFactorBox")->text(), "shown");
    QCOMPARE(w.box<QLabel>("OwnFactorLbl")->text(), line);
    // The page's factor row, in the code's words, with its description.
    const QStringList page = w.page();
    const qsizetype row = page.indexOf(line);
    QVERIFY2(row >= 0, qPrintable(page.join(" | ")));
    QCOMPARE(page.value(row + 1), QString(OwnFactorDescription));
    // The batch's factor column: marked in the table, the number alone in
    // the CSV, as a spreadsheet takes it, and in the JSON, which says whose.
    const QString shown = w.box("OwnFactorBox")->text();
    const QStringList table = BatchRun(code, caseNumber, shown, OutputFormat::Table).split('\n');
    QFETCH(QString, cell);
    QVERIFY2(table.value(2).contains(QRegularExpression(" " + QRegularExpression::escape(cell) + "( |$)")),
             qPrintable(table.join('\n')));
    const QStringList csv = BatchRun(code, caseNumber, shown, OutputFormat::Csv).split('\n');
    QCOMPARE(csv[1].split(',').value(csv[0].split(',').indexOf(column)), shown);
    const QJsonObject json =
        QJsonDocument::fromJson(BatchRun(code, caseNumber, shown, OutputFormat::Json).toUtf8())["columns"][0].toObject();
    QCOMPARE(json[column].toDouble(), shown.toDouble());
    QCOMPARE(json["own_factor"], QJsonValue(true));
    // An edit takes the line away with the verdict; emptied, the box gives
    // the case factor back.
    w.type("OwnFactorBox", "");
    QCOMPARE(w.box<QLabel>("OwnFactorLbl")->text(), QString());
    w.calc();
    QCOMPARE(w.box<QLabel>("OwnFactorLbl")->text(), QString());
    QVERIFY(!w.main->form().shownResults()->ownFactor);
    QVERIFY(!QJsonDocument::fromJson(BatchRun(code, caseNumber, "0", OutputFormat::Json).toUtf8())["columns"][0]
                 .toObject()
                 .contains("own_factor"));
}

void OwnFactorTest::windowRefuses_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown");  // the box after the check: a number as every box shows one
    for (const char* code : {"bs8110", "en1992", "en1992-uk", "aci318"}) {
        QTest::addRow("%s, below 1", code) << code << "0.8" << "own factor = 0.8" << "0.80";
        QTest::addRow("%s, letters", code) << code << "abc" << "own factor is not a number" << "abc";
        QTest::addRow("%s, a number with letters after it", code) << code << "1.3x" << "own factor is not a number"
                                                                  << "1.3x";
    }
}

void OwnFactorTest::windowRefuses() {
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    Window w(code, 2, false);
    w.type("OwnFactorBox", typed);
    w.calc();
    QCOMPARE(int(w.messages.shown.size()), 1);
    const FakeUserMessages::Shown& said = w.messages.shown[0];
    QCOMPARE(Text(said.kind + " | " + said.text + " | " + said.title + " | " + said.detail),
             "inform | " + QString(Refused) + " | Attention | " + note);
    // No verdict, and no results but the perimeter.
    QCOMPARE(w.box<QLabel>("OkLbl")->text(), QString());
    QCOMPARE(w.box("Vbox")->text(), QString());
    QVERIFY(!w.box("Pbox")->text().isEmpty());
    QTEST(w.box("OwnFactorBox")->text(), "shown");
    QCOMPARE(w.box<QLabel>("OwnFactorLbl")->text(), QString());
    // No page either: its message has said why.
    QCOMPARE(w.page(), QStringList());
}

// The refusal in a real QMessageBox, answered OK from a timer.
void OwnFactorTest::realBoxNamesTheOwnFactor() {
    QtUserMessages real;
    Form1 window(real, [] { return std::unique_ptr<Printer>(); });
    real.setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.findChild<QLineEdit*>("Pbox")->text(), QString("3240"));
    window.findChild<QLineEdit*>("OwnFactorBox")->setText("0.8");

    const QString seen =
        AnswerRealBox([&] { QTest::mouseClick(window.findChild<QPushButton*>("CalcBt"), Qt::LeftButton); });
    QCOMPARE(seen, QString("%1 / Attention / own factor = 0.8 / %2").arg(Refused).arg(int(QMessageBox::Ok)));
    QCOMPARE(window.findChild<QLabel*>("OkLbl")->text(), QString());
}

// With the inputs beside the results, the Factor cell is the own factor's
// number, as it was checked, in the CSV and in the JSON.
void OwnFactorTest::batchInputsKeepTheOwnFactor() {
    BatchOptions options;
    options.withInputs = true;
    options.parallel = false;
    const auto run = [&](OutputFormat format) {
        options.format = format;
        std::istringstream in("ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\nC1,30,420,2,10,17,5,40,20,1,no,1.404\n"
                              "C2,30,420,2,10,17,5,40,20,1,no,yes\n");
        std::ostringstream out, err;
        RunBatch(in, out, err, options, nullptr);
        return Text(out.str());
    };
    const QStringList csv = run(OutputFormat::Csv).split('\n');
    const qsizetype factor = csv[0].split(',').indexOf("Factor");
    QCOMPARE(csv[1].split(',').value(factor), QString("1.40"));
    QCOMPARE(csv[2].split(',').value(factor), QString("yes"));
    const QJsonArray rows = QJsonDocument::fromJson(run(OutputFormat::Json).toUtf8())["columns"].toArray();
    QCOMPARE(rows[0]["inputs"]["Factor"].toDouble(), 1.4);
    QCOMPARE(rows[1]["inputs"]["Factor"], QJsonValue(true));
}

// The pad of tst_footing (a 40 cm column on a 2.6 m pad, d 52 cm, 180 tons
// on 26.6 ton/m2) with an own factor: saved, and opened in another window,
// it is the same check, its factor still the engineer's own.
void OwnFactorTest::savedFootingReopensAsItWas_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");
    QTest::newRow("BS 8110") << "bs8110" << "K = 1.15 (own)";
    QTest::newRow("EN 1992-1-1") << "en1992" << "\u03b2 = 1.15 (own)";
    QTest::newRow("EN 1992-1-1, UK") << "en1992-uk" << "\u03b2 = 1.15 (own)";
    QTest::newRow("ACI 318-19") << "aci318" << "factor 1.15 (own)";
}

void OwnFactorTest::savedFootingReopensAsItWas() {
    QFETCH(QString, code);
    Window first(code, 1, false);
    QTest::mouseClick(first.box<QRadioButton>("FootingOpt"), Qt::LeftButton);
    for (const auto& [box, text] : {std::pair{"FcuBox", "30"}, {"ULbox", "26.6"}, {"UnBox", "180"}, {"dBox", "52"},
                                    {"Asbox", "10"}, {"abox", "40"}, {"bbox", "40"}, {"LxBox", "260"},
                                    {"LyBox", "260"}, {"OwnFactorBox", "1.15"}}) {
        first.type(box, text);
    }
    // (The footing's choice checked the pad before its sides were typed.)
    first.messages.shown.clear();
    first.calc();
    QCOMPARE(int(first.messages.shown.size()), 0);
    QTEST(first.box<QLabel>("OwnFactorLbl")->text(), "line");
    QCOMPARE(first.main->form().record().element, Element::Footing);
    // The footing's check took it in place of the case factor.
    QCOMPARE(ViewOf(*first.main->form().shownResults()).K, 1.15f);

    const SavedCheck saved = ParseSavedCheck(SavedCheckJson(first.main->form().CurrentCheck()));
    QCOMPARE(saved.ownFactor, QString("1.15"));
    Window second("bs8110", 1, false);
    second.main->form().Load(saved);
    QCOMPARE(second.main->form().record(), first.main->form().record());
    QVERIFY(second.box<QRadioButton>("FootingOpt")->isChecked());
    for (const char* name : {"OwnFactorBox", "Pbox", "QnetBox", "Vbox", "VcBox"}) {
        QCOMPARE(QString(name) + "=" + second.box(name)->text(), QString(name) + "=" + first.box(name)->text());
    }
    for (const char* name : {"OkLbl", "OwnFactorLbl", "FaceLbl", "LinksLbl", "WarningsLbl"}) {
        QCOMPARE(QString(name) + "=" + second.box<QLabel>(name)->text(),
                 QString(name) + "=" + first.box<QLabel>(name)->text());
    }
}

QTEST_MAIN(OwnFactorTest)
#include "tst_own_factor.moc"
