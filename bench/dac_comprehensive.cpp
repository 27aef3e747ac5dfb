// Host time of the comprehensive DAC test's nine sub-tests on a good
// KT-50X (about 1.2 million palette port accesses; target 200 ms or less).
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "diag/dac/dac_error_log.h"
#include "diag/dac/dac_subtests.h"

namespace {

void BM_DacComprehensiveSubtests(benchmark::State& state) {
    const bench::BoardOnBench board;
    for (auto _ : state) {
        begin_dac_error_run();
        run_dac_subtests();
        if (dac_error_count() != 0) state.SkipWithError("a good board logged DAC errors");
        end_dac_error_run();
    }
}
BENCHMARK(BM_DacComprehensiveSubtests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
