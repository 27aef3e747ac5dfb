// Every preset must pass the factory program's register write/read checks:
// the bits a good board of each family has writable, read-only and masked.
// The masks below are the program's own tables, kept here as independent
// data, and the loop is the program's compare rule (strict: the whole byte
// read must equal the masked value written; masked: only the mask's bits).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "chip_rig.h"
#include "common/param_name.h"

namespace {

using chip_test::ChipRig;
using chip_test::check_register;

// Looks up how the factory program classifies each preset and uses that to choose the registers
// and masks to check. The fixture pairs a new rig with the preset's view, and the tests hand each
// row to check_register, which must return an empty list. The sequencer and CRTC tables are
// ordered so that a family's rows are a prefix, cut by its code. The graphics table is filtered by
// the family bit instead, after some masks are replaced, and a final test checks the row counts by
// themselves.
struct ProgramView {
    // Selects the row counts and the skips below; codes under 2 have no extended registers.
    int family_code;
    // One bit, matched against GcRow::families. It can separate chips that share a code: KT-205
    // and KT-206 are both code 5 but have 08h and 10h.
    uint16_t family_bit;
    // Lowers the SR08 mask by bit 2. The code alone cannot tell, as KT-304 shares code 10 with
    // KT-302 but has this false.
    bool is_30x;
    // KT-201-B has the same code and bit as KT-201, and this flag is what lets it into the hidden
    // PEL test.
    bool is_201b;
};

// Every name that preset_names() returns needs an entry, since the fixture looks it up with at(),
// which throws for an unknown key.
const std::map<std::string, ProgramView>& program_views() {
    static const std::map<std::string, ProgramView> views = {
        {"KT-101", {1, 1, false, false}},       {"KT-102", {2, 1, false, false}},
        {"KT-201", {2, 1, false, false}},       {"KT-201-B", {2, 1, false, true}},
        {"KT-202", {3, 2, false, false}},       {"KT-202/203", {4, 4, false, false}},
        {"KT-205", {5, 8, false, false}},       {"KT-206", {5, 0x10, false, false}},
        {"KT-207", {7, 0x20, false, false}},    {"KT-204", {4, 4, false, false}},
        {"KT-302", {10, 0x40, true, false}},    {"KT-302-33", {10, 0x40, true, false}},
        {"KT-304", {10, 0x400, false, false}},  {"KT-301", {5, 0x80, true, false}},
        {"KT-303", {10, 0x40, true, false}},    {"KT-U303", {10, 0x40, true, false}},
        {"KT-305", {10, 0x40, true, false}},    {"KT-60X", {5, 0x10, false, false}},
        {"KT-60X-42", {5, 0x10, false, false}}, {"KT-60X-43", {5, 0x10, false, false}},
        {"KT-60X-44", {5, 0x10, false, false}}, {"KT-50X", {20, 0x100, false, false}},
        {"UNKNOWN", {2, 1, false, false}},
    };
    return views;
}

class PresetRegisters : public ::testing::TestWithParam<std::string> {
protected:
    ChipRig rig{GetParam()};
    ProgramView view = program_views().at(GetParam());
};

TEST_P(PresetRegisters, StandardRegistersHoldTheirMasks) {
    EXPECT_EQ(check_register(rig, 0, 0, 0x3C2, 0x3CC, 0xEF, true), std::vector<std::string>{});
    // The check before this ends with a test value in the miscellaneous output register. Bit 0
    // must be set again, or the ports at 3DAh and 3D4h used below would not be decoded.
    rig.out(0x3C2, 0x67);
    EXPECT_EQ(check_register(rig, 0, 0, 0x3DA, 0x3CA, 0x0B, true), std::vector<std::string>{});
    const std::pair<uint8_t, uint8_t> seq[] = {{0, 0x03}, {1, 0x3D}, {2, 0x0F}, {3, 0x3F}, {4, 0x0E}};
    for (auto [i, m] : seq) EXPECT_EQ(check_register(rig, 0x3C4, i, 0x3C5, 0x3C5, m, true), std::vector<std::string>{});
    const std::pair<uint8_t, uint8_t> gc[] = {{0, 0x0F}, {1, 0x0F}, {2, 0x0F}, {3, 0x1F}, {4, 0x03},
                                              {5, 0x7B}, {6, 0x0F}, {7, 0x0F}, {8, 0xFF}};
    for (auto [i, m] : gc) EXPECT_EQ(check_register(rig, 0x3CE, i, 0x3CF, 0x3CF, m, true), std::vector<std::string>{});
    const uint8_t crtc_masks[25] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0x7F, 0xFF, 0x3F, 0x7F, 0xFF,
                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xEF, 0xFF};
    // Clears the write protection of CR00 to CR07. The loop may set it again when it reaches CR11,
    // but by then those eight registers have been checked.
    rig.cr(0x11, 0x00);
    for (uint8_t i = 0; i < 25; ++i)
        EXPECT_EQ(check_register(rig, 0x3D4, i, 0x3D5, 0x3D5, crtc_masks[i], true), std::vector<std::string>{});
    EXPECT_EQ(check_register(rig, 0, 0, 0x3C6, 0x3C6, 0xFF, true), std::vector<std::string>{});
}

