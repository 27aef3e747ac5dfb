// Video memory through the A000h window: write modes 0-3 and read modes
// 0-1 with the latches against hand-worked bytes, the addressing modes,
// banking in both units, and what lies beyond the installed memory.
#include <gtest/gtest.h>

#include <array>

#include "chip_rig.h"

namespace {

using chip_test::ChipRig;
using Planes = std::array<uint8_t, 4>;

// Drives a simulated VGA-style chip through CPU accesses and checks which bytes land in its memory
// array or come back. Tests build a fresh ChipRig, program sequencer and graphics registers with
// sr and gr, then call mem with one argument to read and with two to write. planar and put_planes
// prepare known plane contents, while plane_bytes looks into the array directly, past the register
// state under test. Order matters: a window read loads the latches, and special write modes are
// set only after the planes are filled.
constexpr uint32_t WINDOW = 0xA0000;

// Planar 16-colour addressing: sequential, A000h 64 KB window.
void planar(ChipRig& rig) {
    // Bit 2 set turns odd/even off and bit 3 clear turns chain-4 off, so a window offset reaches
    // the same offset in each enabled plane.
    rig.sr(0x04, 0x06);
    rig.sr(0x02, 0x0F);
    // Write mode 0 and read mode 0. With no rotate, no set/reset and a full bit mask below, a CPU
    // byte reaches the enabled planes unchanged.
    rig.gr(0x05, 0x00);
    rig.gr(0x06, 0x05);
    rig.gr(0x03, 0x00);
    rig.gr(0x01, 0x00);
    rig.gr(0x08, 0xFF);
}

// Stores a different byte in each plane by enabling one plane per write: 1 << i gives map masks 1,
// 2, 4 and 8. It needs the plain write setup of planar and leaves map mask 0Fh behind, so a test
// wanting another mask must set it afterwards.
void put_planes(ChipRig& rig, uint32_t offset, Planes p) {
    for (uint8_t i = 0; i < 4; ++i) {
        rig.sr(0x02, static_cast<uint8_t>(1u << i));
        rig.mem(WINDOW + offset, p[i]);
    }
    rig.sr(0x02, 0x0F);
}

// The array interleaves the planes, four bytes per plane offset: plane 2 at offset 1 is index 6.
// Reading it here rather than through the window leaves the latches as they were.
Planes plane_bytes(ChipRig& rig, uint32_t plane_offset) {
    Planes p;
    for (uint8_t i = 0; i < 4; ++i) p[i] = rig.chip.vram()[plane_offset * 4 + i];
    return p;
}

// The table below fills these fields by position, so reordering them silently changes what each
// case programs.
struct WriteCase {
    const char* name;
    uint8_t gr05, gr03, gr00, gr01, gr08, map_mask, data;
    Planes result;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of a raw
// byte dump.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteMode : public ::testing::TestWithParam<WriteCase> {};

// Latches hold 0F F0 33 CC (from offset 0); the write goes to offset 1,
// which holds 00 in every plane.
TEST_P(WriteMode, CombinesDataLatchesAndMasksAsHandWorked) {
    const WriteCase& c = GetParam();
    ChipRig rig;
    planar(rig);
    put_planes(rig, 0, {0x0F, 0xF0, 0x33, 0xCC});
    rig.mem(WINDOW + 0);  // load the latches
    // These registers come after the fill and the latch read, since put_planes would store altered
    // bytes under them.
    rig.gr(0x05, c.gr05);
    rig.gr(0x03, c.gr03);
    rig.gr(0x00, c.gr00);
    rig.gr(0x01, c.gr01);
    rig.gr(0x08, c.gr08);
    rig.sr(0x02, c.map_mask);
    rig.mem(WINDOW + 1, c.data);
    EXPECT_EQ(plane_bytes(rig, 1), c.result);
}

// In the first case plane 0 gets C0h XOR 0Fh = CFh; mask F0h takes its high half and the latch
// supplies the low half, giving CFh. The map mask case leaves planes 1 and 3 at the 00h already in
// memory, not at the latch values. The mode 1 case also programs XOR, set/reset and a zero bit
// mask to show that none of them changes the copy.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, WriteMode,
    ::testing::Values(
        // Rotate right 1 (81h -> C0h), XOR with the latches, plane 1 from
        // set/reset, bit mask F0h.
        WriteCase{"mode0_rotate_xor_setreset", 0x00, 0x19, 0x02, 0x02, 0xF0, 0x0F, 0x81, {0xCF, 0x00, 0xF3, 0x0C}},
        WriteCase{"mode0_map_mask", 0x00, 0x00, 0x00, 0x00, 0xFF, 0x05, 0xA5, {0xA5, 0x00, 0xA5, 0x00}},
        WriteCase{"mode0_and", 0x00, 0x08, 0x00, 0x00, 0xFF, 0x0F, 0x3C, {0x0C, 0x30, 0x30, 0x0C}},
        WriteCase{"mode1_copies_latches", 0x01, 0x18, 0x0F, 0x0F, 0x00, 0x0F, 0x00, {0x0F, 0xF0, 0x33, 0xCC}},
        // Data bits 0 and 2 set: planes 0 and 2 get FFh, ORed, mask 3Ch.
        WriteCase{"mode2_or_mask", 0x02, 0x10, 0x00, 0x00, 0x3C, 0x0F, 0x05, {0x3F, 0xF0, 0x3F, 0xCC}},
        // Set/reset 9 (planes 0 and 3), mask = data 3Ch AND GR08 F0h = 30h.
        WriteCase{"mode3_setreset_masked", 0x03, 0x00, 0x09, 0x00, 0xF0, 0x0F, 0x3C, {0x3F, 0xC0, 0x03, 0xFC}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadMode, ZeroReturnsTheSelectedPlane) {
    ChipRig rig;
    planar(rig);
    put_planes(rig, 7, {0x11, 0x22, 0x44, 0x88});
    for (uint8_t plane = 0; plane < 4; ++plane) {
        rig.gr(0x04, plane);
        EXPECT_EQ(rig.mem(WINDOW + 7), 0x11 << plane);
    }
}

// Read mode 1 returns a 1 bit for each pixel whose cared-for planes equal the compare colour.
// These planes hold the pixels A A 9 9 9 9 5 5 from bit 7 down, so colour 9 with all planes cared
// for gives 3Ch. With care 01h only plane 0 counts, giving 3Fh, and with care 00h nothing can
// differ, giving FFh.
TEST(ReadMode, OneComparesColoursInTheCaredForPlanes) {
    ChipRig rig;
    planar(rig);
    put_planes(rig, 3, {0x3F, 0xC0, 0x03, 0xFC});
    struct Case {
        uint8_t compare, care, expected;
    };
    const Case cases[] = {{0x09, 0x0F, 0x3C}, {0x09, 0x01, 0x3F}, {0x00, 0x0F, 0x00}, {0x05, 0x00, 0xFF},
                          {0x06, 0x0F, 0x00}, {0x08, 0x08, 0xFC}};
    rig.gr(0x05, 0x08);
    for (const Case& c : cases) {
        rig.gr(0x02, c.compare);
        rig.gr(0x07, c.care);
        EXPECT_EQ(rig.mem(WINDOW + 3), c.expected) << "compare " << int(c.compare) << " care " << int(c.care);
    }
}

TEST(Latches, WriteModeOneCopiesTheLastByteRead) {
    ChipRig rig;
    planar(rig);
    put_planes(rig, 0x100, {1, 2, 3, 4});
    put_planes(rig, 0x200, {5, 6, 7, 8});
    // Mode 1 takes its bytes from the latches and ignores the CPU byte, so it has to be switched
    // on after put_planes. The two reads then show that the second replaces what the first had
    // latched.
    rig.gr(0x05, 0x01);
    rig.mem(WINDOW + 0x100);
    rig.mem(WINDOW + 0x200);
    rig.mem(WINDOW + 0x300, 0);
    EXPECT_EQ(plane_bytes(rig, 0x300), (Planes{5, 6, 7, 8}));
}

TEST(Latches, PeekLeavesThemAlone) {
    ChipRig rig;
    planar(rig);
    put_planes(rig, 0x10, {1, 2, 3, 4});
    // The same value in all four planes makes the peek result independent of the selected read
    // plane, and differs from 1, 2, 3, 4 so that a disturbed latch would show.
    put_planes(rig, 0x20, {9, 9, 9, 9});
    rig.mem(WINDOW + 0x10);
    EXPECT_EQ(rig.chip.peek_memory(WINDOW + 0x20), 9);
    rig.gr(0x05, 0x01);
    rig.mem(WINDOW + 0x30, 0);
    EXPECT_EQ(plane_bytes(rig, 0x30), (Planes{1, 2, 3, 4}));
}

TEST(Addressing, ChainFourSpreadsBytesOverThePlanes) {
    ChipRig rig;
    // Chain-4 on: the low two address bits pick the plane, so window byte 5 is plane 1 at plane
    // offset 1, and the array index equals the window offset.
    rig.sr(0x04, 0x0E);
    rig.gr(0x05, 0x40);
    rig.gr(0x06, 0x05);
    for (uint8_t i = 0; i < 8; ++i) rig.mem(WINDOW + i, static_cast<uint8_t>(0xA0 + i));
    EXPECT_EQ(plane_bytes(rig, 0), (Planes{0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(plane_bytes(rig, 1), (Planes{0xA4, 0xA5, 0xA6, 0xA7}));
    for (uint8_t i = 0; i < 8; ++i) EXPECT_EQ(rig.mem(WINDOW + i), 0xA0 + i);
    // Word accesses are little-endian: 34h goes to the lower address and 12h to the next one.
    rig.chip.mem_write_word(WINDOW + 0x10, 0x1234);
    EXPECT_EQ(rig.mem(WINDOW + 0x10), 0x34);
    EXPECT_EQ(rig.chip.mem_read_word(WINDOW + 0x10), 0x1234);
}

TEST(Addressing, ChainFourWritesOnlyThePlanesTheMapMaskEnables) {
    ChipRig rig;
    rig.sr(0x04, 0x0E);
    rig.gr(0x05, 0x40);
    rig.gr(0x06, 0x05);
    rig.sr(0x02, 0x05);  // planes 0 and 2
    for (uint8_t i = 0; i < 4; ++i) rig.mem(WINDOW + i, static_cast<uint8_t>(0xB0 + i));
    EXPECT_EQ(plane_bytes(rig, 0), (Planes{0xB0, 0x00, 0xB2, 0x00}));
}

TEST(Addressing, OddEvenPutsCharactersAndAttributesInPlanesZeroAndOne) {
    ChipRig rig;
    rig.sr(0x04, 0x02);
    rig.sr(0x02, 0x03);
    rig.gr(0x05, 0x10);
    rig.gr(0x06, 0x0E);  // B8000h, 32 KB, chain odd/even
    // Plane 0 is selected for reading, yet the odd address must return the attribute: address bit
    // 0 picks the plane, and both bytes sit at plane offset 20h.
    rig.gr(0x04, 0x00);
    rig.mem(0xB8000 + 0x20, 'K');
    rig.mem(0xB8000 + 0x21, 0x1E);
    EXPECT_EQ(plane_bytes(rig, 0x20), (Planes{'K', 0x1E, 0, 0}));
    EXPECT_EQ(rig.mem(0xB8000 + 0x20), 'K');
    EXPECT_EQ(rig.mem(0xB8000 + 0x21), 0x1E);
    EXPECT_FALSE(rig.chip.decodes_memory(0xA0000));
    EXPECT_FALSE(rig.chip.decodes_memory(0xB7FFF));
    EXPECT_TRUE(rig.chip.decodes_memory(0xBFFFF));
}

// Probes the last address outside and the first inside at both ends, so end is exclusive. Bits 2-3
// of GR06 choose the window.
TEST(Addressing, MemoryMapSelectDecodesItsWindow) {
    struct Case {
        uint8_t gr06;
        uint32_t first, end;
    };
    const Case cases[] = {{0x00, 0xA0000, 0xC0000}, {0x04, 0xA0000, 0xB0000}, {0x08, 0xB0000, 0xB8000},
                          {0x0C, 0xB8000, 0xC0000}};
    for (const Case& c : cases) {
        ChipRig rig;
        rig.gr(0x06, c.gr06);
        EXPECT_FALSE(rig.chip.decodes_memory(c.first - 1)) << int(c.gr06);
        EXPECT_TRUE(rig.chip.decodes_memory(c.first)) << int(c.gr06);
        EXPECT_TRUE(rig.chip.decodes_memory(c.end - 1)) << int(c.gr06);
        EXPECT_FALSE(rig.chip.decodes_memory(c.end)) << int(c.gr06);
    }
}

// One bank setting, a window offset and the array index it must reach. GR0B bit 5 selects 16 KB
// bank units instead of 4 KB, and bit 0 gives the upper half of the window its own bank from GR0A.
struct BankCase {
    const char* name;
    bool chain4;
    uint8_t gr0b, gr09, gr0a;
    uint32_t window_offset;
    uint32_t vram_index;  // of the byte written (plane 0 in planar modes)
};
void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

class Banking : public ::testing::TestWithParam<BankCase> {};

TEST_P(Banking, WindowReachesTheBankedAddress) {
    const BankCase& c = GetParam();
    ChipRig rig;
    if (c.chain4) {
        rig.sr(0x04, 0x0E);
        rig.gr(0x05, 0x40);
        rig.gr(0x06, 0x05);
    } else {
        planar(rig);
        // Only plane 0 is written, so the planar cases have a single byte to look for, at plane
        // offset times 4.
        rig.sr(0x02, 0x01);
    }
    // The bank registers take writes only while the chip is unlocked, as LockedChipKeepsItsBank
    // shows.
    rig.unlock();
    rig.gr(0x0B, c.gr0b);
    rig.gr(0x09, c.gr09);
    rig.gr(0x0A, c.gr0a);
    rig.mem(WINDOW + c.window_offset, 0x77);
    EXPECT_EQ(rig.chip.vram()[c.vram_index], 0x77);
    EXPECT_EQ(rig.mem(WINDOW + c.window_offset), 0x77);
    // Both banks move, because a case may be using either one. For bank FFh the cast wraps to 00h,
    // which is still a different bank.
    rig.gr(0x09, static_cast<uint8_t>(c.gr09 + 1));
    rig.gr(0x0A, static_cast<uint8_t>(c.gr0a + 1));
    EXPECT_NE(rig.mem(WINDOW + c.window_offset), 0x77) << "another bank shows other memory";
}

// With 16 KB units, packed bank 3 starts at 3 * 4000h = C000h, so offset 5 is C005h. In
// dual_high_half offset 8100h lies in the upper half: 8000h is taken off and bank 5 added, 5 *
// 4000h + 100h = 14100h.
INSTANTIATE_TEST_SUITE_P(
    BothUnits, Banking,
    ::testing::Values(BankCase{"planar_4k", false, 0x00, 0x01, 0, 0x0000, 0x1000 * 4},
                      BankCase{"planar_16k", false, 0x20, 0x01, 0, 0x0010, 0x4010 * 4},
                      BankCase{"planar_4k_top", false, 0x00, 0xF0, 0, 0xFFFF, (0xF0000 + 0xFFFF) * 4},
                      BankCase{"packed_4k", true, 0x00, 0x03, 0, 0x0005, 0x3005},
                      BankCase{"packed_16k", true, 0x20, 0x03, 0, 0x0005, 0xC005},
                      BankCase{"packed_16k_last", true, 0x20, 0xFF, 0, 0x3FFF, 0x3FFFFF},
                      BankCase{"dual_low_half", true, 0x21, 0x02, 0x05, 0x0100, 0x8100},
                      BankCase{"dual_high_half", true, 0x21, 0x02, 0x05, 0x8100, 0x14100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Banking, LockedChipKeepsItsBank) {
    ChipRig rig;
    rig.sr(0x06, 0x00);
    rig.gr(0x09, 0x10);
    EXPECT_EQ(rig.gr(0x09), 0x00);
    rig.unlock();
    rig.gr(0x09, 0x10);
    EXPECT_EQ(rig.gr(0x09), 0x10);
}

TEST(BeyondMemory, SmallBoardWrapsAtItsPlaneSize) {
    ChipRig rig("KT-50X", {}, 256);
    planar(rig);
    rig.unlock();
    rig.gr(0x09, 0x10);  // 64 KB on: past the 64 KB of each plane
    rig.mem(WINDOW + 0x40, 0x99);
    // Bank 10h started at plane offset 10000h, which wraps to 0 in a 64 KB plane, so the byte must
    // show up through bank 0.
    rig.gr(0x09, 0x00);
    rig.gr(0x04, 0x00);
    EXPECT_EQ(rig.mem(WINDOW + 0x40), 0x99);
}

TEST(BeyondMemory, ThreeMegabyteBoardHasNothingAboveItsMemory) {
    ChipRig rig("KT-50X", {}, 3072);
    rig.sr(0x04, 0x0E);
    rig.gr(0x05, 0x40);
    rig.gr(0x06, 0x05);
    rig.unlock();
    rig.gr(0x0B, 0x20);
    // BFh * 4000h + 3FFFh = 2FFFFFh, the last byte of 3 MB; one further is 300000h, where reads
    // give FFh and writes are dropped.
    rig.gr(0x09, 0xBF);  // the last 16 KB that exists
    rig.mem(WINDOW + 0x3FFF, 0x42);
    EXPECT_EQ(rig.mem(WINDOW + 0x3FFF), 0x42);
    EXPECT_EQ(rig.mem(WINDOW + 0x4000), 0xFF);
    rig.mem(WINDOW + 0x4000, 0x00);
    EXPECT_EQ(rig.mem(WINDOW + 0x4000), 0xFF);
    EXPECT_EQ(rig.chip.vram().size(), 3072u * 1024);
}

}  // namespace
