// Function 10h: palette registers and the DAC, reached through the ports.
#include <gtest/gtest.h>

#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Changes palette registers and DAC entries through BIOS calls and compares the chip's attribute
// and DAC arrays with the expected values. Single values travel in CPU registers, blocks through a
// table in RAM at ES:DX, and the read functions are checked against what was written before. The
// later tests look at summing and at the default colours a mode set loads. Switches set through
// function 12h stay in force within a rig, so the order of calls inside a test matters.
TEST(Palette, RegisterWriteReadAndVideoBackOn) {
    BiosRig rig;
    rig.call(0x1000, 0x2A05);  // AR05 = 2Ah
    EXPECT_EQ(rig.state().attr[0x05], 0x2A);
    EXPECT_EQ(rig.state().attr_index & 0x20, 0x20) << "palette address source set again";
    EXPECT_EQ(rig.call(0x1007, 0x0005).bh(), 0x2A);
    rig.call(0x1001, 0x3C00);  // overscan
    EXPECT_EQ(rig.state().attr[0x11], 0x3C);
    EXPECT_EQ(rig.call(0x1008).bh(), 0x3C);
    rig.call(0x1000, 0x0712);  // colour plane enable, as the 512-character test does
    EXPECT_EQ(rig.state().attr[0x12], 0x07);
    rig.call(0x1000, 0x0720);  // beyond AR14: ignored
    // Index 20h cut to five bits is 00h, so a write that was not refused would show up as 07h in
    // AR00.
    EXPECT_EQ(rig.state().attr[0x00], 0x00);
}

TEST(Palette, BlinkOrIntensity) {
    BiosRig rig;
    rig.call(0x1003, 0x0000);
    EXPECT_EQ(rig.state().attr[0x10] & 0x08, 0);
    rig.call(0x1003, 0x0001);
    EXPECT_EQ(rig.state().attr[0x10] & 0x08, 0x08);
    // The register holds 0Ch here; only bit 3 may change.
    EXPECT_EQ(rig.state().attr[0x10] & ~0x08, 0x04) << "other mode control bits kept";
}

TEST(Palette, AllRegistersFromAndToMemory) {
    BiosRig rig;
    // Sixteen palette registers, then the overscan colour: byte 16 (30h) belongs in AR11h, not in
    // AR10h, which is the mode control register.
    for (unsigned i = 0; i < 17; ++i) rig.bus.ram[0x20000 + i] = static_cast<uint8_t>(0x20 + i);
    REGS r;
    r.ax = 0x1002;
    r.es = 0x2000;
    r.dx = 0;
    rig.bios.int10(r);
    EXPECT_EQ(rig.state().attr[0x0F], 0x2F);
    EXPECT_EQ(rig.state().attr[0x11], 0x30);
    r.ax = 0x1009;
    // A different offset from the source table, so the bytes compared below can only come from the
    // read.
    r.dx = 0x100;
    rig.bios.int10(r);
    for (unsigned i = 0; i < 17; ++i) EXPECT_EQ(rig.bus.ram[0x20100 + i], 0x20 + i);
}

TEST(Dac, OneRegisterAndBlocks) {
    BiosRig rig;
    // DH carries red, CH green and CL blue.
    rig.call(0x1010, 0x0009, 0x1F3F, 0x0000);  // entry 9: red 0, green 1Fh, blue 3Fh
    EXPECT_EQ(rig.state().dac[9][0], 0x00);
    EXPECT_EQ(rig.state().dac[9][1], 0x1F);
    EXPECT_EQ(rig.state().dac[9][2], 0x3F);
    const REGS read = rig.call(0x1015, 0x0009);
    EXPECT_EQ(read.dh(), 0x00);
    EXPECT_EQ(read.ch(), 0x1F);
    EXPECT_EQ(read.cl(), 0x3F);
    rig.call(0x1010, 0x0009, 0xFFFF, 0xFF00);  // only the low 6 bits reach the DAC
    EXPECT_EQ(rig.state().dac[9][0], 0x3F);

    for (unsigned i = 0; i < 9; ++i) rig.bus.ram[0x20000 + i] = static_cast<uint8_t>(i + 1);
    REGS r;
    r.ax = 0x1012;
    r.bx = 0xFE;  // entries FEh, FFh; the third would be past the end
    r.cx = 3;
    r.es = 0x2000;
    r.dx = 0;
    rig.bios.int10(r);
    // Entry FEh takes bytes 1, 2, 3 and entry FFh takes 4, 5, 6; bytes 7 to 9 have no entry left.
    EXPECT_EQ(rig.state().dac[0xFE][0], 1);
    EXPECT_EQ(rig.state().dac[0xFF][2], 6);
    EXPECT_EQ(rig.state().dac[0x00][0], 0) << "no wrap to entry 0";
    r.ax = 0x1017;
    r.bx = 0xFE;
    r.cx = 2;
    r.dx = 0x100;
    rig.bios.int10(r);
    for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(rig.bus.ram[0x20100 + i], i + 1);
}

