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
        dac_test_all(0x22);
        dac_test_all(0x00);
        dac_test_all(0x3F);
        dac_test_walking(0x3F, 0x00);
        dac_test_walking(0x00, 0x3F);
        dac_test_sliding(false);
        dac_test_sliding(true);
        dac_test_address_as_data();
        dac_test_total_color();
        if (dac_error_count() != 0) state.SkipWithError("a good board logged DAC errors");
        end_dac_error_run();
    }
}
BENCHMARK(BM_DacComprehensiveSubtests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
