// A simulated PC with the session the BitBLT tests expect (chip
// identified, memory size read, /t so that every wait ends by itself), and
// a log of the BitBLT traffic: graphics controller writes and reads, the
// memory-mapped window at B800h, SR08 and SR17.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "platform/platform.h"

struct BitbltBoardOptions {
    std::string model = "KT-50X";
    uint32_t memory_kb = 0;
    std::vector<std::string> faults;
    std::string keys;
};

// Forwards to the simulated PC and notes what the BitBLT driver does:
// "GR20=7F" (a word write to 3CEh), "IDX=31" (index byte), "RD3CF",
// "MMIO[08]=7F", "MMIO?[40]" (a read), "SR08=00", "SR17=04".
class LoggingPlatform : public Platform {
public:
    explicit LoggingPlatform(Platform& inner) : inner_(inner) {}
    std::vector<std::string> log;
    bool logging = true;

    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;
    uint8_t peek_byte(uint16_t segment, uint16_t offset) override;
    void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t peek_word(uint16_t s, uint16_t o) override { return inner_.peek_word(s, o); }
    void poke_word(uint16_t s, uint16_t o, uint16_t v) override { inner_.poke_word(s, o, v); }
    uint16_t alloc_conventional(uint32_t bytes) override { return inner_.alloc_conventional(bytes); }
    void bios_video(REGS& r) override { inner_.bios_video(r); }
    void bios_keyboard(REGS& r) override { inner_.bios_keyboard(r); }
    void mouse_call(REGS& r) override { inner_.mouse_call(r); }
    bool key_pending() override { return inner_.key_pending(); }
    int read_key() override { return inner_.read_key(); }
    uint32_t time_seconds() override { return inner_.time_seconds(); }
    uint32_t time_ms() override { return inner_.time_ms(); }
    void local_time_text(char out[25]) override { inner_.local_time_text(out); }
    void console_write(const char* b, size_t n) override { inner_.console_write(b, n); }
    std::FILE* open_file(const char* n, const char* m) override { return inner_.open_file(n, m); }
    int rename_file(const char* a, const char* b) override { return inner_.rename_file(a, b); }
    int replace_file(const char* a, const char* b) override { return inner_.replace_file(a, b); }
    int remove_file(const char* n) override { return inner_.remove_file(n); }
    void operator_wait(const char* w, const char* c) override { inner_.operator_wait(w, c); }

private:
    void note(const char* format, unsigned a, unsigned b = 0);
    Platform& inner_;
    uint8_t seq_index_ = 0;
};

class BitbltBoard {
public:
    explicit BitbltBoard(const BitbltBoardOptions& options = {});
    ~BitbltBoard();

    SimulatedPc& pc() { return pc_; }
    LoggingPlatform& logger() { return logger_; }
    // Video memory as the chip holds it.
    uint8_t vram(uint32_t address) { return pc_.machine().chip().vram()[address]; }

private:
    SimulatedPc pc_;
    LoggingPlatform logger_;
    Platform* previous_;
};
