/*
 * Holds the rows of three extended register sets and picks what applies to a given chip. Graphics
 * controller rows carry family bits: the caller gets the full table with its family's masks in
 * place and filters the rows itself. Sequencer and CRTC rows carry none; a count looked up by
 * family code says how many leading rows apply, so their order matters. Family bits are tested
 * with AND while family codes are compared by size, so the two must not be mixed.
 */
#include "diag/registers/extended_tables.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint16_t ALL = 0x05FF;            // the ten family bits
constexpr uint16_t NOT_1_2 = 0x05FC;
constexpr uint16_t NOT_1 = 0x05FE;
constexpr uint16_t FROM_8 = 0x05F8;
constexpr uint16_t GR0E_FAMILIES = 0x05D0;  // 10h, 40h, 80h, 100h, 400h
constexpr uint16_t GR12_FAMILIES = 0x0140;  // 40h, 100h
constexpr uint16_t GR22_FAMILIES = 0x0038;  // 8, 10h, 20h
constexpr uint16_t GR2F_FAMILIES = 0x05A0;  // 20h, 80h, 100h, 400h
constexpr uint16_t GR34_FAMILIES = 0x0018;  // 8, 10h
constexpr uint16_t ONLY_100 = 0x0100;

// One replacement: the table row with this index takes this mask whole, not merged with the old
// one.
struct MaskChange {
    uint8_t index;
    uint8_t mask;
};

// One set of replacements shared by the families whose bits are set; the count is needed because
// the arrays pointed to differ in length.
struct FamilyMaskChanges {
    uint16_t family_bits;
    const MaskChange* changes;
    size_t count;
};

constexpr MaskChange CHANGES_8_10[] = {{0x0B, 0x3F}};
constexpr MaskChange CHANGES_20[] = {{0x0B, 0x3F}, {0x25, 0x1F}, {0x27, 0x1F}};
constexpr MaskChange CHANGES_40[] = {{0x0B, 0x3F}, {0x0E, 0x07}, {0x21, 0x1F}, {0x25, 0x1F},
                                     {0x27, 0x1F}, {0x2A, 0x3F}, {0x2E, 0x3F}, {0x30, 0xFF}};
constexpr MaskChange CHANGES_80_400[] = {{0x0B, 0x3F}, {0x0E, 0x0F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x30, 0xFF}};
constexpr MaskChange CHANGES_100[] = {{0x0B, 0x3F}, {0x0E, 0x1E}, {0x21, 0x1F}, {0x25, 0x1F}, {0x27, 0x1F},
                                      {0x2A, 0x3F}, {0x2E, 0x3F}, {0x2F, 0x87}, {0x30, 0xFF}};

// No family bit appears in two entries, so a single bit matches at most one set; a family not
// listed keeps the base masks.
constexpr FamilyMaskChanges MASK_CHANGES[] = {
    {0x0008 | 0x0010, CHANGES_8_10, std::size(CHANGES_8_10)},
    {0x0020, CHANGES_20, std::size(CHANGES_20)},
    {0x0040, CHANGES_40, std::size(CHANGES_40)},
    {0x0080 | 0x0400, CHANGES_80_400, std::size(CHANGES_80_400)},
    {0x0100, CHANGES_100, std::size(CHANGES_100)},
};

// Counts take rows from the top, so the order follows the families and not the index; inserting or
// moving a row changes what a family tests and breaks the fixed row numbers.
constexpr ExtSeqRow EXT_SEQ_ROWS[EXT_SEQ_ROW_COUNT] = {
    {0x02, 0xFF, true},  {0x07, 0x0F, false}, {0x08, 0x7F, false}, {0x09, 0xFF, true}, {0x0A, 0xFF, true},
    {0x0B, 0x7F, true},  {0x0C, 0x7F, true},  {0x0D, 0x7F, true},  {0x0E, 0x7F, true}, {0x0F, 0x08, false},
    {0x10, 0xFF, true},  {0x11, 0xFF, true},  {0x12, 0x03, true},  {0x13, 0x3F, true}, {0x1B, 0x3F, true},
    {0x1C, 0x3F, true},  {0x1D, 0x3F, true},  {0x1E, 0x3F, true},  {0x18, 0x1F, true}, {0x1F, 0x3F, false},
    {0x14, 0xFF, true},  {0x15, 0xFF, true},  {0x16, 0x0F, false}, {0x17, 0x05, false},
};
constexpr size_t EXT_SEQ_ROW_SR08 = 2;
constexpr uint8_t SR08_MASK_30X = 0x7B;

}  // namespace

