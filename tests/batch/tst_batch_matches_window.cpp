#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <sstream>
#include <tuple>

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "fake_user_messages.h"
#include "fine_inputs.h"
#include "recording_printer.h"
#include "report/floor_pages.h"
#include "results_view.h"
#include "calc/concrete_strength.h"
#include "calc/number_text.h"
#include "calc/bs8110.h"
#include "calc/code_choices.h"
#include "calc/en1992.h"
#include "calc/number_text.h"
#include "calc/units.h"
#include "report/check_texts.h"
#include "report/further_check_texts.h"
#include "ui/form1.h"

using namespace punchcheck;

namespace {

struct Inputs {
    QString id, Fcu, Fy, W, Q, d, As, a, b;
    int caseNumber;
    bool circular, factor;
    QString own = {};  // the engineer's own factor, typed; empty for none

    // The schedule's Factor cell: the own factor where there is one.
    QString FactorCell() const { return !own.isEmpty() ? own : factor ? "1" : "0"; }
};

// A seeded random column with every input finer than its box shows.
Inputs FineRow(QRandomGenerator& random, const QString& id) {
    const FineColumn c = RandomFineColumn(random);
    return {id, c.Fcu, c.Fy, c.W, c.Q, c.d, c.As, c.a, c.b, c.caseNumber, c.circular, c.factor};
}

// The CSV's records, each a list of its cells: a warning's text may hold
// a comma, and is quoted then.
QList<QStringList> CsvRecords(const QString& csv) {
    std::istringstream in(csv.toStdString());
    StreamSource source(in);
    CsvReader reader(source, ',');
    QList<QStringList> records;
    std::vector<std::string_view> fields;
    while (reader.Next(fields)) {
        QStringList record;
        for (const std::string_view field : fields) record << QString::fromUtf8(field.data(), qsizetype(field.size()));
        records << record;
    }
    return records;
}

// Every case, rectangular and circular, with and without the factor, and
// inputs that vary from row to row; then small columns with heavy loads on
// deep, well reinforced slabs, whose faces fail; then random columns typed
// with three or four decimals, which the window and the batch both check
// as shown, with two.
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
    // The engineer's own factor at an interior, an edge, a corner and a
    // column near its edge, with three decimals on the way in.
    for (const auto& [caseNumber, own] : {std::pair{1, "1.32"}, std::pair{2, "1.6"}, std::pair{4, "2.125"},
                                          std::pair{10, "1.05"}}) {
        rows.append({QString("O%1").arg(caseNumber), "30", "420", "2", "40", "20", "6", "40", "30", caseNumber, false,
                     false, own});
    }
    QRandomGenerator random(29);
    for (int i = 1; i <= 30; ++i) {
        rows.append(FineRow(random, QString("R%1").arg(i)));
        // Every fifth an own factor of 1 to 2 with up to three decimals.
        if (i % 5 == 0) rows.back().own = QString::number(1 + random.bounded(1000) / 1000.0, 'f', 3);
    }
    return rows;
}

