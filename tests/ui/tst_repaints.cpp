// What a check repaints: the boxes and lines whose text it changed, each
// showing its new text and nothing on the way to it, and never the frames
// or the window under them; the panel of further checks does not move.
// Paint events are watched as they reach the widgets; no time is measured.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>

#include "shown_main_window.h"

using namespace punchcheck;

namespace {

// The name a paint is kept under: the widget's own, else its class
// under its parent's name (the table's viewports have no names of their own).
QString NameOf(const QObject* widget) {
    if (!widget->objectName().isEmpty() && widget->objectName() != "qt_scrollarea_viewport") return widget->objectName();
    QString kind = widget->metaObject()->className();
    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        kind = header->orientation() == Qt::Horizontal ? "ColumnHeader" : "RowHeader";
    }
    return NameOf(widget->parent()) + "/" + kind;
}

// What each text-bearing widget of the window shows.
QHash<QString, QString> Texts(const QWidget& window) {
    QHash<QString, QString> texts;
    for (const auto* box : window.findChildren<QLineEdit*>()) texts.insert(box->objectName(), box->text());
    for (const auto* label : window.findChildren<QLabel*>()) texts.insert(label->objectName(), label->text());
    return texts;
}

QStringList Cells(const QTableWidget& table) {
    QStringList cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
        }
    }
    return cells;
}

// What each widget showed at each of its paints, by the name above: a box's
// or a line's text, the table's cells, and nothing for any other widget.
struct PaintsSeen : QObject {
    QHash<QString, QStringList> byWidget;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        QString shown;
        if (const auto* box = qobject_cast<const QLineEdit*>(watched)) shown = box->text();
        if (const auto* label = qobject_cast<const QLabel*>(watched)) shown = label->text();
        if (const auto* table = qobject_cast<const QTableWidget*>(watched->parent());
            table && watched == table->viewport()) {
            shown = Cells(*table).join('|');
        }
        byWidget[NameOf(watched)] << shown;
        return false;
    }
};

// Where every widget of the panel of further checks stands in the window.
QList<QRect> PanelPlaces(const QWidget& panel) {
    QList<QRect> places{QRect(panel.mapTo(panel.window(), QPoint()), panel.size())};
    for (const auto* widget : panel.findChildren<QWidget*>()) {
        places << QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
    }
    return places;
}

// The window shown and settled: its first paints are over.
struct Window : ShownMainWindow {
    Window() { QTest::qWait(50); }
};

using Action = std::function<void(Window&)>;

}  // namespace

Q_DECLARE_METATYPE(Action)

class RepaintsTest : public QObject {
    Q_OBJECT
private slots:
    void checkRepaintsOnlyWhatItChanged_data();
    void checkRepaintsOnlyWhatItChanged();
};

void RepaintsTest::checkRepaintsOnlyWhatItChanged_data() {
    QTest::addColumn<Action>("before");  // on screen before the action, not watched
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("mayRepaint");  // the action's own control, which shows it was used
    const Action nothing = [](Window&) {};
    const Action calc = [](Window& w) { w.box<QPushButton>("CalcBt")->click(); };
    const Action newLoad = [](Window& w) { w.type("UnBox", "60.5"); };
    QTest::newRow("\"&Calc\" on unchanged boxes") << nothing << calc << QStringList{};
    QTest::newRow("\"&Calc\" after a new column load") << newLoad << calc << QStringList{};
    QTest::newRow("\"&Calc\" after a new depth")
        << Action([](Window& w) { w.type("dBox", "25"); }) << calc << QStringList{};
    QTest::newRow("a new column load typed") << nothing << newLoad << QStringList{"UnBox"};
    QTest::newRow("a case step") << nothing
                                 << Action([](Window& w) {
                                        w.box<QScrollBar>("IncDec")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                                    })
                                 << QStringList{"IncDec", "Picture1"};
    // With the case factor ticked, the edge column of case 2 warns of
    // nothing, and the panel stays where it was.
    QTest::newRow("a case step, the case factor ticked")
        << Action([](Window& w) { w.box<QCheckBox>("Check1")->click(); })
        << Action([](Window& w) { w.box<QScrollBar>("IncDec")->triggerAction(QAbstractSlider::SliderSingleStepAdd); })
        << QStringList{"IncDec", "Picture1"};
    QTest::newRow("the case factor ticked")
        << nothing << Action([](Window& w) { w.box<QCheckBox>("Check1")->click(); }) << QStringList{"Check1"};
}