TEST_P(PresetRegisters, AttributeRegistersHoldTheirMasks) {
    for (uint8_t i = 0; i <= 0x14; ++i) {
        const uint8_t mask = i < 0x10 ? 0x3F : (uint8_t[]){0xEF, 0xFF, 0x3F, 0x0F, 0x0F}[i - 0x10];
        // Palette registers accept writes only with bit 5 of the index clear, while the others are
        // written with it set: AR05 uses 05h and AR12 uses 32h with mask 3Fh.
        const uint8_t index_byte = i < 0x10 ? i : static_cast<uint8_t>(i | 0x20);
        for (int v = 0; v < 256; ++v) {
            const uint8_t expected = static_cast<uint8_t>(v & mask);
            rig.ar(index_byte, expected);
            // Reads the register that the write has just left selected. The first mismatch ends
            // the test for this preset, which avoids up to 256 messages for each register.
            ASSERT_EQ(rig.in(0x3C1), expected) << "AR" << int(i) << " value " << v;
        }
    }
}

TEST_P(PresetRegisters, ExtendedSequencerRowsPass) {
    if (view.family_code < 2) GTEST_SKIP() << "no extended registers";
    struct Row {
        uint8_t index, mask;
        bool strict;
    };
    // The order matters, because count below takes the rows from the front and row 15 is skipped
    // by position. Add a register where its family's prefix ends, not in index order.
    const Row rows[] = {{0x02, 0xFF, true}, {0x07, 0x0F, false}, {0x08, uint8_t(view.is_30x ? 0x7B : 0x7F), false},
                        {0x09, 0xFF, true}, {0x0A, 0xFF, true},  {0x0B, 0x7F, true},
                        {0x0C, 0x7F, true}, {0x0D, 0x7F, true},  {0x0E, 0x7F, true},
                        {0x0F, 0x08, false}, {0x10, 0xFF, true}, {0x11, 0xFF, true},
                        {0x12, 0x03, true}, {0x13, 0x3F, true},  {0x1B, 0x3F, true},
                        {0x1C, 0x3F, true}, {0x1D, 0x3F, true},  {0x1E, 0x3F, true},
                        {0x18, 0x1F, true}, {0x1F, 0x3F, false}, {0x14, 0xFF, true},
                        {0x15, 0xFF, true}, {0x16, 0x0F, false}, {0x17, 0x05, false}};
    // 18 rows end at SR1E, 19 add SR18, 20 add SR1F, 23 add SR14 to SR16, and 24 add SR17. Code 2
    // thus never reaches SR1F.
    const int count = view.family_code == 2 ? 18 : view.family_code == 3 ? 19 : view.family_code == 4 ? 20
                      : view.family_code <= 7 ? 23 : 24;
    rig.unlock();
    // Written before SR02 is held to all eight bits; the standard test, with neither the unlock
    // nor this write, expects only 0Fh there.
    rig.gr(0x0B, 0x04);
    for (int r = 0; r < count; ++r) {
        // Row 15 is SR1C, which is checked only for code 2.
        if (r == 15 && view.family_code >= 3) continue;
        rig.unlock();
        EXPECT_EQ(check_register(rig, 0x3C4, rows[r].index, 0x3C5, 0x3C5, rows[r].mask, rows[r].strict),
                  std::vector<std::string>{});
    }
}

