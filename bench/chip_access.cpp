// Cost of one chip access on the host: a port read and write, and window
// byte and word accesses in planar and packed addressing. The memory tests
// of a 4 MB board make tens of millions of these.
#include <benchmark/benchmark.h>

#include "bench_board.h"

namespace {

struct Board : bench::ChipOnBench {
    void planar() {
        chip.io_write(0x3C2, 0x67);
        reg(0x3C4, 0x06, 0x12);
        reg(0x3C4, 0x04, 0x06);
        reg(0x3C4, 0x02, 0x0F);
        reg(0x3CE, 0x05, 0x02);  // write mode 2, as the planar memory test fills
        reg(0x3CE, 0x06, 0x05);
        reg(0x3CE, 0x0B, 0x20);
    }
    // The 640 x 480 raster of mode 12h, whose lines the program's retrace
    // and timing loops poll through.
    void vga_raster() {
        static constexpr uint8_t CRTC[25] = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00,
                                             0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEA, 0x8C,
                                             0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF};
        chip.io_write(0x3C2, 0xE3);
        reg(0x3D4, 0x11, 0x00);
        for (uint8_t i = 0; i < 25; ++i) reg(0x3D4, i, CRTC[i]);
    }
    void packed() {
        planar();
        reg(0x3C4, 0x04, 0x0E);
        reg(0x3CE, 0x05, 0x40);
    }
};

void BM_PortWriteRead(benchmark::State& state) {
    Board b;
    b.planar();
    uint8_t v = 0;
    for (auto _ : state) {
        b.chip.io_write(0x3C4, 0x09);
        b.chip.io_write(0x3C5, v++);
        benchmark::DoNotOptimize(b.chip.io_read(0x3C5));
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_PortWriteRead);

// Back-to-back reads, 1 us of bus time apart, as a poll loop makes them.
void BM_StatusRead(benchmark::State& state) {
    Board b;
    b.planar();
    b.vga_raster();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.chip.io_read(0x3DA));
        b.clock.advance_ns(1000);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusRead);

template <bool Packed, bool Word, bool Write>
void BM_Window(benchmark::State& state) {
    Board b;
    if (Packed) b.packed();
    else b.planar();
    uint32_t offset = 0;
    for (auto _ : state) {
        const uint32_t linear = 0xA0000 + (offset & 0xFFFE);
        if (Write) {
            if (Word) b.chip.mem_write_word(linear, 0x5A5A);
            else b.chip.mem_write(linear, 0x5A);
        } else {
            if (Word) benchmark::DoNotOptimize(b.chip.mem_read_word(linear));
            else benchmark::DoNotOptimize(b.chip.mem_read(linear));
        }
        offset += 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_Window, false, false, true)->Name("BM_PlanarByteWrite");
BENCHMARK_TEMPLATE(BM_Window, false, false, false)->Name("BM_PlanarByteRead");
BENCHMARK_TEMPLATE(BM_Window, false, true, true)->Name("BM_PlanarWordWrite");
BENCHMARK_TEMPLATE(BM_Window, false, true, false)->Name("BM_PlanarWordRead");
BENCHMARK_TEMPLATE(BM_Window, true, false, true)->Name("BM_PackedByteWrite");
BENCHMARK_TEMPLATE(BM_Window, true, false, false)->Name("BM_PackedByteRead");
BENCHMARK_TEMPLATE(BM_Window, true, true, true)->Name("BM_PackedWordWrite");
BENCHMARK_TEMPLATE(BM_Window, true, true, false)->Name("BM_PackedWordRead");

}  // namespace

BENCHMARK_MAIN();