// The JSON's number for a window text.
QJsonValue Number(const std::string& text) { return QString::fromStdString(text).toDouble(); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A row's "face" and "perimeters" as the JSON should give them for the
// results the window shows, every number as its text shows it.
QJsonObject FaceAsShown(const ResultsView& r) {
    return {{"status", Verdict(r.face.passes).batch},
            {"u0", Number(FormatPerimeter(r.face.P0))},
            {"v0", Number(FormatValue(r.face.v0))},
            {"vmax", Number(FormatValue(r.face.vmax))}};
}

QJsonArray PerimetersAsShown(const ResultsView& r) {
    QJsonArray list;
    for (const PerimeterView& p : r.perimeters) {
        list.append(QJsonObject{{"x", Number(FormatValue(p.x))},
                                {"P", Number(FormatPerimeter(p.P))},
                                {"A", Number(FormatValue(p.A))},
                                {"Qnet", Number(FormatValue(p.Qnet))},
                                {"V", Number(FormatValue(p.V))},
                                {"Asv", p.Asv ? Number(FormatValue(*p.Asv)) : QJsonValue(QJsonValue::Null)}});
    }
    return list;
}

// EN 1992-1-1's "links" as the JSON should give them: null where none are
// needed, else every value, permitted or not.
QJsonValue LinksAsShown(const ResultsView& r) {
    if (!r.en1992->links) return QJsonValue::Null;
    const LinksView& l = *r.en1992->links;
    return QJsonObject{{"permitted", l.permitted},
                       {"Asw", Number(FormatValue(l.Asw))},
                       {"uout", Number(FormatPerimeter(l.uout))},
                       {"r_out", Number(FormatValue(l.rOut))},
                       {"x_last", Number(FormatValue(l.xLast))},
                       {"Asw_min_leg", Number(FormatValue(l.AswMinLeg))}};
}

// What the window shows of one column after "&Calc": its result boxes by
// name, its verdict, and the results behind them.
struct WindowShows {
    std::function<QString(const char*)> box;
    QString verdict;
    ResultsView results;
    const CheckResults* outcome;  // what the window's panel words
};

// A code's batch columns and the window's text of each, and the JSON
// values the row carries beyond them, under BS 8110 and under EN 1992-1-1.
using CellTexts = QList<QPair<QString, QString>>;

CellTexts Bs8110Cells(const WindowShows& w) {
    const ResultsView& r = w.results;
    // The batch adds the ratio V/Vc, which the window does not show,
    // and the further checks in the words of the window's and the page's.
    return {{"P", w.box("Pbox")},
            {"A", Text(FormatValue(r.A))},
            {"K", Text(FormatValue(r.K))},
            {"Qnet", w.box("QnetBox")},
            {"V", w.box("Vbox")},
            {"Vc", w.box("VcBox")},
            {"ratio", Text(FormatValue(double(r.V) / r.Vc))},
            {"v0", Text(FormatValue(r.face.v0))},
            {"vmax", Text(FormatValue(r.face.vmax))},
            {"links", LinkNeedWord(r.links)},
            // A number column of the CSV is empty where links are not permitted.
            {"Asv", r.perimeters.front().Asv ? Text(FormatValue(*r.perimeters.front().Asv)) : QString()}};
}

CellTexts En1992Cells(const WindowShows& w) {
    const ResultsView& r = w.results;
    const En1992Values& en = *r.en1992;
    const auto link = [&](float LinksView::*value, bool whole = false) {
        if (!en.links) return QString();
        return Text(whole ? FormatPerimeter((*en.links).*value) : FormatValue((*en.links).*value));
    };
    // The window's P, V and Vc boxes show u1, vEd and vRd,c under this code.
    return {{"u1", w.box("Pbox")},
            {"beta", Text(FormatValue(r.K))},
            {"vEd", w.box("Vbox")},
            {"vRdc", w.box("VcBox")},
            {"fck", Text(FormatValue(en.fck))},
            {"k", Text(FormatValue(en.k))},
            {"rho", Text(FormatValue(en.rho))},
            {"u0", Text(FormatPerimeter(r.face.P0))},
            {"v0", Text(FormatValue(r.face.v0))},
            {"vmax", Text(FormatValue(r.face.vmax))},
            {"links", LinkNeedWord(r.links)},
            {"Asw", link(&LinksView::Asw)},
            {"uout", link(&LinksView::uout, true)},
            {"r_out", link(&LinksView::rOut)},
            {"x_last", link(&LinksView::xLast)},
            {"Asw_min_leg", link(&LinksView::AswMinLeg)}};
}

// ACI 318-19's boxes show bo, vu and phi vc; the panel the rest.
CellTexts Aci318Cells(const WindowShows& w) {
    const CheckResults& r = *w.outcome;
    const auto value = [&](const char* key) { return Text(FormatValue(r.Value(key))); };
    return {{"bo", w.box("Pbox")},
            {"vu", w.box("Vbox")},
            {"phi_vc", w.box("VcBox")},
            {"class", QString::fromUtf8(r.words[r.FieldIndex("class")])},
            {"fc", value("fc")},
            {"vc", value("vc")},
            {"lambda_s", value("lambda_s")},
            {"alpha_s", Text(FormatPerimeter(r.Value("alpha_s")))},
            {"beta_c", value("beta_c")},
            {"governing", QString::fromUtf8(r.words[r.FieldIndex("governing")])},
            {"factor", value("factor")}};
}

// The JSON keys of a checked row beyond ID, Case and status, with the
// values the window's results give them.
QJsonObject Bs8110Json(const ResultsView& r) {
    return {{"face", FaceAsShown(r)}, {"perimeters", PerimetersAsShown(r)}};
}

QJsonObject En1992Json(const ResultsView& r) {
    const En1992Values& en = *r.en1992;
    return {{"face", FaceAsShown(r)},          {"links", LinksAsShown(r)},
            {"fck", Number(FormatValue(en.fck))}, {"beta", Number(FormatValue(r.K))},
            {"k", Number(FormatValue(en.k))},     {"rho", Number(FormatValue(en.rho))},
            {"vEd", Number(FormatValue(r.V))},    {"vRdc", Number(FormatValue(r.Vc))}};
}

QJsonObject Aci318Json(const ResultsView& r) {
    return {{"vu", Number(FormatValue(r.V))}, {"phi_vc", Number(FormatValue(r.Vc))}};
}

struct CodeView {
    CellTexts (*cells)(const WindowShows& w);
    QJsonObject (*json)(const ResultsView& r);
};

// Whether the code's rules give a perimeter for the case and the shape.
bool Covers(const CodeChoice& choice, int caseNumber, bool circular) {
    DesignData data;
    data.CaseIdx = static_cast<std::int16_t>(caseNumber - 1);
    data.Circular = circular;
    FollowShape(data);
    const CheckOutcome outcome = choice.code().Check(data);
    return !outcome.Stopped() || outcome.Stop() != CheckStop::CaseNotCovered;
}

}  // namespace

