// The terminal display: one whole 80x25 text screen and one 640x480
// graphics frame of a simulated board into the terminal's byte stream,
// every cell written (as after a resize), from the chip's state to the
// bytes. Targets: 1 ms for the text screen, 10 ms for the graphics frame.
#include <benchmark/benchmark.h>

#include <string>

#include "display/chip_display.h"
#include "frontend/live_display.h"
#include "frontend/terminal_grid.h"
#include "frontend/terminal_picture.h"
#include "machine.h"

namespace {

void set_mode(sim::Machine& m, uint8_t mode) {
    REGS r;
    r.ax = mode;
    m.int10(r);
}

// Mode 3 with every character and attribute on the screen.
void fill_text(sim::Machine& m) {
    set_mode(m, 0x03);
    for (uint32_t i = 0; i < 80 * 25; ++i) {
        m.mem_write(0xB8000 + 2 * i, static_cast<uint8_t>(i * 13));
        m.mem_write(0xB8000 + 2 * i + 1, static_cast<uint8_t>(i * 7 + i / 256));
    }
}

// Mode 12h with pseudo-random pixels in all sixteen colours.
void fill_graphics(sim::Machine& m) {
    set_mode(m, 0x12);
    uint32_t x = 12345;
    for (int plane = 0; plane < 4; ++plane) {
        m.io_write(0x3C4, 0x02);
        m.io_write(0x3C5, static_cast<uint8_t>(1 << plane));
        for (uint32_t a = 0; a < 640 * 480 / 8; ++a) {
            x = x * 1103515245u + 12345u;
            m.mem_write(0xA0000 + a, static_cast<uint8_t>(x >> 16));
        }
    }
    m.io_write(0x3C5, 0x0F);
}

void BM_TextScreenFullRedraw(benchmark::State& state) {
    sim::Machine m{sim::MachineOptions{}};
    fill_text(m);
    const auto depth = static_cast<frontend::ColourDepth>(state.range(0));
    frontend::TerminalPainter painter(frontend::ansi_controls(depth));
    sim::TextScreen text;
    frontend::TerminalGrid grid;
    std::string out;
    for (auto _ : state) {
        sim::chip_text_screen(m.chip(), m.clock().now_ns(), text);
        frontend::compose_text(text, 80, 25, grid);
        painter.invalidate();
        out.clear();
        painter.paint(grid, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TextScreenFullRedraw)
    ->Arg(static_cast<int>(frontend::ColourDepth::Direct))
    ->Arg(static_cast<int>(frontend::ColourDepth::Palette256))
    ->Unit(benchmark::kMicrosecond);

// The frame rendered and through the DAC, scaled into a 160x50 terminal.
void BM_GraphicsFrame640x480(benchmark::State& state) {
    sim::Machine m{sim::MachineOptions{}};
    fill_graphics(m);
    const auto depth = static_cast<frontend::ColourDepth>(state.range(0));
    frontend::TerminalPainter painter(frontend::ansi_controls(depth));
    sim::RawFrame frame;
    sim::RgbImage picture;
    frontend::TerminalGrid grid;
    std::string out;
    for (auto _ : state) {
        sim::monitor_picture(m.chip(), m.clock().now_ns(), frame, picture);
        frontend::compose_graphics(picture, frontend::display_aspect(frame), 160, 50, grid);
        painter.invalidate();
        out.clear();
        painter.paint(grid, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_GraphicsFrame640x480)
    ->Arg(static_cast<int>(frontend::ColourDepth::Direct))
    ->Arg(static_cast<int>(frontend::ColourDepth::Palette256))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
