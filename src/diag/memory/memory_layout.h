// Which video mode and how many 64 KB window banks each memory test uses
// to reach all of a board's video memory.
#pragma once

#include <cstdint>

struct MemoryTestLayout {
    uint8_t mode;
    int banks;
};

// Write mode 2 / read mode 1 test, in a 16-colour planar mode: one window
// bank covers 256 KB (64 KB in each of four planes). Beyond 1 MB the test
// reaches only the first 1024 KB.
MemoryTestLayout memory_test_1_layout(uint32_t memory_kb);
// Byte write/read test, in a 256-colour mode: one bank is 64 KB (beyond
// 1 MB the test banks in 16 KB units to reach all of it).
MemoryTestLayout memory_test_2_layout(uint32_t memory_kb);
