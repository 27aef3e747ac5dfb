// The 256-colour picture: blocks of four ramps per line, written as 16-bit
// words pixel after pixel, with the window bank stepped by a fixed count
// between blocks (a step of 15 in 4 KB units moves the window 61440 bytes,
// so each block overlaps the one before by a few lines).
#include <cstdint>

#include "diag/patterns/extended_pictures.h"
#include "output/console.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {


struct PackedPicture {
    uint8_t mode;
    uint16_t width;          // W; the four runs span a = 3W/4 after the first
    uint16_t lines;          // N per block
    uint16_t blocks;
    uint16_t bank_step;      // GR09 units between blocks
    uint16_t start_step;     // window offset of block i: start_step * i
    bool rotate_stays;       // rotate stays 1 from block 1 on (else it alternates)
    const char* texts[3];    // printed after block 0
};

constexpr PackedPicture PICTURES[] = {
    {0x5C, 800, 80, 8, 15, 160, false, {"800 x 600 \n", "256 color \n", "(mode 5CH)\n\n"}},
    {0x5F, 640, 98, 5, 15, 0, false, {"640 x 480 \n", "256 color \n", "(mode 5FH)\n\n"}},
    {0x60, 1024, 63, 13, 15, 0, false, {"1024 x 768 \n", "256 color  \n", "(mode 60H) \n\n"}},
    {0x6D, 1280, 50, 19, 4, 64, true, {"1280 x 1024 \n", "256 color   \n", "(mode 6DH)  \n\n"}},
    {0x7C, 1152, 50, 19, 15, 0, false, {"1152 x 864 \n", "256 color  \n", "(mode 7CH) \n\n"}},
};

// Pixel k of a falling run on line j: j, j - 1, ... as 16-bit values; line
// 0 falls from FFh.
uint16_t falling(uint16_t j, uint16_t k) { return static_cast<uint16_t>((j == 0 ? 0xFF : j) - k); }

enum class Run : uint8_t { Constant, Rising, Counting, Falling };

uint16_t run_value(Run run, uint16_t j, uint16_t k) {
    switch (run) {
        case Run::Constant: return j;
        case Run::Rising: return static_cast<uint16_t>(j + k);
        case Run::Counting: return k;
        default: return falling(j, k);
    }
}

constexpr Run ORDER[2][4] = {
    {Run::Constant, Run::Rising, Run::Counting, Run::Falling},
    {Run::Falling, Run::Constant, Run::Rising, Run::Counting},
};

}  // namespace

void fill_four_ramps(uint16_t start, uint16_t rotate, uint16_t run, uint16_t second, uint16_t third,
                     uint16_t lines) {
    const uint16_t at[4] = {0, run, second, third};
    const uint16_t line_bytes = static_cast<uint16_t>(run + third);
    const Run* order = ORDER[rotate == 1 ? 1 : 0];
    // Region after region, each for every line: the high byte of a run's
    // last pixel survives only where no later region writes.
    for (int region = 0; region < 4; ++region) {
        for (uint16_t j = 0; j < lines; ++j) {
            auto offset = static_cast<uint16_t>(start + j * line_bytes + at[region]);
            for (uint16_t k = 0; k < run; ++k, ++offset) vram_write_word(offset, run_value(order[region], j, k));
        }
    }
}

void draw_256color_screen(uint16_t mode) {
    const PackedPicture* pic = nullptr;
    for (const PackedPicture& p : PICTURES) {
        if (p.mode == mode) pic = &p;
    }
    if (pic == nullptr) return;
    const uint16_t a = static_cast<uint16_t>(3 * pic->width / 4);
    uint16_t rotate = 0;
    uint32_t bank = 0;
    for (uint16_t i = 0; i < pic->blocks; ++i) {
        fill_four_ramps(static_cast<uint16_t>(pic->start_step * i), rotate, static_cast<uint16_t>(a / 3),
                        static_cast<uint16_t>(2 * a / 3), a, pic->lines);
        if (i == 0) {
            for (const char* text : pic->texts) console_text(text);
        }
        rotate = pic->rotate_stays ? 1 : static_cast<uint16_t>(rotate ^ 1);
        bank += pic->bank_step;
        gc_write(gr::BANK, static_cast<uint8_t>(bank));  // the register holds the low 8 bits
    }
    gc_write(gr::BANK, 0);
}
