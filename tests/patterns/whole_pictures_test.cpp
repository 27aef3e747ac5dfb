// Whole extended pictures against their definitions: the 16-colour
// picture pixel by pixel against its band table (four column bands of four
// quarters, each quarter's colours and bit masks, 88h walking right, 11h
// walking left, CCh, FFh, band 3's short third quarter and unwritten last
// row) across the GR09 banks of the larger modes; the counting picture
// byte by byte at the CRTC's pitch; the 16-bit stream pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "diag/patterns/extended_pictures.h"
#include "patterns/extended_picture_board.h"

namespace {

struct Mode {
    uint8_t mode;
    int rows_per_quarter, band_bytes, width, height;
};

// Colour and mask of row y in band n, or false where the row is not written.
bool band_row(int n, int y, int rows, uint8_t& colour, uint8_t& mask) {
    int q = y / rows, r = y % rows;
    if (n == 2 && y >= 3 * rows - 1) {  // quarter 3 has rows - 1 rows
        if (y == 4 * rows - 1) return false;
        q = 3;
        r = y - (3 * rows - 1);
    }
    static constexpr uint8_t BAND_1[4] = {0, 1, 4, 15}, BAND_2[4] = {5, 2, 14, 3}, BAND_4[4] = {7, 12, 9, 13};
    switch (n) {
        case 0: colour = BAND_1[q], mask = 0xFF; break;
        case 1: colour = BAND_2[q], mask = static_cast<uint8_t>(0x88 >> (r % 4)); break;
        case 3: colour = BAND_4[q], mask = static_cast<uint8_t>(0x11 << (r % 4)); break;
        default:
            if (q == 0 || q == 2) {
                colour = q == 0 ? 8 : 6, mask = 0xCC;
            } else {
                colour = r % 4 < 2 ? (q == 1 ? 11 : 10) : 0, mask = 0xFF;
            }
    }
    return true;
}

TEST(SixteenColourPicture, EveryPixelOfTheBands) {
    for (const Mode& m : {Mode{0x58, 150, 25, 800, 600}, Mode{0x5D, 192, 32, 1024, 768},
                          Mode{0x6C, 256, 40, 1280, 1024}}) {
        PictureBoard pic(m.mode);
        draw_16color_screen(m.mode);
        const uint32_t pitch = 4u * m.band_bytes;
        int wrong = 0;
        for (int y = 0; y < m.height; ++y) {
            for (int x = 0; x < m.width; ++x) {
                if (y < 32 && x < 8 * 24) continue;  // the two text lines at the top left
                uint8_t colour = 0, mask = 0;
                const int band = x / 8 / m.band_bytes;
                uint8_t expected = 0;
                if (band_row(band, y, m.rows_per_quarter, colour, mask)) expected = (mask >> (7 - x % 8)) & 1 ? colour : 0;
                if (pic.planar_colour(x, y, pitch) != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << std::hex << "mode " << int{m.mode};
    }
}


// The counting picture of every mode, pixel and gap bytes: (x, y, band, 0)
// at y x pitch + x x bytes, the gap up to the CRTC's pitch left at 0.
TEST(CountingPicture, EveryByteOfEveryMode) {
    struct Case {
        uint8_t mode;
        uint32_t width, height, bytes;
    };
    for (const Case& c : {Case{0x71, 640, 480, 3}, Case{0x72, 800, 600, 4}, Case{0x73, 1024, 768, 4},
                          Case{0x74, 1024, 768, 2}, Case{0x75, 1280, 1024, 2}, Case{0x76, 640, 480, 4}}) {
        PictureBoard pic(c.mode);
        const uint32_t pitch = c.bytes == 2 ? c.width * 2 : line_pitch();
        draw_32bit_screen(c.mode);
        int wrong = 0;
        for (uint32_t y = 0; y < c.height; ++y) {
            for (uint32_t b = 0; b < pitch; ++b) {
                const uint32_t x = b / c.bytes, part = b % c.bytes;
                if (y < 48 && x < 8 * 20) continue;  // the texts
                uint8_t expected = 0;
                if (x < c.width) {
                    const uint8_t band = y >= 256 && y < 512 ? 0xFF : 0x00;
                    const uint8_t bytes[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), band, 0x00};
                    expected = bytes[part];
                }
                if (pic.byte(y * pitch + b) != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << std::hex << "mode " << int{c.mode} << std::dec << ", pitch " << pitch;
    }
}


// The 16-bit stream of every mode as its table defines it: for each high
// byte (0 to the highest, by the step) and low byte, the pixel repeated
// (nine times as often for the marked low bytes where the mode says so),
// then the 91 ramp lines of 65h or the mixed lines of 66h and 67h; the
// stream runs on through the banks, so it lies at consecutive addresses.
std::vector<uint16_t> hicolor_stream(uint8_t mode) {
    struct Row {
        uint8_t mode, highest, step;
        uint32_t repeat;
        bool marked;
        uint32_t mixed_lines, mixed_length;
    };
    static constexpr Row ROWS[] = {{0x64, 0xFF, 1, 5, false, 0, 0},   {0x65, 0xFF, 1, 5, true, 0, 0},
                                   {0x66, 0x7F, 1, 5, false, 254, 640}, {0x67, 0x7F, 1, 5, true, 360, 800},
                                   {0x6F, 0xFF, 2, 2, true, 0, 0},    {0x74, 0xFF, 1, 12, false, 0, 0},
                                   {0x7D, 0xFF, 1, 12, false, 0, 0}};
    const Row* row = nullptr;
    for (const Row& r : ROWS)
        if (r.mode == mode) row = &r;
    std::vector<uint16_t> out;
    if (row == nullptr) return out;
    for (uint32_t h = 0; h <= row->highest; h += row->step)
        for (uint32_t l = 0; l < 256; ++l) {
            const bool marked = l == 0x1F || l == 0x3F || l == 0x5F || l == 0x7F || l == 0x9F || l == 0xAF ||
                                l == 0xCF || l == 0xEF;
            out.insert(out.end(), row->marked && marked ? 9 * row->repeat : row->repeat, static_cast<uint16_t>(h << 8 | l));
        }
    if (mode == 0x65) {
        for (int line = 0; line < 91; ++line) {
            out.insert(out.end(), 80, 0x0000);
            for (uint32_t ramp = 0; ramp < 5; ++ramp)
                for (uint32_t k = 0; k < 32; ++k) {
                    uint32_t v = 0;
                    if (ramp == 0) v = k;
                    if (ramp == 1) v = 32 * k + (31 - k);
                    if (ramp == 2) v = 2048 * k + 32 * (31 - k);
                    if (ramp == 3) v = 0xF800 + 32 * (k < 31 ? 2 * (k + 1) : 62) + (k < 31 ? k + 1 : 31);
                    if (ramp == 4) v = 2048 * (31 - k) + 32 * (63 - 2 * k) + (31 - k);
                    out.insert(out.end(), 4, static_cast<uint16_t>(v));
                }
            out.insert(out.end(), 80, 0x0000);
        }
    }
    for (uint32_t line = 0; line < row->mixed_lines; ++line)
        for (uint32_t x = 0; x < row->mixed_length; ++x) out.push_back(static_cast<uint16_t>(0x8000 + x % 256));
    return out;
}

TEST(HiColourPicture, EveryPixelOfTheStream) {
    struct Case {
        uint8_t mode;
        uint32_t pitch;  // of the display, to leave out the texts at the top left
    };
    for (const Case& c : {Case{0x64, 1280}, Case{0x65, 1600}, Case{0x66, 1280}, Case{0x67, 1600}, Case{0x6F, 640},
                          Case{0x74, 2048}, Case{0x7D, 2304}}) {
        PictureBoard pic(c.mode);
        draw_hicolor_screen(c.mode);
        const std::vector<uint16_t> stream = hicolor_stream(c.mode);
        ASSERT_FALSE(stream.empty());
        int wrong = 0;
        for (uint32_t n = 0; n < stream.size(); ++n) {
            const uint32_t a = 2 * n;
            if (a / c.pitch < 64 && a % c.pitch < 2 * 8 * 16) continue;  // the texts
            if (pic.pixel(a, 2) != stream[n]) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << std::hex << "mode " << int{c.mode};
        EXPECT_EQ(pic.pixel(2 * static_cast<uint32_t>(stream.size()), 2), 0u) << std::hex << "mode " << int{c.mode}
                                                                             << ": the stream ends there";
    }
}

}  // namespace