Q_DECLARE_METATYPE(const CodeView*)

namespace {

constexpr CodeView Bs8110View = {Bs8110Cells, Bs8110Json};
constexpr CodeView En1992View = {En1992Cells, En1992Json};
constexpr CodeView Aci318View = {Aci318Cells, Aci318Json};

void TypeColumn(Form1& form, const Inputs& r) {
    auto type = [&](const char* box, const QString& text) {
        auto* edit = form.findChild<QLineEdit*>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    type("ComentBox", r.id);
    type("FyBox", r.Fy);
    // The batch's Fcu is the cube strength. A code that takes the cylinder
    // strength is given the class the cube strength reaches, whose fck is
    // the one the batch takes.
    QString strength = r.Fcu;
    if (form.code().code().Strength().kind != StrengthKind::Cube) {
        QString pointed = r.Fcu;
        pointed.replace(',', '.');
        if (const StrengthClass* reached = ClassReached(ReadNumber(pointed.toStdString()), StrengthKind::Cube)) {
            strength = reached->name;
        }
    }
    type("FcuBox", strength);
    type("ULbox", r.W);
    type("UnBox", r.Q);
    type("dBox", r.d);
    type("Asbox", r.As);
    type("abox", r.a);
    type("bbox", r.b);
    form.findChild<QScrollBar*>("IncDec")->setValue(r.caseNumber - 1);
    if (r.circular) QTest::mouseClick(form.findChild<QCheckBox*>("Check2"), Qt::LeftButton);
    if (r.factor) QTest::mouseClick(form.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    // The own factor's box stands in the main window's panel, not shown here.
    if (!r.own.isEmpty()) form.findChild<QLineEdit*>("OwnFactorBox")->setText(r.own);
}

// The batch's standard output for the schedule `csv`, every row checked to `choice`.
QString BatchOutput(const QString& csv, const CodeChoice& choice, OutputFormat format) {
    std::istringstream in(csv.toStdString());
    std::ostringstream out, err;
    BatchOptions options;
    options.format = format;
    options.code = &choice;
    RunBatch(in, out, err, options, nullptr);
    return QString::fromStdString(out.str());
}

}  // namespace

// The batch and the window check the same inputs to the same texts, and
// the batch's JSON lists the same face check and perimeters or links.
class BatchMatchesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sameNumbersAsTheWindow_data();
    void sameNumbersAsTheWindow();
    void samePageAsTheWindow_data();
    void samePageAsTheWindow();
    void sameFootingsAsTheWindow_data();
    void sameFootingsAsTheWindow();
};

void BatchMatchesWindowTest::sameNumbersAsTheWindow_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<const CodeView*>("view");
    // CSV cells that must occur among the rows: both verdicts, a failed
    // face and both kinds of links.
    QTest::addColumn<QStringList>("occurring");
    // CSV cells that must occur among the rows: both verdicts (with no
    // reason after them), a failed face, both kinds of links, an own
    // factor and a warning.
    QTest::newRow("BS 8110") << "bs8110" << &Bs8110View
                             << QStringList{",OK,,", ",NOT OK,,", ",NOT OK,none,", ",needed,",
                                            ",not permitted,,", ",,no factor for"};
    for (const char* code : {"en1992", "en1992-uk"}) {
        QTest::newRow(code) << code << &En1992View
                            << QStringList{",OK,,", ",NOT OK,,", ",OK,needed,", ",not permitted,", ",rejected,",
                                           ",,no factor for"};
    }
    // ACI 318-19 ignores a Factor of 1, with a warning on the row.
    QTest::newRow("aci318") << "aci318" << &Aci318View
                            << QStringList{",OK,,check the minimum flexural steel", ",NOT OK,,check the minimum",
                                           ",rejected,",
                                           ",OK,\"line \\d+: column \"\"C\\d+\"\": warning: Factor is ignored"};
}

