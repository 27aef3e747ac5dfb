// The maker's extension of function 12h, VESA 4F00h, mode refusal and the
// monitor timing selection.
#include <gtest/gtest.h>

#include "bios/mode_table.h"
#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Compares the answers of function 12h with the board's own configuration for each preset, so a
// preset whose BIOS answers differ from its board fails under its model name.
TEST(MakerExtension, AnswersFromTheBoard) {
    for (const std::string& model : sim::preset_names()) {
        const sim::BoardConfig board = preset_board(model);
        BiosRig rig(board);
        EXPECT_EQ(rig.call(0x1200, 0x0080).al(), board.chip_id) << model;
        EXPECT_EQ(rig.call(0x1200, 0x0081).ax, board.bios_version) << model;
        // AL counts 64 KB blocks: 1024 KB is reported as 16.
        EXPECT_EQ(rig.call(0x1200, 0x0085).al() * 64u, board.memory_kb) << model;
        EXPECT_EQ(rig.call(0x12FE, 0x00A7).al() & 1, board.ext_a7_bit ? 1 : 0) << model;
    }
}

// Function 12h/85h and VESA 4F00h report the memory separately. Both must give the same count of
// 64 KB blocks, from 4 for 256 KB up to 64 for 4096 KB.
TEST(MakerExtension, MemoryInBothFunctionsForEverySize) {
    for (uint32_t kb : {256u, 512u, 1024u, 2048u, 3072u, 4096u}) {
        BiosRig rig("KT-50X", kb);
        EXPECT_EQ(rig.call(0x1200, 0x0085).al(), kb / 64);
        REGS r;
        r.ax = 0x4F00;
        // 3000:0010 is linear 30010h, ordinary RAM below the video window, so the block can be
        // read back from the array directly. The nonzero DI shows that the offset is honoured.
        r.es = 0x3000;
        r.di = 0x0010;
        rig.bios.int10(r);
        EXPECT_EQ(r.ax, 0x004F);
        const uint32_t block = 0x30010;
        EXPECT_EQ(std::string(rig.bus.ram.begin() + block, rig.bus.ram.begin() + block + 4), "VESA");
        EXPECT_EQ(rig.bus.ram[block + 0x12] | rig.bus.ram[block + 0x13] << 8, static_cast<int>(kb / 64));
        // The OEM string pointer is stored as a far pointer, offset word at 06h and segment word
        // at 08h, and has to be joined into a linear address before use.
        const uint32_t oem = sim::linear_address(static_cast<uint16_t>(rig.bus.ram[block + 8] | rig.bus.ram[block + 9] << 8),
                                                 static_cast<uint16_t>(rig.bus.ram[block + 6] | rig.bus.ram[block + 7] << 8));
        // Only the first character is checked: a zero there would mean an empty string or a
        // pointer into unused memory.
        EXPECT_NE(rig.bus.mem_read(oem), 0) << "OEM string in the ROM";
    }
}

// Walks one rig through accepted and refused mode sets in sequence, so each step depends on the
// mode the previous one left. AX is 004Fh for success and 014Fh for a supported function that
// failed.
TEST(Vesa, SetModeAndCurrentMode) {
    BiosRig rig("KT-50X", 1024);
    EXPECT_EQ(rig.call(0x4F02, 0x0101).ax, 0x004F);
    EXPECT_EQ(rig.mode(), 0x5F);
    EXPECT_EQ(rig.call(0x4F03).bx, 0x0101);
    // 1280 * 1024 bytes is 1280 KB, more than the 1024 KB fitted. The check after it shows that
    // the refusal left 5Fh running.
    EXPECT_EQ(rig.call(0x4F02, 0x0107).ax, 0x014F) << "1280x1024x256 does not fit 1 MB";
    EXPECT_EQ(rig.mode(), 0x5F);
    EXPECT_EQ(rig.call(0x4F02, 0x0003).ax, 0x004F) << "numbers below 100h are BIOS modes";
    EXPECT_EQ(rig.call(0x4F03).bx, 0x0003);
    EXPECT_EQ(rig.call(0x4F02, 0x01FF).ax, 0x014F);
    EXPECT_EQ(rig.call(0x4F09).ax, 0x014F);
}

