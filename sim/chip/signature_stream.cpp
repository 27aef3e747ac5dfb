#include "chip/signature_stream.h"

#include <algorithm>
#include <array>

namespace sim::signature_stream {

// Fitted to the signatures measured on the silicon for the first page of
// the mode 3 pages screen (the digit 0 in attribute 07h on every cell: a38d
// on bits 0-2, c973 on the blank bits 3-7) and for the blank bits of the
// mode 7 screen (c973; modes 3 and 7 share a 900 x 449 dot raster). Search:
// every polynomial with its x^0 term, frames beginning on the first
// displayed line, at blanking start, at vertical retrace start or end; the
// seed follows from c973 for the blank stream (seed = c973 / x^404100). A
// frame from vertical retrace start with x^16 + 2E5Fh and seed 2CD0h is the
// one found that starts at a sync edge. The mode 7 screen's bits 3 and 4
// (e316, eebf) do not come out: they depend on every glyph of the 9 x 14
// character set, and ours is not the one the silicon was measured with.
const uint16_t POLYNOMIAL = 0x2E5F;
const uint16_t SEED = 0x2CD0;

namespace {

int bytes_per_pixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565:
    case PixelFormat::Mixed555: return 2;
    case PixelFormat::Rgb888: return 3;
    case PixelFormat::Rgbx8888: return 4;
    default: return 1;
    }
}

// One displayed line: each dot shows the frame pixel under it.
void active_line(const RawFrame& frame, int y, uint32_t dots, int bpp, bool data_generator, uint8_t* out) {
    if (data_generator) {
        for (uint32_t c = 0; c < dots * bpp; ++c) out[c] = static_cast<uint8_t>(c);
        return;
    }
    const uint32_t* row = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    const uint32_t width = static_cast<uint32_t>(frame.width);
    if (bpp == 1 && width == dots) {
        for (uint32_t x = 0; x < dots; ++x) out[x] = static_cast<uint8_t>(row[x]);
        return;
    }
    for (uint32_t dot = 0; dot < dots; ++dot) {
        const uint32_t pixel = width ? row[static_cast<uint64_t>(dot) * width / dots] : 0;
        for (int j = 0; j < bpp; ++j) *out++ = static_cast<uint8_t>(pixel >> (8 * j));
    }
}

using Table = std::array<uint16_t, 256>;

// Eight clocks at once: the register after shifting in the bits of one
// byte of data, first clock in bit 7.
Table byte_table(uint16_t polynomial) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        uint16_t r = static_cast<uint16_t>(i << 8);
        for (int k = 0; k < 8; ++k) r = static_cast<uint16_t>((r & 0x8000) ? (r << 1) ^ polynomial : r << 1);
        t[i] = r;
    }
    return t;
}

}  // namespace

uint32_t first_line(const DisplayTiming& timing) {
    return timing.v_total ? timing.v_retrace_start % timing.v_total : 0;
}

double first_line_offset_ns(const DisplayTiming& timing) {
    if (!timing.running()) return 0;
    return static_cast<double>(first_line(timing)) * timing.h_total * 1e9 / timing.pixel_clock_hz;
}

void bus_stream(const RawFrame& frame, const DisplayTiming& timing, bool data_generator, std::vector<uint8_t>& out) {
    const int bpp = bytes_per_pixel(frame.format);
    const uint32_t h_total = timing.h_total, v_total = timing.v_total;
    const uint32_t line_clocks = h_total * bpp;
    out.assign(static_cast<size_t>(line_clocks) * v_total, 0);
    if (line_clocks == 0) return;
    const uint32_t dots = std::min(timing.h_display, h_total);
    // The border: the overscan colour from display end to blanking start.
    const uint32_t border_end = std::clamp(timing.h_blank_start, dots, h_total);
    const uint32_t active_lines = std::min<uint32_t>(static_cast<uint32_t>(frame.height), v_total);
    const uint32_t border_lines = std::clamp(timing.v_blank_start, active_lines, v_total);
    const uint8_t overscan = frame.screen_off ? 0 : frame.overscan;
    const uint32_t first = first_line(timing);
    for (uint32_t n = 0; n < v_total; ++n) {
        const uint32_t y = (first + n) % v_total;
        uint8_t* line = out.data() + static_cast<size_t>(n) * line_clocks;
        if (y < active_lines && frame.width > 0) {
            active_line(frame, static_cast<int>(y), dots, bpp, data_generator, line);
            std::fill(line + dots * bpp, line + border_end * bpp, overscan);
        } else if (y < border_lines) {
            std::fill(line, line + border_end * bpp, overscan);
        }
    }
}

uint16_t shift_bit(uint16_t seed, uint16_t polynomial, const std::vector<uint8_t>& bytes, int bit) {
    const Table table = byte_table(polynomial);
    uint16_t r = seed;
    const size_t whole = bytes.size() / 8 * 8;
    const uint8_t* p = bytes.data();
    for (size_t i = 0; i < whole; i += 8, p += 8) {
        unsigned data = 0;
        for (int k = 0; k < 8; ++k) data = (data << 1) | ((p[k] >> bit) & 1u);
        r = static_cast<uint16_t>((r << 8) ^ table[((r >> 8) ^ data) & 0xFF]);
    }
    for (size_t i = whole; i < bytes.size(); ++i) {
        const unsigned feedback = ((r >> 15) ^ (bytes[i] >> bit)) & 1u;
        r = static_cast<uint16_t>((r << 1) ^ (feedback ? polynomial : 0));
    }
    return r;
}

}  // namespace sim::signature_stream
