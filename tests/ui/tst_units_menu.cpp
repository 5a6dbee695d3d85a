#include <QActionGroup>
#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include "calc/code_choices.h"
#include "calc/units.h"
#include "platform/qt_user_messages.h"
#include "shown_main_window.h"
#include "ui/form1.h"
#include "ui/program_settings.h"
#include "ui/window_menu.h"

using namespace punchcheck;

namespace {

const UnitSystem& System(const char* key) { return *FindUnitSystem(key); }
QString Key(const UnitSystem& system) { return QString::fromUtf8(system.key.data(), qsizetype(system.key.size())); }

struct Window : ShownMainWindow {
    void trigger(const QString& action) { main->findChild<QAction*>(action)->trigger(); }
    QString label(const char* name) const { return box<QLabel>(name)->text(); }
    void calc() { QTest::mouseClick(box<QPushButton>("CalcBt"), Qt::LeftButton); }
};

// Forgets the unit system the settings keep, however the test ends: each
// test starts as a first run does.
struct KeptUnitsGuard {
    KeptUnitsGuard() { ProgramSettings().remove("units"); }
    ~KeptUnitsGuard() { ProgramSettings().remove("units"); }
    KeptUnitsGuard(const KeptUnitsGuard&) = delete;
    KeptUnitsGuard& operator=(const KeptUnitsGuard&) = delete;
};

// The unit labels of the input boxes, in the order of the form's inputs,
// and of the four result boxes.
const char* const InputUnitLabels[] = {"FyUnitLbl", "FcuUnitLbl", "WUnitLbl", "QUnitLbl",
                                       "dUnitLbl",  "AsUnitLbl",  "aUnitLbl", "Label14"};
const char* const ResultUnitLabels[] = {"Label18", "Label20", "Label22", "Label24"};

// Every unit word any unit system shows, longest first, so that "mm2/m"
// is found whole and not as "mm".
QStringList AllUnitWords() {
    QStringList words;
    for (const UnitRow& row : Units) {
        if (!row.shown.empty()) words << QString::fromUtf8(row.shown.data(), qsizetype(row.shown.size()));
    }
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return words;
}

// The units the system shows its values in.
QStringList UnitsOf(const UnitSystem& system) {
    QStringList units;
    for (const RoleRow& role : UnitRoles) {
        const std::string_view shown = RowOf(UnitFor(system, role.role)).shown;
        if (!shown.empty()) units << QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    }
    return units;
}

// The unit words written after a number and a blank, or inside the
// brackets of a table's head ("Asv (cm2)"), squares raised or not.
QStringList UnitWordsIn(QString text) {
    text.replace("\u00b2", "2");
    QStringList found;
    QString alternatives;
    for (const QString& word : AllUnitWords()) alternatives += (alternatives.isEmpty() ? "" : "|") + QRegularExpression::escape(word);
    const QRegularExpression unit(QString(R"((?:\d |\()(%1)(?=[\s,;:.)]|$))").arg(alternatives));
    for (auto match = unit.globalMatch(text); match.hasNext();) found << match.next().captured(1);
    return found;
}

}  // namespace

class UnitsMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aRadioItemForEachSystem();
    void everyAccessKeyOfTheWindowIsOne();
    void chosenSystemRelabelsConvertsAndIsKeptBetweenRuns();
    void panelFollowsTheSystem_data();
    void panelFollowsTheSystem();
    void compareCodesShowsEachCodesStrengthAndClass();
    void wordThatIsNoForceRefusedInARealBox();

private:
    QTemporaryDir folder;
};

void UnitsMenuTest::initTestCase() {
    // The settings of this run's folder, never the user's.
    QVERIFY(folder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(ProgramSettings().fileName().startsWith(folder.path()));
}

void UnitsMenuTest::aRadioItemForEachSystem() {
    const KeptUnitsGuard firstRun;
    Window w;
    auto* menu = w.main->findChild<QMenu*>("UnitsMenu");
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("Uni&ts"));
    QStringList texts;
    const QActionGroup* group = nullptr;
    for (QAction* item : menu->actions()) {
        texts << item->text();
        QVERIFY(item->isCheckable());
        QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
        if (group) QCOMPARE(item->actionGroup(), group);
        group = item->actionGroup();
    }
    QCOMPARE(texts, (QStringList{"Tons and cm", "kN and mm", "kip and inch"}));
    // The program's own units on a first run; one item checked at a time.
    QVERIFY(menu->actions()[0]->isChecked());
    w.trigger(UnitsActionName(System("kip-in")));
    QCOMPARE(&w.main->form().units(), &System("kip-in"));
    QCOMPARE(menu->actions()[0]->isChecked(), false);
    QCOMPARE(menu->actions()[2]->isChecked(), true);
}

