// The extended write path of GR0B: x8 and x16 addressing, write modes 4
// and 5 (colour expansion), the eight-byte latches of write mode 1 and
// SR02 as the pixel mask, each against hand-worked memory contents.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chip_rig.h"

namespace {

using chip_test::ChipRig;

constexpr uint32_t WINDOW = 0xA0000;
constexpr uint8_t BACKDROP = 0x11;  // every byte of memory before a case writes

// The packed 256-colour setup the BIOS leaves in mode 5Fh: chain-4, 64 KB
// window at A000h, extended registers unlocked.
void packed(ChipRig& rig) {
    rig.unlock();
    rig.sr(0x04, 0x0E);
    rig.gr(0x05, 0x40);
    rig.gr(0x06, 0x05);
    rig.sr(0x02, 0x0F);
    for (uint32_t i = 0; i < 0x100; ++i) rig.mem(WINDOW + i, BACKDROP);
}

std::vector<uint8_t> bytes_at(ChipRig& rig, uint32_t linear, size_t count) {
    const auto vram = rig.chip.vram();
    return {vram.begin() + linear, vram.begin() + linear + count};
}

struct ExpandCase {
    const char* name;
    uint8_t gr0b, gr05, map_mask;
    uint8_t gr00, gr10, gr01, gr11;  // background, foreground
    uint8_t data;
    uint32_t linear;                 // where window offset 3 lands
    std::vector<uint8_t> expected;
};
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

class ColourExpansion : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ColourExpansion, WritesThePixelsOfTheByte) {
    const ExpandCase& c = GetParam();
    ChipRig rig;
    packed(rig);
    rig.gr(0x00, c.gr00);
    rig.gr(0x10, c.gr10);
    rig.gr(0x01, c.gr01);
    rig.gr(0x11, c.gr11);
    rig.gr(0x0B, c.gr0b);
    rig.gr(0x05, c.gr05);
    rig.sr(0x02, c.map_mask);
    rig.mem(WINDOW + 3, c.data);
    rig.gr(0x0B, 0x00);
    EXPECT_EQ(bytes_at(rig, c.linear, c.expected.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, ColourExpansion,
    ::testing::Values(
        // A5h = 1010 0101: pixels 0, 2, 5, 7 in the foreground.
        ExpandCase{"x8_mode4_keeps_zero_pixels", 0x06, 0x44, 0xFF, 0xC3, 0, 0x5A, 0, 0xA5, 24,
                   {0x5A, 0x11, 0x5A, 0x11, 0x11, 0x5A, 0x11, 0x5A}},
        ExpandCase{"x8_mode5_paints_zero_pixels", 0x06, 0x45, 0xFF, 0xC3, 0, 0x5A, 0, 0xA5, 24,
                   {0x5A, 0xC3, 0x5A, 0xC3, 0xC3, 0x5A, 0xC3, 0x5A}},
        // SR02 bit j guards pixel j: 0Fh lets the first four through.
        ExpandCase{"x8_map_mask_guards_pixels", 0x06, 0x45, 0x0F, 0xC3, 0, 0x5A, 0, 0xA5, 24,
                   {0x5A, 0xC3, 0x5A, 0xC3, 0x11, 0x11, 0x11, 0x11}},
        // The blocks around the written one stay as they were.
        ExpandCase{"x8_neighbours_untouched", 0x06, 0x45, 0xFF, 0xC3, 0, 0x5A, 0, 0xFF, 16,
                   {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                    0x11}},
        // 81h: pixels 0 and 7 foreground 1234h, the rest background ABCDh, low byte first.
        ExpandCase{"x16_mode5_words", 0x14, 0x45, 0xFF, 0xCD, 0xAB, 0x34, 0x12, 0x81, 48,
                   {0x34, 0x12, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0x34, 0x12}},
        // 0Fh sets pixels 4-7; SR02 3Ch enables pixels 2-5: only 4 and 5 change.
        ExpandCase{"x16_mode4_masked", 0x14, 0x44, 0x3C, 0xCD, 0xAB, 0x34, 0x12, 0x0F, 48,
                   {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x34, 0x12, 0x34, 0x12, 0x11, 0x11, 0x11, 0x11}},
        // Without GR0B bit 2 write mode 4 is write mode 0: a plain chained byte.
        ExpandCase{"mode4_needs_gr0b_bit2", 0x00, 0x44, 0x0F, 0xC3, 0, 0x00, 0, 0xA5, 0, {0x11, 0x11, 0x11, 0xA5, 0x11}},
        // x8 addressing with write mode 0: the byte into every enabled byte of the block.
        ExpandCase{"x8_mode0_fills_the_block", 0x02, 0x40, 0xF0, 0, 0, 0, 0, 0x77, 24,
                   {0x11, 0x11, 0x11, 0x11, 0x77, 0x77, 0x77, 0x77}}),
    [](const auto& info) { return std::string(info.param.name); });

// Write mode 1 under x8: a read loads the latches from the source block,
// a write stores them into the destination; eight bytes with GR0B bit 3,
// the standard four without.
TEST(WideLatches, WriteModeOneCopiesWholeBlocks) {
    struct Case {
        uint8_t gr0b;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {0x0E, {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}},
        {0x06, {0xB0, 0xB1, 0xB2, 0xB3, 0x11, 0x11, 0x11, 0x11}},
    };
    for (const Case& c : cases) {
        ChipRig rig;
        packed(rig);
        for (uint8_t j = 0; j < 8; ++j) rig.mem(WINDOW + 80 + j, static_cast<uint8_t>(0xB0 + j));
        rig.gr(0x0B, c.gr0b);
        rig.gr(0x05, 0x41);
        rig.sr(0x02, 0xFF);
        rig.mem(WINDOW + 10);  // block 10 = linear 80..87
        rig.mem(WINDOW + 3, 0xFF);
        EXPECT_EQ(bytes_at(rig, 24, 8), c.expected) << "GR0B " << int(c.gr0b);
    }
}

// The bank register counts CPU addresses, so under x8 one 4 KB bank step
// moves the window 32 KB through memory.
TEST(WideAddressing, BankScalesWithTheBlock) {
    ChipRig rig;
    packed(rig);
    rig.gr(0x0B, 0x06);
    rig.gr(0x05, 0x45);
    rig.gr(0x01, 0x3C);
    rig.sr(0x02, 0xFF);
    rig.gr(0x09, 0x01);
    rig.mem(WINDOW + 1, 0x80);
    EXPECT_EQ(rig.chip.vram()[4096 * 8 + 8], 0x3C);
    EXPECT_EQ(rig.chip.vram()[4096 * 8 + 9], 0x00);
}

// Standard addressing: write modes 4 and 5 expand over the four planes.
TEST(PlanarExpansion, PlanesTakeTheColourBits) {
    ChipRig rig;
    rig.unlock();
    rig.sr(0x04, 0x06);
    rig.gr(0x06, 0x05);
    rig.sr(0x02, 0x0F);
    rig.gr(0x08, 0xFF);
    rig.gr(0x0B, 0x04);
    rig.gr(0x01, 0x05);  // foreground: planes 0 and 2
    rig.gr(0x00, 0x0A);  // background: planes 1 and 3
    rig.gr(0x05, 0x05);
    rig.mem(WINDOW + 2, 0xF0);
    EXPECT_EQ(bytes_at(rig, 8, 4), (std::vector<uint8_t>{0xF0, 0x0F, 0xF0, 0x0F}));
    rig.mem(WINDOW + 2);  // latches
    rig.gr(0x01, 0x08);
    rig.gr(0x05, 0x04);  // write mode 4: plane 3 gains 0Ch, the zero pixels keep the latches
    rig.mem(WINDOW + 2, 0x0C);
    EXPECT_EQ(bytes_at(rig, 8, 4), (std::vector<uint8_t>{0xF0 & ~0x0C, 0x0F & ~0x0C, 0xF0 & ~0x0C, 0x0F}));
}

// A stuck bit of GR0B or GR05, seen through the memory a write reaches.
TEST(WriteModeFaults, StuckBitsChangeWhatAWriteDoes) {
    struct Case {
        const char* fault;
        std::vector<uint8_t> expected;  // linear 0..31 after an x8 mode-5 write of F0h at offset 1
    };
    auto block = [](std::vector<uint8_t> head, size_t size) {
        head.resize(size, BACKDROP);
        return head;
    };
    const Case cases[] = {
        {"", block({0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x5A, 0x5A, 0x5A, 0x5A, 0xC3, 0xC3, 0xC3, 0xC3}, 32)},
        // No x8 addressing: chained byte 1 is plane 1, which takes foreground
        // bit 1 (of 5Ah) for the four 1 pixels and background bit 1 (of C3h)
        // for the four 0 pixels.
        {"GR0B.1=0", block({0x11, 0xFF}, 32)},
        // No colour expansion (GR05 bit 0 low): write mode 4 leaves the zero pixels.
        {"GR05.0=0", block({0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x5A, 0x5A, 0x5A, 0x5A, 0x11, 0x11, 0x11, 0x11}, 32)},
    };
    for (const Case& c : cases) {
        ChipRig rig("KT-50X", c.fault[0] ? std::vector<std::string>{c.fault} : std::vector<std::string>{});
        packed(rig);
        rig.gr(0x00, 0xC3);
        rig.gr(0x01, 0x5A);
        rig.gr(0x0B, 0x06);
        rig.gr(0x05, 0x45);
        rig.sr(0x02, 0xFF);
        rig.mem(WINDOW + 1, 0xF0);
        EXPECT_EQ(bytes_at(rig, 0, 32), c.expected) << c.fault;
    }
}

}  // namespace