// Expected fields of the 4F01h mode information block. The pitch is in bytes, counted per plane
// for the 4-bit modes: 800 pixels / 8 = 100.
struct VesaInfoCase {
    uint16_t vesa;
    uint16_t width, height, pitch;
    uint8_t bits, model, planes;
    uint16_t granularity_kb;
    uint8_t red_size, red_position, green_size;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// which would otherwise be printed as raw bytes.
void PrintTo(const VesaInfoCase& c, std::ostream* os) { *os << "VESA mode " << std::hex << c.vesa << "h"; }

class VesaModeInfoTest : public ::testing::TestWithParam<VesaInfoCase> {};

TEST_P(VesaModeInfoTest, BlockDescribesTheMode) {
    const VesaInfoCase& c = GetParam();
    // With 4 MB fitted no mode in the list is refused for lack of memory, so the ASSERT on AX
    // guards the block reads below.
    BiosRig rig("KT-50X", 4096);
    REGS r;
    r.ax = 0x4F01;
    r.cx = c.vesa;
    r.es = 0x3000;
    r.di = 0;
    rig.bios.int10(r);
    ASSERT_EQ(r.ax, 0x004F);
    auto word = [&](unsigned at) { return static_cast<uint16_t>(rig.bus.ram[0x30000 + at] | rig.bus.ram[0x30001 + at] << 8); };
    auto byte = [&](unsigned at) { return rig.bus.ram[0x30000 + at]; };
    // 19h is bits 0, 3 and 4; the other attribute bits are left open.
    EXPECT_EQ(word(0x00) & 0x19, 0x19) << "supported, colour, graphics";
    EXPECT_EQ(word(0x04), c.granularity_kb);
    EXPECT_EQ(word(0x08), 0xA000);
    EXPECT_EQ(word(0x10), c.pitch);
    EXPECT_EQ(word(0x12), c.width);
    EXPECT_EQ(word(0x14), c.height);
    EXPECT_EQ(byte(0x18), c.planes);
    EXPECT_EQ(byte(0x19), c.bits);
    EXPECT_EQ(byte(0x1B), c.model);
    EXPECT_EQ(byte(0x1F), c.red_size);
    EXPECT_EQ(byte(0x20), c.red_position);
    EXPECT_EQ(byte(0x21), c.green_size);
    // The mode set then agrees with the block.
    rig.call(0x4F02, c.vesa);
    // Bit 5 of GR0B selects 16 KB bank units instead of 4 KB. The one mode reported with 64 KB
    // granularity, 102h, must still leave the chip on 4 KB units, so 64 is compared as 4.
    EXPECT_EQ((rig.state().gc[0x0B] & 0x20) ? 16 : 4, c.granularity_kb == 64 ? 4 : c.granularity_kb);
}

// 111h and 110h share size and pitch and differ in the pixel format: 5:6:5 puts red at bit 11,
// 5:5:5 at bit 10. 112h has a pitch of 2048 although 640 * 3 is only 1920. 117h needs 2048 * 768
// bytes, 1536 KB, which is beyond the 1 MB that 256 banks of 4 KB can reach, hence its 16 KB.
INSTANTIATE_TEST_SUITE_P(Modes, VesaModeInfoTest,
                         ::testing::Values(VesaInfoCase{0x102, 800, 600, 100, 4, 3, 4, 64, 0, 0, 0},
                                           VesaInfoCase{0x104, 1024, 768, 128, 4, 3, 4, 4, 0, 0, 0},
                                           VesaInfoCase{0x101, 640, 480, 640, 8, 4, 1, 4, 0, 0, 0},
                                           VesaInfoCase{0x105, 1024, 768, 1024, 8, 4, 1, 4, 0, 0, 0},
                                           VesaInfoCase{0x111, 640, 480, 1280, 16, 6, 1, 4, 5, 11, 6},
                                           VesaInfoCase{0x110, 640, 480, 1280, 16, 6, 1, 4, 5, 10, 5},
                                           VesaInfoCase{0x112, 640, 480, 2048, 24, 6, 1, 4, 8, 16, 8},
                                           VesaInfoCase{0x117, 1024, 768, 2048, 16, 6, 1, 16, 5, 11, 6}));

TEST(Vesa, ModeInfoRefusesWhatTheBoardCannotShow) {
    BiosRig rig("KT-50X", 512);
    REGS r;
    r.ax = 0x4F01;
    r.cx = 0x0105;  // 1024x768x256 needs 768 KB
    r.es = 0x3000;
    rig.bios.int10(r);
    EXPECT_EQ(r.ax, 0x014F);
}

// One board, one mode and the expected verdict. The verdict is checked against both the query and
// the real mode set.
struct SupportCase {
    const char* model;
    uint32_t memory_kb;
    uint8_t mode;
    bool supported;
};
void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.model; }

