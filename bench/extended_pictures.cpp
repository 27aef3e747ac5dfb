// Host time of drawing the largest extended pictures on the simulated
// KT-50X (4 MB): 1280 x 1024 at 256 colours (6Dh), the 1280 x 1024 counting
// picture at 16 bits (75h) and the 1152 x 864 24-bit grid (7Eh). The mode
// set before each drawing is not timed.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_config.h"
#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/truecolor_pictures.h"
#include "machine.h"
#include "platform/platform.h"
#include "session/session.h"
#include "sim_platform.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

namespace {

class Board {
public:
    Board() {
        sim::MachineOptions options;
        options.board = *sim::find_preset("KT-50X");
        machine_ = std::make_unique<sim::Machine>(options);
        platform_ = std::make_unique<sim::SimPlatform>(*machine_);
        platform_->set_console_sink([](const char*, size_t, bool) {});
        previous_ = install_platform(platform_.get());
        session = TestSession{};
        reset_session();
        identify_chip();
        read_memory_size();
        read_bios_font_addresses();
    }
    ~Board() { install_platform(previous_); }

private:
    std::unique_ptr<sim::Machine> machine_;
    std::unique_ptr<sim::SimPlatform> platform_;
    Platform* previous_ = nullptr;
};

template <typename Draw>
void draw_picture(benchmark::State& state, uint8_t mode, Draw draw) {
    Board board;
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
