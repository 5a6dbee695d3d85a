// What a check repaints: the boxes and lines whose text it changed and the
// verdict, each once, and never the frames or the window under them. Paint
// events are counted as they reach the widgets; no time is measured.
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

// The name a paint is counted under: the widget's own, else its class
// under its parent's name (the table's viewports have no names of their own).
QString NameOf(const QObject* widget) {
    if (!widget->objectName().isEmpty() && widget->objectName() != "qt_scrollarea_viewport") return widget->objectName();
    QString kind = widget->metaObject()->className();
    if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
        kind = header->orientation() == Qt::Horizontal ? "ColumnHeader" : "RowHeader";
    }
    return NameOf(widget->parent()) + "/" + kind;
}

struct PaintCounts : QObject {
    QHash<QString, int> byWidget;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++byWidget[NameOf(watched)];
        return false;
    }
};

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
    QTest::addColumn<Action>("before");  // on screen before the action, not counted
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("mayRepaint");  // the action's own control, which shows it was used
    const Action nothing = [](Window&) {};
    const Action calc = [](Window& w) { w.box<QPushButton>("CalcBt")->click(); };
    QTest::newRow("\"&Calc\" on unchanged boxes") << nothing << calc << QStringList{};
    QTest::newRow("\"&Calc\" after a new column load") << Action([](Window& w) { w.type("UnBox", "60.5"); }) << calc
                                                         << QStringList{};
    QTest::newRow("\"&Calc\" after a new depth")
        << Action([](Window& w) { w.type("dBox", "25"); }) << calc << QStringList{};
    QTest::newRow("a case step") << nothing
                                 << Action([](Window& w) {
                                        w.box<QScrollBar>("IncDec")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                                    })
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
    const int rowsAtStart = table->rowCount();
    before(w);
    QTest::qWait(50);
    const QHash<QString, QString> was = Texts(*w.main);
    const QStringList cellsWere = Cells(*table);

    PaintCounts counts;
    qApp->installEventFilter(&counts);
    action(w);
    // Long enough for anything a widget puts off to a timer.
    QTest::qWait(100);
    qApp->removeEventFilter(&counts);

    const QHash<QString, QString> now = Texts(*w.main);
    QStringList changed;
    for (auto it = was.begin(); it != was.end(); ++it) {
        if (now.value(it.key()) != it.value()) changed << it.key();
    }
    // Nothing is painted twice, and the window, its frames and the panel's
    // frame are never painted for what changed inside them.
    for (auto it = counts.byWidget.begin(); it != counts.byWidget.end(); ++it) {
        QVERIFY2(it.value() == 1, qPrintable(it.key() + " was painted " + QString::number(it.value()) + " times"));
    }
    for (const char* under : {"MainWindow", "CentralArea", "Form1", "Frame1", "Frame2", "Frame3"}) {
        QVERIFY2(!counts.byWidget.contains(under), qPrintable(QString(under) + " was repainted"));
    }
    // A box or line is painted exactly when its text changed.
    for (auto it = was.begin(); it != was.end(); ++it) {
        if (it.key().isEmpty()) continue;
        QCOMPARE(counts.byWidget.contains(it.key()), changed.contains(it.key()));
    }
    // The table repaints its rows when a cell changed, not otherwise; the
    // panel around it only when rows came or went and moved its lines. An
    // edit before the action empties the panel in place: when the check
    // lists as many perimeters as at start, nothing in the panel moved.
    const bool cellsChanged = Cells(*table) != cellsWere;
    QCOMPARE(counts.byWidget.contains("PerimeterTable/QWidget"), cellsChanged);
    if (table->rowCount() == rowsAtStart) QVERIFY(!counts.byWidget.contains("FurtherChecks"));
    // Nothing else: no button, tick or caption that did not change.
    for (auto it = counts.byWidget.begin(); it != counts.byWidget.end(); ++it) {
        const QString& name = it.key();
        const bool accounted = changed.contains(name) || mayRepaint.contains(name) ||
                               name.startsWith("PerimeterTable") || name == "FurtherChecks";
        QVERIFY2(accounted, qPrintable(name + " was repainted though nothing in it changed"));
    }
}

QTEST_MAIN(RepaintsTest)
#include "tst_repaints.moc"
