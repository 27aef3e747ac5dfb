// What a mode set leaves in the BIOS data area and in the chip's registers.
#include <gtest/gtest.h>

#include <cmath>

#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Sets modes through the BIOS and compares what they leave in the data area, the registers, the
// font plane and the DAC with expected numbers. ModeCase rows drive the broad check, LinesCase
// rows the scan line selection, and a list of mode numbers the retrace check; single tests cover
// what one mode set must clear, keep or reload after another. Choices made through function 12h
// show up only at the next mode set, so those tests call it first and set the mode afterwards.
struct ModeCase {
    uint8_t mode;
    uint16_t columns;
    // As stored at 0484h: 24 stands for 25 rows.
    uint8_t rows_minus_1;
    uint8_t char_height;
    // Text pages are characters times two bytes, rounded up: 132 x 43 x 2 = 11352 becomes 2D00h
    // (11520). Modes whose picture exceeds 64 KB, such as 5Fh with 307200 bytes, have FFFFh
    // because the data area field is one word.
    uint16_t page_size;
    // 3B4h for the monochrome modes, 3D4h for colour; misc_io has to agree with it.
    uint16_t crtc_port;
    uint8_t misc_io;       // misc output bit 0
    uint8_t seq04;         // memory mode
    uint8_t gr05, gr06;    // graphics mode, memory map
    // Low eight bits of the line length, in units of two bytes per plane or eight bytes of packed
    // pixels. Mode 5Fh has 640 / 8 = 80; 2048-byte lines need 256, which leaves 0 here.
    uint8_t cr13;          // offset
    uint8_t sr07;          // extended pixel addressing
    // Nonzero only for modes 64h, 66h, 71h and 73h.
    uint8_t hidden_pel;
    double pixel_clock_mhz;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << std::hex << int{c.mode} << "h"; }

class ModeSetTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeSetTest, LeavesDataAreaAndRegisters) {
    const ModeCase& c = GetParam();
    BiosRig rig;
    rig.set_mode(c.mode);
    EXPECT_EQ(rig.bda(0x49), c.mode);
    EXPECT_EQ(rig.bda_word(0x4A), c.columns);
    EXPECT_EQ(rig.bda(0x84), c.rows_minus_1);
    EXPECT_EQ(rig.bda_word(0x85), c.char_height);
    EXPECT_EQ(rig.bda_word(0x4C), c.page_size);
    EXPECT_EQ(rig.bda_word(0x4E), 0);
    EXPECT_EQ(rig.bda_word(0x63), c.crtc_port);
    EXPECT_EQ(rig.bda(0x62), 0);
    // Bit 1 of 0487h marks a monochrome display, so it must follow the CRTC port.
    EXPECT_EQ((rig.bda(0x87) >> 1) & 1, c.crtc_port == 0x3B4 ? 1 : 0);
    const sim::VgaState& s = rig.state();
    EXPECT_EQ(s.misc_output & 1, c.misc_io);
    EXPECT_EQ(s.seq[0x04], c.seq04);
    EXPECT_EQ(s.gc[0x05], c.gr05);
    EXPECT_EQ(s.gc[0x06], c.gr06);
    EXPECT_EQ(s.crtc[0x13], c.cr13);
    EXPECT_EQ(s.seq[0x07] & 0x0F, c.sr07);
    EXPECT_EQ(s.hidden_pel, c.hidden_pel);
    EXPECT_EQ(s.seq[0x01] & 0x20, 0) << "screen left off";
    EXPECT_EQ(s.attr_index & 0x20, 0x20) << "palette address source left clear";
    EXPECT_EQ(s.crtc[0x11] & 0x80, 0x80) << "CR00-CR07 left unprotected";
    // The tolerance is 0.25%, about 0.063 MHz at 25.175 MHz, because a synthesised clock only
    // approximates the nominal one.
    EXPECT_NEAR(rig.bus.chip.timing().pixel_clock_hz / 1e6, c.pixel_clock_mhz, c.pixel_clock_mhz * 0.0025);
}