class SupportTest : public ::testing::TestWithParam<SupportCase> {};

// Function 12h/A0h and the mode set agree: a refused mode leaves the
// current mode and the screen as they were.
TEST_P(SupportTest, QueryAndModeSetAgree) {
    const SupportCase& c = GetParam();
    BiosRig rig(c.model, c.memory_kb);
    // The query takes the mode in AL and answers in AH, 1 for a mode the board can show and 0 for
    // one it cannot.
    EXPECT_EQ(rig.call(static_cast<uint16_t>(0x1200 | c.mode), 0x00A0).ah(), c.supported ? 1 : 0);
    // Written before the mode set, so that a refusal which still cleared the screen would be
    // caught below.
    rig.print("kept");
    rig.set_mode(c.mode);
    // 3 is the text mode the rig is in after power-on, and a refused mode set has to leave it
    // there.
    EXPECT_EQ(rig.mode(), c.supported ? c.mode : 3);
    if (!c.supported) {
        EXPECT_EQ(rig.text_char(0, 0), 'k');
        // 28h is the row offset of 80-column text. Another value would mean the mode set had begun
        // programming the CRTC before it refused.
        EXPECT_EQ(rig.state().crtc[0x13], 0x28);
    }
}

// Many modes appear on both sides of their limit: 60h on a KT-50X is refused with 512 KB and
// accepted with 1024 KB. When adding a mode, give both cases, since a single accepted one does not
// pin the limit down.
INSTANTIATE_TEST_SUITE_P(
    Boards, SupportTest,
    ::testing::Values(
        // Memory: one screen of the mode must fit.
        SupportCase{"KT-50X", 256, 0x12, true}, SupportCase{"KT-50X", 256, 0x13, true},
        SupportCase{"KT-50X", 256, 0x58, true}, SupportCase{"KT-50X", 256, 0x5D, false},
        SupportCase{"KT-50X", 256, 0x5F, false}, SupportCase{"KT-50X", 512, 0x5D, true},
        SupportCase{"KT-50X", 512, 0x5F, true}, SupportCase{"KT-50X", 512, 0x60, false},
        SupportCase{"KT-50X", 1024, 0x60, true}, SupportCase{"KT-50X", 1024, 0x6D, false},
        SupportCase{"KT-50X", 2048, 0x6D, true}, SupportCase{"KT-50X", 2048, 0x79, false},
        SupportCase{"KT-50X", 3072, 0x79, true}, SupportCase{"KT-50X", 3072, 0x73, true}, SupportCase{"KT-50X", 2048, 0x75, false},
        SupportCase{"KT-50X", 4096, 0x73, true},
        // Chips: the older ones lack the deeper modes.
        SupportCase{"KT-102", 1024, 0x54, true}, SupportCase{"KT-102", 1024, 0x64, false},
        SupportCase{"KT-201-B", 1024, 0x64, true}, SupportCase{"KT-201", 1024, 0x64, false},
        SupportCase{"KT-205", 2048, 0x6D, true}, SupportCase{"KT-202", 2048, 0x6D, false},
        // What each family's pattern menus and display sequence show: the
        // KT-101 has the 132-column text and 800x600x16 screens of family 1;
        // a KT-201 shows 60h with 1 MB, a KT-201-B also 64h and 65h.
        SupportCase{"KT-101", 256, 0x54, true}, SupportCase{"KT-101", 256, 0x55, true},
        SupportCase{"KT-101", 256, 0x58, true}, SupportCase{"KT-101", 256, 0x5F, false},
        SupportCase{"KT-101", 256, 0x57, false},
        SupportCase{"KT-201", 512, 0x5C, true}, SupportCase{"KT-201", 512, 0x60, false},
        SupportCase{"KT-201", 1024, 0x60, true}, SupportCase{"KT-201-B", 512, 0x65, false},
        SupportCase{"KT-201-B", 1024, 0x65, true}, SupportCase{"KT-201-B", 1024, 0x6C, false},
        SupportCase{"KT-202", 1024, 0x6C, true}, SupportCase{"KT-202", 1024, 0x71, true},
        SupportCase{"KT-205", 1024, 0x74, false}, SupportCase{"KT-205", 2048, 0x74, true},
        SupportCase{"KT-205", 2048, 0x73, false},
        SupportCase{"KT-305", 2048, 0x7D, true}, SupportCase{"KT-305", 2048, 0x7E, false},
        SupportCase{"KT-305", 4096, 0x7E, true}, SupportCase{"KT-50X", 4096, 0x72, true},
        SupportCase{"KT-50X", 4096, 0x76, true},
        // Not a mode at all.
        SupportCase{"KT-50X", 4096, 0x42, false}, SupportCase{"KT-50X", 4096, 0x7F, false}));