TEST(Dac, SummingWhenOnAndSumBlock) {
    BiosRig rig;
    rig.call(0x1200, 0x0033);
    rig.call(0x1010, 0x0001, 0x0000, 0x3F00);  // pure red, summed
    // 0.30 x 63 = 18.9, rounded to 19.
    EXPECT_EQ(rig.state().dac[1][0], 19);
    EXPECT_EQ(rig.state().dac[1][1], 19);
    rig.call(0x1201, 0x0033);
    rig.call(0x1010, 0x0002, 0x3F00, 0x0000);  // pure green, not summed
    EXPECT_EQ(rig.state().dac[2][0], 0);
    EXPECT_EQ(rig.state().dac[2][1], 63);
    // Function 1Bh sums existing entries even with the switch off: green 63 x 0.59 = 37.17 gives
    // 37 in all three components.
    rig.call(0x101B, 0x0002, 1);
    EXPECT_EQ(rig.state().dac[2][0], 37);
    EXPECT_EQ(rig.state().dac[2][2], 37);
}

TEST(Dac, PaletteLoadingCanBeSwitchedOff) {
    BiosRig rig;
    // Red 1 differs from the default entry 1, which is pure blue at 42, so it shows whether a mode
    // set replaced the entry.
    rig.call(0x1010, 0x0001, 0x0101, 0x0100);
    rig.call(0x1201, 0x0031);  // no default palette at mode sets
    rig.set_mode(0x03);
    EXPECT_EQ(rig.state().dac[1][0], 1);
    rig.call(0x1200, 0x0031);
    rig.set_mode(0x03);
    EXPECT_EQ(rig.state().dac[1][2], 42);
}

}  // namespace

// What a standard mode set loads, at the entries where a palette built by
// rule rather than from the standard table goes wrong.
struct LoadedColour {
    // Becomes the test name's suffix, so it must be unique and free of spaces or punctuation.
    const char* name;
    // Passed as the whole AX; the zero high byte selects function 00h, the mode set.
    uint16_t mode;
    uint8_t index;
    uint8_t red, green, blue;
};

class StandardDefaults : public ::testing::TestWithParam<LoadedColour> {};

TEST_P(StandardDefaults, ModeSetLoadsTheStandardEntry) {
    BiosRig rig;
    const LoadedColour& c = GetParam();
    rig.call(c.mode);
    EXPECT_EQ(rig.state().dac[c.index][0], c.red);
    EXPECT_EQ(rig.state().dac[c.index][1], c.green);
    EXPECT_EQ(rig.state().dac[c.index][2], c.blue);
}

// Entries 247 and 248 sit on either side of the boundary between the last hue and the black
// entries.
INSTANTIATE_TEST_SUITE_P(
    Dac, StandardDefaults,
    ::testing::Values(LoadedColour{"Grey4", 0x13, 20, 14, 14, 14}, LoadedColour{"Grey8", 0x13, 24, 28, 28, 28},
                      LoadedColour{"PaleBlue", 0x13, 80, 45, 45, 63},
                      LoadedColour{"DarkOrange", 0x13, 210, 16, 12, 8},
                      LoadedColour{"LastHue", 0x13, 247, 11, 12, 16}, LoadedColour{"Black248", 0x13, 248, 0, 0, 0},
                      LoadedColour{"MonoNormal10h", 0x07, 0x10, 42, 42, 42},
                      LoadedColour{"MonoBright18h", 0x07, 0x18, 63, 63, 63}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Palette, Mode11hShowsOddColoursOnly) {
    BiosRig rig;
    rig.call(0x0011);
    // The pixel is bit 0 of the colour index, so the odd/even pattern gives the same two colours
    // whatever the upper three bits are.
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(rig.state().attr[i], (i & 1) ? 0x3F : 0x00) << "AR" << int(i);
    EXPECT_EQ(rig.state().attr[0x14], 0x00);
}