// No two of the window's menus, labels, buttons and check boxes take one
// key under any code: a menu whose key a label takes never opens from
// the keyboard.
void UnitsMenuTest::everyAccessKeyOfTheWindowIsOne() {
    const KeptUnitsGuard firstRun;
    Window w;
    for (const CodeChoice& choice : CodeChoices) {
        w.main->form().ChooseCode(choice);
        QStringList texts;
        for (QAction* title : w.main->menuBar()->actions()) texts << title->text();
        for (QLabel* label : w.main->findChildren<QLabel*>()) {
            if (label->buddy() && label->isVisible()) texts << label->text();
        }
        for (QAbstractButton* button : w.main->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) texts << button->text();
        }
        QHash<QKeySequence, QString> taken;
        for (const QString& text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty()) continue;
            QVERIFY2(!taken.contains(key), qPrintable(QString("%1: \"%2\" and \"%3\" both take %4")
                                                          .arg(choice.code().Name(), taken.value(key), text,
                                                               key.toString())));
            taken.insert(key, text);
        }
    }
}

// kN and mm relabels every unit of the form and converts every box; the
// choice is kept, and the next run starts in it.
void UnitsMenuTest::chosenSystemRelabelsConvertsAndIsKeptBetweenRuns() {
    const KeptUnitsGuard firstRun;
    {
        Window w;
        w.type("dBox", "209mm");
        w.calc();
        QCOMPARE(w.box("dBox")->text(), QString("20.90"));
        w.trigger(UnitsActionName(System("kN-mm")));
        QStringList units;
        for (const char* name : InputUnitLabels) units << w.label(name);
        QCOMPARE(units, (QStringList{"N/mm2", "N/mm2", "kN/m2", "kN", "mm", "mm2/m", "mm", "mm"}));
        QStringList results;
        for (const char* name : ResultUnitLabels) results << w.label(name);
        QCOMPARE(results, (QStringList{"kN", "mm", "N/mm2", "N/mm2"}));
        QStringList boxes;
        for (const char* name : {"FyBox", "FcuBox", "ULbox", "UnBox", "dBox", "Asbox", "abox", "bbox"}) {
            boxes << w.box(name)->text();
        }
        QCOMPARE(boxes, (QStringList{"420.00", "30.00", "20.00", "100.00", "209.00", "500.00", "400.00", "200.00"}));
        // Checked again in the new units: the verdict is back beside them.
        QVERIFY(!w.label("OkLbl").isEmpty());
        QCOMPARE(ProgramSettings().value("units").toString(), QString("kN-mm"));
    }
    Window next;
    QCOMPARE(&next.main->form().units(), &System("kN-mm"));
    QVERIFY(next.main->findChild<QAction*>(UnitsActionName(System("kN-mm")))->isChecked());
    QCOMPARE(next.label("dUnitLbl"), QString("mm"));
    QCOMPARE(next.box("dBox")->text(), QString("170.00"));
    next.trigger(UnitsActionName(OwnUnits));
    QCOMPARE(ProgramSettings().value("units").toString(), QString("t-cm"));
    QCOMPARE(next.label("dUnitLbl"), QString("Cm"));
}

// Every unit the further checks write is the system's, under each code,
// for a column that needs links (so that the link lines show).
void UnitsMenuTest::panelFollowsTheSystem_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("system");
    for (const CodeChoice& choice : CodeChoices) {
        for (const UnitSystem& system : UnitSystems) {
            QTest::newRow(qPrintable(QString("%1, %2").arg(choice.code().Name(), Key(system))))
                << QString(choice.key) << Key(system);
        }
    }
}

void UnitsMenuTest::panelFollowsTheSystem() {
    QFETCH(QString, code);
    QFETCH(QString, system);
    const KeptUnitsGuard firstRun;
    Window w;
    w.main->form().ChooseCode(*CodeWithKey(code.toStdString()));
    // Typed in tons and cm: 45 t on the start column needs links.
    w.type("UnBox", "45");
    w.type("dBox", "20");
    w.calc();
    QVERIFY(!w.label("OkLbl").isEmpty());
    w.trigger(UnitsActionName(System(qPrintable(system))));
    QVERIFY(!w.label("OkLbl").isEmpty());
    QStringList texts;
    for (const char* name : {"ConcreteLbl", "FaceLbl", "LinksLbl", "PassingLbl"}) texts << w.label(name);
    auto* table = w.box<QTableWidget>("PerimeterTable");
    // A code that lists no perimeters shows no table.
    if (table->isVisible()) {
        for (int c = 0; c < table->columnCount(); ++c) texts << table->horizontalHeaderItem(c)->text();
    }
    const QStringList found = UnitWordsIn(texts.join('\n'));
    const QStringList own = UnitsOf(System(qPrintable(system)));
    for (const QString& unit : found) QVERIFY2(own.contains(unit), qPrintable(unit + " in: " + texts.join(" | ")));
    // The face's stress, where the code checks the face, and the least
    // depth are there, in the system's units.
    const QString stress = QString::fromUtf8(RowOf(UnitFor(System(qPrintable(system)), UnitRole::Stress)).shown.data());
    const QString size = QString::fromUtf8(RowOf(UnitFor(System(qPrintable(system)), UnitRole::Size)).shown.data());
    if (!w.main->form().code().code().Scope().noFace) {
        QVERIFY2(w.label("FaceLbl").contains(" " + stress + "  "), qPrintable(w.label("FaceLbl")));
    }
    QVERIFY2(w.label("PassingLbl").contains(QRegularExpression("^Least d that passes: [0-9.]+ " + QRegularExpression::escape(size) + " ")),
             qPrintable(w.label("PassingLbl")));
    QVERIFY2(found.contains(size), qPrintable(texts.join(" | ")));
}