// The bank unit of each linear mode, and the last byte of its screen
// reachable through GR09 in that unit, distinct from the first.
struct BankCase {
    uint8_t mode;
    bool units_16k;
};
void PrintTo(const BankCase& c, std::ostream* os) { *os << "mode " << std::hex << int{c.mode} << "h"; }

class BankingTest : public ::testing::TestWithParam<BankCase> {};

// Writes the first and the last byte of the screen through the A0000h window, then reads both back
// after switching banks again. All of this goes through the bus, as a program would do it.
TEST_P(BankingTest, LastByteOfTheScreenIsReachable) {
    const BankCase& c = GetParam();
    BiosRig rig("KT-50X", 4096);
    rig.set_mode(c.mode);
    ASSERT_EQ(rig.mode(), c.mode);
    const bool units_16k = rig.state().gc[0x0B] & 0x20;
    EXPECT_EQ(units_16k, c.units_16k);
    // The pointer is used directly, so each case has to name a mode that is in the table.
    const sim::bios::ModeInfo& info = *sim::bios::find_mode(c.mode);
    // With a pitch of 2048 and 768 lines the last byte is 17FFFFh. In 16 KB units that is bank
    // 5Fh, offset 3FFFh; a pitch of 1024 gives BFFFFh, which in 4 KB units is bank BFh, offset
    // FFFh.
    const uint32_t last = info.pitch * info.height - 1, unit = units_16k ? 0x4000 : 0x1000;
    auto bank = [&](uint32_t value) {
        rig.bus.io_write(0x3CE, 0x09);
        rig.bus.io_write(0x3CF, static_cast<uint8_t>(value));
    };
    // GR09 holds eight bits and the lambda cuts its value to a byte. A larger bank number would
    // silently select a wrong bank, so the test stops here instead.
    ASSERT_LE(last / unit, 0xFFu);
    bank(0);
    rig.bus.mem_write(0xA0000, 0x11);
    bank(last / unit);
    rig.bus.mem_write(0xA0000 + last % unit, 0x22);
    bank(0);
    EXPECT_EQ(rig.bus.mem_read(0xA0000), 0x11);
    bank(last / unit);
    EXPECT_EQ(rig.bus.mem_read(0xA0000 + last % unit), 0x22);
}

// Programs draw 5Ch, 5Fh, 60h, 7Ch and the 640x480/800x600 16- and 24-bit
// modes counting GR09 in 4 KB units; the screens beyond 1 MB need 16 KB.
INSTANTIATE_TEST_SUITE_P(Modes, BankingTest,
                         ::testing::Values(BankCase{0x5C, false}, BankCase{0x5F, false}, BankCase{0x60, false},
                                           BankCase{0x64, false}, BankCase{0x65, false}, BankCase{0x71, false},
                                           BankCase{0x7C, false}, BankCase{0x6D, true}, BankCase{0x74, true},
                                           BankCase{0x7D, true}, BankCase{0x73, true}, BankCase{0x79, true},
                                           BankCase{0x7E, true}));

