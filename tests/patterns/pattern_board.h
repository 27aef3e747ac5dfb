// A simulated PC for the pattern screen tests: the chip identified as at
// start-up, /t so that every operator wait ends by itself, and a log of the
// video BIOS calls the program makes (the calls pass on to the board).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/forwarding_platform.h"
#include "common/simulated_pc.h"
#include "platform/platform.h"

// Forwards every platform call to the installed simulated PC and keeps the
// int 10h register blocks as the program passed them.
class BiosCallLog : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;

    std::vector<REGS> calls;

    void bios_video(REGS& regs) override {
        if (before_call) before_call(regs);
        calls.push_back(regs);
        inner().bios_video(regs);
    }
    void operator_wait(const char* wait, const char* context) override {
        if (at_wait) at_wait();
        inner().operator_wait(wait, context);
    }
    // Called at each operator wait, before the simulated PC sees it, and
    // before each int 10h call.
    std::function<void()> at_wait;
    std::function<void(const REGS&)> before_call;

    // The maker's extension calls (function 12h, BL 9Ah and up) as text,
    // e.g. "A2 al=03", "A4 al=01 bh=04", "A4 al=03 ch=30", "AF al=02"; and
    // mode sets as "mode 5F".
    std::vector<std::string> timing_and_mode_calls() const;
};

struct PatternBoardOptions {
    std::string model = "KT-50X";
    uint32_t memory_kb = 0;
    bool mono_adapter = false;
    std::string keys;
    bool timed_waits = true;  // /t
    // Snapshots also just before each mode set (a signature pass has no
    // wait to take them at).
    bool snapshot_mode_sets = false;
};

// The screen as it stood at one operator wait.
struct WaitSnapshot {
    uint8_t mode = 0;                 // BIOS data byte 0449h
    std::vector<uint8_t> vram;        // all planes, interleaved (sim/raster/vga_state.h)
    std::vector<uint8_t> text;        // 32 KB at B000h (mode 7) or B800h, as the CPU reads it
    uint16_t cursor_location = 0;     // CR0E, CR0F
    uint16_t start_address = 0;       // CR0C, CR0D
    uint8_t hidden_pel = 0;
    uint8_t sr01 = 0;
    uint8_t dac[256][3] = {};

    // A text cell of a screen `columns` wide: character and attribute.
    uint8_t character(int row, int column, int columns) const { return text[(row * columns + column) * 2]; }
    uint8_t attribute(int row, int column, int columns) const { return text[(row * columns + column) * 2 + 1]; }
    // The colour number of a pixel: 16-colour planar (bytes_per_line per
    // plane), mode 13h, or the CGA modes 4 and 6 at B800h.
    int planar_pixel(int x, int y, int bytes_per_line = 80) const;
    int packed_pixel(int x, int y, int width) const { return vram[static_cast<size_t>(y) * width + x]; }
    int cga_pixel(int x, int y, int bits_per_pixel) const;
};

class PatternBoard {
public:
    explicit PatternBoard(const PatternBoardOptions& options = {});
    SimulatedPc& pc() { return pc_; }
    BiosCallLog& log() { return log_; }
    uint8_t bda_mode() { return pc_.platform().peek_byte(0x40, 0x49); }
    // One snapshot per operator wait, in order.
    const std::vector<WaitSnapshot>& snapshots() const { return snapshots_; }

private:
    SimulatedPc pc_;
    BiosCallLog log_;
    std::vector<WaitSnapshot> snapshots_;
    void take_snapshot();
};
