// Host time of one full signature pass on the KT-50X with 4 MB: every
// screen of the pass drawn by its pattern test and judged by the chip's
// signature generator, eight captures per screen (stored as a reference,
// so that no mismatch report waits for the operator). Target: 2 s.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "diag/signature/signature_pass.h"
#include "driver/registry/dispatcher.h"
#include "session/session.h"

namespace {

void BM_SignaturePassKt50x(benchmark::State& state) {
    const bench::BoardOnBench board({.scratch_folder = true});  // kalvix.sig lands there
    session.script_delay = 1;
    uint16_t hooks = 0;
    for (auto _ : state) {
        session.signature_tests = 1;
        session.signature_output = 1;
        session.store_reference = 1;
        run_signature_pass(run_test);
        hooks = session.signature_slot;
    }
    state.counters["screens"] = hooks;
}
BENCHMARK(BM_SignaturePassKt50x)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