// The unit is the mode's, not the board's: the 5Fh picture steps GR09 by 15
// (61440 bytes) on every board.
TEST(Banking, Mode5FKeeps4KUnitsOnEveryMemorySize) {
    // Starts at 512 KB because 5Fh is refused with 256 KB.
    for (uint32_t kb : {512u, 1024u, 2048u, 3072u, 4096u}) {
        BiosRig rig("KT-50X", kb);
        rig.set_mode(0x5F);
        EXPECT_EQ(rig.mode(), 0x5F) << kb;
        // A mode set has to leave bank 0 selected, so that the window starts at the top of the
        // screen.
        EXPECT_EQ(rig.state().gc[0x09], 0) << kb;
        EXPECT_EQ(rig.state().gc[0x0B] & 0x20, 0) << kb;
    }
}

// Timing selection: the calls the pattern screens make, and the pixel
// clock the next mode set then programs.
struct TimingCase {
    const char* name;
    std::vector<REGS> calls;  // function 12h calls before the mode set
    uint8_t mode;
    double mhz;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// Builds the registers of a function 12h call: BL picks the subfunction, AL carries its main
// argument, BH and CH further ones. ext(0xA4, 1, 4) gives AX = 1201h, BX = 04A4h and CX = 0.
REGS ext(uint8_t bl, uint8_t al, uint8_t bh = 0, uint8_t ch = 0) {
    REGS r;
    r.ax = static_cast<uint16_t>(0x1200 | al);
    r.bx = static_cast<uint16_t>(bh << 8 | bl);
    r.cx = static_cast<uint16_t>(ch << 8);
    return r;
}

class TimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TimingTest, NextModeSetUsesTheSelection) {
    const TimingCase& c = GetParam();
    BiosRig rig;
    // Taken by copy because int10 writes its answer into the registers, while the test parameter
    // is const.
    for (REGS r : c.calls) {
        rig.bios.int10(r);
        // AL = 12h is the sign that the BIOS knows the subfunction. Without this check an ignored
        // call would show up only as a wrong clock.
        EXPECT_EQ(r.al(), 0x12) << c.name;
    }
    rig.set_mode(c.mode);
    ASSERT_EQ(rig.mode(), c.mode);
    // The tolerance is 0.25 percent, about 0.09 MHz at 36 MHz, which still separates 35.795 from
    // 36.0.
    EXPECT_NEAR(rig.bus.chip.timing().pixel_clock_hz / 1e6, c.mhz, c.mhz * 0.0025) << c.name;
}

