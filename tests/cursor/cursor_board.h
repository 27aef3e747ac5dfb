// The screen board for running the hardware cursor tests' own code: the
// mouse driver reset as the program resets it before its tests, and the
// state of the cursor noted at each operator wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/screen_board.h"
#include "display/chip_display.h"

namespace cursor_test {

// What the screen held at one operator wait.
struct WaitShot {
    std::string wait;
    uint8_t mode = 0;
    sim::CursorView cursor;
};

class CursorBoard : public ScreenBoard {
public:
    explicit CursorBoard(const ScreenBoardOptions& options = {});

    std::vector<WaitShot> shots;
};

}  // namespace cursor_test
