/*
 * Fetches one scan line of packed pixels as raw values, with no palette lookup. A line that ends
 * inside memory goes through a copy loop fixed to its pixel size; one that crosses the end takes a
 * slower loop that wraps byte by byte. The row scan is not used, so it never changes which bytes
 * are shown.
 */
#include "raster/line_renderers.h"

namespace sim::display_line {

namespace {

uint32_t address_unit(AddressMode mode) {
    switch (mode) {
    case AddressMode::Doubleword: return 4;
    case AddressMode::Word: return 2;
    default: return 1;
    }
}

// Little-endian pixels of BPP bytes, the whole line inside memory.
template <int BPP>
void read_contiguous(const uint8_t* src, uint32_t* out, int count) {
    for (int x = 0; x < count; ++x, src += BPP) {
        uint32_t value = src[0];
        if constexpr (BPP >= 2) value |= uint32_t{src[1]} << 8;
        if constexpr (BPP >= 3) value |= uint32_t{src[2]} << 16;
        if constexpr (BPP >= 4) value |= uint32_t{src[3]} << 24;
        out[x] = value;
    }
}

}  // namespace

void linear_line(const DisplaySetup& s, std::span<const uint8_t> vram, uint32_t memory_bytes,
                 const LinePosition& pos, uint32_t* out, int count) {
    const uint32_t bpp = static_cast<uint32_t>(s.bytes_per_pixel);
    // memory_bytes must be non-zero and no larger than vram. In doubleword mode, counter value
    // 10000h starts at byte 40000h.
    const uint64_t start = (uint64_t{pos.row_start} * address_unit(s.address_mode)) % memory_bytes;
    const uint8_t* bytes = vram.data();
    if (start + uint64_t{bpp} * count <= memory_bytes) {
        switch (bpp) {
        case 1: read_contiguous<1>(bytes + start, out, count); return;
        case 2: read_contiguous<2>(bytes + start, out, count); return;
        case 3: read_contiguous<3>(bytes + start, out, count); return;
        default: read_contiguous<4>(bytes + start, out, count); return;
        }
    }
    // The line runs past the end of memory: the address counter wraps.
    for (int x = 0; x < count; ++x) {
        uint32_t value = 0;
        for (uint32_t b = 0; b < bpp; ++b) {
            // Wrapping each byte lets a pixel straddle the end: with 100000h bytes of memory, a
            // 3-byte pixel at FFFFEh takes its last byte from address 0.
            value |= uint32_t{bytes[(start + uint64_t{bpp} * x + b) % memory_bytes]} << (8 * b);
        }
        out[x] = value;
    }
}

}  // namespace sim::display_line
