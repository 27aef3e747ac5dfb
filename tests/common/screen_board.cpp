/*
 * Starts a session on a simulated PC, then hooks its operator waits and idle polls to render the
 * chip's picture at those moments.
 */
#include "common/screen_board.h"

#include "common/start_up_session.h"
#include "display/chip_display.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

SimulatedPcOptions pc_options(const ScreenBoardOptions& o) {
    SimulatedPcOptions p;
    p.model = o.model;
    p.memory_kb = o.memory_kb;
    p.faults = o.faults;
    p.keys = o.keys;
    p.mouse_driver = o.mouse_driver;
    return p;
}

}  // namespace

ScreenBoard::ScreenBoard(const ScreenBoardOptions& options) : pc_(pc_options(options)) {
    start_up_session();
    // Set after start_up_session(), which replaces the whole session and would lose it.
    session.script_delay = options.timed_waits ? 1 : 0;
    REGS r;
    // Video BIOS function 1130h with BH = 6 returns the address of the 8 x 16 font in ES:BP.
    r.ax = 0x1130;
    r.bx = 0x0600;
    bios_video(r);
    session.font_segment = r.es;
    session.font_8x16 = r.bp;

    pc_.platform().set_wait_hook([this](const char* wait, const ScreenLabel&) {
        wait_names_.emplace_back(wait);
        frames_.push_back(frame_now());
        if (capture_after_wait_) {
            capture_after_wait_ = false;
            armed_ = true;
        }
        if (at_wait_) at_wait_(wait);
    });
    pc_.platform().set_idle_hook([this] {
        // Each poll overwrites the last, so the frame left is the newest one.
        if (armed_) after_wait_ = frame_now();
    });
}

sim::RawFrame ScreenBoard::frame_now() {
    sim::RawFrame f;
    sim::render_chip(chip(), pc_.machine().clock().now_ns(), f);
    return f;
}

uint8_t ScreenBoard::glyph_row(uint8_t code, int row) {
    // Glyphs lie 16 bytes apart: row 3 of code 41h is at 16 * 65 + 3 = 1043 from the font's start.
    return peek_byte(session.font_segment, static_cast<uint16_t>(session.font_8x16 + 16 * code + row));
}