void BatchMatchesWindowTest::sameNumbersAsTheWindow() {
    QFETCH(QString, code);
    QFETCH(const CodeView*, view);
    QFETCH(QStringList, occurring);
    const CodeChoice& choice = *CodeWithKey(code.toStdString());
    const QList<Inputs> rows = Rows();
    QString csv = "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n";
    for (const Inputs& r : rows) {
        csv += QStringList{r.id, r.Fcu, r.Fy, r.W, r.Q, r.d, r.As, r.a, r.circular ? "" : r.b,
                           QString::number(r.caseNumber), r.circular ? "yes" : "no", r.FactorCell()}
                   .join(',') + "\n";
    }
    const auto run = [&](OutputFormat format) { return BatchOutput(csv, choice, format); };
    const QString csvOut = run(OutputFormat::Csv);
    const QStringList batchLines = csvOut.split('\n', Qt::SkipEmptyParts);
    QList<QStringList> records = CsvRecords(csvOut);
    const QStringList head = records.takeFirst();
    QCOMPARE(records.size(), rows.size());
    const QJsonArray jsonRows = QJsonDocument::fromJson(run(OutputFormat::Json).toUtf8())["columns"].toArray();
    QCOMPARE(jsonRows.size(), rows.size());
    for (const QString& cells : occurring) {
        QVERIFY2(!batchLines.filter(QRegularExpression(cells)).isEmpty(), qPrintable(cells));
    }

    for (int i = 0; i < rows.size(); ++i) {
        const Inputs& r = rows[i];
        FakeUserMessages messages;
        RecordingPrinter unused;
        Form1 form(messages, [&] { return std::make_unique<ForwardingPrinter>(unused); });
        form.ChooseCode(choice);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TypeColumn(form, r);
        QTest::mouseClick(form.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);

        const QJsonObject json = jsonRows[i].toObject();
        QCOMPARE(json["ID"].toString(), r.id);
        if (&choice != &DefaultCode()) QCOMPARE(json["code"].toString(), code);
        const QStringList& batch = records[i];
        QCOMPARE(batch.size(), head.size());
        auto cell = [&](const QString& name) { return batch[head.indexOf(name)]; };
        if (form.findChild<QLabel*>("OkLbl")->text().isEmpty()) {
            // The window refused the column: the batch rejects its row, for
            // the reason the window gave.
            QVERIFY2(!messages.shown.empty(), qPrintable(r.id));
            const QString message = QString::fromStdString(messages.shown.back().text);
            QCOMPARE(cell("ID") + "," + cell("Case") + "," + cell("code"),
                     r.id + "," + QString::number(r.caseNumber) + "," + code);
            QCOMPARE(cell("status"), QString("rejected"));
            QVERIFY2(cell("reason").startsWith("line ") && cell("reason").endsWith(message), qPrintable(cell("reason")));
            QCOMPARE(cell("warnings"), QString());
            QCOMPARE(json["status"].toString(), QString("rejected"));
            QVERIFY2(json["reason"].toString().endsWith(message), qPrintable(json["reason"].toString()));
            QVERIFY(!json.contains("warnings"));
            continue;
        }

        QCOMPARE(cell("ID"), r.id);
        QCOMPARE(cell("Case"), QString::number(r.caseNumber));
        if (&choice != &DefaultCode()) QCOMPARE(cell("code"), code);
        QVERIFY(messages.shown.empty());
        const std::optional<CheckResults> results = form.shownResults();
        const WindowShows shown{[&](const char* name) { return form.findChild<QLineEdit*>(name)->text(); },
                                form.findChild<QLabel*>("OkLbl")->text().trimmed(), ViewOf(*results), &*results};
        QCOMPARE(cell("status"), shown.verdict);
        QCOMPARE(json["status"].toString(), shown.verdict);
        // A code that makes no face check lists no face.
        const CheckScope scope = choice.code().Scope();
        QCOMPARE(head.contains("face"), scope.noFace == nullptr);
        QCOMPARE(json.contains("face"), scope.noFace == nullptr);
        QCOMPARE(json.contains("links"), scope.noLinks == nullptr && choice.code().TableColumns().empty());
        if (!scope.noFace) QCOMPARE(cell("face"), QString(Verdict(shown.results.face.passes).batch));
        // A Factor the code has none of: the row warns that it is ignored;
        // an own factor in its place is taken.
        const QString warning = scope.noCaseFactor && r.factor && r.own.isEmpty()
                                    ? QString("line %1: column \"%2\": warning: Factor is ignored: %3 has no case factor")
                                          .arg(i + 2).arg(r.id, choice.code().Name())
                                    : QString();
        QCOMPARE(json["warning"].toString(), warning);
        QCOMPARE(cell("reason"), warning);
        for (const auto& [name, text] : view->cells(shown)) QCOMPARE(name + "=" + cell(name), name + "=" + text);
        const QJsonObject expected = view->json(shown.results);
        for (auto it = expected.begin(); it != expected.end(); ++it) QCOMPARE(json[it.key()], it.value());
        // The window's warnings, in its order: one cell of the CSV, the JSON's array.
        QStringList warnings;
        const CheckResults windowResults = *form.shownResults();
        for (const std::string_view warning : windowResults.warnings) warnings << Text(std::string(warning));
        QCOMPARE(cell("warnings"), warnings.join(" | "));
        QCOMPARE(json["warnings"].toArray().toVariantList(), QVariant(warnings).toList());
        // The engineer's own factor is the one the window took, and says so.
        QCOMPARE(shown.results.ownFactor, !r.own.isEmpty());
        QCOMPARE(json["own_factor"], shown.results.ownFactor ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined));
    }
}

