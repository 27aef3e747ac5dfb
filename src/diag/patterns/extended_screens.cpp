/*
 * Binds each extended-mode test to its picture: most hand a drawing function to the shared frame,
 * which calls it back with the mode once the mode proves available. The callback takes nothing but
 * the mode, so the wide test passes its grid size through the session. The odd-byte test runs
 * outside the frame and does its own mode set, check, report and wait.
 */
#include "diag/patterns/extended_screens.h"

#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/pattern_frame.h"
#include "diag/patterns/truecolor_pictures.h"
#include "output/console.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {


void draw_session_grid(uint16_t mode) { draw_truecolor_grid(mode, session.grid_width, session.grid_height); }

void white_text(int16_t y, const char* text) { draw_text_direct(0, y, text, WHITE_TEXT); }

}  // namespace

void test_16color_mode(uint16_t mode, uint16_t timing, uint16_t variant) {
    run_pattern_frame(PatternEntry::Color16, mode, timing, variant, draw_16color_screen);
}

void test_256color_mode(uint16_t mode, uint16_t timing, uint16_t variant) {
    run_pattern_frame(PatternEntry::Color256, mode, timing, variant, draw_256color_screen);
}

void test_hicolor_mode(uint16_t mode, uint16_t timing, uint16_t variant) {
    run_pattern_frame(PatternEntry::HiColor, mode, timing, variant, draw_hicolor_screen);
}

void test_32bit_mode(uint16_t mode, uint16_t timing) {
    // The 0 only fills the variant slot; the Bits32 timing depends on mode and timing alone.
    run_pattern_frame(PatternEntry::Bits32, mode, timing, 0, draw_32bit_screen);
}

void test_truecolor_mode(uint16_t mode, uint16_t timing, uint16_t variant) {
    run_pattern_frame(PatternEntry::TrueColor, mode, timing, variant, draw_truecolor_stream);
}

void test_truecolor_wide(uint16_t mode, uint16_t width, uint16_t height, uint16_t timing) {
    // Stored before the frame starts, because draw_session_grid reads both during the callback.
    session.grid_width = width;
    session.grid_height = height;
    run_wide_pattern_frame(mode, width, timing, draw_session_grid);
}

void test_odd_byte_start(uint16_t mode) {
    set_bios_mode(static_cast<uint8_t>(mode));
    if (!bios_mode_is(mode)) {
        set_bios_mode(3);
        console_printf("Unable to run second test.  Mode 0x%2x is not available.", mode);
        mark_screen_not_available();
        dos_console_bell();
    } else {
        fill_window_odd();  // with the bank the mode set left (0)
        white_text(40, "24 bit Mode, Odd Byte Offset Start, Word Write Test.");
        white_text(48, "The block of color written above should be solid white.");
        white_text(56, "If it is not, this board has failed this test!");
    }
    // Both branches wait here, since the mode set below would wipe the message or the picture.
    wait_continue();
    set_bios_mode(3);
}
