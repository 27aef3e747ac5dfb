// Host time of the comprehensive DAC test's nine sub-tests on a good
// KT-50X (about 1.2 million palette port accesses; target 200 ms or less).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_config.h"
#include "diag/dac/dac_error_log.h"
#include "diag/dac/dac_subtests.h"
#include "machine.h"
#include "platform/platform.h"
#include "session/session.h"
#include "sim_platform.h"

namespace {

void BM_DacComprehensiveSubtests(benchmark::State& state) {
    sim::MachineOptions options;
    options.board = *sim::find_preset("KT-50X");
    sim::Machine machine(options);
    sim::SimPlatform platform(machine);
    platform.set_console_sink([](const char*, size_t, bool) {});
    const ScopedPlatform installed(platform);
    session = TestSession{};
    reset_session();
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
