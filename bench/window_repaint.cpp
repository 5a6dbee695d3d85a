// The repaint the user waits for after "&Calc" and after a case step, on
// the real window, against a bare loop of QLineEdit::setText and repaint
// with as many changed boxes, in alternating pairs. Run it on an X server
// (bench/window_repaint.sh starts one):
//   window_repaint [PAIRS] [PRESSES]
// Each pair is the median of PRESSES presses of the window and the median
// of as many rounds of the bare loop, in turn first; it prints the min,
// median and max of the per-pair ratios, then the paint events each widget
// took a press, counted by an event filter.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "quiet_window.h"
#include "ui/window_fonts.h"

using namespace punchcheck;

namespace {

// Counts the paint events each widget takes.
struct PaintCounter : QObject {
    std::map<std::string, long> byWidget;
    long total = 0;
    bool on = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (on && event->type() == QEvent::Paint) {
            const QString name = watched->objectName();
            ++byWidget[(name.isEmpty() ? QString(watched->metaObject()->className()) + " in " +
                                             (watched->parent() ? watched->parent()->objectName() : QString())
                                       : name)
                           .toStdString()];
            ++total;
        }
        return false;
    }
};

// Everything the toolkit was asked to paint, painted, sent to the X server
// and taken by it.
void Repainted() {
    QApplication::processEvents();
    QGuiApplication::sync();
}

double Micros(QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1000.0; }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One press of the window: `prepare` brings it to where the press starts
// (on screen, untimed), `press` is the user's action. Times the press to
// the repainted window, and the repaint alone, from the press's return.
struct Press {
    std::function<void()> prepare;
    std::function<void()> press;
};

struct Timing {
    double whole = 0;
    double repaint = 0;
};

Timing TimePress(const Press& press, PaintCounter& counter) {
    press.prepare();
    Repainted();
    counter.on = true;
    QElapsedTimer timer;
    timer.start();
    press.press();
    const double pressed = Micros(timer);
    Repainted();
    const double whole = Micros(timer);
    counter.on = false;
    return {whole, whole - pressed};
}

// The floor: a bare window of line edits the size and font of the
// window's boxes, each given a new text each round: one for every box,
// label and table cell the window's press changed.
class BareBoxes {
public:
    explicit BareBoxes(int count) {
        window_.setWindowTitle("Bare boxes");
        window_.setFont(FormFont());
        for (int i = 0; i < count; ++i) {
            auto* box = new QLineEdit(&window_);
            box->setReadOnly(true);
            box->setGeometry(10 + 60 * (i % 6), 10 + 30 * (i / 6), 50, 20);
            boxes_.push_back(box);
        }
        window_.setFixedSize(380, 40 + 30 * (count / 6));
        window_.move(900, 100);
        window_.show();
        // Shown and painted before anything is counted.
        QElapsedTimer waited;
        waited.start();
        while (!(window_.windowHandle() && window_.windowHandle()->isExposed()) && waited.elapsed() < 5000) Repainted();
        Repainted();
    }
    double Round(PaintCounter& counter) {
        heavy_ = !heavy_;
        counter.on = true;
        QElapsedTimer timer;
        timer.start();
        for (QLineEdit* box : boxes_) box->setText(heavy_ ? "60.50" : "10.00");
        Repainted();
        const double micros = Micros(timer);
        counter.on = false;
        return micros;
    }

private:
    QWidget window_;
    std::vector<QLineEdit*> boxes_;
    bool heavy_ = false;
};

// The texts of the window's boxes, labels and table cells, to tell which
// a press changed: each is a box of the bare loop.
QHash<QString, QString> Texts(QWidget& window) {
    QHash<QString, QString> texts;
    for (auto* box : window.findChildren<QLineEdit*>()) texts.insert(box->objectName(), box->text());
    for (auto* label : window.findChildren<QLabel*>()) texts.insert(label->objectName(), label->text());
    for (auto* table : window.findChildren<QTableWidget*>()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                texts.insert(QString("cell %1 %2").arg(row).arg(column), item ? item->text() : QString());
            }
        }
    }
    return texts;
}

struct Changed {
    int boxes = 0;  // line edits
    int lines = 0;  // labels
    int cells = 0;  // of the table
    int total() const { return boxes + lines + cells; }
};

