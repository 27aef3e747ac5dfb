/*
 * Draws test pictures and patterns byte by byte with the CPU, into video memory or into the system
 * buffer. The larger video fills go through a WindowWriter, which turns one long run of bytes into
 * window offsets and bank switches; the small patterns fit in one window and write directly. A
 * writer assumes bank 0 but does not select it, so the caller must have it selected beforehand,
 * and most fills leave a later bank selected when they return.
 */
#include "diag/bitblt/blt_pictures.h"

#include "diag/bitblt/blt_driver.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t SEED_STEP = 0x0B;

// The CPU's way through the window: one byte after another, the bank
// stepped whenever the 16-bit offset wraps.
class WindowWriter {
public:
    void put(uint8_t value) {
        vram_write(offset_, value);
        if (++offset_ == 0) next_bank();
    }
    // The gap from the end of one picture line to the next.
    void skip(uint32_t bytes) {
        // The sum is kept in 32 bits so that the carry out of the window shows. For the 64x64 box
        // at pitch 1024 the last line ends at 64576, and its gap of 960 gives 65536: offset 0 and
        // the next bank, although nothing more is drawn. One skip must stay below 64 KB, since it
        // moves a single bank step.
        const uint32_t moved = offset_ + bytes;
        offset_ = static_cast<uint16_t>(moved);
        if (moved > 0xFFFF) next_bank();
    }

private:
    void next_bank() {
        bank_ = static_cast<uint8_t>(bank_ + step_);
        select_bank(bank_);
    }
    uint16_t offset_ = 0;
    uint8_t bank_ = 0;
    // Read when the writer is constructed, so the video mode must already be set.
    uint8_t step_ = bank_steps_per_64k();
};

struct BoxShape {
    uint32_t width, height, pitch;
};

BoxShape box_shape(int shape) {
    switch (shape) {
        case 0: return {640, 480, 640};
        case 1: return {640, 240, 640};
        case 4: return {64, 64, 1024};
        default: return {160, 120, 640};
    }
}

void put_word(WindowWriter& w, uint16_t value) {
    w.put(static_cast<uint8_t>(value & 0xFF));
    w.put(static_cast<uint8_t>(value >> 8));
}

}  // namespace

void fill_box(int shape, uint8_t seed) {
    const BoxShape box = box_shape(shape);
    WindowWriter w;
    for (uint32_t y = 0; y < box.height; ++y) {
        for (uint32_t x = 0; x < box.width; ++x) {
            if (seed == 0) {
                w.put(static_cast<uint8_t>(x));
            } else {
                seed ^= SEED_STEP;
                w.put(seed);
            }
        }
        w.skip(box.pitch - box.width);
    }
}

void clear_screen() {
    // An earlier fill may have left another bank selected: 640 x 480 is 307200 bytes, which ends
    // in the fifth 64 KB window.
    select_bank(0);
    WindowWriter w;
    for (uint32_t i = 0; i < 640u * 480u; ++i) w.put(0);
}

void fill_system_buffer(int shape) {
    // Shapes other than 4 are treated as 160x120. That is 19200 bytes, so the 16-bit offset does
    // not wrap.
    const BoxShape box = box_shape(shape == 4 ? 4 : 3);
    const uint16_t segment = system_buffer_segment();
    uint16_t offset = 0;
    for (uint32_t y = 0; y < box.height; ++y)
        for (uint32_t x = 0; x < box.width; ++x) poke_byte(segment, offset++, static_cast<uint8_t>(x));
}

void fill_ramp_16() {
    WindowWriter w;
    for (uint32_t i = 0; i < 128; ++i)
        for (uint32_t j = 0; j < 256; ++j)
            for (int n = 0; n < 5; ++n) put_word(w, static_cast<uint16_t>(i * 256 + j));
}

void fill_stripes_16() {
    WindowWriter w;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 640; ++x) put_word(w, (x & 1) ? 0xF800 : 0xFFFF);
}

void fill_spectrum_24(int row_pairs) {
    constexpr uint32_t PITCH = 2048, LINE_BYTES = 1920;
    WindowWriter w;
    for (int r = 0; r < row_pairs; ++r) {
        const auto red = static_cast<uint8_t>(r);
        // For r = 0 this is 128, so s falls after every pixel; for r = 127 it is 65, so s stops at
        // 190 for the rest of the line.
        const int falling = (255 - r) / 2 + 1;
        for (int copy = 0; copy < 2; ++copy) {
            for (int k = 0; k < 256; ++k) {
                w.put(red);
                w.put(0x00);
                w.put(static_cast<uint8_t>(k));
            }
            for (int k = 0; k < 256; ++k) {
                w.put(red);
                w.put(static_cast<uint8_t>(k));
                w.put(0xFF);
            }
            uint8_t s = 0xFF;
            for (int q = 0; q < 128; ++q) {
                w.put(red);
                w.put(0xFF);
                w.put(s);
                if (q < falling) --s;
            }
            w.skip(PITCH - LINE_BYTES);
        }
    }
    select_bank(0);
}

void write_pattern_8() {
    for (uint16_t i = 0; i < 64; ++i) vram_write(i, static_cast<uint8_t>(0x18 + i % 8));
}

void write_pattern_16() {
    for (uint16_t i = 0; i < 128; ++i) {
        // A row is 8 pixels of 2 bytes, hence 16. Byte 0 (even row, even byte) gives FFh and byte
        // 16 (odd row, even byte) gives 00h, which shifts the stripes by one byte on alternate
        // rows.
        const bool odd_row = (i / 16) % 2;
        const bool odd_byte = i % 2;
        vram_write(i, odd_row != odd_byte ? 0x00 : 0xFF);
    }
}

void write_pattern_32() {
    for (uint16_t i = 0; i < 256; ++i) {
        // Each row is 32 bytes: row 0 gets FFh and row 7 gets 1Fh.
        const auto v = static_cast<uint8_t>(0xFF - 0x20 * (i / 32));
        vram_write(i, i % 4 == 3 ? 0x00 : v);
    }
}

void write_mono_pattern_8() {
    for (uint16_t i = 0; i < 64; ++i) vram_write(i, i % 2 ? 0x33 : 0xCC);
}

void write_mono_pattern_16() {
    for (uint16_t i = 0; i < 128; ++i) vram_write(i, i % 2 ? 0xCC : 0x33);
}