// Pixel clocks: text modes run on 28.322 MHz, the standard graphics modes on
// 25.175 MHz (the 40-column and 320-pixel planar modes halve it), the 132-column
// modes on 41.164 MHz and 800x600 after power-on at 56 Hz on 35.795 MHz.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSetTest,
    ::testing::Values(
        ModeCase{0x01, 40, 24, 16, 0x0800, 0x3D4, 1, 0x02, 0x10, 0x0E, 0x14, 0, 0, 28.322 / 2},
        ModeCase{0x03, 80, 24, 16, 0x1000, 0x3D4, 1, 0x02, 0x10, 0x0E, 0x28, 0, 0, 28.322},
        ModeCase{0x04, 40, 24, 8, 0x4000, 0x3D4, 1, 0x02, 0x30, 0x0F, 0x14, 0, 0, 25.175 / 2},
        ModeCase{0x06, 80, 24, 8, 0x4000, 0x3D4, 1, 0x06, 0x00, 0x0D, 0x28, 0, 0, 25.175},
        ModeCase{0x07, 80, 24, 16, 0x1000, 0x3B4, 0, 0x02, 0x10, 0x0A, 0x28, 0, 0, 28.322},
        ModeCase{0x0D, 40, 24, 8, 0x2000, 0x3D4, 1, 0x06, 0x00, 0x05, 0x14, 0, 0, 25.175 / 2},
        ModeCase{0x0F, 80, 24, 14, 0x8000, 0x3B4, 0, 0x06, 0x00, 0x05, 0x28, 0, 0, 25.175},
        ModeCase{0x10, 80, 24, 14, 0x8000, 0x3D4, 1, 0x06, 0x00, 0x05, 0x28, 0, 0, 25.175},
        ModeCase{0x11, 80, 29, 16, 0xA000, 0x3D4, 1, 0x06, 0x00, 0x05, 0x28, 0, 0, 25.175},
        ModeCase{0x12, 80, 29, 16, 0xA000, 0x3D4, 1, 0x06, 0x00, 0x05, 0x28, 0, 0, 25.175},
        ModeCase{0x13, 40, 24, 8, 0xFA00, 0x3D4, 1, 0x0E, 0x40, 0x05, 0x28, 0, 0, 25.175},
        ModeCase{0x54, 132, 42, 8, 0x2D00, 0x3D4, 1, 0x02, 0x10, 0x0E, 66, 0, 0, 41.164},
        ModeCase{0x55, 132, 24, 16, 0x1A00, 0x3D4, 1, 0x02, 0x10, 0x0E, 66, 0, 0, 41.164},
        ModeCase{0x56, 132, 42, 8, 0x2D00, 0x3B4, 0, 0x02, 0x10, 0x0A, 66, 0, 0, 41.164},
        ModeCase{0x58, 100, 36, 16, 60000, 0x3D4, 1, 0x06, 0x00, 0x05, 50, 0, 0, 35.795},
        ModeCase{0x5D, 128, 47, 16, 0xFFFF, 0x3D4, 1, 0x06, 0x00, 0x05, 64, 0, 0, 45.44},
        ModeCase{0x5F, 80, 29, 16, 0xFFFF, 0x3D4, 1, 0x0E, 0x40, 0x05, 80, 1, 0, 25.175},
        ModeCase{0x64, 80, 29, 16, 0xFFFF, 0x3D4, 1, 0x0E, 0x40, 0x05, 160, 1, 0xC1, 25.175},
        ModeCase{0x66, 80, 29, 16, 0xFFFF, 0x3D4, 1, 0x0E, 0x40, 0x05, 160, 1, 0xC0, 25.175},
        ModeCase{0x71, 80, 29, 16, 0xFFFF, 0x3D4, 1, 0x0E, 0x40, 0x05, 0, 1, 0xC5, 25.175},
        ModeCase{0x73, 128, 47, 16, 0xFFFF, 0x3D4, 1, 0x0E, 0x40, 0x05, 0, 9, 0xC6, 45.44}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
        // GoogleTest wants unique suffixes made of letters, digits and underscores; mode 5Fh gives
        // "Mode5F", well within the 16 bytes.
        char name[16];
        std::snprintf(name, sizeof name, "Mode%02X", info.param.mode);
        return std::string(name);
    });

TEST(ModeSet, WideLinesCarryTheOffsetOverflow) {
    BiosRig rig;
    rig.set_mode(0x71);  // 2048-byte lines: 256 units of 8 bytes
    // 256 is 100h: CR13 takes the low byte 00h and bit 4 of CR1B the ninth bit. Going on to mode
    // 5Fh, with 80 units, must clear that bit again or its lines would be far too long.
    EXPECT_EQ(rig.state().crtc[0x1B] & 0x10, 0x10);
    rig.set_mode(0x5F);
    EXPECT_EQ(rig.state().crtc[0x1B] & 0x10, 0x00);
}

