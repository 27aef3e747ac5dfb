/*
 * Picks mode and bank count by memory size: 512 KB gives 2 banks in test 1, 8 in test 2.
 */
#include "diag/memory/memory_layout.h"

MemoryTestLayout memory_test_1_layout(uint32_t memory_kb) {
    if (memory_kb == 256) return {0x12, 1};
    if (memory_kb == 512) return {0x5D, 2};
    return {0x5D, 4};
}

MemoryTestLayout memory_test_2_layout(uint32_t memory_kb) {
    return {static_cast<uint8_t>(memory_kb <= 256 ? 0x13 : 0x5F), static_cast<int>(memory_kb / 64)};
}
