// Host time of the whole default display sequence on a KT-50X with 4 MB,
// unattended (/t /q): every screen of family code 20 drawn and each wait
// timed out on the virtual clock, as a production line's run ends.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "driver/run_modes.h"
#include "session/session.h"

namespace {

void BM_DisplaySequenceKt50x(benchmark::State& state) {
    bench::BoardOnBench board;
    session.script_delay = 1;
    session.quiet = 1;
    for (auto _ : state) run_display_sequence();
    state.counters["virtual_s"] = static_cast<double>(board.machine().clock().now_ns()) * 1e-9 /
                                  static_cast<double>(state.iterations());
}
BENCHMARK(BM_DisplaySequenceKt50x)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
