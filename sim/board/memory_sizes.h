// The video memory sizes a board of each chip family can carry: the sizes
// the program can reach and test on that chip.
//
// - A KT-101 has no extended registers, so no bank register: beyond the
//   256 KB a planar mode shows through the 64 KB window nothing is reachable.
// - The other chips bank the window with the 8-bit GR09. Up to the KT-204,
//   GR0B has no bit 5 (the register tests compare GR0B with mask 1Fh on
//   them), so GR09 counts in 4 KB units: a packed 256-colour mode, in which
//   the memory test walks all of memory, reaches 255 x 4 KB + 64 KB, that is
//   the first 1 MB. From the KT-205 on, GR0B bit 5 selects 16 KB units and
//   the window reaches 4 MB, the largest size the memory size code knows.
//   (The program agrees: on the KT-102 and KT-201 its display sequence and
//   menu look for exactly 1 MB, never more.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_config.h"

namespace sim {

// Every memory size of the simulated boards, in KB, smallest first.
constexpr uint32_t MEMORY_SIZES_KB[] = {256, 512, 1024, 2048, 3072, 4096};

// The largest memory, in KB, a board of the family can carry.
uint32_t largest_memory_kb(ChipFamily family);
// Whether a board of the family can carry `memory_kb` (one of MEMORY_SIZES_KB).
bool memory_size_fits(ChipFamily family, uint32_t memory_kb);
// The sizes as the launcher writes them, e.g. "256K, 512K or 1M".
std::string memory_sizes_text(ChipFamily family);

}  // namespace sim
