// A simulated PC with the chip identified as at start-up, for running the
// hardware cursor tests' own code: the operator waits end after three
// seconds, and the state of the cursor is noted at each wait.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "display/chip_display.h"

namespace cursor_test {

struct CursorBoardOptions {
    std::string model = "KT-50X";
    uint32_t memory_kb = 0;
    std::string keys;
    std::optional<bool> mouse_driver;
    std::vector<std::string> faults;
    bool timed_waits = true;  // /t
};

// What the screen held at one operator wait.
struct WaitShot {
    std::string wait;
    uint8_t mode = 0;
    sim::CursorView cursor;
};

class CursorBoard {
public:
    explicit CursorBoard(const CursorBoardOptions& options = {});

    SimulatedPc& pc() { return pc_; }
    const sim::KtChip& chip() { return pc_.machine().chip(); }
    sim::RawFrame frame();
    uint8_t bios_mode() { return pc_.platform().peek_byte(0x40, 0x49); }

    std::vector<WaitShot> shots;

private:
    SimulatedPc pc_;
};

}  // namespace cursor_test
