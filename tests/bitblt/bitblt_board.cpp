/*
 * Sets up the simulated PC for the BitBLT tests and turns register and window accesses into short
 * strings that the tests compare. An access is noted first and then forwarded unchanged to the
 * inner platform, so logging does not alter what the chip sees. The start-up session runs before
 * the logger is installed, so its own traffic stays out of the log.
 */
#include "bitblt/bitblt_board.h"

#include <cstdio>

#include "common/start_up_session.h"
#include "session/session.h"

namespace {
SimulatedPcOptions pc_options(const BitbltBoardOptions& o) {
    SimulatedPcOptions p;
    p.model = o.model;
    p.memory_kb = o.memory_kb;
    p.faults = o.faults;
    p.keys = o.keys;
    return p;
}
}  // namespace

void LoggingPlatform::note(const char* format, unsigned a, unsigned b) {
    if (!logging) return;
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    log.emplace_back(text);
}

uint8_t LoggingPlatform::port_in(uint16_t port) {
    if (port == 0x3CF) note("RD3CF", 0);
    return inner().port_in(port);
}

void LoggingPlatform::port_out(uint16_t port, uint8_t value) {
    if (port == 0x3CE) note("IDX=%02X", value);
    // A byte write to 3C5h does not carry its index, so the last one is kept here: 3C4h=08
    // followed by 3C5h=00 is noted as SR08=00.
    if (port == 0x3C4) seq_index_ = value;
    if (port == 0x3C5 && (seq_index_ == 0x08 || seq_index_ == 0x17)) note("SR%02X=%02X", seq_index_, value);
    inner().port_out(port, value);
}

void LoggingPlatform::port_out_word(uint16_t port, uint16_t value) {
    const unsigned index = value & 0xFF, data = value >> 8;
    if (port == 0x3CE) note("GR%02X=%02X", index, data);
    if (port == 0x3C4) {
        seq_index_ = static_cast<uint8_t>(index);
        if (index == 0x08 || index == 0x17) note("SR%02X=%02X", index, data);
    }
    inner().port_out_word(port, value);
}

uint8_t LoggingPlatform::peek_byte(uint16_t segment, uint16_t offset) {
    if (segment == 0xB800 && offset <= 0x40) note("MMIO?[%02X]", offset);
    return inner().peek_byte(segment, offset);
}

void LoggingPlatform::poke_byte(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment == 0xB800 && offset <= 0x40) note("MMIO[%02X]=%02X", offset, value);
    inner().poke_byte(segment, offset, value);
}

BitbltBoard::BitbltBoard(const BitbltBoardOptions& options) : pc_(pc_options(options)) {
    start_up_session();
    session.script_delay = 1;
    logger_.emplace(pc_.platform());
}
