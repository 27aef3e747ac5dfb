/*
 * Builds cursor images in ordinary memory and copies them to the cursor store through the video
 * window. A 32x32 image is 128 bytes of plane 0 followed by 128 bytes of plane 1; a 64x64 image
 * alternates 8 bytes of plane 0 and 8 of plane 1 for each row. The builders do not check the
 * output span, so the caller must provide room for the chosen size. The writers select the store
 * layout themselves and put the bank and map mask back afterwards.
 */
#include "diag/cursor/cursor_patterns.h"

#include <algorithm>
#include <array>

#include "diag/cursor/cursor_registers.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

// The digits as drawn: 6 x 10 dots, each shown as 2 x 2 cursor pixels,
// white (both planes) on a black box (plane 1 alone) that fills the
// glyph's width from row 2 to row 29, so the two digits of a pattern stand
// on one 32 x 28 plate and read clearly on any background.
constexpr int ART_WIDTH = 6, ART_HEIGHT = 10;
// Only '#' sets dots; another character leaves them clear, and each string must have six
// characters.
constexpr const char* DIGIT_ART[10][ART_HEIGHT] = {
    {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", " #### "},
    {"  ##  ", " ###  ", "####  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "######"},
    {" #### ", "##  ##", "    ##", "    ##", "   ## ", "  ##  ", " ##   ", "##    ", "##    ", "######"},
    {" #### ", "##  ##", "    ##", "    ##", "  ### ", "    ##", "    ##", "    ##", "##  ##", " #### "},
    {"   ## ", "  ### ", " #### ", "## ## ", "## ## ", "######", "   ## ", "   ## ", "   ## ", "   ## "},
    {"######", "##    ", "##    ", "##### ", "    ##", "    ##", "    ##", "    ##", "##  ##", " #### "},
    {"  ### ", " ##   ", "##    ", "##### ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", " #### "},
    {"######", "    ##", "    ##", "   ## ", "   ## ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  "},
    {" #### ", "##  ##", "##  ##", "##  ##", " #### ", "##  ##", "##  ##", "##  ##", "##  ##", " #### "},
    {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", " #####", "    ##", "    ##", "   ## ", " ###  "},
};
constexpr int GLYPH_ROWS = 32;
constexpr int ART_LEFT = 2, ART_TOP = 6;       // where the scaled digit sits in its 16 x 32 cell
constexpr int PLATE_TOP = 2, PLATE_BOTTOM = 29;

// One 16-pixel row of a digit, leftmost pixel in bit 15. Cell rows 6 to 25 carry the art: row 8
// gives art row 1, and a '#' in column 0 sets pixels 2 and 3, which is 3000h. The test against
// ART_TOP is needed because (5 - 6) / 2 truncates to 0 and would pass as art row 0.
constexpr uint16_t digit_row(int digit, int row) {
    const int art_row = (row - ART_TOP) / 2;
    if (row < ART_TOP || art_row >= ART_HEIGHT) return 0;
    uint16_t bits = 0;
    for (int i = 0; i < ART_WIDTH; ++i) {
        if (DIGIT_ART[digit][art_row][i] != '#') continue;
        const int px = ART_LEFT + 2 * i;
        bits = static_cast<uint16_t>(bits | (0x8000 >> px) | (0x8000 >> (px + 1)));
    }
    return bits;
}

// Each glyph holds 64 words, low byte first: words 0 to 31 are the digit for plane 0, words 32 to
// 63 the plate for plane 1. The plate therefore fills words 34 to 61.
constexpr std::array<std::array<uint8_t, DIGIT_GLYPH_BYTES>, 10> build_glyphs() {
    std::array<std::array<uint8_t, DIGIT_GLYPH_BYTES>, 10> glyphs{};
    for (int d = 0; d < 10; ++d) {
        for (int row = 0; row < 2 * GLYPH_ROWS; ++row) {
            const bool plate = row >= GLYPH_ROWS && row - GLYPH_ROWS >= PLATE_TOP && row - GLYPH_ROWS <= PLATE_BOTTOM;
            const uint16_t word = row < GLYPH_ROWS ? digit_row(d, row) : plate ? 0xFFFF : 0x0000;
            glyphs[d][2 * row] = static_cast<uint8_t>(word & 0xFF);
            glyphs[d][2 * row + 1] = static_cast<uint8_t>(word >> 8);
        }
    }
    return glyphs;
}

constexpr auto GLYPH_TABLE = build_glyphs();

// The freestyle image: rows 0-31 the plane-0 outline, rows 32-63 the
// plane-1 box (high byte left).
constexpr uint16_t FREESTYLE_ROWS[64] = {
    0xFFFC, 0x8004, 0x8004, 0x8004, 0x8FC4, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844,
    0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8844, 0x8FC4, 0x8004, 0x8004,
    0x8004, 0xFFFC, 0x0000, 0x0000, 0x0000, 0x0000,
    0xFFFC, 0xFFFC, 0xFFFC, 0xFFFC, 0xFFFC, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C,
    0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xF87C, 0xFFFC, 0xFFFC, 0xFFFC,
    0xFFFC, 0xFFFC, 0x0000, 0x0000, 0x0000, 0x0000,
};

constexpr size_t STORE_BYTES = 16384;  // 64 patterns of 256 bytes

// Without the full map mask, drawing after a planar write would reach only plane 3, the last one
// selected.
void restore_window() {
    gc_write(gr::BANK, 0);
    seq_write(sr::MAP_MASK, sr::MAP_MASK_ALL_PLANES);
}

}  // namespace

// Values above 9 wrap to their last digit. The pointer refers to the constant table, so it stays
// valid and must not be freed.
const uint8_t* digit_glyph(int digit) { return GLYPH_TABLE[static_cast<size_t>(digit % 10)].data(); }

// Pattern 42 takes its left 16 pixels from digit 4 and its right 16 from digit 2. The 64x64 form
// repeats that 32x32 image twice across and twice down instead of enlarging it.
void build_numbered_pattern(int n, bool large, std::span<uint8_t> out) {
    const uint8_t* t = digit_glyph(n / 10);
    const uint8_t* u = digit_glyph(n % 10);
    size_t at = 0;
    // The glyph words are stored low byte first, so the two bytes are swapped here to put the left
    // pixels first.
    auto put4 = [&](int k) {  // tens then units, high byte (left pixels) first
        out[at++] = t[2 * k + 1];
        out[at++] = t[2 * k];
        out[at++] = u[2 * k + 1];
        out[at++] = u[2 * k];
    };
    if (!large) {
        for (int k = 0; k < 64; ++k) put4(k);
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Four put4 calls make one 16-byte row: the plane-0 half twice, then the plane-1 half
        // twice. Two passes of 32 rows give 1024 bytes.
        for (int k = 0; k < 32; ++k) {
            put4(k);
            put4(k);
            put4(k + 32);
            put4(k + 32);
        }
    }
}

// Plane 1 is set everywhere and plane 0 only in the right half, so the left half shows colour 0
// and the right half colour 1.
size_t build_colours_pattern(bool large, std::span<uint8_t> out) {
    if (!large) {
        for (size_t i = 0; i < 128; ++i) out[i] = (i % 4) < 2 ? 0x00 : 0xFF;
        std::fill_n(out.begin() + 128, 128, uint8_t{0xFF});
        return PATTERN_32_BYTES;
    }
    // Of each 16-byte row, bytes 0 to 3 are the left 32 pixels of plane 0; the other half of plane
    // 0 and the whole of plane 1 are FFh.
    for (size_t i = 0; i < ATTRIBUTE_PATTERN_64_BYTES; ++i) out[i] = (i % 16) < 4 ? 0x00 : 0xFF;
    return ATTRIBUTE_PATTERN_64_BYTES;
}

// Plane 0 set with plane 1 clear makes every pixel of the cursor an inverted one.
size_t build_inverted_pattern(bool large, std::span<uint8_t> out) {
    if (!large) {
        std::fill_n(out.begin(), 128, uint8_t{0xFF});
        std::fill_n(out.begin() + 128, 128, uint8_t{0x00});
        return PATTERN_32_BYTES;
    }
    for (size_t i = 0; i < ATTRIBUTE_PATTERN_64_BYTES; ++i) out[i] = (i % 16) < 8 ? 0xFF : 0x00;
    return ATTRIBUTE_PATTERN_64_BYTES;
}

// The 16-pixel image is repeated, not scaled: two copies side by side at 32x32, four across and
// two down at 64x64.
size_t build_freestyle_pattern(bool large, std::span<uint8_t> out) {
    size_t at = 0;
    auto put_row = [&](int row, int times) {
        for (int i = 0; i < times; ++i) {
            out[at++] = static_cast<uint8_t>(FREESTYLE_ROWS[row] >> 8);
            out[at++] = static_cast<uint8_t>(FREESTYLE_ROWS[row] & 0xFF);
        }
    };
    if (!large) {
        for (int k = 0; k < 64; ++k) put_row(k, 2);
        return PATTERN_32_BYTES;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 32; ++k) {
            put_row(k, 4);
            put_row(k + 32, 4);
        }
    }
    return PATTERN_64_BYTES;
}

// Byte j goes to plane j % 4 at address offset + j / 4, so byte 6 lands in plane 2 at offset + 1.
// Working plane by plane needs just four map mask writes.
void write_store_planar(uint16_t offset, std::span<const uint8_t> bytes) {
    cursor_select_store(true);
    for (uint8_t plane = 0; plane < 4; ++plane) {
        seq_write(sr::MAP_MASK, static_cast<uint8_t>(1u << plane));
        for (size_t j = plane; j < bytes.size(); j += 4)
            vram_write(static_cast<uint16_t>(offset + j / 4), bytes[j]);
    }
    restore_window();
}

// Bytes go to consecutive addresses, so a 256-byte pattern spans 256 of them, against 64 in the
// planar layout.
void write_store_packed(uint16_t offset, std::span<const uint8_t> bytes) {
    cursor_select_store(false);
    for (size_t j = 0; j < bytes.size(); ++j) vram_write(static_cast<uint16_t>(offset + j), bytes[j]);
    restore_window();
}

// The counts fill the same space at both sizes: 8 x 1024 or 32 x 256 bytes on a KT-60X, and 16 x
// 1024 or 64 x 256 elsewhere.
int numbered_pattern_count(bool large) {
    if (session.is_60x) return large ? 8 : 32;
    return large ? 16 : 64;
}

void write_numbered_patterns(bool planar, uint16_t offset) {
    const bool large = cursor_is_64x64();
    const size_t size = large ? PATTERN_64_BYTES : PATTERN_32_BYTES;
    const int count = numbered_pattern_count(large);
    std::array<uint8_t, STORE_BYTES> store{};
    // Limits the copy to the patterns built, so a KT-60X receives 8192 bytes and not the whole
    // 16384-byte buffer.
    const std::span<uint8_t> used(store.data(), size * static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) build_numbered_pattern(n, large, used.subspan(size * n, size));
    if (planar) {
        write_store_planar(offset, used);
    } else {
        write_store_packed(offset, used);
    }
}
