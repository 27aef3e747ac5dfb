/*
 * Resets the mouse driver, then has each later wait append its name, BIOS mode and cursor state to
 * shots.
 */
#include "cursor/cursor_board.h"

#include "output/mouse.h"

namespace cursor_test {

CursorBoard::CursorBoard(const ScreenBoardOptions& options) : ScreenBoard(options) {
    mouse_reset();
    at_wait_ = [this](const char* wait) { shots.push_back({wait, bios_mode(), chip().state().cursor}); };
}

}  // namespace cursor_test
