// Input status 1 against the raster: in each mode the factory program's
// retrace test uses, 30000 back-to-back reads (1 us of bus time each) see
// vertical retrace, blanking outside it and active display.
#include <gtest/gtest.h>

#include "chip/display_timing.h"
#include "chip/pixel_clock.h"
#include "pc/bus_costs.h"
#include "chip_rig.h"

namespace {

using chip_test::ChipRig;

struct ModeSetup {
    const char* name;
    uint8_t misc, sr01;
    uint8_t crtc[25];
    double frame_hz;  // what the registers make, for the timing check
};
void PrintTo(const ModeSetup& c, std::ostream* os) { *os << c.name; }

// CRTC values as the video BIOS programs them.
const ModeSetup MODES[] = {
    {"mode03", 0x67, 0x00,
     {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
     70.1},
    {"mode07", 0x66, 0x00,
     {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4D, 0x0B, 0x0C, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0D, 0x63, 0xBA, 0xA3, 0xFF},
     70.1},
    {"mode0F", 0xA2, 0x01,
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF},
     70.1},
    {"mode10", 0xA3, 0x01,
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF},
     70.1},
    {"mode54", 0x6B, 0x01,
     {0x9E, 0x83, 0x84, 0x81, 0x8A, 0x9E, 0xBF, 0x1F, 0x00, 0x47, 0x06, 0x07, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x42, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
     70.3},
    {"mode56", 0x6A, 0x01,
     {0x9E, 0x83, 0x84, 0x81, 0x8A, 0x9E, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x42, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
     70.3},
    {"mode58", 0xEF, 0x01,
     {0x7B, 0x63, 0x64, 0x9E, 0x69, 0x92, 0x6F, 0xE0, 0x00, 0x20, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x59, 0x8C, 0x57, 0x32, 0x00, 0x58, 0x6F, 0xE3, 0xFF},
     55.9},
};

void program_mode(ChipRig& rig, const ModeSetup& m) {
    rig.out(0x3C2, m.misc);
    rig.sr(0x01, m.sr01);
    const uint16_t crtc = (m.misc & 1) ? 0x3D4 : 0x3B4;
    rig.write_reg(crtc, 0x11, 0x00);
    for (uint8_t i = 0; i < 25; ++i) rig.write_reg(crtc, i, m.crtc[i]);
}

struct Counts {
    int v = 0, a = 0, h = 0;
};

Counts sample(ChipRig& rig, uint16_t port) {
    Counts c;
    for (int i = 0; i < 30000; ++i) {
        const uint8_t s = rig.in(port);
        rig.clock.advance_ns(sim::bus_cost::IO_PORT_NS);
        if (s & 0x08) ++c.v;
        else if (s & 0x01) ++c.a;
        else ++c.h;
    }
    return c;
}

class RetraceSampling : public ::testing::TestWithParam<ModeSetup> {};

TEST_P(RetraceSampling, SeesRetraceBlankingAndActiveDisplay) {
    const ModeSetup& m = GetParam();
    // Start at several points of the raster, one of them far into the run.
    for (uint64_t start_ns : {0ull, 3'333'333ull, 86'400'000'000'000ull}) {
        ChipRig rig;
        program_mode(rig, m);
        rig.clock.advance_ns(start_ns);
        const Counts c = sample(rig, (m.misc & 1) ? 0x3DA : 0x3BA);
        EXPECT_GT(c.v, 0) << m.name;
        EXPECT_GT(c.a, 0) << m.name;
        EXPECT_GT(c.h, 0) << m.name;
        // Retrace is a few lines of a frame; active display the larger part.
        EXPECT_LT(c.v, 30000 / 50) << m.name;
        EXPECT_GT(c.h, 30000 / 2) << m.name;
    }
}

TEST_P(RetraceSampling, FrameRateFollowsTheRegisters) {
    const ModeSetup& m = GetParam();
    ChipRig rig;
    program_mode(rig, m);
    const sim::DisplayTiming t = rig.chip.timing();
    ASSERT_TRUE(t.running());
    EXPECT_NEAR(1e9 / t.frame_period_ns, m.frame_hz, 0.5) << m.name;
}

INSTANTIATE_TEST_SUITE_P(ProgramModes, RetraceSampling, ::testing::ValuesIn(MODES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timing, Mode3GeometryFromTheRegisters) {
    ChipRig rig;
    program_mode(rig, MODES[0]);
    const sim::DisplayTiming t = rig.chip.timing();
    EXPECT_EQ(t.char_width, 9u);
    EXPECT_EQ(t.h_total, 900u);
    EXPECT_EQ(t.h_display, 720u);
    EXPECT_EQ(t.h_blank_start, 720u);
    EXPECT_EQ(t.h_blank_end, 98u * 9);  // end bits 22h (CR03 02h, CR05 bit 7) first match after 50h: 62h
    EXPECT_EQ(t.v_total, 449u);
    EXPECT_EQ(t.v_display, 400u);
    EXPECT_EQ(t.v_retrace_start, 412u);
    EXPECT_EQ(t.v_retrace_end, 414u);
    EXPECT_EQ(t.v_blank_start, 406u);
    EXPECT_EQ(t.v_blank_end, 441u);
    EXPECT_NEAR(t.pixel_clock_hz, 28.322e6, 0.01e6);
}

TEST(Timing, HalfDotClockAndClockSelect) {
    ChipRig rig;
    program_mode(rig, MODES[0]);
    const double full = rig.chip.timing().pixel_clock_hz;
    rig.sr(0x01, 0x08);
    EXPECT_DOUBLE_EQ(rig.chip.timing().pixel_clock_hz, full / 2);
    rig.out(0x3C2, 0x63);
    EXPECT_NEAR(rig.chip.timing().pixel_clock_hz, 25.175e6 / 2, 0.01e6);
}

// A register test writes 00h into the numerator and denominator of the
// clock in use; the unlocked loop idles, and the raster keeps moving, so a
// wait for blanking still ends.
TEST(Timing, UnlockedSynthesizerIdlesAtItsFreeRunningRate) {
    ChipRig rig;
    program_mode(rig, MODES[0]);
    rig.unlock();
    for (uint8_t index : {0x0C, 0x1C}) {  // VCLK1 numerator, then denominator
        const uint8_t kept = rig.sr(index);
        rig.sr(index, 0x00);
        const sim::DisplayTiming t = rig.chip.timing();
        EXPECT_TRUE(t.running());
        // Writing SR1C = 00h also clears the post-divide bit of the 28 MHz pair.
        const double post = index == 0x0C ? 0.5 : 1.0;
        EXPECT_DOUBLE_EQ(t.pixel_clock_hz, sim::pixel_clock::FREE_RUNNING_HZ * post);
        const Counts c = sample(rig, 0x3DA);
        EXPECT_GT(c.a, 0);
        EXPECT_GT(c.h, 0);
        rig.sr(index, kept);
    }
}

TEST(Timing, SlowPairsRunAtTheLowestVcoRate) {
    struct Case {
        uint8_t numerator, denominator;
        double hz;
    };
    constexpr double FREE = sim::pixel_clock::FREE_RUNNING_HZ;
    const Case cases[] = {{0x5B, 0x2F, 28.325e6},        {0x01, 0x3E, FREE},        {0x01, 0x3F, FREE / 2},
                          {0x80, 0x40, FREE},            {0x07, 0x1C, 14.31818e6 * 7 / 14},
                          {0x03, 0x1C, FREE}};
    for (const Case& c : cases) {
        ChipRig rig;
        program_mode(rig, MODES[0]);  // VCLK1
        rig.unlock();
        rig.sr(0x0C, c.numerator);
        rig.sr(0x1C, c.denominator);
        EXPECT_NEAR(rig.chip.timing().pixel_clock_hz, c.hz, 1e3) << int(c.numerator) << "/" << int(c.denominator);
    }
}

// A register test walks the running clock's registers through every value
// and waits (at most 50000 reads of 1 us) for the end of a blanking interval
// before each write. Whatever value it left, the longest blanking interval,
// the vertical one, must end within that.
TEST(Timing, EveryClockRegisterValueKeepsBlankingShorterThanTheWait) {
    for (const uint8_t reg : {0x0C, 0x1C}) {
        ChipRig rig;
        program_mode(rig, MODES[0]);
        rig.unlock();
        for (int v = 0; v < 0x80; ++v) {
            rig.sr(reg, static_cast<uint8_t>(v));
            const sim::DisplayTiming t = rig.chip.timing();
            ASSERT_TRUE(t.running());
            const double line_ns = t.h_total * 1e9 / t.pixel_clock_hz;
            const double vertical_blank_ns = (t.v_total - t.v_display + 1) * line_ns;
            EXPECT_LT(vertical_blank_ns, 50000 * 1000.0) << "SR" << std::hex << int(reg) << " = " << v;
        }
    }
}

TEST(Timing, ZeroTotalsDoNotDivideByZero) {
    sim::VgaState s;
    const double clocks[4] = {25e6, 28e6, 0, 0};
    s.crtc[0x06] = 0xFE;
    s.crtc[0x07] = 0x21;  // vertical total 3FFh + 2 wraps to 1
    const sim::DisplayTiming t = sim::compute_display_timing(s, clocks);
    EXPECT_TRUE(t.running());
    EXPECT_LE(sim::raster_status_bits(t, 123456789), 0x09);
    s.misc_output = 0x08;  // a stopped clock
    EXPECT_EQ(sim::raster_status_bits(sim::compute_display_timing(s, clocks), 5), 0x01);
}

TEST(StatusRead, ResetsTheAttributeFlipFlopOnTheSelectedPortOnly) {
    ChipRig rig;
    rig.in(0x3DA);
    rig.out(0x3C0, 0x10);  // index; next write is data
    rig.in(0x3BA);         // not decoded while colour is selected
    rig.out(0x3C0, 0x01);  // data for AR10
    rig.in(0x3DA);
    rig.out(0x3C0, 0x30);
    EXPECT_EQ(rig.in(0x3C1), 0x01);
}

}  // namespace

namespace {

TEST(Timing, ExtendedVerticalBitTenForTallModes) {
    // 1280x1024: 1066 lines, display 1024, retrace at 1025.
    sim::VgaState s;
    const double clocks[4] = {108e6, 108e6, 108e6, 108e6};
    s.crtc[0x00] = 0xCE;  // CEh + 5 = 211 characters of 8 dots
    s.crtc[0x01] = 0x9F;
    s.seq[0x01] = 0x01;
    s.crtc[0x06] = 0x28;  // 1064 = 428h: bits 8, 9 clear, bit 10 in CR1A
    s.crtc[0x12] = 0xFF;  // 1023 = 3FFh
    s.crtc[0x07] = 0x42;  // display end bits 8 and 9
    s.crtc[0x10] = 0x01;  // 401h
    s.crtc[0x11] = 0x04;
    s.crtc[0x15] = 0x00;
    s.crtc[0x1A] = 0x03;
    sim::DisplayTiming t = sim::compute_display_timing(s, clocks);
    EXPECT_EQ(t.v_total, 1066u);
    EXPECT_EQ(t.v_display, 0x3FFu + 1);  // bit 10 is not display end's: 1024 lines
    EXPECT_EQ(t.v_retrace_start, 0x401u);
    EXPECT_EQ(t.v_retrace_end, 0x404u);
    EXPECT_NEAR(1e9 / t.frame_period_ns, 108e6 / (211.0 * 8 * 1066), 0.01);
}

}  // namespace
