/*
 * Builds one address space from separate buffers through a page table, pages_, filled once in the
 * constructor. The vectors, BIOS data and video pages point into the caller's memory, which must
 * therefore outlive this object; conventional memory and the ROM copy are its own.
 * alloc_conventional() hands out blocks of the conventional part in rising order.
 */
#include "real_mode_memory.h"

#include <algorithm>
#include <stdexcept>

namespace hw {

RealModeMemory::RealModeMemory(const LowMemorySources& sources)
    : conventional_(CONVENTIONAL_END, 0), rom_copy_(ROM_AREA_BYTES, 0xFF) {
    if (sources.vectors_and_bios_data == nullptr || sources.video_window == nullptr) {
        throw std::invalid_argument("RealModeMemory: vectors and video window must be mapped");
    }
    // A shorter source leaves FFh in the rest of the copy, a longer one is cut.
    std::copy_n(sources.rom_area.begin(), std::min<size_t>(sources.rom_area.size(), ROM_AREA_BYTES),
                rom_copy_.begin());
    for (uint32_t i = 0; i < pages_.size(); ++i) {
        const uint32_t base = i * PAGE_BYTES;
        if (base < VECTORS_AND_BIOS_DATA_BYTES) {
            pages_[i] = sources.vectors_and_bios_data + base;
        } else if (base < CONVENTIONAL_END) {
            // conventional_ is indexed by linear address, so its first bytes, which the vectors
            // and BIOS data cover, are not reached through pages_.
            pages_[i] = conventional_.data() + base;
        } else if (base < ROM_AREA_BASE) {
            pages_[i] = sources.video_window + (base - VIDEO_WINDOW_BASE);
        } else {
            pages_[i] = rom_copy_.data() + (base - ROM_AREA_BASE);
        }
    }
}

uint8_t RealModeMemory::read8(uint32_t linear) const { return *at(linear); }

void RealModeMemory::write8(uint32_t linear, uint8_t value) { *at(linear) = value; }

uint16_t RealModeMemory::read16(uint16_t segment, uint16_t offset) const {
    const uint32_t first = linear(segment, offset);
    // A single 16-bit access needs both bytes in one page, since neighbouring pages may lie in
    // unrelated buffers. Odd addresses take the byte path too.
    if (offset != 0xFFFF && first % PAGE_BYTES != PAGE_BYTES - 1 && first % 2 == 0) {
        return *reinterpret_cast<volatile const uint16_t*>(at(first));
    }
    // Across a page or the segment's end: two byte cycles, the second one
    // wrapping within the segment as the CPU does.
    return static_cast<uint16_t>(read8(first) |
                                 read8(linear(segment, static_cast<uint16_t>(offset + 1))) << 8);
}

void RealModeMemory::write16(uint16_t segment, uint16_t offset, uint16_t value) {
    const uint32_t first = linear(segment, offset);
    if (offset != 0xFFFF && first % PAGE_BYTES != PAGE_BYTES - 1 && first % 2 == 0) {
        *reinterpret_cast<volatile uint16_t*>(at(first)) = value;
        return;
    }
    write8(first, static_cast<uint8_t>(value & 0xFF));
    write8(linear(segment, static_cast<uint16_t>(offset + 1)), static_cast<uint8_t>(value >> 8));
}

uint16_t RealModeMemory::alloc_conventional(uint32_t bytes) {
    // Rounds up to whole 16-byte paragraphs, at least one: 0 gives 16, 17 gives 32, 20480 stays
    // 20480.
    const uint32_t rounded = (std::max<uint32_t>(bytes, 1) + 15) & ~15u;
    // bytes is tested on its own because the rounding can wrap: FFFFFFFFh + 15 becomes 0Eh, which
    // rounds to 0 and would seem to fit. A result of 0 means no room.
    if (bytes > CONVENTIONAL_END || next_block_ + rounded > CONVENTIONAL_END) return 0;
    const uint32_t base = next_block_;
    next_block_ += rounded;
    std::fill_n(conventional_.begin() + base, rounded, 0);
    return static_cast<uint16_t>(base / 16);
}

}  // namespace hw
