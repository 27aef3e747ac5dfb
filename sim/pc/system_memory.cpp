/*
 * Fills the ROM slot through bytes_ directly, because write() discards whatever is aimed at it.
 */
#include "pc/system_memory.h"

#include <algorithm>

namespace sim {

void SystemMemory::load_rom(std::span<const uint8_t> image) {
    const size_t slot = ROM_LIMIT - ROM_BASE;
    const size_t n = std::min(image.size(), slot);
    std::copy_n(image.begin(), n, bytes_.begin() + ROM_BASE);
    std::fill(bytes_.begin() + ROM_BASE + n, bytes_.begin() + ROM_LIMIT, 0xFF);
}

}  // namespace sim
