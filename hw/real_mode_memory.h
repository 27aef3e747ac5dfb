// The first megabyte as the program and the emulated video BIOS see it on
// real hardware, page by page:
//   00000h-00FFFh  the machine's own vectors and BIOS data area (shared)
//   01000h-9FFFFh  private conventional memory: the BIOS call stack at
//                  10000h-1FFFFh, blocks for the program from 20000h on
//   A0000h-BFFFFh  the board's video window and text buffers (shared)
//   C0000h-FFFFFh  a private copy of the ROMs taken at start, so that a
//                  video BIOS that keeps data or its stack in its own
//                  segment writes the copy, never the machine
// Linux's own RAM in 01000h-9FFFFh is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace hw {

inline constexpr uint32_t REAL_MODE_BYTES = 0x100000;
inline constexpr uint32_t PAGE_BYTES = 0x1000;
inline constexpr uint32_t VECTORS_AND_BIOS_DATA_BYTES = 0x1000;
inline constexpr uint32_t VIDEO_WINDOW_BASE = 0xA0000;
inline constexpr uint32_t VIDEO_WINDOW_BYTES = 0x20000;
inline constexpr uint32_t ROM_AREA_BASE = 0xC0000;
inline constexpr uint32_t ROM_AREA_BYTES = 0x40000;

inline constexpr uint32_t BIOS_CALL_AREA_BASE = 0x10000;  // return stub at its start, stack at its top
inline constexpr uint32_t CONVENTIONAL_BLOCKS_BASE = 0x20000;
inline constexpr uint32_t CONVENTIONAL_END = VIDEO_WINDOW_BASE;

// The machine-owned pieces, mapped by the caller (PhysicalMemory, or plain
// buffers in tests).
struct LowMemorySources {
    uint8_t* vectors_and_bios_data = nullptr;  // VECTORS_AND_BIOS_DATA_BYTES
    uint8_t* video_window = nullptr;           // VIDEO_WINDOW_BYTES
    std::span<const uint8_t> rom_area;         // ROM_AREA_BYTES, copied
};

class RealModeMemory {
public:
    explicit RealModeMemory(const LowMemorySources& sources);
    RealModeMemory(const RealModeMemory&) = delete;
    RealModeMemory& operator=(const RealModeMemory&) = delete;

    static uint32_t linear(uint16_t segment, uint16_t offset) {
        return (static_cast<uint32_t>(segment) * 16 + offset) & (REAL_MODE_BYTES - 1);
    }

    // Single accesses, each one bus cycle on the shared pieces.
    uint8_t read8(uint32_t linear) const;
    void write8(uint32_t linear, uint8_t value);
    uint16_t read16(uint16_t segment, uint16_t offset) const;
    void write16(uint16_t segment, uint16_t offset, uint16_t value);

    // The host address of one 4 KB page (index = linear / PAGE_BYTES).
    uint8_t* page(uint32_t index) const { return pages_[index]; }

    // A paragraph-aligned private block of at least `bytes`; its segment,
    // or 0 when conventional memory is used up.
    uint16_t alloc_conventional(uint32_t bytes);

private:
    volatile uint8_t* at(uint32_t linear) const {
        return pages_[(linear & (REAL_MODE_BYTES - 1)) / PAGE_BYTES] + (linear % PAGE_BYTES);
    }

    std::vector<uint8_t> conventional_;  // 00000h-9FFFFh; its first page is unused
    std::vector<uint8_t> rom_copy_;
    std::array<uint8_t*, REAL_MODE_BYTES / PAGE_BYTES> pages_{};
    uint32_t next_block_ = CONVENTIONAL_BLOCKS_BASE;
};

}  // namespace hw
