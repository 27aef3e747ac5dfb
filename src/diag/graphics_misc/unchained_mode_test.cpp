// The 360 x 480 x 256 screen: mode 13h taken apart by hand into an
// unchained mode with a 28 MHz clock and 480 lines.
#include "diag/graphics_misc/graphics_helpers.h"
#include "diag/graphics_misc/misc_graphics.h"
#include "output/screen_lib.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

struct CrtcValue {
    uint8_t index, value;
};
// Order matters: CR11 bit 7 protects indexes 00h to 07h, and the entry for 11h sets it again, so
// they come first. CR13 = 2Dh is 45 words, the 90 bytes per line that put_pixel_x counts with.
constexpr CrtcValue CRTC_360X480[] = {
    {0x00, 0x6B}, {0x01, 0x59}, {0x02, 0x5A}, {0x03, 0x8E}, {0x04, 0x5E}, {0x05, 0x8A},
    {0x06, 0x0D}, {0x07, 0x3E}, {0x09, 0x40}, {0x10, 0xEA}, {0x11, 0xAC}, {0x12, 0xDF},
    {0x13, 0x2D}, {0x14, 0x00}, {0x15, 0xE7}, {0x16, 0x06}, {0x17, 0xE3},
};

void set_360x480() {
    scr_set_video_mode(0x12);
    set_bios_mode(0x13);
    // With chaining off, the map mask instead of the low address bits picks the plane, as
    // put_pixel_x needs.
    seq_write(sr::MEMORY_MODE, 0x06);  // unchained
    seq_write(sr::RESET, 0x01);  // synchronous reset while the clock changes
    port_out(0x3C2, 0xE7);  // 28 MHz, 480-line sync polarity
    seq_write(sr::RESET, 0x03);
    const uint8_t protect = crtc_read(cr::VERTICAL_RETRACE_END);
    // Clears the protect bit; without this the writes to the horizontal timing registers would be
    // ignored.
    crtc_write(cr::VERTICAL_RETRACE_END, 0x7F);
    for (const CrtcValue& r : CRTC_360X480) crtc_write(r.index, r.value);
    crtc_write(cr::VERTICAL_RETRACE_END, protect);
    scr_clear(0);
}

}  // namespace

void test_360x480() {
    // Asks the BIOS for the address of its 8 x 16 font, which draw_text_x reads from the session.
    const REGS font = bios_video_bytes(0x11, 0x30, 0x06, 0, 0, 0, 0, 0);
    session.font_segment = font.es;
    session.font_8x16 = font.bp;
    set_360x480();
    for (uint16_t y = 0; y < 240; ++y)
        for (uint16_t x = 0; x < 180; ++x) put_pixel_x(x, y, static_cast<uint8_t>(y));
    for (uint16_t y = 240; y < 480; ++y)
        for (uint16_t x = 180; x < 360; ++x) put_pixel_x(x, y, static_cast<uint8_t>(x - 180));
    // The four quarters show rows, columns and two diagonals. Sums are cut to 8 bits, so here 239
    // + 179 = 418 becomes colour 162.
    for (uint16_t y = 240; y < 480; ++y)
        for (uint16_t x = 0; x < 180; ++x) put_pixel_x(x, y, static_cast<uint8_t>(y - 240 + x));
    for (uint16_t y = 0; y < 240; ++y)
        for (uint16_t x = 180; x < 360; ++x) put_pixel_x(x, y, static_cast<uint8_t>(x - y + 1));
    draw_text_x(16, 11, "360x480x256 Non-Standard VGA Mode", 15, 1, 16);
    wait_continue();
    restore_text_mode();
}
