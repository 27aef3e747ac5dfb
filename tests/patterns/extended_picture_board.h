// A pattern board with a mode set for drawing one extended picture: the
// BIOS font addresses read as start-up reads them, the GR09 values the
// program writes, and the board's video memory as the chip holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "patterns/pattern_board.h"

// Keeps the values the program writes to GR09 (through 3CEh), forwarding
// everything to the pattern board's own log.
class BankWriteLog : public BiosCallLog {
public:
    using BiosCallLog::BiosCallLog;
    std::vector<uint8_t> bank_writes;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;

private:
    uint8_t gc_index_ = 0;
};

class PictureBoard {
public:
    explicit PictureBoard(uint8_t mode, const PatternBoardOptions& options = {});
    PatternBoard& board() { return board_; }
    std::vector<uint8_t>& bank_writes() { return tap_.bank_writes; }
    // Video memory at a linear address (packed modes).
    uint8_t byte(uint32_t linear) const;
    // The little-endian value of `bytes` bytes from a linear address.
    uint32_t pixel(uint32_t linear, int bytes) const;
    // Colour 0-15 of pixel (x, y) of a planar mode with `pitch` bytes per row.
    uint8_t planar_colour(int x, int y, uint32_t pitch) const;

private:
    PatternBoard board_;
    BankWriteLog tap_;
};
