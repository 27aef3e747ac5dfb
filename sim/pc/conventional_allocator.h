// Conventional memory handed out to the program (DOS memory allocation):
// paragraph-aligned blocks between the end of the resident program and the
// 640 KB line at A000h. Blocks are never given back.
#pragma once

#include <cstdint>

namespace sim {

class ConventionalAllocator {
public:
    // DOS, the mouse driver and the program image occupy the memory below
    // this segment.
    static constexpr uint16_t FIRST_FREE_SEGMENT = 0x3000;
    static constexpr uint16_t END_SEGMENT = 0xA000;

    // Segment of a fresh block of at least `bytes` (one paragraph at least),
    // or 0 when the rest of conventional memory is too small.
    uint16_t allocate(uint32_t bytes);
    uint32_t free_paragraphs() const { return END_SEGMENT - next_; }

private:
    uint32_t next_ = FIRST_FREE_SEGMENT;
};

}  // namespace sim