TEST(ModeSet, StandardModeClearsWhatAnExtendedModeSet) {
    BiosRig rig;
    rig.set_mode(0x71);
    // A standard mode has to write the extended registers too. Left as mode 71h set them, they
    // would keep packed-pixel addressing and the long line offset active under a text screen.
    rig.set_mode(0x03);
    const sim::VgaState& s = rig.state();
    EXPECT_EQ(s.seq[0x07] & 0x0F, 0);
    EXPECT_EQ(s.hidden_pel, 0);
    EXPECT_EQ(s.gc[0x0B], 0);
    EXPECT_EQ(s.crtc[0x1B], 0);
    EXPECT_EQ(s.gc[0x09], 0);
}

TEST(ModeSet, TextModeClearsTheScreenUnlessBit7) {
    BiosRig rig;
    rig.print("AB");
    EXPECT_EQ(rig.text_char(0, 0), 'A');
    // 83h is mode 03h with bit 7 set, which asks for video memory to be kept. The clearing mode
    // set has to come after this check, since it removes the text.
    rig.set_mode(0x83);
    EXPECT_EQ(rig.text_char(0, 0), 'A');
    EXPECT_EQ(rig.call(0x0F00).al(), 0x83) << "function 0Fh reports the kept memory in bit 7";
    rig.set_mode(0x03);
    // Cleared text cells hold a space with attribute 07h, not zero bytes.
    EXPECT_EQ(rig.text_char(0, 0), ' ');
    EXPECT_EQ(rig.text_attr(0, 0), 0x07);
    EXPECT_EQ(rig.call(0x0F00).al(), 0x03);
}

TEST(ModeSet, GraphicsModeClearsEveryBankItShows) {
    BiosRig rig("KT-50X", 1024);
    rig.set_mode(0x5F);
    // Dirty the last bank the mode shows (640 x 480 bytes end in bank 4).
    rig.call(0x0C2A, 0, 639, 479);
    EXPECT_EQ(rig.call(0x0D00, 0, 639, 479).al(), 0x2A);
    rig.set_mode(0x5F);
    EXPECT_EQ(rig.call(0x0D00, 0, 639, 479).al(), 0x00);
}

TEST(ModeSet, TextFontGoesToPlaneTwo) {
    BiosRig rig;
    rig.set_mode(0x03);
    // 'A' (41h) of the 8x16 set at plane 2, offset 41h x 32.
    const uint32_t cell = 0x41 * 32;
    bool any = false;
    for (unsigned line = 0; line < 16; ++line) any |= rig.plane(2, cell + line) != 0;
    EXPECT_TRUE(any);
    // A character cell in plane 2 is 32 bytes whatever the font height, so the 16 lines below an
    // 8x16 glyph must be zero.
    for (unsigned line = 16; line < 32; ++line) EXPECT_EQ(rig.plane(2, cell + line), 0);
}

TEST(ModeSet, DefaultPalettesReachTheDac) {
    BiosRig rig;
    rig.set_mode(0x13);
    const sim::VgaState& s = rig.state();
    EXPECT_EQ(s.dac[15][0], 63);  // white
    EXPECT_EQ(s.dac[15][1], 63);
    EXPECT_EQ(s.dac[15][2], 63);
    EXPECT_EQ(s.dac[6][1], 21);   // brown: green at a third
    EXPECT_EQ(s.dac[31][0], 63);  // end of the grey ramp
    EXPECT_EQ(s.pel_mask, 0xFF);
    rig.set_mode(0x12);
    // In 16-colour modes a pixel value passes through the attribute registers first: colour 6
    // selects DAC entry 14h, and that is where brown is expected.
    EXPECT_EQ(rig.state().attr[6], 0x14);
    EXPECT_EQ(rig.state().dac[0x14][0], 42);
    EXPECT_EQ(rig.state().dac[0x14][1], 21);
}

