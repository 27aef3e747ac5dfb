#include "cursor/cursor_board.h"

#include "output/mouse.h"
#include "output/screen_lib.h"
#include "session/session.h"
#include "video/chip_id.h"

namespace cursor_test {

namespace {
SimulatedPcOptions pc_options(const CursorBoardOptions& o) {
    SimulatedPcOptions pc;
    pc.model = o.model;
    pc.memory_kb = o.memory_kb;
    pc.keys = o.keys;
    pc.mouse_driver = o.mouse_driver;
    pc.faults = o.faults;
    return pc;
}
}  // namespace

CursorBoard::CursorBoard(const CursorBoardOptions& options) : pc_(pc_options(options)) {
    session = TestSession{};
    reset_session();
    scr_reset();
    identify_chip();
    if (session.family_code >= 2) read_memory_size();
    session.script_delay = options.timed_waits ? 1 : 0;
    mouse_reset();
    pc_.platform().set_wait_hook([this](const char* wait, const char*) {
        shots.push_back({wait, bios_mode(), chip().state().cursor});
    });
}

sim::RawFrame CursorBoard::frame() {
    sim::RawFrame f;
    sim::render_chip(chip(), pc_.machine().clock().now_ns(), f);
    return f;
}

}  // namespace cursor_test