constexpr ExtGcTable EXT_GC_BASE_TABLE = {{
    {0x00, 0xFF, ALL},           {0x01, 0xFF, ALL},           {0x05, 0x7F, ALL},
    {0x09, 0x7F, ALL},           {0x0A, 0x7F, ALL},           {0x0B, 0x1F, ALL},
    {0x0C, 0xFF, NOT_1_2},       {0x0D, 0xFF, NOT_1_2},       {0x0E, 0x01, GR0E_FAMILIES},
    {0x10, 0xFF, NOT_1},         {0x11, 0xFF, NOT_1},         {0x12, 0xFF, GR12_FAMILIES},
    {0x13, 0xFF, GR12_FAMILIES}, {0x14, 0xFF, GR12_FAMILIES}, {0x15, 0xFF, GR12_FAMILIES},
    {0x20, 0xFF, FROM_8},        {0x21, 0x07, FROM_8},        {0x22, 0xFF, GR22_FAMILIES},
    {0x23, 0x03, GR22_FAMILIES}, {0x24, 0xFF, FROM_8},        {0x25, 0x0F, FROM_8},
    {0x26, 0xFF, FROM_8},        {0x27, 0x0F, FROM_8},        {0x28, 0xFF, FROM_8},
    {0x29, 0xFF, FROM_8},        {0x2A, 0x1F, FROM_8},        {0x2C, 0xFF, FROM_8},
    {0x2D, 0xFF, FROM_8},        {0x2E, 0x1F, FROM_8},        {0x2F, 0x07, GR2F_FAMILIES},
    {0x30, 0xDF, FROM_8},        {0x32, 0xFF, FROM_8},        {0x34, 0xFF, GR34_FAMILIES},
    {0x35, 0xFF, GR34_FAMILIES}, {0x38, 0xFF, GR34_FAMILIES}, {0x39, 0xFF, GR34_FAMILIES},
    {0x40, 0xFF, ONLY_100},      {0x41, 0xFF, ONLY_100},      {0x42, 0xFF, ONLY_100},
    {0x43, 0xFF, ONLY_100},      {0x44, 0xFF, ONLY_100},      {0x45, 0xFF, ONLY_100},
    {0x46, 0xFF, ONLY_100},      {0x47, 0xFF, ONLY_100},      {0x50, 0xFF, ONLY_100},
    {0x51, 0xFF, ONLY_100},      {0x52, 0xFF, ONLY_100},      {0x53, 0xFF, ONLY_100},
    {0x54, 0xFF, ONLY_100},      {0x55, 0xFF, ONLY_100},      {0x56, 0xFF, ONLY_100},
    {0x57, 0xFF, ONLY_100},      {0x58, 0xFF, ONLY_100},      {0x59, 0xFF, ONLY_100},
    {0x5A, 0xFF, ONLY_100},      {0x5B, 0x0F, ONLY_100},      {0x5C, 0x07, ONLY_100},
    {0x5D, 0x3F, ONLY_100},
}};

ExtGcTable ext_gc_table_for(uint16_t family_bit) {
    // std::array copies by value, so the changes below stay out of the base table.
    ExtGcTable table = EXT_GC_BASE_TABLE;
    for (const FamilyMaskChanges& family : MASK_CHANGES) {
        if ((family.family_bits & family_bit) == 0) continue;
        for (size_t c = 0; c < family.count; ++c) {
            // The first row of that index takes the new mask.
            auto row = std::find_if(table.begin(), table.end(),
                                    [&](const ExtRegEntry& e) { return e.index == family.changes[c].index; });
            // Family 100h turns GR2F from 07h to 87h; an index without a row is passed over.
            if (row != table.end()) row->mask = family.changes[c].mask;
        }
    }
    return table;
}

ExtSeqRow ext_seq_row(size_t row, bool is_30x) {
    ExtSeqRow result = EXT_SEQ_ROWS[row];
    // 7Bh leaves bit 2 out of the test: it is written as 0 and, as this row is not strict, ignored
    // when read.
    if (row == EXT_SEQ_ROW_SR08 && is_30x) result.mask = SR08_MASK_30X;
    return result;
}

// Each threshold extends the prefix: code 3 adds SR18, 4 adds SR1F, 5 adds SR14 to SR16 and 10
// adds SR17, so code 7 gets 23 rows.
size_t ext_seq_row_count(uint16_t family_code) {
    if (family_code >= 10) return 24;
    if (family_code >= 5) return 23;
    if (family_code == 4) return 20;
    if (family_code == 3) return 19;
    if (family_code == 2) return 18;
    return 0;  // no extended registers
}

const ExtCrtcRow EXT_CRTC_ROWS[EXT_CRTC_ROW_COUNT] = {
    {0x19, 0xFF}, {0x1A, 0x03}, {0x1B, 0x7F}, {0x1C, 0xFF}, {0x1D, 0xBF}, {0x1E, 0xFF}, {0x1F, 0x30},
};

// Code 12 gets five rows, CR19 to CR1D; CR1E and CR1F need code 20 or more.
size_t ext_crtc_row_count(uint16_t family_code) {
    if (family_code >= 20) return 7;
    if (family_code >= 10) return 5;
    if (family_code >= 2) return 3;
    return 0;
}
