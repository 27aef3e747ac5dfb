// Cost of one window access of the extended write modes beside a plain
// packed byte write: colour expansion (write modes 4 and 5, x8 and x16
// addressing: one access fills 8 or 16 bytes) and write mode 1 block copies
// through the eight-byte latches. The write mode tests make hundreds of
// thousands of these per screen. Target: no more than twice a plain write.
#include <benchmark/benchmark.h>

#include "bench_board.h"

namespace {

constexpr uint32_t WINDOW = 0xA0000;
constexpr uint32_t SPAN = 0x9600;  // one screen of x8 addresses in mode 5Fh

struct Board : bench::ChipOnBench {
    // The packed 256-colour addressing of mode 5Fh.
    Board() {
        chip.io_write(0x3C2, 0x67);
        reg(0x3C4, 0x06, 0x12);
        reg(0x3C4, 0x04, 0x0E);
        reg(0x3C4, 0x02, 0x0F);
        reg(0x3CE, 0x05, 0x40);
        reg(0x3CE, 0x06, 0x05);
        reg(0x3CE, 0x00, 0x04);
        reg(0x3CE, 0x01, 0x02);
        reg(0x3CE, 0x10, 0xA0);
        reg(0x3CE, 0x11, 0x04);
    }
    void extended(uint8_t gr0b, uint8_t gr05) {
        reg(0x3CE, 0x0B, gr0b);
        reg(0x3CE, 0x05, gr05);
        reg(0x3C4, 0x02, 0xFF);
    }
};

void BM_PlainPackedWrite(benchmark::State& state) {
    Board b;
    uint32_t offset = 0;
    for (auto _ : state) {
        b.chip.mem_write(WINDOW + offset, static_cast<uint8_t>(offset));
        offset = (offset + 1) % SPAN;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainPackedWrite);

// gr0b: 06h x8, 14h x16; gr05: 44h write mode 4, 45h write mode 5.
template <uint8_t GR0B, uint8_t GR05>
void BM_ExpandWrite(benchmark::State& state) {
    Board b;
    b.extended(GR0B, GR05);
    uint32_t offset = 0;
    for (auto _ : state) {
        b.chip.mem_write(WINDOW + offset, static_cast<uint8_t>(0x5A ^ offset));
        offset = (offset + 1) % SPAN;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandWrite<0x06, 0x44>)->Name("BM_ExpandWrite/mode4_x8");
BENCHMARK(BM_ExpandWrite<0x06, 0x45>)->Name("BM_ExpandWrite/mode5_x8");
BENCHMARK(BM_ExpandWrite<0x14, 0x44>)->Name("BM_ExpandWrite/mode4_x16");
BENCHMARK(BM_ExpandWrite<0x14, 0x45>)->Name("BM_ExpandWrite/mode5_x16");

// One copied block is a read (latches) and a write (store): two accesses.
void BM_LatchCopy(benchmark::State& state) {
    Board b;
    b.extended(0x0E, 0x41);
    uint32_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.chip.mem_read(WINDOW + 1280 + offset));
        b.chip.mem_write(WINDOW + offset, 0xFF);
        offset = (offset + 1) % (SPAN - 1280);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LatchCopy);

}  // namespace

BENCHMARK_MAIN();
