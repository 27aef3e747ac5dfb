// A simulated PC with the session the BitBLT tests expect (chip
// identified, memory size read, /t so that every wait ends by itself), and
// a log of the BitBLT traffic: graphics controller writes and reads, the
// memory-mapped window at B800h, SR08 and SR17.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/forwarding_platform.h"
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
class LoggingPlatform : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
    std::vector<std::string> log;
    bool logging = true;

    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;
    uint8_t peek_byte(uint16_t segment, uint16_t offset) override;
    void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) override;

private:
    void note(const char* format, unsigned a, unsigned b = 0);
    uint8_t seq_index_ = 0;
};

class BitbltBoard {
public:
    explicit BitbltBoard(const BitbltBoardOptions& options = {});

    SimulatedPc& pc() { return pc_; }
    LoggingPlatform& logger() { return *logger_; }
    // Video memory as the chip holds it.
    uint8_t vram(uint32_t address) { return pc_.machine().chip().vram()[address]; }

private:
    SimulatedPc pc_;
    std::optional<LoggingPlatform> logger_;  // installed once the session is set up
};
