// The board presets: one per line of the chip ID table, each a working
// board of its family.
#include <gtest/gtest.h>

#include <set>

#include "chip_rig.h"
#include "common/param_name.h"

namespace {

using chip_test::ChipRig;

// Checks the table of board presets, first as data and then as running boards. The early tests
// look up chip IDs, revision differences, name matching and the default board. The parameterised
// test builds a rig from every preset name, tries the unlock and writes at both ends of the memory
// it can reach.
TEST(Presets, EveryChipIdOfTheTableHasABoard) {
    std::set<uint8_t> ids;
    for (const std::string& name : sim::preset_names()) ids.insert(sim::find_preset(name)->chip_id);
    for (uint8_t id : {0x11, 0x12, 0x13, 0x14, 0x15, 0x18, 0x19, 0x1A, 0x31, 0x33, 0x32, 0x36, 0x38, 0x39, 0x41,
                       0x42, 0x43, 0x44, 0x52})
        EXPECT_TRUE(ids.count(id)) << std::hex << int(id);
    // A board whose ID the program does not know, and the KT-101 without one.
    EXPECT_TRUE(ids.count(0x7E));
    EXPECT_TRUE(ids.count(0x00));
}

TEST(Presets, RevisionAndA7DifferencesAreKept) {
    EXPECT_FALSE(sim::find_preset("KT-201")->sr1f_writable);
    EXPECT_EQ(sim::find_preset("KT-201")->sr1f_value, 0x05);
    EXPECT_TRUE(sim::find_preset("KT-201-B")->sr1f_writable);
    EXPECT_TRUE(sim::find_preset("KT-304")->ext_a7_bit);
    EXPECT_FALSE(sim::find_preset("KT-301")->ext_a7_bit);
    // The two share a chip ID, so the A7 flag is what must tell them apart.
    EXPECT_EQ(sim::find_preset("KT-304")->chip_id, sim::find_preset("KT-301")->chip_id);
}

TEST(Presets, NamesAreFoundInAnyCaseAndUnknownNamesAreNot) {
    EXPECT_EQ(sim::find_preset("kt-u303")->model, "KT-U303");
    EXPECT_EQ(sim::find_preset("KT-202/203")->chip_id, 0x14);
    // A prefix of a name, or a name with something added, must not match.
    EXPECT_EQ(sim::find_preset("KT-50"), nullptr);
    EXPECT_EQ(sim::find_preset("KT-50XX"), nullptr);
    EXPECT_EQ(sim::find_preset(""), nullptr);
}

TEST(Presets, DefaultBoardIsTheKt50xWithFourMegabytes) {
    const sim::BoardConfig board;
    EXPECT_EQ(board.model, "KT-50X");
    EXPECT_EQ(board.memory_kb, 4096u);
    EXPECT_EQ(sim::find_preset("KT-50X")->memory_kb, 4096u);
}

class PresetSanity : public ::testing::TestWithParam<std::string> {};

TEST_P(PresetSanity, UnlocksAsItsFamilyDoesAndBanksThroughAllItsMemory) {
    ChipRig rig(GetParam());
    const sim::BoardConfig& board = *sim::find_preset(GetParam());
    rig.sr(0x06, 0x12);
    const bool extended = board.family != sim::ChipFamily::Kt101;
    // Only the extended families read 12h back from SR06; the KT-101 must not.
    EXPECT_EQ(rig.sr(0x06) == 0x12, extended);
    ASSERT_EQ(rig.chip.vram().size(), board.memory_kb * 1024u);

    // Packed 256-colour addressing with 16 KB bank units: the last byte of
    // memory and the first one hold distinct values.
    rig.sr(0x04, 0x0E);
    rig.gr(0x05, 0x40);
    rig.gr(0x06, 0x05);
    rig.gr(0x0B, 0x20);
    // 4096 KB gives 4096 / 16 - 1 = 255, the largest bank that the 8-bit GR09 can hold. The KT-101
    // has no banks, so its last byte is the end of the 64 KB window.
    const uint32_t last_bank = extended ? board.memory_kb / 16 - 1 : 0;
    const uint32_t last_offset = extended ? 0x3FFF : 0xFFFF;
    rig.gr(0x09, 0);
    rig.mem(0xA0000, 0x5A);
    rig.gr(0x09, static_cast<uint8_t>(last_bank));
    rig.mem(0xA0000 + last_offset, 0xC3);
    EXPECT_EQ(rig.mem(0xA0000 + last_offset), 0xC3);
    rig.gr(0x09, 0);
    EXPECT_EQ(rig.mem(0xA0000), 0x5A);
    if (extended) {
        // The two test bytes have different offsets, so a bank wrapping onto another would pass
        // the reads above; the end of the memory array shows where the write landed.
        EXPECT_EQ(rig.chip.vram().back(), 0xC3);
    }
}

// gtest allows only letters, digits and underscores in test names, so names such as KT-202/203 go
// through param_name.
INSTANTIATE_TEST_SUITE_P(AllPresets, PresetSanity, ::testing::ValuesIn(sim::preset_names()),
                         [](const auto& info) { return param_name(info.param); });

}  // namespace
