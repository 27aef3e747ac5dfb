// A simulated PC with a fresh session as start-up leaves it (chip
// identified, memory size and font addresses read), which keeps the raw
// frame the monitor shows at each operator wait, for picture checks of
// display tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chip/kt_chip.h"
#include "common/simulated_pc.h"
#include "raster/raw_frame.h"

struct ScreenBoardOptions {
    std::string model = "KT-50X";
    uint32_t memory_kb = 0;
    std::vector<std::string> faults;
    std::string keys;
    std::optional<bool> mouse_driver;  // unset: the preset's
    bool timed_waits = true;           // /t
};

class ScreenBoard {
public:
    explicit ScreenBoard(const ScreenBoardOptions& options = {});

    SimulatedPc& pc() { return pc_; }
    const sim::KtChip& chip() { return pc_.machine().chip(); }
    // The BIOS data area's current mode (0449h).
    uint8_t bios_mode() { return pc_.platform().peek_byte(0x40, 0x49); }
    // The frames seen at the waits so far, and the wait names.
    const std::vector<sim::RawFrame>& frames() const { return frames_; }
    const std::vector<std::string>& wait_names() const { return wait_names_; }
    // The frame shown now.
    sim::RawFrame frame_now();
    // Keeps the frame of the last idle poll after the next wait: what a
    // screen that keeps moving while it waits showed when it saw the key.
    // Renders at every poll: for waits that a scripted key ends.
    void capture_after_next_wait() { capture_after_wait_ = true; }
    const sim::RawFrame& frame_after_wait() const { return after_wait_; }

    // A glyph row of the BIOS 8 x 16 set.
    uint8_t glyph_row(uint8_t code, int row);

protected:
    // Called at each operator wait, after its frame is kept.
    std::function<void(const char* wait)> at_wait_;

private:
    SimulatedPc pc_;
    std::vector<sim::RawFrame> frames_;
    std::vector<std::string> wait_names_;
    bool capture_after_wait_ = false;
    bool armed_ = false;
    sim::RawFrame after_wait_;
};
