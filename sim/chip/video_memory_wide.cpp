// The extended addressing of GR0B: x8 (one CPU address, eight bytes) and
// x16 (one CPU address, eight 16-bit pixels), the colour-expanding write
// modes 4 and 5 and the eight-byte latches (see video_memory.h).
//
// A block always starts on a multiple of its size in the linear byte space
// (raster/vga_state.h: linear byte L is vram[L]), so it is one or two aligned
// 64-bit words of memory and every write is a masked store of them.
//
// Write modes 0-3 in a wide block act on each group of four bytes as on the
// four planes (the same set/reset bits for both groups); x16 blocks hold
// eight latch bytes at most, so write mode 1 refills the first eight bytes.
#include <array>
#include <cstring>

#include "chip/video_memory.h"

namespace sim {

namespace {

constexpr uint8_t OPEN_BUS = 0xFF;

// Byte j all ones where bit j of `bits` is set.
constexpr std::array<uint64_t, 256> BYTE_LANES = [] {
    std::array<uint64_t, 256> t{};
    for (int bits = 0; bits < 256; ++bits)
        for (int j = 0; j < 8; ++j)
            if (bits & (1 << j)) t[bits] |= uint64_t{0xFF} << (8 * j);
    return t;
}();

// Byte j all ones where bit 7 - j of the data byte is set: pixel 0 is the
// leftmost, bit 7, as in a monochrome bitmap.
constexpr std::array<uint64_t, 256> PIXEL_BYTES = [] {
    std::array<uint64_t, 256> t{};
    for (int bits = 0; bits < 256; ++bits)
        for (int j = 0; j < 8; ++j)
            if (bits & (0x80 >> j)) t[bits] |= uint64_t{0xFF} << (8 * j);
    return t;
}();

// The same for four 16-bit pixels: word j all ones where bit 3 - j of the nibble is set.
constexpr std::array<uint64_t, 16> PIXEL_WORDS = [] {
    std::array<uint64_t, 16> t{};
    for (int bits = 0; bits < 16; ++bits)
        for (int j = 0; j < 4; ++j)
            if (bits & (0x8 >> j)) t[bits] |= uint64_t{0xFFFF} << (16 * j);
    return t;
}();

// Word j all ones where bit j of the nibble is set (the pixel mask of four 16-bit pixels).
constexpr std::array<uint64_t, 16> WORD_LANES = [] {
    std::array<uint64_t, 16> t{};
    for (int bits = 0; bits < 16; ++bits)
        for (int j = 0; j < 4; ++j)
            if (bits & (1 << j)) t[bits] |= uint64_t{0xFFFF} << (16 * j);
    return t;
}();

constexpr uint64_t broadcast8(uint8_t v) { return v * 0x0101010101010101ull; }
constexpr uint64_t broadcast16(uint16_t v) { return v * 0x0001000100010001ull; }

uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

}  // namespace

void VideoMemory::store_bytes8(uint32_t at, uint64_t enabled, uint64_t bytes) {
    if (!enabled) return;
    uint8_t* p = &memory_[at];
    const uint64_t merged = (load64(p) & ~enabled) | (bytes & enabled);
    std::memcpy(p, &merged, 8);
    if (stuck_bits_.empty()) return;
    for (uint32_t j = 0; j < 8; ++j) p[j] = force_stuck_bits(stuck_bits_, at + j, p[j]);
}

void VideoMemory::decode_wide(Decoded& d) {
    if (d.wide == 16) {
        d.wide_enabled[0] = WORD_LANES[d.pixel_mask & 0x0F];
        d.wide_enabled[1] = WORD_LANES[d.pixel_mask >> 4];
        d.wide_foreground = broadcast16(d.foreground);
        d.wide_background = broadcast16(d.background);
    } else {
        d.wide_enabled[0] = BYTE_LANES[d.pixel_mask];
        d.wide_enabled[1] = 0;
        d.wide_foreground = broadcast8(static_cast<uint8_t>(d.foreground));
        d.wide_background = broadcast8(static_cast<uint8_t>(d.background));
    }
}

void VideoMemory::write_wide(uint32_t address, uint8_t value) {
    const uint32_t size = d_.wide;
    const uint32_t at = (address * size) & (plane_address_mask_ * 4 + 3);
    if (at + size > memory_.size()) return;
    const uint64_t fg = d_.wide_foreground, bg = d_.wide_background;

    // Colour expansion: the eight pixels of the byte, one or two words of memory.
    if (d_.write_mode >= 4) {
        const bool paint_zeros = d_.write_mode == 5;
        const uint64_t pixels[2] = {size == 8 ? PIXEL_BYTES[value] : PIXEL_WORDS[value >> 4], PIXEL_WORDS[value & 0x0F]};
        for (uint32_t half = 0; half * 8 < size; ++half) {
            const uint64_t p = pixels[half];
            if (paint_zeros) {
                store_bytes8(at + 8 * half, d_.wide_enabled[half], (p & fg) | (~p & bg));
            } else {
                store_bytes8(at + 8 * half, d_.wide_enabled[half] & p, fg);
            }
        }
        return;
    }

    const uint64_t latches = load64(latch_);
    if (d_.write_mode == 1) {  // the latches into the first eight bytes (four without wide latches)
        const uint64_t latch_lanes = d_.wide_latches ? ~uint64_t{0} : 0xFFFFFFFFull;
        store_bytes8(at, d_.wide_enabled[0] & latch_lanes, latches);
        return;
    }
    const uint64_t low = write_unit(value, static_cast<uint32_t>(latches));
    const uint64_t high = write_unit(value, static_cast<uint32_t>(latches >> 32));
    for (uint32_t half = 0; half * 8 < size; ++half) store_bytes8(at + 8 * half, d_.wide_enabled[half], low | high << 32);
}

uint8_t VideoMemory::read_wide(uint32_t address, bool load_latches) {
    const uint32_t at = (address * d_.wide) & (plane_address_mask_ * 4 + 3);
    if (at + d_.wide > memory_.size()) return OPEN_BUS;
    if (load_latches) std::memcpy(latch_, &memory_[at], d_.wide_latches ? 8 : 4);
    return memory_[at];
}

uint8_t VideoMemory::peek_wide(uint32_t address) const {
    const uint32_t at = (address * d_.wide) & (plane_address_mask_ * 4 + 3);
    if (at + d_.wide > memory_.size()) return OPEN_BUS;
    return memory_[at];
}

}  // namespace sim
