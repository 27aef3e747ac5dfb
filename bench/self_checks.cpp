// Host time of the self-checking tests on the simulated board: one complete
// set on the KT-50X with 4 MB, and each memory test alone at 256 KB, 1 MB
// and 4 MB (its cost should grow linearly with the memory size).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench_board.h"
#include "diag/memory/memory_tests.h"
#include "diag/registers/dac_palette_test.h"
#include "diag/registers/extended_tests.h"
#include "diag/registers/retrace_test.h"
#include "diag/registers/standard_tests.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

uint8_t blanked(uint8_t (*test)()) {
    screen_off();
    const uint8_t result = test();
    screen_on();
    return result;
}

// The self-checking tests of one default pass, in the pass's order.
unsigned run_self_check_set() {
    unsigned failed = test_input_status();
    failed += memory_test_2();
    set_bios_mode(3);
    for (auto test : {test_sequencer, test_crtc, test_graphics_controller, test_attribute_controller,
                      test_misc_output, test_feature_control, test_dac_state, test_pel_mask})
        failed += blanked(test);
    failed += test_dac_palette();
    for (auto test : {test_ext_sequencer, test_ext_graphics_controller, test_ext_crtc}) {
        unlock_extended();
        failed += blanked(test);
    }
    failed += blanked(test_hidden_pel_mask);
    return failed;
}

void BM_SelfCheckSet_KT50X_4MB(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BoardOnBench board({.model = "KT-50X", .memory_kb = 4096});
        state.ResumeTiming();
        const unsigned failed = run_self_check_set();
        if (failed != 0 || session.total_failures != 0) state.SkipWithError("a self-check failed on a good board");
        benchmark::DoNotOptimize(failed);
    }
}
BENCHMARK(BM_SelfCheckSet_KT50X_4MB)->Unit(benchmark::kMillisecond);

// Complexity is taken over the memory the test reaches: all of it for
// Test2, at most the first 1024 KB for Test1 (four planar banks).
template <uint8_t (*Test)(), int64_t ReachKb>
void BM_MemoryTest(benchmark::State& state) {
    const auto memory_kb = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench::BoardOnBench board({.model = "KT-50X", .memory_kb = memory_kb});
        state.ResumeTiming();
        if (Test() != 0) state.SkipWithError("memory test failed on a good board");
    }
    state.SetComplexityN(std::min<int64_t>(state.range(0), ReachKb));
}
BENCHMARK(BM_MemoryTest<memory_test_1, 1024>)->Name("BM_MemoryTest1")->Arg(256)->Arg(1024)->Arg(4096)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MemoryTest<memory_test_2, 4096>)->Name("BM_MemoryTest2")->Arg(256)->Arg(1024)->Arg(4096)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
