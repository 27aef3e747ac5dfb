// Rendering one frame from chip state: the raw pipeline and the RGB pass,
// for a 640x480 planar screen and a 1280x1024 packed one. Targets: 2 ms and
// 8 ms per frame, raw and RGB together. The ...Cursor runs show the same
// frames with a 64x64 hardware cursor on (pattern from random memory, so
// every kind of cursor pixel occurs): target within 5 % of the frame
// without it.
#include <benchmark/benchmark.h>

#include <vector>

#include "raster/vga_state.h"
#include "raster/cursor_overlay.h"
#include "raster/renderer.h"
#include "display/rgb_image.h"

namespace {

struct Screen {
    sim::VgaState state;
    std::vector<uint8_t> vram;
};

void fill_pattern(std::vector<uint8_t>& vram) {
    uint32_t x = 12345;
    for (uint8_t& b : vram) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
}

void common_graphics(sim::VgaState& s) {
    s.attr_index = 0x20;
    s.seq[0x01] = 0x01;
    s.crtc[0x17] = 0xE3;
    s.crtc[0x18] = 0xFF;
    s.crtc[0x07] = 0x10 | 0x02 | 0x40;
    for (int i = 0; i < 16; ++i) s.attr[i] = static_cast<uint8_t>(i);
    s.attr[0x12] = 0x0F;
    for (int i = 0; i < 256; ++i) s.dac[i][0] = s.dac[i][1] = s.dac[i][2] = static_cast<uint8_t>(i & 63);
}

// 640x480, 16 colours planar (mode 12h registers).
Screen planar_640x480() {
    Screen screen{{}, std::vector<uint8_t>(256 * 1024)};
    sim::VgaState& s = screen.state;
    common_graphics(s);
    s.crtc[0x01] = 79;
    s.crtc[0x07] = 0x3E;
    s.crtc[0x09] = 0x40;
    s.crtc[0x12] = 0xDF;
    s.crtc[0x13] = 40;
    s.attr[0x10] = 0x01;
    fill_pattern(screen.vram);
    return screen;
}

// 1280x1024 extended packed pixels, 1 or 2 bytes each.
Screen packed_1280x1024(int bytes_per_pixel) {
    Screen screen{{}, std::vector<uint8_t>(4 * 1024 * 1024)};
    sim::VgaState& s = screen.state;
    common_graphics(s);
    s.seq[0x04] = 0x0E;
    s.seq[0x07] = 0x01;
    s.hidden_pel = bytes_per_pixel == 2 ? 0xC0 : 0x00;
    s.crtc[0x01] = 159;
    s.crtc[0x12] = 0xFF;  // 1023 with both overflow bits
    s.crtc[0x09] = 0x40;
    s.crtc[0x14] = 0x40;
    const int offset = 160 * bytes_per_pixel;
    s.crtc[0x13] = static_cast<uint8_t>(offset);
    s.crtc[0x1B] = static_cast<uint8_t>(((offset >> 8) & 1) << 4 | ((offset >> 9) & 1) << 5);
    s.gc[0x05] = 0x40;
    s.attr[0x10] = 0x41;
    fill_pattern(screen.vram);
    return screen;
}

// A 64x64 cursor in the middle of the picture, its store at the top of memory.
Screen with_cursor(Screen screen) {
    sim::CursorView& c = screen.state.cursor;
    c.enabled = true;
    c.large = true;
    c.x = 300;
    c.y = 200;
    c.store_bytes = 16 * 1024;
    c.store_base = static_cast<uint32_t>(screen.vram.size()) - c.store_bytes;
    c.pattern_offset = 0x400;
    return screen;
}

void render_and_convert(benchmark::State& bench, const Screen& screen) {
    sim::RawFrame frame;
    sim::RgbImage image;
    for (auto _ : bench) {
        sim::render_frame({screen.state, screen.vram}, frame);
        sim::to_rgb(frame, screen.state, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    bench.counters["width"] = frame.width;
    bench.counters["height"] = frame.height;
}

void BM_Frame640x480Planar(benchmark::State& bench) { render_and_convert(bench, planar_640x480()); }
void BM_Frame1280x1024Packed8(benchmark::State& bench) { render_and_convert(bench, packed_1280x1024(1)); }
void BM_Frame1280x1024Packed16(benchmark::State& bench) { render_and_convert(bench, packed_1280x1024(2)); }

void BM_Frame640x480PlanarCursor(benchmark::State& bench) { render_and_convert(bench, with_cursor(planar_640x480())); }
void BM_Frame1280x1024Packed8Cursor(benchmark::State& bench) {
    render_and_convert(bench, with_cursor(packed_1280x1024(1)));
}
void BM_Frame1280x1024Packed16Cursor(benchmark::State& bench) {
    render_and_convert(bench, with_cursor(packed_1280x1024(2)));
}

// The cursor's own share of the raw frame: the 64x64 overlay alone.
void BM_CursorOverlay64(benchmark::State& bench) {
    const Screen screen = with_cursor(planar_640x480());
    sim::RawFrame frame;
    sim::render_frame({screen.state, screen.vram}, frame);
    for (auto _ : bench) {  // inverting pixels flip back and forth; the work is the same each time
        sim::overlay_cursor(screen.state.cursor, screen.vram, static_cast<uint32_t>(screen.vram.size()), frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

BENCHMARK(BM_Frame640x480Planar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorOverlay64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame640x480PlanarCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1280x1024Packed8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1280x1024Packed8Cursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1280x1024Packed16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1280x1024Packed16Cursor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