// Typed values with more than two decimals: the window's page shows them as
// its boxes do after the check, beside the results of what it shows, and
// the batch's page must be the same page; in each unit system, the values
// typed in its units and the batch run with --units naming it.
void BatchMatchesWindowTest::samePageAsTheWindow_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("row");  // ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor, in tons and cm
    QTest::addColumn<QString>("units");
    const char* const rows[][2] = {
        {"inputs with three decimals", "C1,30.001,420.004,2.005,12.3456,17.456,5.555,40.004,20.006,1,no,no"},
        {"corner with the factor", "C2,35.129,420,1.5,20.125,20.001,7.5,45.678,30.333,4,no,yes"},
        {"circular interior, links needed", "C4,32.5,460,2,60.555,19.999,8.125,45.5,,1,yes,yes"},
    };
    QList<std::tuple<QString, QString, QString>> cases;  // tag, code, row
    for (const CodeChoice& choice : CodeChoices) {
        for (const auto& [tag, row] : rows) {
            const QStringList cells = QString(row).split(',');
            if (!Covers(choice, cells[9].toInt(), cells[10] == "yes")) continue;
            cases.append({QString("%1, %2").arg(choice.key, tag), choice.key, row});
        }
    }
    // BS 8110 alone covers openings.
    cases.append({"bs8110, circular, opening", "bs8110", "C3,30,420,2,30.999,18.888,6,50.505,,6,yes,yes"});
    // Checked as typed, this column was NOT OK beside inputs that pass.
    cases.append({"bs8110, Q 32.975 and d 17.456", "bs8110", "C5,30,420,2,32.975,17.456,5,40,20,1,no,no"});
    QRandomGenerator random(2026);
    for (const CodeChoice& choice : CodeChoices) {
        for (int i = 1; i <= 3; ++i) {
            const Inputs r = FineRow(random, QString("R%1").arg(i));
            // Only a column that reaches a verdict has a page.
            if (!Covers(choice, r.caseNumber, r.circular)) continue;
            const QString row = QStringList{r.id, r.Fcu, r.Fy, r.W, r.Q, r.d, r.As, r.a, r.circular ? "" : r.b,
                                            QString::number(r.caseNumber), r.circular ? "yes" : "no",
                                            r.factor ? "yes" : "no"}.join(',');
            cases.append({QString("%1, random %2").arg(choice.key).arg(i), choice.key, row});
        }
    }
    for (const UnitSystem& units : UnitSystems) {
        const QString key = QString::fromUtf8(units.key.data(), qsizetype(units.key.size()));
        for (const auto& [tag, code, row] : cases) {
            QTest::addRow("%s, %s", qPrintable(tag), qPrintable(key)) << code << row << key;
        }
    }
}

