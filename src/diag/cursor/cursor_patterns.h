// The cursor images the tests load into the pattern store: the numbered
// patterns built from the digit glyphs, the attribute-test patterns and
// the freestyle image, each as the byte sequence of the store (plane 0 and
// plane 1 rows as the chip reads them), and the two ways of writing a
// sequence through the A000h window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A digit glyph: 64 16-bit rows stored low byte first; rows 0-31 its
// plane-0 image, rows 32-63 its plane-1 image, 16 pixels wide.
constexpr size_t DIGIT_GLYPH_BYTES = 128;
const uint8_t* digit_glyph(int digit);

constexpr size_t PATTERN_32_BYTES = 256;
constexpr size_t PATTERN_64_BYTES = 1024;
constexpr size_t ATTRIBUTE_PATTERN_64_BYTES = 2048;

// Numbered pattern n (tens digit left, units digit right) into `out`
// (256 or 1024 bytes, by `large`).
void build_numbered_pattern(int n, bool large, std::span<uint8_t> out);
// The colours pattern (left half colour 0, right half colour 1) and the
// inverted pattern: 256 bytes, or 2048 at 64x64.
size_t build_colours_pattern(bool large, std::span<uint8_t> out);
size_t build_inverted_pattern(bool large, std::span<uint8_t> out);
// The freestyle image: an outlined box, 256 or 1024 bytes.
size_t build_freestyle_pattern(bool large, std::span<uint8_t> out);

// Store offsets of pattern 0 in the window.
constexpr uint16_t PLANAR_STORE_OFFSET = 0xF000;
constexpr uint16_t PACKED_STORE_OFFSET = 0xC000;
constexpr uint16_t PACKED_STORE_OFFSET_60X = 0xE000;

// Writes `bytes` to the pattern store through cursor_select_store, then
// selects bank 0 and SR02 = 0Fh again. Planar: byte j at window offset
// `offset` + j / 4 with the map mask on plane j mod 4 alone (a planar mode
// carries four store bytes in each window byte); packed: byte j at `offset` + j.
void write_store_planar(uint16_t offset, std::span<const uint8_t> bytes);
void write_store_packed(uint16_t offset, std::span<const uint8_t> bytes);

// The numbered patterns the store holds: 0-63 (32x32) or 0-15 (64x64),
// 0-31 and 0-7 on a KT-60X.
int numbered_pattern_count(bool large);
// All of them, in the planar or the packed layout.
void write_numbered_patterns(bool planar, uint16_t offset);
