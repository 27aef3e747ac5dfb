// The source pictures of the BitBLT tests, every byte against its
// definition: the boxes and their seeds, the 16-bit ramp and stripes, the
// 24-bit spectrum with its gap and falling third run, and the patterns at
// the start of video memory. The large tests copy these, and the
// signature pass signs the copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "bitblt/bitblt_board.h"
#include "diag/bitblt/blt_pictures.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// Bytes of [0, size) that differ from `expect` (which gives -1 for a byte
// the picture leaves alone: 0 after the mode set).
int differing(BitbltBoard& board, uint32_t size, const std::function<int(uint32_t)>& expect) {
    int wrong = 0;
    for (uint32_t a = 0; a < size; ++a) {
        const int e = expect(a);
        if (board.vram(a) != (e < 0 ? 0 : e)) ++wrong;
    }
    return wrong;
}

TEST(BltPictures, BoxesAndTheirSeeds) {
    struct Case {
        int shape;
        uint8_t seed;
        uint32_t width, height, pitch;
    };
    for (const Case& c : {Case{0, 0x00, 640, 480, 640}, Case{1, 0x00, 640, 240, 640}, Case{3, 0x00, 160, 120, 640},
                          Case{4, 0x00, 64, 64, 1024}, Case{3, 0x0F, 160, 120, 640}, Case{4, 0x0F, 64, 64, 1024}}) {
        BitbltBoard board;
        set_bios_mode(c.pitch == 1024 ? 0x60 : 0x5F);
        fill_box(c.shape, c.seed);
        const int wrong = differing(board, c.pitch * (c.height + 2), [&](uint32_t a) {
            const uint32_t x = a % c.pitch, y = a / c.pitch;
            if (x >= c.width || y >= c.height) return -1;
            if (c.seed == 0) return static_cast<int>(x & 0xFF);
            // 04h, 0Fh, ... running on from line to line.
            return (y * c.width + x) % 2 == 0 ? 0x04 : 0x0F;
        });
        EXPECT_EQ(wrong, 0) << "shape " << c.shape << " seed " << int{c.seed};
    }
}

TEST(BltPictures, SixteenBitRampAndStripes) {
    BitbltBoard board;
    set_bios_mode(0x64);
    fill_ramp_16();
    // Pixel n (2 bytes, low first): i x 256 + j, five pixels each.
    EXPECT_EQ(differing(board, 1280 * 257,
                        [](uint32_t a) {
                            const uint32_t n = a / 2;
                            if (n >= 163840) return -1;
                            const uint32_t value = (n / 1280) * 256 + (n / 5) % 256;
                            return static_cast<int>(a % 2 == 0 ? value & 0xFF : value >> 8);
                        }),
              0);

    BitbltBoard stripes;
    set_bios_mode(0x64);
    fill_stripes_16();
    EXPECT_EQ(differing(stripes, 1280 * 129,
                        [](uint32_t a) {
                            if (a >= 1280 * 128) return -1;
                            const bool odd_pixel = (a / 2) % 2 == 1;
                            return a % 2 == 0 ? (odd_pixel ? 0x00 : 0xFF) : (odd_pixel ? 0xF8 : 0xFF);
                        }),
              0);
}

TEST(BltPictures, TwentyFourBitSpectrum) {
    BitbltBoard board;
    set_bios_mode(0x71);
    fill_spectrum_24(128);
    EXPECT_EQ(differing(board, 2048 * 258,
                        [](uint32_t a) {
                            const uint32_t line = a / 2048, b = a % 2048;
                            if (line >= 256 || b >= 1920) return -1;  // the gap of 128 bytes
                            const uint32_t r = line / 2, p = b / 3, part = b % 3;
                            uint32_t pixel[3];
                            if (p < 256) {
                                pixel[0] = r, pixel[1] = 0x00, pixel[2] = p;
                            } else if (p < 512) {
                                pixel[0] = r, pixel[1] = p - 256, pixel[2] = 0xFF;
                            } else {
                                // s drops after each of the first (255 - r) / 2 + 1 pixels.
                                const uint32_t k = p - 512;
                                pixel[0] = r, pixel[1] = 0xFF, pixel[2] = 0xFF - std::min(k, (255 - r) / 2 + 1);
                            }
                            return static_cast<int>(pixel[part]);
                        }),
              0);
    EXPECT_EQ(gc_read(0x09), 0) << "bank 0 again at the end";
}

TEST(BltPictures, PatternsAtTheStartOfVideoMemory) {
    struct Case {
        const char* name;
        void (*write)();
        uint32_t size;
        std::function<int(uint32_t)> byte;
    };
    const Case cases[] = {
        {"8-bit", write_pattern_8, 64, [](uint32_t a) { return static_cast<int>(0x18 + a % 8); }},
        {"16-bit", write_pattern_16, 128,
         [](uint32_t a) { return ((a / 16) % 2 == 0) == (a % 2 == 0) ? 0xFF : 0x00; }},
        {"32-bit", write_pattern_32, 256,
         [](uint32_t a) { return a % 4 == 3 ? 0x00 : static_cast<int>(0xFF - 0x20 * (a / 32)); }},
        {"8-bit monochrome", write_mono_pattern_8, 64, [](uint32_t a) { return a % 2 == 0 ? 0xCC : 0x33; }},
        {"16/32-bit monochrome", write_mono_pattern_16, 128, [](uint32_t a) { return a % 2 == 0 ? 0x33 : 0xCC; }},
    };
    for (const Case& c : cases) {
        BitbltBoard board;
        set_bios_mode(0x5F);
        c.write();
        EXPECT_EQ(differing(board, c.size + 64, [&](uint32_t a) { return a < c.size ? c.byte(a) : -1; }), 0)
            << c.name;
    }
}

}  // namespace
