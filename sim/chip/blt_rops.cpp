#include "chip/blt_rops.h"

namespace sim {

namespace {

// Truth tables: bit 0 = f(0,0), bit 1 = f(0,1), bit 2 = f(1,0), bit 3 = f(1,1)
// for f(S, D).
struct RopRow {
    uint8_t code;
    uint8_t truth;
};

constexpr RopRow ROPS[] = {
    {0x00, 0b0000},  // 0
    {0x90, 0b0001},  // ~(S | D)
    {0x50, 0b0010},  // ~S & D
    {0xD0, 0b0011},  // ~S
    {0x09, 0b0100},  // S & ~D
    {0x0B, 0b0101},  // ~D
    {0x59, 0b0110},  // S ^ D
    {0xDA, 0b0111},  // ~(S & D)
    {0x05, 0b1000},  // S & D
    {0x95, 0b1001},  // ~(S ^ D)
    {0x06, 0b1010},  // D
    {0xD6, 0b1011},  // ~S | D
    {0x0D, 0b1100},  // S
    {0xAD, 0b1101},  // S | ~D
    {0x6D, 0b1110},  // S | D
    {0x0E, 0b1111},  // 1
};

constexpr uint8_t COPY_TRUTH = 0b1100;

}  // namespace

RasterOp raster_op(uint8_t code) {
    for (const RopRow& row : ROPS)
        if (row.code == code) return {row.truth};
    return {COPY_TRUTH};
}

}  // namespace sim
