// The chip under its own video BIOS: the modes the factory program's
// retrace and memory tests set must show a real raster on input status 1
// and reach every byte of the board's memory through the banked window.
#include <gtest/gtest.h>

#include "common/param_name.h"
#include "sim_bios/bios_rig.h"

namespace {

using bios_test::BiosRig;

struct RetraceMode {
    const char* model;
    uint8_t mode;
};
void PrintTo(const RetraceMode& c, std::ostream* os) { *os << c.model; }

class BiosModeRetrace : public ::testing::TestWithParam<RetraceMode> {};

TEST_P(BiosModeRetrace, BackToBackReadsSeeRetraceBlankingAndActiveDisplay) {
    const RetraceMode& m = GetParam();
    BiosRig rig(m.model);
    rig.set_mode(m.mode);
    ASSERT_EQ(rig.mode(), m.mode);
    const uint16_t port = (rig.bus.io_read(0x3CC) & 1) ? 0x3DA : 0x3BA;
    int v = 0, a = 0, h = 0;
    for (int i = 0; i < 30000; ++i) {
        const uint8_t s = rig.bus.io_read(port);  // charges one I/O cycle
        if (s & 0x08) ++v;
        else if (s & 0x01) ++a;
        else ++h;
    }
    EXPECT_GT(v, 0);
    EXPECT_GT(a, 0);
    EXPECT_GT(h, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramModes, BiosModeRetrace,
    ::testing::Values(RetraceMode{"KT-50X", 0x03}, RetraceMode{"KT-50X", 0x07}, RetraceMode{"KT-50X", 0x0F},
                      RetraceMode{"KT-50X", 0x10}, RetraceMode{"KT-50X", 0x54}, RetraceMode{"KT-50X", 0x56},
                      RetraceMode{"KT-50X", 0x58}, RetraceMode{"KT-205", 0x54}, RetraceMode{"KT-305", 0x58},
                      RetraceMode{"KT-101", 0x03}, RetraceMode{"KT-101", 0x10}),
    [](const auto& info) { return param_name(std::string(info.param.model) + "_mode" + std::to_string(info.param.mode)); });

// Selects 64 KB bank n the way the factory program does.
void select_bank_64k(BiosRig& rig, unsigned n) {
    rig.bus.io_write(0x3CE, 0x0B);
    const bool unit_16k = rig.bus.io_read(0x3CF) & 0x20;
    rig.bus.io_write_word(0x3CE, static_cast<uint16_t>(((n * (unit_16k ? 4 : 16)) << 8) | 0x09));
}

class BiosPackedBanks : public ::testing::TestWithParam<uint32_t> {};

// Mode 5Fh banks in 4 KB units on every board, as the pictures that step
// GR09 by 15 need. With GR0B bit 5 set by the program every bank holds its
// own memory: a tag written into each bank is still there after all the
// others were written, and the tags cover the board.
TEST_P(BiosPackedBanks, Mode5FIn4KUnitsReachesEveryByteIn16KUnits) {
    const uint32_t memory_kb = GetParam();
    BiosRig rig("KT-50X", memory_kb);
    rig.set_mode(0x5F);
    ASSERT_EQ(rig.mode(), 0x5F);
    rig.bus.io_write(0x3CE, 0x0B);
    const uint8_t gr0b = rig.bus.io_read(0x3CF);
    EXPECT_EQ(gr0b & 0x20, 0) << "the mode set leaves 4 KB units";
    rig.bus.io_write(0x3CF, static_cast<uint8_t>(gr0b | 0x20));
    const unsigned banks = memory_kb / 64;
    for (unsigned b = 0; b < banks; ++b) {
        select_bank_64k(rig, b);
        rig.bus.mem_write(0xA0000, static_cast<uint8_t>(b));
        rig.bus.mem_write(0xAFFFF, static_cast<uint8_t>(~b));
    }
    for (unsigned b = 0; b < banks; ++b) {
        select_bank_64k(rig, b);
        ASSERT_EQ(rig.bus.mem_read(0xA0000), static_cast<uint8_t>(b)) << "bank " << b;
        ASSERT_EQ(rig.bus.mem_read(0xAFFFF), static_cast<uint8_t>(~b)) << "bank " << b;
    }
    EXPECT_EQ(rig.bus.chip.vram()[memory_kb * 1024 - 1], static_cast<uint8_t>(~(banks - 1)));
}

INSTANTIATE_TEST_SUITE_P(MemorySizes, BiosPackedBanks, ::testing::Values(512u, 1024u, 2048u, 3072u, 4096u));

TEST(BiosPlanarBanks, Mode5DCoversOneMegabyteInFourBanks) {
    BiosRig rig("KT-50X", 1024);
    rig.set_mode(0x5D);
    ASSERT_EQ(rig.mode(), 0x5D);
    // Write mode 2, colour 5 everywhere in bank 3, then compare in read mode 1.
    select_bank_64k(rig, 3);
    rig.bus.io_write_word(0x3CE, 0x0205);
    rig.bus.io_write_word(0x3CE, 0xFF08);
    rig.bus.mem_write_word(0xAFFFE, 0x0505);
    rig.bus.io_write_word(0x3CE, 0x0805);
    rig.bus.io_write_word(0x3CE, 0x0F07);
    rig.bus.io_write_word(0x3CE, 0x0502);
    EXPECT_EQ(rig.bus.mem_read_word(0xAFFFE), 0xFFFF);
    select_bank_64k(rig, 2);
    EXPECT_EQ(rig.bus.mem_read_word(0xAFFFE), 0x0000) << "bank 2 is other memory";
    // The last plane offset of a 1 MB board: colour 5 is planes 0 and 2.
    const auto vram = rig.bus.chip.vram();
    EXPECT_EQ(vram[(0x3FFFF) * 4 + 0], 0xFF);
    EXPECT_EQ(vram[(0x3FFFF) * 4 + 1], 0x00);
    EXPECT_EQ(vram[(0x3FFFF) * 4 + 2], 0xFF);
}

}  // namespace