void BatchMatchesWindowTest::samePageAsTheWindow() {
    QFETCH(QString, code);
    QFETCH(QString, row);
    QFETCH(QString, units);
    const CodeChoice& choice = *CodeWithKey(code.toStdString());
    const UnitSystem* system = FindUnitSystem(units.toStdString());
    QVERIFY(system);
    const QStringList cell = row.split(',');
    // What the window's boxes and the batch's cells are given: each input in
    // the system's unit, finer than a box shows it. A code of the cylinder
    // strength is given the class the cube strength reaches: by its name in
    // the window, and by its fck in N/mm2 in the batch's fck column.
    const bool cube = choice.code().Strength().kind == StrengthKind::Cube;
    const StrengthClass* reached = cube ? nullptr : ClassReached(cell[1].toDouble(), StrengthKind::Cube);
    QVERIFY(cube || reached);
    QStringList typed = cell, cells = cell;
    const Input inputs[] = {Input::Fcu, Input::Fy, Input::W, Input::Q, Input::d, Input::As, Input::a, Input::b};
    for (int i = 1; i <= 8; ++i) {
        const InputRow& input = RowOf(inputs[i - 1]);
        if (cell[i].isEmpty()) continue;
        if (i == 1 && reached) {
            typed[i] = reached->name;
            cells[i] = QString::number(reached->fck);
        } else if (system != &OwnUnits) {
            typed[i] = cells[i] =
                QString::number(Convert(cell[i].toDouble(), input.UnitIn(), input.UnitIn(*system)), 'f', 4);
        }
    }
    const QString header = QString("ID,%1,Fy,W,Q,d,As,a,b,Case,Circular,Factor\n").arg(cube ? "Fcu" : "fck [N/mm2]");
    std::istringstream in((header + cells.join(',') + "\n").toStdString());
    std::ostringstream out, err;
    RecordingPrinter batchPages;
    // The window's page carries the least d and As that pass; the batch's
    // with --design.
    BatchOptions options;
    options.passingSizes = true;
    options.code = &choice;
    options.units = system;
    FloorPages floor(choice, *system);
    RunBatch(in, out, err, options, &floor);
    // A code without a case factor warns on a row that asks for one.
    const QString warning = choice.code().Scope().noCaseFactor && cell[11] == "yes"
                                ? QString("line 2: column \"%1\": warning: Factor is ignored: %2 has no case factor\n")
                                      .arg(cell[0], choice.code().Name())
                                : QString();
    QCOMPARE(QString::fromStdString(err.str()), warning);
    floor.Write(batchPages);
    // The summary's page, then the column's: the window's page, with its
    // foot before its end.
    QStringList batchPage = batchPages.calls.mid(batchPages.calls.indexOf("EndDoc") + 1);
    const QStringList foot = {"FontSize 12", "FontBold off", "FontUnderline off", "TextHeight page 2 of 2",
                              "CurrentX 1500", "CurrentY " + QString::number(batchPages.pageHeight - 240, 'g', 12),
                              "Print page 2 of 2"};
    QCOMPARE(batchPage.mid(batchPage.size() - 1 - foot.size(), foot.size()), foot);
    batchPage.remove(batchPage.size() - 1 - foot.size(), foot.size());

    FakeUserMessages messages;
    // The window's page on paper that ends where the batch's foot begins:
    // where the further checks reach the bottom, they are cut alike.
    RecordingPrinter windowPage;
    windowPage.pageHeight -= PageFootRoom;
    Form1 form(messages, [&] { return std::make_unique<ForwardingPrinter>(windowPage); });
    form.ChooseCode(choice);
    form.ChooseUnits(*system);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.findChild<QLineEdit*>("Pbox")->text().isEmpty());
    // Case and check boxes first: each of them checks and rounds what the
    // boxes hold, and the typed values are to reach "&Print" as typed.
    form.findChild<QScrollBar*>("IncDec")->setValue(cell[9].toInt() - 1);
    if (cell[10] == "yes") QTest::mouseClick(form.findChild<QCheckBox*>("Check2"), Qt::LeftButton);
    if (cell[11] == "yes") QTest::mouseClick(form.findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    const char* boxes[] = {"ComentBox", "FcuBox", "FyBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox"};
    const int boxCount = cell[10] == "yes" ? 8 : 9;  // a circular column has no b
    for (int i = 0; i < boxCount; ++i) {
        auto* edit = form.findChild<QLineEdit*>(boxes[i]);
        edit->clear();
        QTest::keyClicks(edit, typed[i]);
    }
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);

    QVERIFY(!windowPage.calls.isEmpty());
    QCOMPARE(batchPage, windowPage.calls);
    // Printed again from the boxes as they now show the inputs: the same
    // page, since the first was checked on what they show.
    const QStringList first = windowPage.calls;
    windowPage.calls.clear();
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBt"), Qt::LeftButton);
    QCOMPARE(windowPage.calls, first);
}

