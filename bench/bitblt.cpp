// The simulated BitBLT engine in host time: a 1024x768x8 screen-to-screen
// copy on the chip alone (target: 2 ms or less), and the stress and motion
// tests of the program next to the time silicon would take for them, from
// the engine's own busy time on the virtual clock (counters silicon_ms and
// virtual_ms: the whole run on the virtual clock, the CPU's part included).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_board.h"
#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_tests.h"
#include "session/session.h"

namespace {

struct Chip : bench::ChipOnBench {
    void gr(uint8_t index, uint8_t value) { reg(0x3CE, index, value); }
    Chip() { reg(0x3C4, 0x06, 0x12); }
};

void BM_ScreenCopy1024x768x8(benchmark::State& state) {
    Chip c;
    // 1024 x 768 bytes from 0 to 1 MB, both pitches 1024.
    const uint8_t regs[][2] = {{0x30, 0x00}, {0x20, 0xFF}, {0x21, 0x03}, {0x22, 0xFF}, {0x23, 0x02},
                               {0x24, 0x00}, {0x25, 0x04}, {0x26, 0x00}, {0x27, 0x04}, {0x28, 0x00},
                               {0x29, 0x00}, {0x2A, 0x10}, {0x2C, 0x00}, {0x2D, 0x00}, {0x2E, 0x00},
                               {0x32, 0x0D}};
    uint64_t busy_before = 0;
    for (auto _ : state) {
        for (const auto& r : regs) c.gr(r[0], r[1]);
        busy_before = c.chip.blt_engine()->total_busy_ns();
        c.gr(0x31, 0x02);
        c.clock.advance_ns(1'000'000'000);
        c.chip.io_write(0x3CE, 0x31);
        if (c.chip.io_read(0x3CF) & 1) state.SkipWithError("engine still busy");
    }
    state.counters["silicon_ms"] = static_cast<double>(c.chip.blt_engine()->total_busy_ns() - busy_before) / 1e6;
    state.SetBytesProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_ScreenCopy1024x768x8)->Unit(benchmark::kMillisecond);

// The program on a simulated PC. A key typed after `key_after_ns` of
// virtual time ends the stress test (after the cycle it came in); the
// motion test runs its whole path without one.
class Program {
public:
    explicit Program(uint64_t key_after_ns) {
        session.script_delay = 1;
        if (key_after_ns == 0) return;
        sim::Machine& machine = board_.machine();
        machine.clock().set_ticker(key_after_ns, [&machine] {
            machine.keyboard().press({'q', 0x10});
            machine.clock().set_ticker(0, nullptr);
        });
    }
    uint64_t busy_ns() { return board_.machine().chip().blt_engine()->total_busy_ns(); }
    uint64_t now_ns() { return board_.machine().clock().now_ns(); }

private:
    bench::BoardOnBench board_;
};

constexpr uint64_t STRESS_KEY_NS = 2'000'000'000;  // a dozen cycles or so

template <typename Run>
void run_program_test(benchmark::State& state, uint64_t key_after_ns, Run run) {
    double silicon = 0, virtual_time = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Program program(key_after_ns);
        const uint64_t busy = program.busy_ns(), start = program.now_ns();
        state.ResumeTiming();
        run();
        silicon += static_cast<double>(program.busy_ns() - busy) / 1e6;
        virtual_time += static_cast<double>(program.now_ns() - start) / 1e6;
    }
    state.counters["silicon_ms"] = benchmark::Counter(silicon, benchmark::Counter::kAvgIterations);
    state.counters["virtual_ms"] = benchmark::Counter(virtual_time, benchmark::Counter::kAvgIterations);
}

void BM_Stress(benchmark::State& state) {
    run_program_test(state, STRESS_KEY_NS, [] { blt_test_stress(0); });
}
BENCHMARK(BM_Stress)->Unit(benchmark::kMillisecond);

void BM_StressFromSystemMemory(benchmark::State& state) {
    run_program_test(state, STRESS_KEY_NS, [] {
        session.host_transfer = 1;
        blt_test_stress(BLT_SRC_SYSTEM);
        session.host_transfer = 0;
    });
}
BENCHMARK(BM_StressFromSystemMemory)->Unit(benchmark::kMillisecond);

void BM_MotionWholePath(benchmark::State& state) {
    run_program_test(state, 0, [] { blt_test_motion(); });
}
BENCHMARK(BM_MotionWholePath)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
