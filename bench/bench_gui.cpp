// The window's refresh and the report, with the toolkit running offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "offscreen_benchmark_main.h"
#include "platform/qt_printer.h"
#include "platform/user_messages.h"
#include "report/print_report.h"
#include "ui/form1.h"
#include "ui/main_window.h"
#include "ui/window_dialogs.h"

using namespace punchcheck;

namespace {

struct NoMessages : UserMessages {
    void Inform(const std::string&, const std::string&, const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return true; }
    SaveAnswer AskSave(const std::string&, const std::string&) override { return SaveAnswer::Discard; }
    bool AskReplace(const std::string&, const std::string&) override { return false; }
    ChangedAnswer AskChangedOnDisk(const std::string&, const std::string&) override { return ChangedAnswer::Cancel; }
};

// A print device that only measures, as a fast printer driver would.
struct NullPrinter : Printer {
    void SetCurrentX(double) override {}
    void SetCurrentY(double) override {}
    void SetFontSize(double) override {}
    void SetFontBold(bool) override {}
    void SetFontUnderline(bool) override {}
    void SetDrawStyle(int) override {}
    void SetDrawWidth(int) override {}
    void Line(double, double, double, double) override {}
    void Circle(double, double, double) override {}
    void Print(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    double TextWidth(const std::string& text) override { return 100.0 * text.size(); }
    double TextHeight(const std::string&) override { return 240; }
    double PageWidth() override { return 10772; }
    double PageHeight() override { return 15704; }
    void EndDoc() override {}
};

struct NoDialogs : WindowDialogs {
    PrinterOpener ChoosePrinter(QWidget*, const QString&) override { return {}; }
    PreviewEnd Preview(QWidget*, const std::function<void(Printer&)>&) override { return PreviewEnd::Closed; }
    QString ChoosePdfPath(QWidget*, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&) override { return {}; }
    QString ChooseOpenPath(QWidget*, const QString&) override { return {}; }
};

// The window with its further checks, shown and past its first check.
struct ShownWindow {
    NoMessages messages;
    NoDialogs dialogs;
    MainWindow window{messages, [] { return std::make_unique<NullPrinter>(); }, dialogs};
    ShownWindow() {
        window.show();
        QApplication::processEvents();
    }
    template <typename T>
    T* control(const char* name) { return window.findChild<T*>(name); }
};

// "&Calc": the check with its whole list of perimeters and both scans for
// the least d and As, then every box written and read back, change
// notifications included, and the further checks filled.
void WindowRefresh(benchmark::State& state) {
    ShownWindow window;
    auto* calc = window.control<QPushButton>("CalcBt");
    for (auto _ : state) calc->click();
}
BENCHMARK(WindowRefresh)->Unit(benchmark::kMicrosecond);

// The same with a new column load typed before each press, so that the
// results and the load's box change on every refresh.
void WindowRefreshAfterTyping(benchmark::State& state) {
    ShownWindow window;
    auto* calc = window.control<QPushButton>("CalcBt");
    auto* load = window.control<QLineEdit>("UnBox");
    bool heavy = false;
    for (auto _ : state) {
        state.PauseTiming();
        load->setText(heavy ? "60.5" : "10");
        heavy = !heavy;
        state.ResumeTiming();
        calc->click();
    }
}
BENCHMARK(WindowRefreshAfterTyping)->Unit(benchmark::kMicrosecond);

// Counts the paint events that reach any widget.
struct PaintCounter : QObject {
    long count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// What the user waits for: a new column load typed, then "&Calc" carried
// through to the repainted window. The typed text is on screen before the
// press, so only the refresh's own repaints are timed and counted.
void WindowRefreshRepainted(benchmark::State& state) {
    ShownWindow window;
    auto* calc = window.control<QPushButton>("CalcBt");
    auto* load = window.control<QLineEdit>("UnBox");
    PaintCounter counter;
    QApplication::instance()->installEventFilter(&counter);
    bool heavy = false;
    long paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        load->setText(heavy ? "60.5" : "10");
        heavy = !heavy;
        QApplication::processEvents();
        counter.count = 0;
        state.ResumeTiming();
        calc->click();
        QApplication::processEvents();
        state.PauseTiming();
        paints += counter.count;
        state.ResumeTiming();
    }
    QApplication::instance()->removeEventFilter(&counter);
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WindowRefreshRepainted)->Unit(benchmark::kMicrosecond);

void ReportIntoRecorder(benchmark::State& state) {
    const DesignData data;
    const CheckOutcome outcome = CalcCheck(data);
    NullPrinter printer;
    for (auto _ : state) WriteReportPage(printer, data, outcome);
}
BENCHMARK(ReportIntoRecorder)->Unit(benchmark::kMicrosecond);

void ReportIntoPdf(benchmark::State& state) {
    const DesignData data;
    const CheckOutcome outcome = CalcCheck(data);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : state) {
        auto pdf = QtPrinter::OpenPdfExport(path);
        WriteReportPage(*pdf, data, outcome);
    }
}
BENCHMARK(ReportIntoPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks<QApplication>(argc, argv); }