// Seeded random pad footings, a few of them outside case 1 or on a pad
// hardly larger than the column, checked by the window and by a batch
// whose schedule names the element: the same boxes, the same JSON, the
// same refusals.
void BatchMatchesWindowTest::sameFootingsAsTheWindow_data() {
    QTest::addColumn<QString>("code");
    // The window's boxes, each with the batch's column of the same result.
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("bs8110") << "bs8110" << QStringList{"QnetBox:Qnet", "Pbox:P", "Vbox:V", "VcBox:Vc"};
    for (const char* code : {"en1992", "en1992-uk"}) {
        QTest::newRow(code) << code << QStringList{"QnetBox:dVEd", "Pbox:u_crit", "Vbox:vEd", "VcBox:vRd"};
    }
    // ACI 318-19's Vu is the window's and the page's alone.
    QTest::newRow("aci318") << "aci318" << QStringList{"Pbox:bo", "Vbox:vu", "VcBox:phi_vc"};
}

void BatchMatchesWindowTest::sameFootingsAsTheWindow() {
    QFETCH(QString, code);
    QFETCH(QStringList, columns);
    const CodeChoice& choice = *CodeWithKey(code.toStdString());
    QRandomGenerator random(35);
    const auto between = [&](double low, double high) {
        return QString::number(low + random.bounded(1.0) * (high - low), 'f', 2);
    };
    struct Footing {
        Inputs column;
        QString Lx, Ly;
    };
    QList<Footing> rows;
    for (int i = 1; i <= 24; ++i) {
        Footing f;
        const bool circular = i % 5 == 0;
        const QString a = between(25, 60);
        f.column = {QString("P%1").arg(i), between(25, 45), "420", between(5, 40), between(50, 500), between(25, 80),
                    between(5, 25), a, circular ? a : between(25, 60), i % 7 == 0 ? 2 : 1, circular, i % 3 == 0};
        // Every eighth pad barely wider than the column.
        const double least = std::max(f.column.a.toDouble(), f.column.b.toDouble());
        f.Lx = i % 8 == 0 ? QString::number(least + 1, 'f', 2) : between(least + 40, 400);
        f.Ly = between(f.column.a.toDouble() + 40, 400);
        rows.append(f);
    }
    QString csv = "ID,Fcu,Fy,W,Q,d,As,a,b,Case,Circular,Factor,Element,Lx,Ly\n";
    for (const Footing& f : rows) {
        const Inputs& r = f.column;
        csv += QStringList{r.id, r.Fcu, r.Fy, r.W, r.Q, r.d, r.As, r.a, r.circular ? "" : r.b,
                           QString::number(r.caseNumber), r.circular ? "yes" : "no", r.factor ? "1" : "0", "footing",
                           f.Lx, f.Ly}
                   .join(',') + "\n";
    }
    const auto run = [&](OutputFormat format) { return BatchOutput(csv, choice, format); };
    QStringList batchLines = run(OutputFormat::Csv).split('\n', Qt::SkipEmptyParts);
    const QStringList head = batchLines.takeFirst().split(',');
    QCOMPARE(batchLines.size(), rows.size());
    const QJsonArray jsonRows = QJsonDocument::fromJson(run(OutputFormat::Json).toUtf8())["columns"].toArray();
    QCOMPARE(jsonRows.size(), rows.size());
    int checked = 0, refused = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Footing& f = rows[i];
        FakeUserMessages messages;
        RecordingPrinter unused;
        Form1 form(messages, [&] { return std::make_unique<ForwardingPrinter>(unused); });
        form.ChooseCode(choice);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QRadioButton*>("FootingOpt")->click();
        messages.shown.clear();
        TypeColumn(form, f.column);
        for (const auto& [box, text] : {std::pair{"LxBox", f.Lx}, std::pair{"LyBox", f.Ly}}) {
            auto* edit = form.findChild<QLineEdit*>(box);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(form.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
        QCOMPARE(form.record().element, Element::Footing);

        const QJsonObject json = jsonRows[i].toObject();
        const QStringList batch = batchLines[i].split(',');
        const auto cell = [&](const QString& name) { return batch[head.indexOf(name)]; };
        QCOMPARE(json["element"].toString(), QString("footing"));
        QCOMPARE(cell("element"), QString("footing"));
        if (form.findChild<QLabel*>("OkLbl")->text().isEmpty()) {
            QVERIFY2(!messages.shown.empty(), qPrintable(f.column.id));
            const QString message = QString::fromStdString(messages.shown.back().text);
            QCOMPARE(json["status"].toString(), QString("rejected"));
            QVERIFY2(json["reason"].toString().endsWith(message), qPrintable(json["reason"].toString()));
            ++refused;
            continue;
        }
        ++checked;
        QCOMPARE(cell("status"), form.findChild<QLabel*>("OkLbl")->text().trimmed());
        QCOMPARE(json["status"].toString(), cell("status"));
        for (const QString& pair : columns) {
            const QString box = pair.section(':', 0, 0), name = pair.section(':', 1);
            const QString shown = form.findChild<QLineEdit*>(box)->text();
            QCOMPARE(name + "=" + cell(name), name + "=" + shown);
            QCOMPARE(json[name].toDouble(), shown.toDouble());
        }
        const CheckResults results = *form.shownResults();
        if (code != "aci318") {
            QCOMPARE(json["face"]["v0"].toDouble(), QString::fromStdString(FormatValue(results.face.stress)).toDouble());
        }
        if (code == "en1992" || code == "en1992-uk") {
            QCOMPARE(json["r_crit"].toDouble(), QString::fromStdString(FormatValue(results.Value("r_crit"))).toDouble());
            QVERIFY(!json.contains("u1"));
        }
    }
    // Both ends of the footing's flow were met.
    QVERIFY(checked > 0);
    QVERIFY(refused > 0);
}

QTEST_MAIN(BatchMatchesWindowTest)
#include "tst_batch_matches_window.moc"
