// The hardware cursor's registers on the chip: the position split between
// the sequencer index and SR10/SR11, the attributes, the cursor colours
// beside the palette, where the pattern store lies, and the cursor faults.
#include <gtest/gtest.h>

#include <string>

#include "board/fault.h"
#include "sim_chip/chip_rig.h"

namespace {

using chip_test::ChipRig;

// Checks the cursor through port writes on one side and the decoded cursor view in the chip state
// on the other. Positions go in as word writes, which carry part of the coordinate in the index
// byte. Nearly every test unlocks the extended registers first, since a locked chip ignores the
// position. Model differences, cursor colours, the pattern store address and cursor faults are
// each checked on fresh boards, and the malformed fault texts go straight to the parser.
void set_position(ChipRig& rig, uint16_t x, uint16_t y) {
    // The low byte of the word is the index and the high byte the data. For x = 101 the word is
    // 0CB0h: index B0h holds SR10 and the low bits 5, and data 0Ch holds 12, so 12 * 8 + 5 = 101.
    // The largest position, 2047, still fits in 16 bits.
    rig.chip.io_write_word(0x3C4, static_cast<uint16_t>(x << 5 | 0x10));
    rig.chip.io_write_word(0x3C4, static_cast<uint16_t>(y << 5 | 0x11));
}

TEST(HardwareCursor, PositionBitsZeroToTwoRideInTheIndex) {
    // 7, 8 and 9 cross the split between index and data bits, and 1023 and 1024 cross into the top
    // bit.
    const uint16_t positions[] = {0, 1, 7, 8, 9, 101, 319, 639, 1023, 1024, 2047};
    ChipRig rig;
    rig.unlock();
    for (uint16_t x : positions) {
        // This is the 11-bit complement of x, so the two differ in every bit and a mix-up of the
        // axes cannot pass.
        const uint16_t y = static_cast<uint16_t>(2047 - x);
        set_position(rig, x, y);
        EXPECT_EQ(rig.chip.state().cursor.x, x);
        EXPECT_EQ(rig.chip.state().cursor.y, y);
        // The data registers hold bits 3-10; any index bits 7-5 reach them.
        EXPECT_EQ(rig.sr(0x10), x >> 3);
        EXPECT_EQ(rig.read_reg(0x3C4, 0xF0), x >> 3);
        EXPECT_EQ(rig.sr(0x11), y >> 3);
    }
}

TEST(HardwareCursor, ByteWritesSplitTheSameWay) {
    ChipRig rig;
    rig.unlock();
    rig.out(0x3C4, 0xB0);  // x bits 2-0 = 5
    rig.out(0x3C5, 0x0C);  // x bits 10-3 = 12
    EXPECT_EQ(rig.chip.state().cursor.x, 101);
    EXPECT_EQ(rig.in(0x3C4), 0xB0) << "the index register keeps what was written";
}

TEST(HardwareCursor, LockedRegistersIgnoreThePosition) {
    ChipRig rig;
    rig.unlock();
    set_position(rig, 100, 50);
    // Clearing SR06 locks the registers again; the first position was set while unlocked and must
    // survive.
    rig.sr(0x06, 0x00);
    set_position(rig, 7, 7);
    EXPECT_EQ(rig.chip.state().cursor.x, 100);
    EXPECT_EQ(rig.chip.state().cursor.y, 50);
}

TEST(HardwareCursor, SizeBitOnlyFromTheKt202On) {
    struct Row {
        const char* model;
        uint8_t reads;
        bool large;
    };
    // 05h sets the enable bit 0 and the size bit 2. Models without the size bit drop it and read
    // 01h.
    const Row rows[] = {{"KT-102", 0x01, false}, {"KT-201-B", 0x01, false}, {"KT-202", 0x05, true},
                        {"KT-60X", 0x05, true}, {"KT-50X", 0x05, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        ChipRig rig(r.model);
        rig.unlock();
        rig.sr(0x12, 0x05);
        EXPECT_EQ(rig.sr(0x12), r.reads);
        EXPECT_TRUE(rig.chip.state().cursor.enabled);
        EXPECT_EQ(rig.chip.state().cursor.large, r.large);
    }
}

TEST(HardwareCursor, ColoursAreKeptApartFromThePalette) {
    ChipRig rig;
    rig.unlock();
    auto write_dac = [&](uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        rig.out(0x3C8, index);
        rig.out(0x3C9, r);
        rig.out(0x3C9, g);
        rig.out(0x3C9, b);
    };
    write_dac(0x00, 1, 2, 3);
    write_dac(0x3F, 4, 5, 6);
    // Bit 1 redirects DAC entries 00h and 3Fh to the two cursor colours; bit 0 keeps the cursor
    // enabled.
    rig.sr(0x12, 0x03);  // colour-write state
    write_dac(0x00, 63, 0, 10);
    write_dac(0x3F, 0, 42, 63);
    write_dac(0x01, 7, 8, 9);  // other entries stay the palette's
    // Read while still in the colour-write state, entry 3Fh gives the cursor colour 0, 42, 63 and
    // not the palette's 4, 5, 6.
    rig.out(0x3C7, 0x3F);
    EXPECT_EQ(rig.in(0x3C9), 0);
    EXPECT_EQ(rig.in(0x3C9), 42);
    EXPECT_EQ(rig.in(0x3C9), 63);
    rig.sr(0x12, 0x01);

    const sim::VgaState& s = rig.chip.state();
    EXPECT_EQ(s.cursor.colour[0][0], 63);
    EXPECT_EQ(s.cursor.colour[0][2], 10);
    EXPECT_EQ(s.cursor.colour[1][1], 42);
    EXPECT_EQ(s.dac[0x00][0], 1);
    EXPECT_EQ(s.dac[0x3F][2], 6);
    EXPECT_EQ(s.dac[0x01][0], 7);
    rig.out(0x3C7, 0x00);
    EXPECT_EQ(rig.in(0x3C9), 1) << "out of the colour-write state the palette answers again";
}

TEST(HardwareCursor, PatternStoreAtTheTopOfMemory) {
    struct Row {
        const char* model;
        uint32_t memory_kb;
        bool sr0f_bit7;
        uint32_t base;
    };
    // The store is the last 16 KB: 256 KB ends at 40000h, and less 4000h that is 3C000h. A 3072 KB
    // board uses the same base as 2048 KB, and bit 7 of SR0F moves the 4096 KB store to the top of
    // the first megabyte.
    const Row rows[] = {
        {"KT-202", 256, false, 0x3C000},   {"KT-202", 512, false, 0x7C000},
        {"KT-202", 1024, false, 0xFC000},  {"KT-50X", 2048, false, 0x1FC000},
        {"KT-50X", 3072, false, 0x1FC000}, {"KT-50X", 4096, false, 0x3FC000},
        {"KT-50X", 4096, true, 0xFC000},   {"KT-202", 1024, true, 0xFC000},
        {"KT-60X", 2048, false, 0x1FE000},  // the KT-60X keeps 8 KB
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + std::to_string(r.memory_kb) + " KB");
        ChipRig rig(r.model, {}, r.memory_kb);
        rig.unlock();
        // Reading first keeps the other bits of SR0F as the board set them.
        if (r.sr0f_bit7) rig.sr(0x0F, static_cast<uint8_t>(rig.sr(0x0F) | 0x80));
        rig.sr(0x13, 0x03);
        const sim::CursorView& c = rig.chip.state().cursor;
        EXPECT_EQ(c.store_base, r.base);
        // Pattern 3 lies 3 * 256 bytes into the store.
        EXPECT_EQ(c.pattern_offset, 0x300u);
    }
}

TEST(HardwareCursor, KtSixtyXHasTheFetchBurstBit) {
    ChipRig rig("KT-60X");
    rig.unlock();
    // Writing all ones shows which bits exist: bit 4 alone on this model, none on the KT-50X.
    rig.sr(0x21, 0xFF);
    EXPECT_EQ(rig.sr(0x21), 0x10);
    ChipRig other("KT-50X");
    other.unlock();
    other.sr(0x21, 0xFF);
    EXPECT_EQ(other.sr(0x21), 0x00);
}

TEST(HardwareCursor, FaultsActOnTheCursorLogicOnly) {
    ChipRig rig("KT-50X", {"CURSOR.x.3=1", "CURSOR.Y.10=0", "cursor.plane1=0"});
    rig.unlock();
    set_position(rig, 0x400, 0x7FF);
    // x gains bit 3 (400h becomes 408h) and y loses bit 10 (7FFh becomes 3FFh).
    const sim::CursorView& c = rig.chip.state().cursor;
    EXPECT_EQ(c.x, 0x408);
    EXPECT_EQ(c.y, 0x3FF);
    EXPECT_EQ(rig.sr(0x10), 0x80) << "the register itself reads what was written";
    // The plane mask is ANDed with pattern data, so 00h blanks plane 1 and FFh passes plane 0.
    EXPECT_EQ(c.plane_and[1], 0x00);
    EXPECT_EQ(c.plane_and[0], 0xFF);
}

TEST(HardwareCursor, MalformedCursorFaultsAreRefused) {
    // Bit 11 is one past the 11-bit position; the others have a wrong axis, plane or action, or
    // lack the bit number.
    const char* bad[] = {"CURSOR.x.11=0", "CURSOR.z.1=0", "CURSOR.plane2=0", "CURSOR.x.1=inv", "CURSOR.x=0",
                         "CURSOR.plane0=ro", "CURSOR.y.=1"};
    for (const char* text : bad) {
        sim::Fault f;
        std::string error;
        EXPECT_FALSE(sim::parse_fault(text, f, error)) << text;
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
    sim::Fault f;
    std::string error;
    EXPECT_TRUE(sim::parse_fault("cursor.y.10=1", f, error)) << error;
    EXPECT_EQ(f.kind, sim::FaultKind::CursorPositionStuck);
    EXPECT_EQ(f.bit, 10);
}

}  // namespace
