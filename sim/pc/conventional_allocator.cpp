/*
 * Advances next_ by whole 16-byte paragraphs: 17 bytes take two, and a refused request leaves it
 * where it was.
 */
#include "pc/conventional_allocator.h"

namespace sim {

uint16_t ConventionalAllocator::allocate(uint32_t bytes) {
    const uint64_t paragraphs = bytes == 0 ? 1 : (static_cast<uint64_t>(bytes) + 15) / 16;
    if (paragraphs > free_paragraphs()) return 0;
    const auto segment = static_cast<uint16_t>(next_);
    next_ += static_cast<uint32_t>(paragraphs);
    return segment;
}

}  // namespace sim