TEST_P(PresetRegisters, ExtendedCrtcRowsPass) {
    if (view.family_code < 2) GTEST_SKIP() << "no extended registers";
    const std::pair<uint8_t, uint8_t> rows[] = {{0x19, 0xFF}, {0x1A, 0x03}, {0x1B, 0x7F}, {0x1C, 0xFF},
                                                {0x1D, 0xBF}, {0x1E, 0xFF}, {0x1F, 0x30}};
    // Codes 2 to 7 check CR19 to CR1B, code 10 goes on to CR1D, and code 20 takes all seven rows.
    const int count = view.family_code <= 7 ? 3 : view.family_code == 10 ? 5 : 7;
    for (int r = 0; r < count; ++r) {
        rig.unlock();
        EXPECT_EQ(check_register(rig, 0x3D4, rows[r].first, 0x3D5, 0x3D5, rows[r].second, true),
                  std::vector<std::string>{});
    }
}

struct GcRow {
    uint8_t index, mask;
    // The set of family bits that have this register: 5D0h holds 10h but not 20h, so GR0E is
    // checked on KT-206 and left out for KT-207.
    uint16_t families;
};

// Builds the full table anew on each call, so the mask changes for one family cannot leak into the
// next.
std::vector<GcRow> gc_table_for(uint16_t family_bit) {
    std::vector<GcRow> rows = {
        {0x00, 0xFF, 0x5FF}, {0x01, 0xFF, 0x5FF}, {0x05, 0x7F, 0x5FF}, {0x09, 0x7F, 0x5FF}, {0x0A, 0x7F, 0x5FF},
        {0x0B, 0x1F, 0x5FF}, {0x0C, 0xFF, 0x5FC}, {0x0D, 0xFF, 0x5FC}, {0x0E, 0x01, 0x5D0}, {0x10, 0xFF, 0x5FE},
        {0x11, 0xFF, 0x5FE}, {0x12, 0xFF, 0x140}, {0x13, 0xFF, 0x140}, {0x14, 0xFF, 0x140}, {0x15, 0xFF, 0x140},
        {0x20, 0xFF, 0x5F8}, {0x21, 0x07, 0x5F8}, {0x22, 0xFF, 0x038}, {0x23, 0x03, 0x038}, {0x24, 0xFF, 0x5F8},
        {0x25, 0x0F, 0x5F8}, {0x26, 0xFF, 0x5F8}, {0x27, 0x0F, 0x5F8}, {0x28, 0xFF, 0x5F8}, {0x29, 0xFF, 0x5F8},
        {0x2A, 0x1F, 0x5F8}, {0x2C, 0xFF, 0x5F8}, {0x2D, 0xFF, 0x5F8}, {0x2E, 0x1F, 0x5F8}, {0x2F, 0x07, 0x5A0},
        {0x30, 0xDF, 0x5F8}, {0x32, 0xFF, 0x5F8}, {0x34, 0xFF, 0x018}, {0x35, 0xFF, 0x018}, {0x38, 0xFF, 0x018},
        {0x39, 0xFF, 0x018},
    };
    // These two loops and the three rows after them add 22 registers for family bit 100h alone.
    for (uint8_t i = 0x40; i <= 0x47; ++i) rows.push_back({i, 0xFF, 0x100});
    for (uint8_t i = 0x50; i <= 0x5A; ++i) rows.push_back({i, 0xFF, 0x100});
    rows.push_back({0x5B, 0x0F, 0x100});
    rows.push_back({0x5C, 0x07, 0x100});
    rows.push_back({0x5D, 0x3F, 0x100});

    std::vector<std::pair<uint8_t, uint8_t>> changes;
    // Replaces the base mask where a family has more or other writable bits, as GR0B going from
    // 1Fh to 3Fh. Bits 1, 2 and 4 keep the base masks.
    switch (family_bit) {
        case 0x08: case 0x10: changes = {{0x0B, 0x3F}}; break;
        case 0x20: changes = {{0x0B, 0x3F}, {0x25, 0x1F}, {0x27, 0x1F}}; break;
        case 0x40:
            changes = {{0x0B, 0x3F}, {0x0E, 0x07}, {0x21, 0x1F}, {0x25, 0x1F}, {0x27, 0x1F},
                       {0x2A, 0x3F}, {0x2E, 0x3F}, {0x30, 0xFF}};
            break;
        case 0x80: case 0x400: changes = {{0x0B, 0x3F}, {0x0E, 0x0F}, {0x25, 0x1F}, {0x27, 0x1F}, {0x30, 0xFF}}; break;
        case 0x100:
            changes = {{0x0B, 0x3F}, {0x0E, 0x1E}, {0x21, 0x1F}, {0x25, 0x1F}, {0x27, 0x1F},
                       {0x2A, 0x3F}, {0x2E, 0x3F}, {0x2F, 0x87}, {0x30, 0xFF}};
            break;
        default: break;
    }
    for (auto [index, mask] : changes)
        for (GcRow& r : rows)
            if (r.index == index) {
                r.mask = mask;
                // Leaves only the inner loop: an index occurs once in the table, and the remaining
                // changes must still be applied.
                break;
            }
    std::vector<GcRow> mine;
    for (const GcRow& r : rows)
        if (r.families & family_bit) mine.push_back(r);
    return mine;
}