// The same A2h value means different rates in different modes: 4 gives 40 MHz in 58h but 45.44 MHz
// in 5Dh. With A2h set to 1, the A3h value decides the 800x600 rate: 3, 2 and 0 give 35.795, 40
// and 50 MHz. A4h overrides A2h until it is called with AL = 0, after which the 40 MHz of the
// earlier A2h call returns. The names become part of the test names, so they must be unique and
// contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Calls, TimingTest,
    ::testing::Values(
        TimingCase{"SvgaPowerOn", {}, 0x58, 35.795},
        TimingCase{"Svga56", {ext(0xA2, 3), ext(0xA3, 0)}, 0x58, 35.795},
        TimingCase{"Svga60", {ext(0xA2, 4), ext(0xA3, 0)}, 0x58, 40.0},
        TimingCase{"Svga72", {ext(0xA2, 5), ext(0xA3, 0)}, 0x5C, 50.0},
        TimingCase{"SvgaByOption56", {ext(0xA2, 1), ext(0xA3, 3)}, 0x5C, 35.795},
        TimingCase{"SvgaByOption60", {ext(0xA2, 1), ext(0xA3, 2)}, 0x5C, 40.0},
        TimingCase{"SvgaByOption72", {ext(0xA2, 1), ext(0xA3, 0)}, 0x5C, 50.0},
        TimingCase{"Xga43i", {ext(0xA2, 4), ext(0xA3, 0)}, 0x5D, 45.44},
        TimingCase{"Xga60", {ext(0xA2, 5), ext(0xA3, 0)}, 0x60, 65.0},
        TimingCase{"Xga70", {ext(0xA2, 6), ext(0xA3, 0)}, 0x60, 75.0},
        TimingCase{"Xga72", {ext(0xA2, 7), ext(0xA3, 0)}, 0x5D, 77.0},
        TimingCase{"Vga60", {ext(0xA2, 3), ext(0xA3, 0)}, 0x5F, 25.175},
        TimingCase{"VgaOption75", {ext(0xA2, 4), ext(0xA3, 1)}, 0x5F, 31.5},
        TimingCase{"Vga85", {ext(0xA4, 0x10), ext(0xAF, 2)}, 0x5F, 36.0},
        TimingCase{"Svga85", {ext(0xA4, 1, 4)}, 0x65, 56.25},
        TimingCase{"Xga85", {ext(0xA4, 2, 0x50)}, 0x60, 94.5},
        TimingCase{"Sxga60", {ext(0xA4, 3, 0, 0x10)}, 0x6D, 108.0},
        TimingCase{"Sxga75", {ext(0xA4, 3, 0, 0x30)}, 0x6D, 135.0},
        TimingCase{"A4ClearsItsSelection", {ext(0xA2, 4), ext(0xA4, 1, 4), ext(0xA4, 0)}, 0x58, 40.0},
        TimingCase{"ClassDoesNotTouchText", {ext(0xA2, 7)}, 0x54, 41.164}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// A4h and AFh move an extended mode already set to the rate they select;
// the picture stays. A2h waits for the next mode set.
TEST(Timing, RateSelectionAfterTheModeSetRetimesTheModeAndKeepsItsPicture) {
    BiosRig rig;
    rig.set_mode(0x5F);
    // The mode set left bank 0 selected, so window offset 1234 is byte 1234 of video memory, where
    // it is checked directly after the retiming.
    rig.bus.mem_write(0xA0000 + 1234, 0x5A);
    // Dereferencing the temporary pointer yields an lvalue that int10 can write to. The object
    // lives until the end of the statement and its answer is dropped.
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA4, 0x10)));
    rig.bios.int10(*std::make_unique<REGS>(ext(0xAF, 2)));
    EXPECT_NEAR(rig.bus.chip.timing().pixel_clock_hz / 1e6, 36.0, 0.1);
    EXPECT_EQ(rig.bus.chip.vram()[1234], 0x5A);
    EXPECT_EQ(rig.mode(), 0x5F);
    // In the Vga60 case this selection leads to 25.175 MHz in 5Fh, so an immediate effect would be
    // visible in the clock below.
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA2, 3)));
    EXPECT_NEAR(rig.bus.chip.timing().pixel_clock_hz / 1e6, 36.0, 0.1);
}

TEST(Timing, RateSelectionInTextModeChangesNothingOnTheScreen) {
    BiosRig rig;
    const double before = rig.bus.chip.timing().pixel_clock_hz;
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA4, 1, 4)));
    // Exact equality is intended: the clock must not have been reprogrammed at all, not merely set
    // to a value close by.
    EXPECT_EQ(rig.bus.chip.timing().pixel_clock_hz, before);
}

// The selection made by A2h is kept in the low three bits of SR09, and the next mode set reads it
// from there.
TEST(Timing, SelectionLivesInTheScratchRegisters) {
    BiosRig rig;
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA2, 5)));
    const uint8_t sr09 = rig.state().seq[0x09];
    EXPECT_EQ(sr09 & 0x07, 5);
    // A caller that restores SR09 gets the old timing back.
    rig.bus.io_write(0x3C4, 0x09);
    rig.bus.io_write(0x3C5, 0x03);
    rig.set_mode(0x58);
    // 35.795 MHz is what A2h with 3 gives in the Svga56 case. A BIOS that kept its own copy of the
    // 5 would miss it.
    EXPECT_NEAR(rig.bus.chip.timing().pixel_clock_hz / 1e6, 35.795, 0.1);
}

