// The extended register tables: which rows each chip family tests, and the
// masks each family's silicon implements.
#include <gtest/gtest.h>

#include <set>

#include "diag/registers/extended_tables.h"

namespace {

// Counts only the rows that carry this family bit, because the table for one family also holds the
// rows of the others.
size_t gc_rows_for(uint16_t family_bit) {
    size_t rows = 0;
    for (const ExtRegEntry& e : ext_gc_table_for(family_bit))
        if (e.families & family_bit) ++rows;
    return rows;
}

// Looks a row up by register index alone, whatever its family bits. A missing row is recorded as a
// failure without stopping the test, and the 0 returned then only lets the caller go on.
uint8_t gc_mask(const ExtGcTable& table, uint8_t index) {
    for (const ExtRegEntry& e : table)
        if (e.index == index) return e.mask;
    ADD_FAILURE() << "no row for GR" << std::hex << int(index);
    return 0;
}

TEST(ExtendedGcTable, RowsPerFamilyBit) {
    struct Case {
        uint16_t family_bit;
        size_t rows;
    };
    // The bit selects the family: a table row is counted for each family whose bit it carries, so
    // one row can add to several of these totals.
    const Case cases[] = {{0x001, 6},  {0x002, 8},  {0x004, 10}, {0x008, 30}, {0x010, 31},
                          {0x020, 27}, {0x040, 29}, {0x080, 26}, {0x100, 52}, {0x400, 26}};
    for (const Case& c : cases) EXPECT_EQ(gc_rows_for(c.family_bit), c.rows) << "family bit " << c.family_bit;
}

TEST(ExtendedGcTable, IndexesAscendAndAreUnique) {
    std::set<uint8_t> seen;
    uint8_t previous = 0;
    for (size_t i = 0; i < EXT_GC_BASE_TABLE.size(); ++i) {
        const ExtRegEntry& e = EXT_GC_BASE_TABLE[i];
        // The first row has no predecessor and previous starts at 0, so a table that begins with
        // index 00h would fail the strict comparison without this guard.
        if (i > 0) {
            EXPECT_GT(e.index, previous);
        }
        previous = e.index;
        EXPECT_TRUE(seen.insert(e.index).second);
        // 05FFh covers bits 0 to 8 and bit 10, so a row that sets 0200h, or a bit from 0800h up,
        // fails here.
        EXPECT_EQ(e.families & ~0x05FF, 0) << "GR" << std::hex << int(e.index) << " names an unknown family bit";
    }
}

// Each case lists just the masks that differ from the base table. The other rows must keep their
// base mask, so an unintended change fails too: for 020h, GR25 must give 1Fh while GR0E stays as
// in the base table.
TEST(ExtendedGcTable, FamilyMaskChanges) {
    struct Change {
        uint8_t index;
        uint8_t mask;
    };
    struct Case {
        uint16_t family_bit;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {0x001, {}},
        {0x002, {}},
        {0x004, {}},
        {0x008, {{0x0B, 0x3F}}},
        {0x010, {{0x0B, 0x3F}}},
        {0x020, {{0x0B, 0x3F}, {0x25, 0x1F}, {0x27, 0x1F}}},
        {0x040,
         {{0x0B, 0x3F}, {0x0E, 0x07}, {0x21, 0x1F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x2A, 0x3F}, {0x2E, 0x3F},
          {0x30, 0xFF}}},
        {0x080, {{0x0B, 0x3F}, {0x0E, 0x0F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x30, 0xFF}}},
        {0x400, {{0x0B, 0x3F}, {0x0E, 0x0F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x30, 0xFF}}},
        {0x100,
         {{0x0B, 0x3F}, {0x0E, 0x1E}, {0x21, 0x1F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x2A, 0x3F}, {0x2E, 0x3F},
          {0x2F, 0x87}, {0x30, 0xFF}}},
    };
    for (const Case& c : cases) {
        const ExtGcTable table = ext_gc_table_for(c.family_bit);
        for (const ExtRegEntry& base : EXT_GC_BASE_TABLE) {
            uint8_t want = base.mask;
            for (const Change& change : c.changes)
                if (change.index == base.index) want = change.mask;
            EXPECT_EQ(gc_mask(table, base.index), want)
                << "family bit " << std::hex << c.family_bit << " GR" << int(base.index);
        }
    }
}

TEST(ExtendedGcTable, MasksDependOnlyOnTheRunningFamily) {
    // A process that tests a 40h chip and then a 10h chip must give the
    // second one its own GR0E mask, not the one left by the first.
    (void)ext_gc_table_for(0x040);
    // The base mask of GR0E is 01h and the 040h table changes it to 07h, so a shared table patched
    // in place and not reset would give 07h here.
    EXPECT_EQ(gc_mask(ext_gc_table_for(0x010), 0x0E), 0x01);
}

TEST(ExtendedSequencerRows, CountPerFamilyCode) {
    struct Case {
        uint16_t family_code;
        size_t rows;
    };
    const Case cases[] = {{1, 0}, {2, 18}, {3, 19}, {4, 20}, {5, 23}, {7, 23}, {10, 24}, {20, 24}};
    for (const Case& c : cases) EXPECT_EQ(ext_seq_row_count(c.family_code), c.rows) << "family " << c.family_code;
}

// The first argument is a row position, not a register index: row 2 holds SR08 and row 22 holds
// SR16. The flag turns mask 7Fh into 7Bh, which drops bit 2 (04h) from the comparison.
TEST(ExtendedSequencerRows, Sr08MaskOn30xChips) {
    EXPECT_EQ(ext_seq_row(2, false).index, 0x08);
    EXPECT_EQ(ext_seq_row(2, false).mask, 0x7F);
    EXPECT_EQ(ext_seq_row(2, true).mask, 0x7B);
    EXPECT_FALSE(ext_seq_row(2, true).strict);
    EXPECT_EQ(ext_seq_row(EXT_SEQ_ROW_SR1C, false).index, 0x1C);
    EXPECT_EQ(ext_seq_row(EXT_SEQ_ROW_SR1F, false).index, 0x1F);
    EXPECT_EQ(ext_seq_row(22, false).index, 0x16);
}

TEST(ExtendedCrtcRows, CountPerFamilyCode) {
    struct Case {
        uint16_t family_code;
        size_t rows;
    };
    const Case cases[] = {{2, 3}, {5, 3}, {7, 3}, {10, 5}, {20, 7}};
    for (const Case& c : cases) EXPECT_EQ(ext_crtc_row_count(c.family_code), c.rows) << "family " << c.family_code;
}

}  // namespace
