// Host time of drawing the largest extended pictures on the simulated
// KT-50X (4 MB): 1280 x 1024 at 256 colours (6Dh), the 1280 x 1024 counting
// picture at 16 bits (75h) and the 1152 x 864 24-bit grid (7Eh). The mode
// set before each drawing is not timed.
#include <benchmark/benchmark.h>

#include "bench_board.h"
#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/truecolor_pictures.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"

namespace {

template <typename Draw>
void draw_picture(benchmark::State& state, uint8_t mode, Draw draw) {
    const bench::BoardOnBench board;
    read_bios_font_addresses();
    for (auto _ : state) {
        state.PauseTiming();
        set_bios_mode(mode);
        state.ResumeTiming();
        draw();
    }
}

void BM_Draw256Colour6D(benchmark::State& state) {
    draw_picture(state, 0x6D, [] { draw_256color_screen(0x6D); });
}
void BM_DrawCounting75(benchmark::State& state) {
    draw_picture(state, 0x75, [] { draw_32bit_screen(0x75); });
}
void BM_DrawGrid7E(benchmark::State& state) {
    draw_picture(state, 0x7E, [] { draw_truecolor_grid(0x7E, 1152, 864); });
}

BENCHMARK(BM_Draw256Colour6D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCounting75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGrid7E)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
