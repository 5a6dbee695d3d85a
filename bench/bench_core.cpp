// The calculation core: one check and the number texts.
#include <benchmark/benchmark.h>

#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/punching_check.h"

using namespace punchcheck;

namespace {

void CalcCheckStartValues(benchmark::State& state) {
    DesignData data;
    data.caseFactor = true;
    for (auto _ : state) {
        const CheckOutcome outcome = CalcCheck(data);
        benchmark::DoNotOptimize(outcome.Results().perimeter.limit);
    }
}
BENCHMARK(CalcCheckStartValues);

// What the window works out on each check of a column that needs links on
// three perimeters: the check with its whole list, then the scans for the
// least depth and steel that pass.
void FullCheckWithScans(benchmark::State& state) {
    DesignData data;
    data.Q = 60;
    for (auto _ : state) {
        const CheckOutcome outcome = CalcCheck(data);
        benchmark::DoNotOptimize(outcome.Results().table.Rows());
        benchmark::DoNotOptimize(FindPassingSizes(Bs8110(), data));
    }
}
BENCHMARK(FullCheckWithScans)->Unit(benchmark::kMicrosecond);

void FormatValueTypical(benchmark::State& state) {
    const double values[] = {8.7078, 3240, 0.6461, 420, 17.456, 1234.5, 0.125};
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(FormatValue(v));
    }
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(FormatValueTypical);

void NumTextTypical(benchmark::State& state) {
    const float values[] = {30, 420, 17.5f, 0.25f, 3240, 1.5e7f, 40};
    for (auto _ : state) {
        for (float v : values) benchmark::DoNotOptimize(NumText(v));
    }
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(NumTextTypical);

void ReadNumberTypical(benchmark::State& state) {
    const char* texts[] = {"420.00", "17.456", " 1 7 . 5", "abc", "-3.25", "1.5e3", "17,5"};
    for (auto _ : state) {
        for (const char* t : texts) benchmark::DoNotOptimize(ReadNumber(t));
    }
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(ReadNumberTypical);

}  // namespace

BENCHMARK_MAIN();
