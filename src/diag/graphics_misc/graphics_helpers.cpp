/*
 * Drives VGA registers, video memory and the DAC directly for the graphics tests. Loading glyphs
 * switches memory access to the font plane and must switch it back before text can be written.
 * Panning takes its line length from the column count that set_virtual_width leaves in the BIOS
 * data area. Text in the unchained mode is drawn dot by dot through put_pixel_x, from the font
 * address that the caller must first store in the session.
 */
#include "diag/graphics_misc/graphics_helpers.h"

#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/dac_entries.h"
#include "video/vga_registers.h"

namespace {


// Status bit `bit` read as `level`, at most RETRACE_READ_LIMIT reads.
void wait_status(uint16_t port, uint8_t bit, bool level) {
    // Running out of reads returns just like a match, so callers carry on without learning that
    // the level never came.
    for (uint32_t reads = 0; reads < RETRACE_READ_LIMIT; ++reads)
        if (((port_in(port) & bit) != 0) == level) return;
}

void write_word(uint16_t segment, uint16_t offset, uint16_t value) { poke_word(segment, offset, value); }

}  // namespace

void load_glyphs(const uint8_t* source, uint16_t first, uint16_t count) {
    open_font_plane();
    const uint32_t bytes = uint32_t{count} * 32;
    // Two glyph bytes go out per word, the earlier one in the low byte. Character 200h starts at
    // 200h * 32 = 4000h, the start of block 1.
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        vram_write_word(static_cast<uint16_t>(first * 32u + i), static_cast<uint16_t>(source[i] | source[i + 1] << 8));
    }
    // Planes 0 and 1 with odd/even addressing carry characters and attributes again; the last
    // write puts the window back at B000h for mono or B800h for colour.
    seq_write(sr::MAP_MASK, 0x03);
    seq_write(sr::MEMORY_MODE, 0x03);
    gc_write(gr::MODE, 0x10);
    gc_write(gr::MISC, (bios_data_byte(bda::VIDEO_CONTROL) & bda::CONTROL_MONO) ? 0x0A : 0x0E);
}

void set_virtual_width(uint16_t characters) {
    crtc_write(cr::OFFSET, static_cast<uint8_t>(characters / 2));
    // The BIOS teletype and pan_to both read this word, so it must agree with the line length in
    // CR13.
    write_word(bda::SEGMENT, bda::COLUMNS, characters);
}

void pan_to(uint16_t x, uint16_t y) {
    const uint16_t crtc = bios_data_word(bda::CRTC_PORT);
    const uint16_t status = static_cast<uint16_t>(crtc + 6);
    const uint16_t height = bios_data_word(bda::CHAR_HEIGHT);
    if (height == 0) return;  // no character height: nothing to pan by
    // With 16-line characters and 100 columns, x = y = 317 gives 19 * 100 + 39 = 1939, leaving row
    // scan 13 and pixel shift 5 for the retrace.
    const uint16_t start = static_cast<uint16_t>((y / height) * bios_data_word(bda::COLUMNS) + x / 8);
    // The start address is taken at the start of the retrace: write it
    // while the frame is shown. Row scan and panning then follow in the retrace.
    wait_status(status, status1::VERTICAL_RETRACE, true);
    // Leaving at the end of a retrace gives both start address bytes a whole displayed frame, so
    // no retrace falls between them.
    wait_status(status, status1::VERTICAL_RETRACE, false);
    reg_write(crtc, cr::START_LOW, static_cast<uint8_t>(start & 0xFF));
    reg_write(crtc, cr::START_HIGH, static_cast<uint8_t>(start >> 8));
    wait_status(status, status1::VERTICAL_RETRACE, true);
    reg_write(crtc, cr::PRESET_ROW_SCAN, static_cast<uint8_t>(y % height));
    port_in(status);  // the attribute flip-flop to the index
    // The index goes out with the palette access bit set, since an index write without it would
    // blank the screen.
    port_out(port::AC_WRITE, ar::HORIZONTAL_PANNING | ar::PALETTE_ACCESS);
    port_out(port::AC_WRITE, static_cast<uint8_t>(x % 8));
}

void set_split_line(uint16_t line) {
    const uint16_t status = bios_status_port();
    // A retrace already under way may be nearly over, so it is left to end and the next one is
    // caught at its start.
    if (port_in(status) & status1::VERTICAL_RETRACE) wait_status(status, status1::VERTICAL_RETRACE, false);
    wait_status(status, status1::VERTICAL_RETRACE, true);
    reg_write(0x3D4, 0x18, static_cast<uint8_t>(line & 0xFF));
    const uint8_t overflow = reg_read(0x3D4, 0x07);
    // Bit 8 of the line moves to CR07 bit 4: 480 is 1E0h, so CR18 gets E0h and this bit is set.
    // Bit 9 is cleared below, which limits the line to 511.
    reg_write(0x3D4, 0x07, static_cast<uint8_t>((overflow & ~0x10) | ((line >> 4) & 0x10)));
    const uint8_t max_scan = reg_read(0x3D4, 0x09);
    reg_write(0x3D4, 0x09, static_cast<uint8_t>(max_scan & ~0x40));
}

