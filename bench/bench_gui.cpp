// The window's refresh and the report, with the toolkit running offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>

#include "offscreen_benchmark_main.h"
#include "quiet_window.h"
#include "calc/punching_check.h"
#include "platform/qt_printer.h"
#include "report/print_report.h"
#include "ui/form1.h"
#include "ui/saved_check.h"

using namespace punchcheck;

namespace {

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
    for (auto _ : state) {
        WriteReportPage(printer, data, outcome);
        benchmark::DoNotOptimize(printer.printed);
    }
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

// A page whose comment (the batch's ID) is the longest a saved check holds,
// 32,767 characters, some of two bytes, exported as the window exports it,
// with the comment as the file's title; against the page of the start
// values and their short comment, in turns within each iteration. The
// counters give each page's time and `ratio`, the long page's over the
// short one's.
void ReportLongTextsIntoPdf(benchmark::State& state) {
    DesignData shortTexts;
    DesignData longTexts;
    longTexts.Comment = QString("St\u00FCtze C7, grid line 4/B ").repeated(SavedTextLimit).left(SavedTextLimit).toStdString();
    const CheckOutcome outcome = CalcCheck(shortTexts);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    using Clock = std::chrono::steady_clock;
    const auto exportPage = [&](const DesignData& data) {
        const Clock::time_point start = Clock::now();
        auto pdf = QtPrinter::OpenPdfExport(path, QString::fromStdString(data.Comment));
        WriteReportPage(*pdf, data, outcome);
        pdf.reset();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double shortMs = 0, longMs = 0;
    for (auto _ : state) {
        shortMs += exportPage(shortTexts);
        longMs += exportPage(longTexts);
    }
    const auto perPage = [&](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["short_ms"] = perPage(shortMs);
    state.counters["long_ms"] = perPage(longMs);
    state.counters["ratio"] = longMs / shortMs;
}
BENCHMARK(ReportLongTextsIntoPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks<QApplication>(argc, argv); }