TEST(ModeSet, GraySummingAppliesToTheLoadedPalette) {
    BiosRig rig;
    EXPECT_EQ(rig.call(0x1200, 0x0033).al(), 0x12);  // summing on
    rig.set_mode(0x13);
    const auto& e = rig.state().dac[4];  // red
    EXPECT_EQ(e[0], e[1]);
    EXPECT_EQ(e[1], e[2]);
    // 0.30 x 42 = 12.6, rounded to the nearest step.
    EXPECT_EQ(e[0], 13);  // 30% of 42
    rig.call(0x1201, 0x0033);  // off
    // Setting the mode again reloads the palette, this time unsummed, so red returns to 42, 0.
    rig.set_mode(0x13);
    EXPECT_EQ(rig.state().dac[4][0], 42);
    EXPECT_EQ(rig.state().dac[4][1], 0);
}

// One scan line selection and the text geometry it gives; the row count stays at 25, so only the
// character height and the doubling vary.
struct LinesCase {
    uint8_t select;  // function 12h, BL = 30h, AL
    uint8_t char_height;
    // One less than the character height, as the register counts from 0.
    uint8_t max_scan;  // CR09 bits 4-0
    bool double_scan;
    uint8_t flags;  // 0489h bits 7 and 4
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << "scan line select " << int{c.select}; }

class ScanLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ScanLinesTest, AppliesAtTheNextTextModeSet) {
    const LinesCase& c = GetParam();
    BiosRig rig;
    EXPECT_EQ(rig.call(static_cast<uint16_t>(0x1200 | c.select), 0x0030).al(), 0x12);
    EXPECT_EQ(rig.bda(0x89) & 0x90, c.flags);
    // The rig starts with 16-line characters, so CR09 still reads 15.
    EXPECT_EQ(rig.state().crtc[0x09] & 0x1F, 15) << "nothing changes before the mode set";
    rig.set_mode(0x03);
    EXPECT_EQ(rig.bda_word(0x85), c.char_height);
    EXPECT_EQ(rig.bda(0x84), 24);
    EXPECT_EQ(rig.state().crtc[0x09] & 0x1F, c.max_scan);
    EXPECT_EQ((rig.state().crtc[0x09] & 0x80) != 0, c.double_scan);
    // Selection 0 gives 25 x 8 = 200 lines, each shown twice to make 400; selection 1 gives 25 x
    // 14 = 350 and selection 2 gives 25 x 16 = 400 without doubling.
    EXPECT_EQ(rig.bus.chip.timing().v_display, c.double_scan ? 400u : c.char_height * 25u);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScanLinesTest,
                         ::testing::Values(LinesCase{0, 8, 7, true, 0x80}, LinesCase{1, 14, 13, false, 0x00},
                                           LinesCase{2, 16, 15, false, 0x10}));

TEST(ScanLines, OutOfRangeSelectionIsRefused) {
    BiosRig rig;
    // AL = 00h instead of 12h reports the refusal, and the flags must keep the 400-line default.
    EXPECT_EQ(rig.call(0x1203, 0x0030).al(), 0x00);
    EXPECT_EQ(rig.bda(0x89) & 0x90, 0x10);
}

// 30000 back-to-back status reads see retrace, blanking and active display
// in the modes the retrace test uses.
class RetraceTest : public ::testing::TestWithParam<uint8_t> {};

TEST_P(RetraceTest, StatusShowsAllThreePhases) {
    BiosRig rig;
    rig.set_mode(GetParam());
    // The status register moves with the CRTC port: bit 0 of the misc output selects 3DAh for
    // colour or 3BAh for monochrome.
    const uint16_t port = (rig.state().misc_output & 1) ? 0x3DA : 0x3BA;
    unsigned v = 0, a = 0, h = 0;
    for (int i = 0; i < 30000; ++i) {
        const uint8_t s = rig.bus.io_read(port);
        // Bit 3 has to be tested first, because bit 0 is also set during vertical retrace. So v
        // counts retrace, a counts the remaining blanking and h counts active display.
        if (s & 0x08) ++v;
        else if (s & 0x01) ++a;
        else ++h;
    }
    EXPECT_GT(v, 0u);
    EXPECT_GT(a, 0u);
    EXPECT_GT(h, 0u);
}

// Modes 07h, 0Fh and 56h cover the monochrome port, the others the colour port.
INSTANTIATE_TEST_SUITE_P(Modes, RetraceTest, ::testing::Values(0x03, 0x07, 0x0F, 0x10, 0x54, 0x56, 0x58));

}  // namespace
