// The colour expansion screens: write mode 4 bands and write mode 5 fills,
// the BIOS font through write modes 4 and 5, the banner bitmap, and the
// common start of every write mode screen.
#include <initializer_list>

#include "diag/writemodes/write_mode_common.h"
#include "diag/writemodes/write_mode_primitives.h"
#include "diag/writemodes/write_mode_tests.h"
#include "session/session.h"
#include "output/console.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/banner_image.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint32_t SCREEN_ADDRESSES = 38400;  // 480 rows of 80 expanded addresses
constexpr int LAST_FILL_BAND_ROW = 448;

// Rows 0, 16, ..., 448 of write mode 4 bands with `data`.
void fill_bands(const ExpandSetup& setup, uint8_t data) {
    uint8_t base = 0;
    for (int row = 0; row <= LAST_FILL_BAND_ROW; row += BAND_ROWS) {
        // Each address expands to eight pixels, so a row takes 80 addresses. The last band starts
        // at 448 * 80 = 35840, still inside the window of bank 0.
        band_expand(static_cast<uint16_t>(row * BAND_GROUPS), 0, base, setup.pixel_bytes, setup.gr0b_bits, data);
        base = next_band_colour(base);
    }
}

void fill_screen(const ExpandSetup& setup) {
    fill_expand(setup.gr0b_bits, 0, 0xFF, SCREEN_ADDRESSES, setup.background, setup.foreground);
}

}  // namespace

void report_mode_unavailable(uint8_t mode) {
    set_bios_mode(3);
    console_text("Unable to run test!\n");
    console_printf("Mode %Xh is unavailable.\n", mode);
    console_text("Press any key to continue...\n");
    dos_console_bell();
    mark_screen_not_available();
    session.write_mode_last_key = static_cast<uint8_t>(wait_step_key());
}

// On false, text mode is already set and the key is recorded, so callers return at once.
bool write_mode_start(uint8_t mode) {
    set_bios_mode(mode);
    if (bios_mode_is(mode)) return true;
    report_mode_unavailable(mode);
    return false;
}

// Each colour is a single byte. The 16-bit mode loads it into both the low and the high register,
// so background A0h becomes pixel A0A0h.
ExpandSetup expand_setup(uint8_t mode) {
    if (mode == 0x64) return {2, EXPAND_X16, 0xA0, 0x04, 0xFF};
    return {1, EXPAND_X8, 0x04, 0x02, 0x0F};
}

void test_wm4_fill(uint8_t mode, uint8_t data) {
    if (!write_mode_start(mode)) return;
    const ExpandSetup setup = expand_setup(mode);
    for (;;) {
        fill_bands(setup, data);
        if (data == 0x55 || data == 0xAA) name_screen_step("mask %02Xh", data);
        poll_step_key();
        session.write_mode_last_key = static_cast<uint8_t>(wait_step_key());
        // Write mode 4 leaves the pixels of clear bits alone. AAh drawn over 55h in the same band
        // colours therefore fills the gaps and completes the bands.
        if (data != 0x55) break;
        data = 0xAA;  // the second mask screen
    }
    set_bios_mode(3);
}

void test_wm5_masks(uint8_t mode) {
    if (!write_mode_start(mode)) return;
    const ExpandSetup setup = expand_setup(mode);
    // Write mode 5 paints clear bits too, in the background colour, so each mask replaces the
    // whole previous screen without a clear.
    for (uint8_t data : {0x00, 0x33, 0x66, 0xCC, 0xFF}) {
        fill_expand(setup.gr0b_bits, 0, data, SCREEN_ADDRESSES, setup.background, setup.foreground);
        name_screen_step("mask %02Xh", data);
        session.write_mode_last_key = static_cast<uint8_t>(wait_step_key());
    }
    set_bios_mode(3);
}

void test_text_write(uint8_t mode, uint8_t write_mode) {
    if (!write_mode_start(mode)) return;
    const ExpandSetup setup = expand_setup(mode);
    // Must come before the glyphs: it also leaves the background in GR00, which glyph_expand does
    // not load but write mode 5 uses for clear bits.
    fill_screen(setup);
    for (unsigned r = 0; r < 16; ++r) {
        for (unsigned k = 0; k < 16; ++k) {
            const unsigned code = 16 * r + k;
            // Halving gives the address: code 0 lands at (19 + 80 * 192) / 2 = 7689, row 96,
            // address 9. The next code is 4 addresses (32 pixels) on, the next line of codes 1440
            // addresses (18 rows) down.
            const unsigned x = 19 + 8 * k, y = 192 + 36 * r;
            glyph_expand(session.font_segment, static_cast<uint16_t>(session.font_8x16 + 16 * code),
                         static_cast<uint16_t>((x + 80 * y) / 2), 0, write_mode, setup.gr0b_bits, setup.pixel_bytes);
        }
    }
    session.write_mode_last_key = static_cast<uint8_t>(wait_step_key());
    set_bios_mode(3);
}

void test_bitmap_conversion(uint8_t mode) {
    if (!write_mode_start(mode)) return;
    const ExpandSetup setup = expand_setup(mode);
    fill_screen(setup);
    // Set once for the whole image, as byte_expand loads just the bank and the colour.
    gc_write(gr::CONFIG, setup.gr0b_bits);
    gc_write(gr::MODE, 0x44);
    seq_write(sr::MAP_MASK, 0xFF);
    uint16_t offset = BANNER_START;
    // Pairs of a byte and its repeat count. The end mark is tested in the byte position alone, so
    // a count may equal it.
    for (size_t i = 0; BANNER_IMAGE[i] != BANNER_END; i += 2) {
        const auto inverted = static_cast<uint8_t>(~BANNER_IMAGE[i]);
        for (uint16_t n = 0; n < BANNER_IMAGE[i + 1]; ++n) byte_expand(inverted, offset++, setup.glyph_colour, 0);
    }
    session.write_mode_last_key = static_cast<uint8_t>(wait_step_key());
    set_bios_mode(3);
}