Changed ChangedBoxes(QWidget& window, const Press& press) {
    press.prepare();
    Repainted();
    const auto before = Texts(window);
    press.press();
    Repainted();
    auto after = Texts(window);
    for (auto it = before.begin(); it != before.end(); ++it) after.insert(it.key(), after.value(it.key()));
    Changed changed;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) == it.value()) continue;
        if (it.key().startsWith("cell ")) {
            ++changed.cells;
        } else if (window.findChild<QLineEdit*>(it.key())) {
            ++changed.boxes;
        } else {
            ++changed.lines;
        }
    }
    return changed;
}

std::string Stats(std::vector<double> values, const char* format) {
    std::sort(values.begin(), values.end());
    char text[160];
    const std::string f = std::string("min ") + format + ", median " + format + ", max " + format;
    std::snprintf(text, sizeof text, f.c_str(), values.front(), Median(values), values.back());
    return text;
}

void TimePresses(const char* what, ShownWindow& shown, const Press& press, int pairs, int presses) {
    const Changed changed = ChangedBoxes(shown.window, press);
    BareBoxes bare(std::max(changed.total(), 1));
    PaintCounter counter, bareCounter;
    QApplication::instance()->installEventFilter(&counter);
    QApplication::instance()->installEventFilter(&bareCounter);
    std::vector<double> wholes, repaints, bares, ratios, wholeRatios;
    for (int pair = 0; pair < pairs; ++pair) {
        std::vector<double> w, r, b;
        auto window = [&] {
            for (int i = 0; i < presses; ++i) {
                const Timing t = TimePress(press, counter);
                w.push_back(t.whole);
                r.push_back(t.repaint);
            }
        };
        auto floor = [&] {
            for (int i = 0; i < presses; ++i) b.push_back(bare.Round(bareCounter));
        };
        if (pair % 2) {
            floor();
            window();
        } else {
            window();
            floor();
        }
        wholes.push_back(Median(w));
        repaints.push_back(Median(r));
        bares.push_back(Median(b));
        ratios.push_back(Median(r) / Median(b));
        wholeRatios.push_back(Median(w) / Median(b));
    }
    QApplication::instance()->removeEventFilter(&counter);
    QApplication::instance()->removeEventFilter(&bareCounter);
    std::printf("%s: %d texts changed (%d boxes, %d labels, %d table cells), %d pairs of %d presses\n", what,
                changed.total(), changed.boxes, changed.lines, changed.cells, pairs, presses);
    std::printf("  press to repainted window, us: %s\n", Stats(wholes, "%.0f").c_str());
    std::printf("  repaint after the press, us:   %s\n", Stats(repaints, "%.0f").c_str());
    std::printf("  bare loop of %d boxes, us:     %s\n", std::max(changed.total(), 1), Stats(bares, "%.0f").c_str());
    std::printf("  ratio per pair, repaint / bare loop: %s\n", Stats(ratios, "%.2f").c_str());
    std::printf("  ratio per pair, press / bare loop:   %s\n", Stats(wholeRatios, "%.2f").c_str());
    const double count = pairs * presses;
    std::printf("  paint events a press: %.2f (the bare loop: %.2f a round)\n", static_cast<double>(counter.total) / count,
                static_cast<double>(bareCounter.total) / count);
    for (const auto& [widget, paints] : counter.byWidget) {
        std::printf("    %-28s %.2f\n", widget.c_str(), static_cast<double>(paints) / count);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 21;
    const int presses = argc > 2 ? std::atoi(argv[2]) : 15;
    ShownWindow shown;
    Repainted();
    auto* calc = shown.control<QPushButton>("CalcBt");
    auto* load = shown.control<QLineEdit>("UnBox");
    auto* cases = shown.control<QScrollBar>("IncDec");
    bool heavy = false;
    const Press typed{[&] {
                          heavy = !heavy;
                          load->setText(heavy ? "60.5" : "58");
                      },
                      [&] { calc->click(); }};
    const Press unchanged{[] {}, [&] { calc->click(); }};
    const Press caseStep{[] {}, [&] { cases->triggerAction(QAbstractSlider::SliderSingleStepAdd); }};
    // A third argument runs one of them alone, for a profile: calc, unchanged or case.
    const std::string only = argc > 3 ? argv[3] : "";
    if (only.empty() || only == "calc") TimePresses("\"&Calc\" after a new column load was typed", shown, typed, pairs, presses);
    if (only.empty() || only == "unchanged") TimePresses("\"&Calc\" on unchanged boxes", shown, unchanged, pairs, presses);
    if (only.empty() || only == "case") TimePresses("a case step (the scroll bar's lower arrow)", shown, caseStep, pairs, presses);
    return 0;
}
