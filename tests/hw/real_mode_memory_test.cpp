// Where each access of the first megabyte lands on real hardware.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_board.h"
#include "real_mode_memory.h"

namespace {

using hw::RealModeMemory;
using hw_test::FakeLowMemory;

// Checks which storage RealModeMemory uses for an address in the first megabyte. The low page and
// the video window are shared with the fake machine's arrays, while the ROM area and the remaining
// conventional memory are private to the object. Each Landing names one address and the piece it
// should reach, and the parameterised test writes a marker there and searches the arrays for it.
// The other tests cover words that straddle a boundary, addresses that wrap, and the conventional
// block allocator.
struct Landing {
    const char* name;
    uint16_t segment, offset;
    const char* lands_in;  // "vectors", "video", "private", "rom copy"
    uint32_t index;        // offset within the shared piece
};
void PrintTo(const Landing& c, std::ostream* os) { *os << c.name; }

class RealModeMemoryMap : public ::testing::TestWithParam<Landing> {};

// Counting the marker over whole arrays, not just looking at one index, also catches a stray
// second write. For the private and ROM copy cases both counts must be 0, and only the read at the
// end shows that the byte was kept; their index is not checked.
TEST_P(RealModeMemoryMap, WriteReachesOnlyItsPiece) {
    const Landing& l = GetParam();
    FakeLowMemory low;
    RealModeMemory memory(low.sources());
    memory.write8(RealModeMemory::linear(l.segment, l.offset), 0x5A);

    const std::string piece = l.lands_in;
    auto count = [](const std::vector<uint8_t>& v) { return std::count(v.begin(), v.end(), 0x5A); };
    EXPECT_EQ(count(low.vectors), piece == "vectors" ? 1 : 0);
    EXPECT_EQ(count(low.video), piece == "video" ? 1 : 0);
    if (piece == "vectors") {
        EXPECT_EQ(low.vectors[l.index], 0x5A);
    }
    if (piece == "video") {
        EXPECT_EQ(low.video[l.index], 0x5A);
    }
    // The ROM area is a private copy: the machine's ROM never changes.
    EXPECT_EQ(count(low.rom), 0);
    EXPECT_EQ(memory.read8(RealModeMemory::linear(l.segment, l.offset)), 0x5A);
}

// The index is the linear address minus the start of the piece: B800:0FA0 is B8FA0h, less A0000h
// gives 18FA0h, and F000:FFF0 is FFFF0h, less C0000h gives 3FFF0h. Names carry no blanks because
// they become part of the GoogleTest test name.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RealModeMemoryMap,
    ::testing::Values(Landing{"BiosDataCurrentMode", 0x0040, 0x0049, "vectors", 0x449},
                      Landing{"Vector6Dh", 0x0000, 0x01B6, "vectors", 0x1B6},
                      Landing{"ConventionalBlock", 0x2000, 0x0010, "private", 0},
                      Landing{"GraphicsWindow", 0xA000, 0x0000, "video", 0},
                      Landing{"ColourTextBuffer", 0xB800, 0x0FA0, "video", 0x18FA0},
                      Landing{"MonochromeTextBuffer", 0xB000, 0x0002, "video", 0x10002},
                      Landing{"VideoBiosOwnData", 0xC000, 0x0080, "rom copy", 0x80},
                      Landing{"SystemBios", 0xF000, 0xFFF0, "rom copy", 0x3FFF0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealModeMemory, RomCopyStartsWithTheMachinesRom) {
    FakeLowMemory low;
    low.rom[0] = 0x55;
    low.rom[1] = 0xAA;
    RealModeMemory memory(low.sources());
    // Words are little-endian, so the bytes 55h, AAh read as AA55h.
    EXPECT_EQ(memory.read16(0xC000, 0), 0xAA55);
}

// The offset is 16 bits wide, so the high byte goes to A000:0000 and not on to linear B0000h.
TEST(RealModeMemory, WordAtTheSegmentEndWrapsWithinTheSegment) {
    FakeLowMemory low;
    RealModeMemory memory(low.sources());
    memory.write16(0xA000, 0xFFFF, 0x1234);
    EXPECT_EQ(low.video[0xFFFF], 0x34);
    EXPECT_EQ(low.video[0x0000], 0x12);
    EXPECT_EQ(memory.read16(0xA000, 0xFFFF), 0x1234);
}

TEST(RealModeMemory, WordAcrossAPageBoundaryReachesBothPages) {
    FakeLowMemory low;
    RealModeMemory memory(low.sources());
    memory.write16(0x0000, 0x0FFF, 0xBEEF);  // last byte of the vectors page, first private byte
    EXPECT_EQ(low.vectors[0xFFF], 0xEF);
    EXPECT_EQ(memory.read8(0x1000), 0xBE);
    EXPECT_EQ(memory.read16(0x0000, 0x0FFF), 0xBEEF);
}

TEST(RealModeMemory, AddressesPastOneMegabyteWrapToZero) {
    FakeLowMemory low;
    RealModeMemory memory(low.sources());
    memory.write8(RealModeMemory::linear(0xFFFF, 0x0410), 0x77);  // 10FFF0h + 410h - 100000h = 400h
    EXPECT_EQ(low.vectors[0x400], 0x77);
}

TEST(RealModeMemory, ConventionalBlocksAreAlignedDisjointZeroedAndRunOut) {
    FakeLowMemory low;
    RealModeMemory memory(low.sources());
    // The result is a segment, and 0 means failure.
    const uint16_t a = memory.alloc_conventional(20480);
    ASSERT_NE(a, 0);
    // Fills the whole first block, so that any overlap with the second would show up as EEh where
    // a zero is expected.
    for (uint32_t i = 0; i < 20480; ++i) memory.write8(RealModeMemory::linear(a, 0) + i, 0xEE);
    const uint16_t b = memory.alloc_conventional(1);
    ASSERT_NE(b, 0);
    // Segments count 16-byte units: 20480 bytes are 500h of them, so b must be at least a + 500h.
    EXPECT_GE(uint32_t{b} * 16, uint32_t{a} * 16 + 20480);
    EXPECT_EQ(memory.read8(RealModeMemory::linear(b, 0)), 0);
    // Blocks stay clear of the BIOS call area and below the video window.
    EXPECT_GE(uint32_t{a} * 16, hw::CONVENTIONAL_BLOCKS_BASE);
    // A refused request must leave the allocator usable, since the 64 KB request after it has to
    // succeed.
    EXPECT_EQ(memory.alloc_conventional(0x80000), 0);  // more than is left
    const uint16_t c = memory.alloc_conventional(0x10000);
    ASSERT_NE(c, 0);
    // CONVENTIONAL_END is exclusive, so a block may end exactly on it.
    EXPECT_LE(uint32_t{c} * 16 + 0x10000, hw::CONVENTIONAL_END);
}

}  // namespace
