// The batch's throughput: checking rows and writing the CSV table, and
// writing report pages into one PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sstream>

#include "batch/batch_run.h"
#include "offscreen_benchmark_main.h"
#include "calc/code_choices.h"
#include "platform/qt_printer.h"
#include "report/floor_pages.h"
#include "schedule_source.h"

using namespace punchcheck;

namespace {

// An output stream that throws everything away, as > /dev/null does.
class NullBuffer : public std::streambuf {
protected:
    // Claims all `n` characters as taken; a smaller count would make the stream set its bad bit
    // and drop later output.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    // No put area is ever set, so single characters land here; handing `c` back reports success,
    // where EOF would report failure.
    int overflow(int c) override { return c; }
};

// The schedule is built once, untimed; each pass needs a fresh stream, since the last one was read
// to its end.
void CheckAndWriteCsv(benchmark::State& state) {
    const std::string schedule = MakeSchedule(state.range(0));
    NullBuffer nothing;
    std::ostream out(&nothing), err(&nothing);
    BatchOptions options;
    options.format = OutputFormat::Csv;
    for (auto _ : state) {
        std::istringstream in(schedule);
        const BatchResult result = RunBatch(in, out, err, options, nullptr);
        benchmark::DoNotOptimize(result.summary.ok);
    }
    // Ten iterations of 100000 count as 1000000 items, giving a rate per row.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("rows");
}
BENCHMARK(CheckAndWriteCsv)->Arg(100000)->Unit(benchmark::kMillisecond);

// Times the whole path: RunBatch must fill `pages` before Write draws them. Each pass reuses one
// file name in a directory removed at the end.
void PdfPages(benchmark::State& state) {
    const std::string schedule = MakeSchedule(state.range(0));
    NullBuffer nothing;
    std::ostream out(&nothing), err(&nothing);
    QTemporaryDir dir;
    for (auto _ : state) {
        auto pdf = QtPrinter::OpenPdfExport(dir.filePath("pages.pdf"));
        pdf->KeepDocumentOpen();
        std::istringstream in(schedule);
        FloorPages pages(DefaultCode());
        RunBatch(in, out, err, BatchOptions{}, &pages);
        pages.Write(*pdf);
        pdf->FinishDocument();
    }
    // Taken from the argument, 200 an iteration, not counted in the PDF.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("pages");
}
BENCHMARK(PdfPages)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks<QGuiApplication>(argc, argv); }