// Nothing else runs between the map mask and the store in this program;
// a program with interrupt handlers that touch SR02 would mask them here.
void put_pixel_x(uint16_t x, uint16_t y, uint8_t colour) {
    // Four neighbouring pixels share one address, one in each plane: x = 6, y = 1 is plane 2 (mask
    // 04h) at offset 91.
    seq_write(sr::MAP_MASK, static_cast<uint8_t>(1u << (x % 4)));
    vram_write(static_cast<uint16_t>(90u * y + x / 4u), colour);
}

void draw_text_x(uint16_t y, uint16_t x, const char* text, uint8_t colour, int scale, int height) {
    const int dot = scale < 1 ? 1 : scale;
    const int lines = scale < 1 ? 2 : scale;
    for (int c = 0; text[c] != 0; ++c) {
        const auto code = static_cast<uint8_t>(text[c]);
        const int left = x + c * 8 * dot;
        for (int row = 0; row < height; ++row) {
            // Each glyph takes 16 bytes, so a height above 16 would run on into the next
            // character.
            const uint8_t bits =
                peek_byte(session.font_segment, static_cast<uint16_t>(session.font_8x16 + code * 16 + row));
            for (int bit = 0; bit < 8; ++bit) {
                if (!(bits & (0x80 >> bit))) continue;
                for (int line = 0; line < lines; ++line)
                    for (int d = 0; d < dot; ++d)
                        put_pixel_x(static_cast<uint16_t>(left + bit * dot + d),
                                    static_cast<uint16_t>(y + row * lines + line), colour);
            }
        }
    }
}

void load_color_wheel() {
    for (int group = 0; group < 8; ++group) {
        for (uint8_t k = 0; k < 32; ++k) {
            // Up runs from 0 to 62 and down from 63 to 1, within the DAC's 6 bits, so each group
            // fades from about where the last one ended: black, red, yellow, green, cyan, blue,
            // magenta, white and back to black.
            const auto up = static_cast<uint8_t>(2 * k), down = static_cast<uint8_t>(63 - 2 * k);
            const auto index = static_cast<uint8_t>(group * 32 + k);
            switch (group) {
            case 0: dac_write_entry(index, {up, 0, 0}); break;
            case 1: dac_write_entry(index, {63, up, 0}); break;
            case 2: dac_write_entry(index, {down, 63, 0}); break;
            case 3: dac_write_entry(index, {0, 63, up}); break;
            case 4: dac_write_entry(index, {0, down, 63}); break;
            case 5: dac_write_entry(index, {up, 0, 63}); break;
            case 6: dac_write_entry(index, {63, up, 63}); break;
            default: dac_write_entry(index, {down, down, down}); break;
            }
        }
    }
}

void load_rgb_ramps() {
    for (uint8_t j = 0; j < 64; ++j) dac_write_entry(j, {j, 0, 0});
    for (uint8_t j = 0; j < 64; ++j) dac_write_entry(static_cast<uint8_t>(64 + j), {0, j, 0});
    for (uint8_t j = 0; j < 64; ++j) dac_write_entry(static_cast<uint8_t>(128 + j), {0, 0, j});
    for (uint8_t j = 0; j < 64; ++j) dac_write_entry(static_cast<uint8_t>(192 + j), {j, j, j});
}

void wait_blank_end() {
    wait_status(port::STATUS_COLOR, status1::DISPLAY_INACTIVE, true);
    wait_status(port::STATUS_COLOR, status1::DISPLAY_INACTIVE, false);
}

void rotate_dac_entry(uint8_t n) {
    wait_blank_end();
    // Only one entry moves per call; the caller steps n to shift the whole palette.
    const DacColor colour = dac_read_entry(n);
    wait_blank_end();
    dac_write_entry(static_cast<uint8_t>(n - 1), colour);
}

// Function 01h only looks, so the key stays in the buffer for a later read.
uint8_t key_waiting() {
    REGS r;
    r.ax = 0x0100;
    bios_keyboard(r);
    return (r.flags & 0x40) ? 0 : 1;  // zero flag: no key
}

// The cast wraps the colour: x = 284 gives 255, x = 285 gives 0 and x = 286 gives 1 again.
void draw_palette_bars() {
    for (uint16_t row = 0; row < 200; ++row)
        for (uint16_t x = 30; x <= 286; ++x)
            poke_byte(0xA000, static_cast<uint16_t>(320 * row + x), static_cast<uint8_t>(x - 29));
}
