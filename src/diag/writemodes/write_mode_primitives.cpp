/*
 * Programs the graphics and sequencer registers for the extended write modes and then draws
 * through the video window. The expansion routines share one frame: begin_expansion switches the
 * mode on, the routine loads bank and colours and writes its data, and end_expansion switches the
 * mode off. The bank and colour registers are not put back, so they keep their last values for
 * whatever draws next. byte_expand and fill_window_bytes stand outside the frame and draw in
 * whatever mode the caller has set.
 */
#include "diag/writemodes/write_mode_primitives.h"

#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t ALL_PIXELS = 0xFF;
// The step of 50h equals the 80 groups of a band, so each band continues where the last one ended.
// Bases 0, 50h and A0h cover colours 00h to EFh once, and base + k never overflows a byte.
constexpr uint8_t BAND_STEP = 0x50, BAND_WRAP = 0xF0;

void or_bits(uint8_t index, uint8_t bits) { gc_write(index, static_cast<uint8_t>(gc_read(index) | bits)); }
// Undoes or_bits only if the bits were clear before it: 40h OR 04h gives 44h, and XOR 04h gives
// 40h again. Bits already set on entry would come out cleared.
void xor_bits(uint8_t index, uint8_t bits) { gc_write(index, static_cast<uint8_t>(gc_read(index) ^ bits)); }

// Extended write mode on: GR0B and GR05 bits in, all pixels enabled.
void begin_expansion(uint8_t gr0b_bits, uint8_t write_mode) {
    or_bits(gr::CONFIG, gr0b_bits);
    or_bits(gr::MODE, write_mode);
    seq_write(sr::MAP_MASK, ALL_PIXELS);
}

void end_expansion(uint8_t gr0b_bits, uint8_t write_mode) {
    xor_bits(gr::MODE, write_mode);
    seq_write(sr::MAP_MASK, sr::MAP_MASK_ALL_PLANES);
    // Last, so the extension stays on until the write mode and the map mask are back.
    xor_bits(gr::CONFIG, gr0b_bits);
}

}  // namespace

uint8_t next_band_colour(uint8_t base) {
    base = static_cast<uint8_t>(base + BAND_STEP);
    return base == BAND_WRAP ? 0 : base;
}

void band_cpu(uint32_t offset, uint8_t bank, uint8_t base, int pixel_bytes) {
    const uint8_t bank_step = bank_steps_per_64k();
    gc_write(gr::BANK, bank);
    // The bank already holds the 64 KB part. Linear 71680 (row 112, one byte per pixel) arrives
    // with the bank for 64 KB and starts at 6144.
    uint32_t at = offset & 0xFFFF;
    for (int row = 0; row < BAND_ROWS; ++row) {
        for (int k = 0; k < BAND_GROUPS; ++k) {
            const uint8_t colour = static_cast<uint8_t>(base + k);
            for (int byte = 0; byte < 8 * pixel_bytes; ++byte) {
                vram_write(static_cast<uint16_t>(at), colour);
                if (++at == 0x10000) {  // the next byte lies in the next 64 KB
                    at = 0;
                    bank = static_cast<uint8_t>(bank + bank_step);
                    gc_write(gr::BANK, bank);
                }
            }
        }
    }
}

void band_expand(uint16_t offset, uint8_t bank, uint8_t base, int pixel_bytes, uint8_t gr0b_bits, uint8_t data) {
    begin_expansion(gr0b_bits, gr::WRITE_MODE_4);
    gc_write(gr::BANK, bank);
    uint16_t at = offset;
    for (int row = 0; row < BAND_ROWS; ++row) {
        for (int k = 0; k < BAND_GROUPS; ++k) {
            const uint8_t colour = static_cast<uint8_t>(base + k);
            gc_write(gr::ENABLE_SET_RESET, colour);
            if (pixel_bytes == 2) gc_write(gr::ENABLE_SET_RESET_HIGH, colour);
            vram_write(at++, data);
        }
    }
    end_expansion(gr0b_bits, gr::WRITE_MODE_4);
}

void scroll_latches(uint16_t source, uint32_t count, uint8_t last_bank, uint8_t bank_step, bool x8) {
    const uint8_t gr0b_bits = x8 ? X8_WITH_LATCHES : 0;
    or_bits(gr::MODE, gr::WRITE_MODE_1);
    if (x8) or_bits(gr::CONFIG, gr0b_bits);
    seq_write(sr::MAP_MASK, ALL_PIXELS);
    // Banks and addresses go upwards and the source lies above the target, so each address is read
    // before a later copy overwrites it. The wider counter cannot wrap at 255.
    for (unsigned bank = 0; bank <= last_bank; bank += bank_step) {
        gc_write(gr::BANK, static_cast<uint8_t>(bank));
        for (uint32_t i = 0; i < count; ++i) {
            vram_read(static_cast<uint16_t>(source + i));  // loads the latches
            vram_write(static_cast<uint16_t>(i), 0xFF);    // write mode 1 stores them
        }
    }
    xor_bits(gr::MODE, gr::WRITE_MODE_1);
    seq_write(sr::MAP_MASK, sr::MAP_MASK_ALL_PLANES);
    if (x8) xor_bits(gr::CONFIG, gr0b_bits);
}

// The bank is set once, so one call reaches at most 65536 addresses; beyond that the offset would
// wrap to 0.
void fill_expand(uint8_t gr0b_bits, uint8_t bank, uint8_t data, uint32_t count, uint8_t background,
                 uint8_t foreground) {
    begin_expansion(gr0b_bits, gr::WRITE_MODE_5);
    gc_write(gr::BANK, bank);
    gc_write(gr::SET_RESET, background);
    gc_write(gr::ENABLE_SET_RESET, foreground);
    gc_write(gr::SET_RESET_HIGH, background);
    gc_write(gr::ENABLE_SET_RESET_HIGH, foreground);
    for (uint32_t i = 0; i < count; ++i) vram_write(static_cast<uint16_t>(i), data);
    end_expansion(gr0b_bits, gr::WRITE_MODE_5);
}

void glyph_expand(uint16_t glyph_segment, uint16_t glyph_offset, uint16_t offset, uint8_t bank, uint8_t write_mode,
                  uint8_t gr0b_bits, int pixel_bytes) {
    gc_write(gr::BANK, bank);
    begin_expansion(gr0b_bits, write_mode);
    if (pixel_bytes == 2) {
        gc_write(gr::ENABLE_SET_RESET, 0xFF);
        gc_write(gr::ENABLE_SET_RESET_HIGH, 0xFF);
    } else {
        gc_write(gr::ENABLE_SET_RESET, 0x0F);
    }
    for (uint16_t line = 0; line < 16; ++line) {
        vram_write(static_cast<uint16_t>(offset + line * 80),
                   peek_byte(glyph_segment, static_cast<uint16_t>(glyph_offset + line)));
    }
    end_expansion(gr0b_bits, write_mode);
}

void byte_expand(uint8_t data, uint16_t offset, uint8_t foreground, uint8_t bank) {
    gc_write(gr::BANK, bank);
    gc_write(gr::ENABLE_SET_RESET, foreground);
    gc_write(gr::ENABLE_SET_RESET_HIGH, foreground);
    vram_write(offset, data);
}

// Writes without reading, so latches loaded earlier stay in force: with 0Fh latched and the XOR
// function set, value 0Eh stores 01h.
void fill_window_bytes(uint8_t value) {
    for (uint32_t offset = 0; offset < 0xFFFF; ++offset) vram_write(static_cast<uint16_t>(offset), value);
}
