// A simulated PC for the pattern screen tests: the chip identified as at
// start-up, /t so that every operator wait ends by itself, and a log of the
// video BIOS calls the program makes (the calls pass on to the board).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "platform/platform.h"

// Forwards every platform call to the installed simulated PC and keeps the
// int 10h register blocks as the program passed them.
class BiosCallLog : public Platform {
public:
    explicit BiosCallLog(Platform& inner);
    ~BiosCallLog() override;
    BiosCallLog(const BiosCallLog&) = delete;
    BiosCallLog& operator=(const BiosCallLog&) = delete;

    std::vector<REGS> calls;

    uint8_t port_in(uint16_t port) override { return inner_.port_in(port); }
    void port_out(uint16_t port, uint8_t value) override { inner_.port_out(port, value); }
    void port_out_word(uint16_t port, uint16_t value) override { inner_.port_out_word(port, value); }
    uint8_t peek_byte(uint16_t s, uint16_t o) override { return inner_.peek_byte(s, o); }
    void poke_byte(uint16_t s, uint16_t o, uint8_t v) override { inner_.poke_byte(s, o, v); }
    uint16_t peek_word(uint16_t s, uint16_t o) override { return inner_.peek_word(s, o); }
    void poke_word(uint16_t s, uint16_t o, uint16_t v) override { inner_.poke_word(s, o, v); }
    uint16_t alloc_conventional(uint32_t bytes) override { return inner_.alloc_conventional(bytes); }
    void bios_video(REGS& regs) override {
        if (before_call) before_call(regs);
        calls.push_back(regs);
        inner_.bios_video(regs);
    }
    void bios_keyboard(REGS& regs) override { inner_.bios_keyboard(regs); }
    void mouse_call(REGS& regs) override { inner_.mouse_call(regs); }
    bool key_pending() override { return inner_.key_pending(); }
    int read_key() override { return inner_.read_key(); }
    uint32_t time_seconds() override { return inner_.time_seconds(); }
    uint32_t time_ms() override { return inner_.time_ms(); }
    void local_time_text(char out[25]) override { inner_.local_time_text(out); }
    void console_write(const char* bytes, size_t count) override { inner_.console_write(bytes, count); }
    std::FILE* open_file(const char* name, const char* mode) override { return inner_.open_file(name, mode); }
    int rename_file(const char* from, const char* to) override { return inner_.rename_file(from, to); }
    int replace_file(const char* from, const char* to) override { return inner_.replace_file(from, to); }
    int remove_file(const char* name) override { return inner_.remove_file(name); }
    void operator_wait(const char* wait, const char* context) override {
        if (at_wait) at_wait();
        inner_.operator_wait(wait, context);
    }
    // Called at each operator wait, before the simulated PC sees it, and
    // before each int 10h call.
    std::function<void()> at_wait;
    std::function<void(const REGS&)> before_call;

    // The maker's extension calls (function 12h, BL 9Ah and up) as text,
    // e.g. "A2 al=03", "A4 al=01 bh=04", "A4 al=03 ch=30", "AF al=02"; and
    // mode sets as "mode 5F".
    std::vector<std::string> timing_and_mode_calls() const;

private:
    Platform& inner_;
    ScopedPlatform installed_;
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
    std::vector<uint8_t> vram;        // all planes, interleaved (sim/chip/vga_state.h)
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
