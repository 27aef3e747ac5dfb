// Faults in the blocks that only some families of the chip have.
#pragma once

#include <string>

#include "board/board_config.h"
#include "board/fault.h"

namespace sim {

// Whether the board's chip has the block a fault lies in (the BitBLT engine,
// the signature generator, the hardware cursor): a fault in a block the chip
// lacks would change nothing and the board would pass as good. (Register
// faults are not checked: the fault matrix tries them on every family.)
// Message as for parse_fault.
bool fault_fits_chip(const Fault& fault, const BoardConfig& board, std::string& error);

}  // namespace sim