// Under EN 1992-1-1, fck 33: BS 8110 takes C32/40's cube strength, the EN
// codes and ACI 318-19 the cylinder strength as typed; all of them name C32/40. In kip and inch the
// strengths are in psi, and the panel under BS 8110 names the class the
// typed fck went through.
void UnitsMenuTest::compareCodesShowsEachCodesStrengthAndClass() {
    const KeptUnitsGuard firstRun;
    Window w;
    w.main->form().ChooseCode(*CodeWithKey("en1992"));
    w.type("FcuBox", "33");
    w.calc();
    w.trigger("CompareCodesAction");
    auto* table = w.main->findChild<QTableWidget*>("CompareTable");
    QVERIFY(table);
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
        return cells;
    };
    QStringList codes;
    for (int c = 0; c < table->columnCount(); ++c) codes << table->horizontalHeaderItem(c)->text();
    QCOMPARE(codes, (QStringList{"BS 8110", "EN 1992-1-1", "EN 1992-1-1, UK National Annex", "ACI 318-19"}));
    QCOMPARE(row(0), (QStringList{"Fcu = 40 N/mm2", "fck = 33 N/mm2", "fck = 33 N/mm2", "f'c = 33 N/mm2"}));
    QCOMPARE(row(1), (QStringList{"C32/40", "C32/40", "C32/40", "C32/40"}));
    w.trigger(UnitsActionName(System("kip-in")));
    QCOMPARE(row(0), (QStringList{"Fcu = 5801.51 psi", "fck = 4786.25 psi", "fck = 4786.25 psi", "f'c = 4786.25 psi"}));
    QCOMPARE(table->verticalHeaderItem(2)->text(), QString("Perimeter (in)"));
    QCOMPARE(table->verticalHeaderItem(8)->text(), QString("Least d (in)"));
    w.main->form().ChooseCode(DefaultCode());
    QCOMPARE(w.box("FcuBox")->text(), QString("5801.51"));
    QVERIFY(w.box<QLabel>("ConcreteLbl")->isVisible());
    QCOMPARE(w.label("ConcreteLbl"), QString("C32/40, Fcu = 5801.51 psi, from fck = 4786.25 psi"));
    // Typed as BS 8110's own cube strength, the class goes from the panel.
    w.type("FcuBox", "40 N/mm2");
    w.calc();
    QCOMPARE(w.box("FcuBox")->text(), QString("5801.51"));
    QCOMPARE(w.label("ConcreteLbl"), QString());
    QVERIFY(!w.box<QLabel>("ConcreteLbl")->isVisible());
}

// "500 kx" in Q stops the check with a real message box, answered from a
// timer, that names the box, what it read and the units it takes; the box
// keeps what was typed.
void UnitsMenuTest::wordThatIsNoForceRefusedInARealBox() {
    const KeptUnitsGuard firstRun;
    QtUserMessages real;
    FakeWindowDialogs dialogs;
    MainWindow window{real, [] { return std::unique_ptr<Printer>(); }, dialogs};
    real.setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.findChild<QLineEdit*>("Pbox")->text().isEmpty());
    window.findChild<QAction*>(UnitsActionName(System("kN-mm")))->trigger();
    auto* load = window.findChild<QLineEdit*>("UnBox");
    load->selectAll();
    QTest::keyClick(load, Qt::Key_Backspace);
    QTest::keyClicks(load, "500 kx");
    QString asked, title;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("CalcBt"), Qt::LeftButton);
    QCOMPARE(asked, QString(R"(Q: "500 kx" is not a force (t, kN or kip))"));
    QCOMPARE(title, QString("Attention"));
    QCOMPARE(load->text(), QString("500 kx"));
    QVERIFY(window.findChild<QLabel*>("OkLbl")->text().isEmpty());
}

QTEST_MAIN(UnitsMenuTest)
#include "tst_units_menu.moc"