// Subfunction 9Ah returns the monitor class in bits 2-4 of AL, so class 6 appears as 18h. The
// rates selected through A4h are reported separately, in AL and the high half of CL.
TEST(MonitorType, ReportsTheClassAndAdvancedRates) {
    BiosRig rig;
    EXPECT_EQ((rig.call(0x1200, 0x009A).ax & 0x1C) >> 2, preset_board("KT-50X").monitor_type & 7);
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA2, 6)));
    REGS r = rig.call(0x1200, 0x009A);
    EXPECT_EQ((r.ax & 0x1C) >> 2, 6);
    // These bits must stay clear while only A2h has been used; the A4h call below then has to set
    // bit 6 of AL and something in the high half of CL.
    EXPECT_EQ(r.al() & 0x60, 0);
    EXPECT_EQ(r.cl() & 0xF0, 0);
    rig.bios.int10(*std::make_unique<REGS>(ext(0xA4, 2, 0x50)));
    r = rig.call(0x1200, 0x009A);
    EXPECT_EQ(r.al() & 0x40, 0x40);
    EXPECT_NE(r.cl() & 0xF0, 0);
}

// A second, monochrome adapter in the machine makes the BIOS refuse its own monochrome modes, both
// in the query and in the mode set.
TEST(ModeSupport, MonochromeModesBelongToAMonochromeAdapter) {
    sim::BoardConfig board = preset_board("KT-50X");
    board.mono_adapter = true;
    BiosRig rig(board);
    for (uint8_t mode : {0x07, 0x0F, 0x56, 0x57}) {
        EXPECT_EQ(rig.call(static_cast<uint16_t>(0x1200 | mode), 0x00A0).ah(), 0) << int(mode);
        rig.set_mode(mode);
        EXPECT_EQ(rig.mode(), 3) << int(mode);
    }
    // Shows that the refusal is limited to the monochrome modes: extended text mode 54h can still
    // be set on the same board.
    rig.set_mode(0x54);
    EXPECT_EQ(rig.mode(), 0x54);
}

// Function 1Ah answers AL = 1Ah when supported. BL is the active display, 08h for a colour VGA,
// and BH the other one, 01h for a monochrome adapter or 0 for none.
TEST(DisplayCombination, ReportsTheSecondAdapter) {
    for (bool mono : {false, true}) {
        sim::BoardConfig board = preset_board("KT-50X");
        board.mono_adapter = mono;
        BiosRig rig(board);
        const REGS r = rig.call(0x1A00);
        EXPECT_EQ(r.al(), 0x1A);
        EXPECT_EQ(r.bl(), 0x08);
        EXPECT_EQ(r.bh(), mono ? 0x01 : 0x00);
    }
}

TEST(Configuration, Function10ReportsColourOrMonoAndMemory) {
    BiosRig rig;
    REGS r = rig.call(0x1200, 0x0010);
    EXPECT_EQ(r.bh(), 0);
    // 3 stands for 256 KB, the highest value this older call can express. The rig's real size
    // comes from 85h.
    EXPECT_EQ(r.bl(), 3);
    // Mode 07h turns the same board into a monochrome display, and both this call and function 1Ah
    // have to follow it.
    rig.set_mode(0x07);
    r = rig.call(0x1200, 0x0010);
    EXPECT_EQ(r.bh(), 1);
    EXPECT_EQ(rig.call(0x1A00).bl(), 0x07) << "display combination: monochrome VGA";
}

// AL = 1 switches the screen off and AL = 0 on again, seen in bit 5 of SR01, which stops the
// display without touching video memory.
TEST(Refresh, Function36TurnsTheScreenOffAndOn) {
    BiosRig rig;
    EXPECT_EQ(rig.call(0x1201, 0x0036).al(), 0x12);
    EXPECT_EQ(rig.state().seq[0x01] & 0x20, 0x20);
    rig.call(0x1200, 0x0036);
    EXPECT_EQ(rig.state().seq[0x01] & 0x20, 0x00);
}

}  // namespace
