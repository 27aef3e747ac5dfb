// The chip's extended registers under test, and which of them each chip
// family has, with the bits that family implements.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A row of the extended graphics controller table.
struct ExtRegEntry {
    uint8_t index;
    uint8_t mask;       // bits to test
    uint16_t families;  // family bits for which the row applies
};

constexpr size_t EXT_GC_ROW_COUNT = 58;
using ExtGcTable = std::array<ExtRegEntry, EXT_GC_ROW_COUNT>;

// The extended graphics controller table as first built, for every family.
extern const ExtGcTable EXT_GC_BASE_TABLE;

// The table with the masks of the family `family_bit` in place. Built from
// the base table each time, so the result depends only on the chip (a
// process that tests several boards gets each one's own masks).
ExtGcTable ext_gc_table_for(uint16_t family_bit);

struct ExtSeqRow {
    uint8_t index;
    uint8_t mask;
    bool strict;  // false: only the bits of the mask are compared
};

constexpr size_t EXT_SEQ_ROW_COUNT = 24;
constexpr size_t EXT_SEQ_ROW_SR1C = 15;  // not on family 3 and above
constexpr size_t EXT_SEQ_ROW_SR1F = 19;  // saved around its test, mode 3 set after

// The extended sequencer row `row` (below EXT_SEQ_ROW_COUNT) for the chip (SR08's mask is 7Bh on
// the 30x chips, 7Fh on the others).
ExtSeqRow ext_seq_row(size_t row, bool is_30x);
// Rows tested, counting from row 0, for a family code.
size_t ext_seq_row_count(uint16_t family_code);

struct ExtCrtcRow {
    uint8_t index;
    uint8_t mask;
};

constexpr size_t EXT_CRTC_ROW_COUNT = 7;
extern const ExtCrtcRow EXT_CRTC_ROWS[EXT_CRTC_ROW_COUNT];
// Rows tested, counting from CR19, for a family code.
size_t ext_crtc_row_count(uint16_t family_code);