TEST_P(PresetRegisters, ExtendedGraphicsTablePasses) {
    if (view.family_code < 2) GTEST_SKIP() << "no extended registers";
    rig.unlock();
    // GR00 and GR01 are held to FFh here but to 0Fh in the standard test. Their rows come before
    // GR0B's own row, which overwrites this value.
    rig.gr(0x0B, 0x04);
    for (const GcRow& r : gc_table_for(view.family_bit))
        EXPECT_EQ(check_register(rig, 0x3CE, r.index, 0x3CF, 0x3CF, r.mask, true), std::vector<std::string>{});
}

TEST_P(PresetRegisters, HiddenPelMaskHoldsValues) {
    // Runs for codes 4 and up and for KT-201-B; KT-202 with code 3 is skipped.
    if (!(view.family_code > 3 || view.is_201b)) GTEST_SKIP() << "not tested on this chip";
    rig.sr(0x01, 0x00);
    EXPECT_EQ(check_register(rig, 0, 0, 0x3C6, 0x3C6, 0xFF, true, true), std::vector<std::string>{});
}

std::vector<std::string> all_presets() { return sim::preset_names(); }

// GoogleTest allows only letters, digits and underscores in these names, so a preset such as
// KT-202/203 cannot be used as it stands.
INSTANTIATE_TEST_SUITE_P(AllPresets, PresetRegisters, ::testing::ValuesIn(all_presets()),
                         [](const auto& info) { return param_name(info.param); });

// Catches a wrong families value, which would otherwise just drop a register from the checks
// unnoticed. For 08h, 10 rows are shared with bit 04h, 14 come from 5F8h, 2 from 038h and 4 from
// 018h, making 30.
TEST(GraphicsTable, RowCountsPerFamilyBitMatchTheProgram) {
    const std::pair<uint16_t, size_t> expected[] = {{0x1, 6},   {0x2, 8},   {0x4, 10},  {0x8, 30},   {0x10, 31},
                                                    {0x20, 27}, {0x40, 29}, {0x80, 26}, {0x100, 52}, {0x400, 26}};
    for (auto [bit, count] : expected) EXPECT_EQ(gc_table_for(bit).size(), count) << "family bit " << bit;
}

}  // namespace