void RepaintsTest::checkRepaintsOnlyWhatItChanged() {
    QFETCH(Action, before);
    QFETCH(Action, action);
    QFETCH(QStringList, mayRepaint);
    Window w;
    auto* table = w.box<QTableWidget>("PerimeterTable");
    const auto* panel = w.box<QWidget>("FurtherChecks");
    const int rowsAtStart = table->rowCount();
    const QString warningsAtStart = w.box<QLabel>("WarningsLbl")->text();
    const QList<QRect> placesAtStart = PanelPlaces(*panel);
    before(w);
    QTest::qWait(50);
    const QHash<QString, QString> was = Texts(*w.main);
    const QStringList cellsWere = Cells(*table);
    const QList<QRect> placesBefore = PanelPlaces(*panel);

    PaintsSeen paints;
    qApp->installEventFilter(&paints);
    action(w);
    // Long enough for anything a widget puts off to a timer.
    QTest::qWait(100);
    qApp->removeEventFilter(&paints);

    const QHash<QString, QString> now = Texts(*w.main);
    QStringList changed;
    for (auto it = was.begin(); it != was.end(); ++it) {
        if (now.value(it.key()) != it.value()) changed << it.key();
    }
    // Every paint of a box, a line or the table shows what it holds once
    // the action is over: nothing is drawn emptied, or with an old value, on
    // its way to the new one.
    for (auto it = paints.byWidget.begin(); it != paints.byWidget.end(); ++it) {
        if (mayRepaint.contains(it.key())) continue;
        const QString final = it.key() == "PerimeterTable/QWidget" ? Cells(*table).join('|') : now.value(it.key());
        for (const QString& shown : it.value()) {
            QVERIFY2(shown == final, qPrintable(it.key() + " was painted showing \"" + shown + "\" on its way to \"" +
                                                final + "\""));
        }
    }
    // The window, its frames and the panel's frame are never painted for
    // what changed inside them.
    for (const char* under : {"MainWindow", "CentralArea", "Form1", "Frame1", "Frame2", "Frame3"}) {
        QVERIFY2(!paints.byWidget.contains(under), qPrintable(QString(under) + " was repainted"));
    }
    // A box or line is painted exactly when its text changed: what is on
    // screen is what it holds, and what stayed does not flicker.
    for (auto it = was.begin(); it != was.end(); ++it) {
        if (it.key().isEmpty() || mayRepaint.contains(it.key())) continue;
        const bool painted = paints.byWidget.contains(it.key());
        QVERIFY2(painted == changed.contains(it.key()),
                 qPrintable(it.key() + (painted ? " was painted, its text unchanged" : " was not painted for its new text")));
    }
    // The table repaints its rows when a cell changed, not otherwise. An
    // edit empties the panel in place and a check that lists as many
    // perimeters as at start, with the same warnings, fills it in place:
    // nothing in it moves, and the panel around the table is not
    // repainted. A warning that comes or goes takes or gives back its line.
    QCOMPARE(paints.byWidget.contains("PerimeterTable/QWidget"), Cells(*table) != cellsWere);
    const QString warningsNow = w.box<QLabel>("WarningsLbl")->text();
    if (table->rowCount() == rowsAtStart && (warningsNow == warningsAtStart || warningsNow.isEmpty())) {
        QCOMPARE(placesBefore, placesAtStart);
        QCOMPARE(PanelPlaces(*panel), placesAtStart);
        QVERIFY(!paints.byWidget.contains("FurtherChecks"));
    }
    // Nothing else: no button, tick or caption that did not change.
    for (auto it = paints.byWidget.begin(); it != paints.byWidget.end(); ++it) {
        const QString& name = it.key();
        const bool accounted = changed.contains(name) || mayRepaint.contains(name) ||
                               name.startsWith("PerimeterTable") || name == "FurtherChecks";
        QVERIFY2(accounted, qPrintable(name + " was repainted though nothing in it changed"));
    }
}

QTEST_MAIN(RepaintsTest)
#include "tst_repaints.moc"
