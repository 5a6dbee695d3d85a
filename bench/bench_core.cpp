// The calculation core: one check and the number texts.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "calc/bs8110.h"
#include "calc/number_text.h"
#include "calc/passing_sizes.h"
#include "calc/punching_check.h"
#include "calc/result_fields.h"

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

// What the batch asks of the core for each row of a schedule that varies
// as bench/make_schedule's does: the inputs as shown, the check, and each
// result field's number text.
void BatchRow(benchmark::State& state) {
    std::vector<DesignData> rows;
    for (int k = 0; k < 997; ++k) {
        DesignData& data = rows.emplace_back();
        data.CaseIdx = k % 11;
        data.Fcu = static_cast<float>(25 + k % 4 * 5);
        data.W = static_cast<float>(1.5 + k % 3 * 0.5);
        data.Q = static_cast<float>(8 + k % 40);
        data.d = static_cast<float>(15 + k % 5 * 2.5);
        data.As = static_cast<float>(4 + k % 4 * 1.25);
        data.a = static_cast<float>(30 + k % 3 * 10);
        data.b = static_cast<float>(20 + k % 2 * 15);
        data.Circular = k % 7 == 0;
        data.caseFactor = k % 2 == 1;
    }
    std::array<char, MaxValueTextSize> text{};
    std::size_t i = 0;
    for (auto _ : state) {
        const DesignData shown = InputsAsShown(rows[i++ % rows.size()]);
        const CheckOutcome outcome = Bs8110().Check(shown);
        for (const ResultField& field : Bs8110().Fields()) {
            const char* end = WriteFieldText(text.data(), field, outcome);
            benchmark::DoNotOptimize(IsNumberText({text.data(), static_cast<std::size_t>(end - text.data())}));
        }
        benchmark::DoNotOptimize(outcome.Results().warnings.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BatchRow);

}  // namespace

BENCHMARK_MAIN();
