/*
 * Prepares the mode-12h screen of the cursor tests, paces their loops and returns them to text
 * mode. The session's cursor_variant selects both the patterns and the title, so it must be set
 * before cursor_setup_screen. A click noted by cursor_loop_should_stop travels in cursor_aborted
 * to cursor_end_test, which then skips the operator's wait.
 */
#include "diag/cursor/cursor_frame.h"

#include "diag/cursor/cursor_items.h"
#include "diag/cursor/cursor_patterns.h"
#include "diag/cursor/cursor_registers.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t BANKS_CLEARED[] = {16, 32};  // after the bank the mode set left (0)

// The palette the inverted pixels show (the inverse of each mode-12h index).
constexpr uint8_t INVERTED_COLOURS[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr uint8_t BLACK_COLOURS[16][3] = {};

// The counter is 32 bits wide because a 16-bit one would wrap to 0 before reaching 10000h and the
// loop would not end.
void fill_window_with_zero() {
    for (uint32_t offset = 0; offset < 0x10000; ++offset) vram_write(static_cast<uint16_t>(offset), 0x00);
}

// The whole store area, and the first 192 KB of the planes, cleared with
// the display refresh off.
void clear_video_memory() {
    seq_write(sr::MEMORY_TIMING, static_cast<uint8_t>(seq_read(sr::MEMORY_TIMING) & sr::MEMORY_TIMING_KEPT_BITS));
    bios_display_refresh(false);
    gc_write(gr::MISC, 0x00);
    fill_window_with_zero();
    for (uint8_t bank : BANKS_CLEARED) {
        gc_write(gr::BANK, bank);
        fill_window_with_zero();
    }
    gc_write(gr::BANK, 0);
    bios_display_refresh(true);
}

// Variants 1 and 5 show the two cursor colours, 2 and 6 the inverted pixels; the rest get the
// numbered patterns. Each builder returns the length it filled, so a 32x32 pattern sends only its
// own bytes from a buffer sized for 64x64.
void write_variant_patterns() {
    uint8_t bytes[ATTRIBUTE_PATTERN_64_BYTES];
    const bool large = cursor_is_64x64();
    switch (session.cursor_variant) {
    case 1: case 5:
        write_store_planar(PLANAR_STORE_OFFSET, {bytes, build_colours_pattern(large, bytes)});
        break;
    case 2: case 6:
        write_store_planar(PLANAR_STORE_OFFSET, {bytes, build_inverted_pattern(large, bytes)});
        load_dac_block_f0(INVERTED_COLOURS);
        break;
    default:
        write_numbered_patterns(true, PLANAR_STORE_OFFSET);
        break;
    }
}

// x = 99 to 533, each colour 1 to 15 for 15 lines in turn.
void draw_vertical_lines() {
    // The 435 columns make 29 bands: colour 1 covers x = 99 to 113, colour 15 is followed by 1
    // again, and the last band has colour 14.
    int colour = 1, used = 0;
    for (int x = 99; x <= 533; ++x) {
        scr_set_color(colour);
        scr_move_to(x, 0);
        scr_line_to(x, 479);
        if (++used == 15) {
            used = 0;
            colour = colour == 15 ? 1 : colour + 1;
        }
    }
}

}  // namespace

// Mode 6Dh is still set on return, so the caller has to set its own mode afterwards.
void measure_cursor_memory_flag() {
    save_scratch_registers();
    bios_set_a2_a3(0x07, 0x00);
    set_bios_mode(0x6D);
    session.cursor_memory_flag = (seq_read(sr::MEMORY_TIMING) & sr::MEMORY_TIMING_STORE_FLAG) ? 16 : 4;
    restore_scratch_registers();
}

void cursor_setup_screen() {
    session.cursor_aborted = 0;  // a click ends only the test it was made in
    // Must come before the mode-12h set, because the measurement changes the video mode.
    if (session.memory_code > 2) measure_cursor_memory_flag();
    scr_set_video_mode(0x12);
    bios_video_bytes(0x10, 0x01, 0x3F, 0, 0, 0, 0, 0);  // border colour 3Fh
    unlock_extended();
    if (session.family_code >= 3 && session.memory_code >= 2) clear_video_memory();
    write_variant_patterns();
    draw_vertical_lines();
    scr_set_color(15);
    scr_set_text_position(1, 1);
    scr_out_text(" Hardware Graphics Cursor Tests                 ");
    scr_set_text_position(2, 1);
    // The mask keeps the index within the first eight titles, those of the mode-12h tests.
    scr_out_text(CURSOR_ITEMS[session.cursor_variant & 7]);
}

void cursor_end_test() {
    if (!session.cursor_aborted) wait_continue();
    cursor_enable(false);
    load_dac_block_f0(BLACK_COLOURS);
    scr_set_video_mode(color_io_selected() ? 3 : 7);
}

// The mouse is asked first, so when a click and a key are both waiting the loop counts as aborted.
bool cursor_loop_should_stop() {
    if (mouse_left_pressed()) {
        session.cursor_aborted = 1;
        return true;
    }
    return key_pending();
}

// Neither keys nor mouse are polled here; input made meanwhile is noticed at the next
// cursor_loop_should_stop.
void cursor_step_wait() {
    const uint32_t first = time_seconds();
    while (time_seconds() == first) {
    }
}

void cursor_black_and_white() {
    cursor_set_color(0, 0, 0, 0);
    cursor_set_color(1, 63, 63, 63);
}

// One index write is enough for 48 data bytes, since the DAC moves to the next register after
// every third. The pointer carries no length, so the caller must supply 16 triples.
void load_dac_block_f0(const uint8_t (*colours)[3]) {
    port_out(0x3C8, 0xF0);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) port_out(0x3C9, colours[i][c]);
}
