/*
 * Applies the hardware cursor to a rendered frame in place, so the frame's size, format and pixels
 * must be final before the call. Each visible pattern row is read as two 64-bit words, one per
 * plane, whose bits are combined column by column. A set plane 1 bit marks the cell for the DAC
 * and leaves the pixel value alone; plane 0 alone XORs the value.
 */
#include "raster/cursor_overlay.h"

#include <algorithm>

namespace sim {

namespace {

constexpr uint8_t OPEN_BUS = 0xFF;
constexpr int SMALL_PLANE_BYTES = 128;  // 32x32: 32 rows of 4 bytes per plane

// The two plane rows of pattern row `row`, leftmost pixel in bit 63.
struct PatternRow {
    uint64_t plane0 = 0, plane1 = 0;
};

class PatternReader {
public:
    PatternReader(const CursorView& c, std::span<const uint8_t> vram, uint32_t memory)
        : c_(c), vram_(vram), memory_(memory) {}

    PatternRow row(int r) const {
        PatternRow out;
        const int bytes = c_.large ? 8 : 4;
        // A large pattern holds 8 bytes of plane 0, then 8 of plane 1, in each row; a small one
        // stores all of plane 0 first. Row 3 thus starts at bytes 48 and 56, or at 12 and 140.
        const uint32_t p0 = c_.large ? static_cast<uint32_t>(r) * 16 : static_cast<uint32_t>(r) * 4;
        const uint32_t p1 = c_.large ? p0 + 8 : p0 + SMALL_PLANE_BYTES;
        for (int i = 0; i < bytes; ++i) {
            out.plane0 = out.plane0 << 8 | plane_byte(0, p0 + i);
            out.plane1 = out.plane1 << 8 | plane_byte(1, p1 + i);
        }
        // Moves a 32-pixel row into the upper half, so column 0 is bit 63 at both sizes.
        const int unused = 64 - bytes * 8;
        out.plane0 <<= unused;
        out.plane1 <<= unused;
        return out;
    }

private:
    uint8_t plane_byte(int plane, uint32_t offset) const {
        // Needs a non-zero store_bytes, which overlay_cursor checks before it builds a reader.
        const uint32_t in_store = (c_.pattern_offset + offset) % c_.store_bytes;
        const uint64_t at = uint64_t{c_.store_base} + in_store;
        const uint8_t v = at < memory_ ? vram_[at] : OPEN_BUS;
        return static_cast<uint8_t>((v & c_.plane_and[plane]) | c_.plane_or[plane]);
    }

    const CursorView& c_;
    std::span<const uint8_t> vram_;
    uint32_t memory_;
};

}  // namespace

uint32_t cursor_invert_mask(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
    case PixelFormat::Mixed555: return 0xFFFF;
    case PixelFormat::Rgb888:
    case PixelFormat::Rgbx8888: return 0xFFFFFF;  // the unused byte carries no colour
    default: return 0xFF;
    }
}

void overlay_cursor(const CursorView& c, std::span<const uint8_t> vram, uint32_t memory_bytes, RawFrame& frame) {
    CursorColourCells& cells = frame.cursor_colours;
    cells.size = 0;
    if (!c.enabled || c.store_bytes == 0 || c.x >= frame.width || c.y >= frame.height) return;
    const int size = c.size();
    cells.x = c.x;
    cells.y = c.y;
    cells.size = size;
    const PatternReader reader(c, vram, std::min<uint64_t>(memory_bytes, vram.size()));
    const uint32_t invert = cursor_invert_mask(frame.format);
    const int rows = std::min(size, frame.height - c.y);
    const int columns = std::min(size, frame.width - c.x);
    for (int r = 0; r < rows; ++r) {
        const PatternRow row = reader.row(r);
        uint32_t* pixels = frame.pixels.data() + static_cast<size_t>(c.y + r) * frame.width + c.x;
        uint8_t* marks = cells.cell + r * CursorColourCells::STRIDE;
        // Clears the columns clipped at the right too, since a reused frame may still hold old
        // marks there.
        std::fill_n(marks, size, uint8_t{0});
        for (int col = 0; col < columns; ++col) {
            const int bit = 63 - col;
            const bool p0 = (row.plane0 >> bit) & 1;
            const bool p1 = (row.plane1 >> bit) & 1;
            if (p1) marks[col] = p0 ? 2 : 1;
            else if (p0) pixels[col] ^= invert;
        }
    }
    // cells.size stays unclipped, so rows below the frame need clearing as well.
    for (int r = rows; r < size; ++r) std::fill_n(cells.cell + r * CursorColourCells::STRIDE, size, uint8_t{0});
}

}  // namespace sim
