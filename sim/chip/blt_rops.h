// The BitBLT engine's raster operations: GR32 names one of the sixteen
// functions of a source byte S and a destination byte D, bit by bit. Each
// code is listed with its function; a code outside the list acts as the
// plain copy 0Dh.
//
//   00h  0 (black)        90h  ~(S | D)        50h  ~S & D         D0h  ~S
//   09h  S & ~D           0Bh  ~D              59h  S ^ D          DAh  ~(S & D)
//   05h  S & D            95h  ~(S ^ D)        06h  D (no change)  D6h  ~S | D
//   0Dh  S (copy)         ADh  S | ~D          6Dh  S | D          0Eh  1 (white)
#pragma once

#include <cstdint>

namespace sim {

// A function as its truth table: bit (2*s + d) holds the result for the
// source bit s and destination bit d.
struct RasterOp {
    uint8_t truth;

    bool reads_destination() const { return ((truth >> 1) ^ truth) & 0x5; }
    uint8_t apply(uint8_t s, uint8_t d) const {
        const auto lane = [this](int n) { return static_cast<uint8_t>((truth >> n) & 1 ? 0xFF : 0x00); };
        return static_cast<uint8_t>((lane(0) & ~s & ~d) | (lane(1) & ~s & d) | (lane(2) & s & ~d) |
                                    (lane(3) & s & d));
    }
};

RasterOp raster_op(uint8_t code);

}  // namespace sim
