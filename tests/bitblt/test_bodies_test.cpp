// What each BitBLT test asks of the engine, read back from the register
// traffic: every transfer's size, pitches, addresses, mode and raster
// operation, the colours around it, and the SR08 writes around the
// system-memory transfers. A test that sends one wrong value draws a
// wrong picture the operator may not notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bitblt/bitblt_board.h"
#include "common/forwarding_platform.h"
#include "diag/bitblt/blt_tests.h"
#include "diag/patterns/extended_pictures.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr int64_t UNWRITTEN = -1;

// One transfer as its register writes since the previous start give it;
// a field none of whose registers was written is UNWRITTEN.
struct Transfer {
    int64_t width, height, dst_pitch, src_pitch, dst, src, mode, rop;
    bool operator==(const Transfer&) const = default;
};

void PrintTo(const Transfer& t, std::ostream* os) {
    *os << "{" << t.width << "x" << t.height << " pitch " << t.dst_pitch << "/" << t.src_pitch << ", " << t.src
        << " to " << t.dst << ", mode " << std::hex << t.mode << "h, rop " << t.rop << "h" << std::dec << "}";
}

// Width and height in bytes and lines (not minus 1), both pitches equal.
Transfer screen(int64_t w, int64_t h, int64_t pitch, int64_t src, int64_t dst, int64_t mode, int64_t rop = 0x0D) {
    return {w, h, pitch, pitch, dst, src, mode, rop};
}

// Graphics controller writes "GRxx=yy" of the log, in order.
struct GrWrite {
    unsigned index, value;
};
std::vector<GrWrite> gr_writes(const std::vector<std::string>& log) {
    std::vector<GrWrite> writes;
    for (const std::string& s : log) {
        unsigned index = 0, value = 0;
        if (std::sscanf(s.c_str(), "GR%2x=%2x", &index, &value) == 2) writes.push_back({index, value});
    }
    return writes;
}

std::vector<Transfer> transfers(const std::vector<std::string>& log) {
    std::vector<Transfer> out;
    int regs[0x40];
    std::fill(std::begin(regs), std::end(regs), -1);
    const auto field = [&regs](std::initializer_list<unsigned> indexes, int64_t add = 0) -> int64_t {
        int64_t value = 0;
        int shift = 0;
        bool any = false;
        for (unsigned i : indexes) {
            if (regs[i] >= 0) {
                any = true;
                value |= int64_t{regs[i]} << shift;
            }
            shift += 8;
        }
        return any ? value + add : UNWRITTEN;
    };
    for (const GrWrite& w : gr_writes(log)) {
        if (w.index >= 0x40) continue;
        if (w.index == 0x31) {
            if (w.value != 0x02) continue;
            out.push_back({field({0x20, 0x21}, 1), field({0x22, 0x23}, 1), field({0x24, 0x25}), field({0x26, 0x27}),
                           field({0x28, 0x29, 0x2A}), field({0x2C, 0x2D, 0x2E}), field({0x30}), field({0x32})});
            std::fill(std::begin(regs), std::end(regs), -1);
            continue;
        }
        regs[w.index] = static_cast<int>(w.value);
    }
    return out;
}

struct BodyCase {
    const char* name;
    void (*test)();
    bool host_transfer;
    std::vector<Transfer> expected;
};

// The pitch the CRTC gives mode 76h on the board.
uint32_t pitch_of_76() {
    set_bios_mode(0x76);
    const uint32_t pitch = line_pitch();
    set_bios_mode(3);
    return pitch;
}

TEST(BltTestBodies, EachTestSendsTheTransfersOfItsPicture) {
    BitbltBoard probe;
    const int64_t p76 = pitch_of_76();
    ASSERT_GT(p76, 0);
    std::vector<Transfer> raster_op;
    for (uint8_t code : {0x00, 0x90, 0x50, 0xD0, 0x09, 0x0B, 0x59, 0xDA, 0x05, 0x95, 0x06, 0xD6, 0x0D, 0xAD, 0x6D, 0x0E}) {
        raster_op.push_back(screen(160, 120, 640, 0, 163840, 0x00, 0x00));
        raster_op.push_back(screen(160, 120, 640, 0, 163840, 0x00, code));
    }
    // A CPU side leaves its pitch and address unwritten.
    const auto from_cpu = [](int64_t w, int64_t h, int64_t dst) {
        return Transfer{w, h, 640, UNWRITTEN, dst, UNWRITTEN, 0x04, 0x0D};
    };
    const BodyCase cases[] = {
        {"screen to screen", blt_test_screen_to_screen, false,
         {screen(160, 120, 640, 0, 256, 0x00), screen(160, 120, 640, 0, 163840, 0x00),
          screen(160, 120, 640, 0, 164096, 0x00)}},
        {"overlap", blt_test_overlap, false, {screen(160, 120, 640, 76960, 128240, 0x01)}},
        {"large 5Fh", blt_test_large_5f, false, {screen(640, 240, 640, 0, 153600, 0x00)}},
        {"large 64h", blt_test_large_64, false, {screen(1280, 240, 1280, 0, 327680, 0x00)}},
        {"large 71h", blt_test_large_71, false, {screen(2048, 240, 2048, 0, 524288, 0x00)}},
        {"full screen", blt_test_full_screen, false,
         {screen(640, 480, 640, 0, 307200, 0x00), screen(640, 480, 640, 307200, 0, 0x00)}},
        {"off-screen", blt_test_offscreen, false,
         {screen(160, 120, 640, 0, 524288, 0x00), screen(160, 120, 640, 524288, 163840, 0x00)}},
        {"system to screen 9x4", blt_test_system_9x4, true,
         {from_cpu(9, 4, 0), from_cpu(9, 4, 256), from_cpu(9, 4, 163840), from_cpu(9, 4, 164096)}},
        {"system to screen 160x120", blt_test_system_160x120, true,
         {from_cpu(160, 120, 0), from_cpu(160, 120, 256), from_cpu(160, 120, 163840), from_cpu(160, 120, 164096)}},
        {"pattern 8-bit", blt_test_pattern_8, false, {screen(640, 240, 640, 0, 163840, 0x40)}},
        {"pattern 16-bit", blt_test_pattern_16, false, {screen(1280, 240, 1280, 0, 327680, 0x40)}},
        {"screen to system", blt_test_screen_to_system, true,
         {Transfer{160, 120, UNWRITTEN, 640, UNWRITTEN, 0, 0x02, 0x0D}}},
        {"raster op", blt_test_raster_op, false, raster_op},
        {"colour expand 8-bit", blt_test_expand_8, false, {screen(640, 240, 640, 0, 163840, 0xC0)}},
        {"colour expand 16-bit", blt_test_expand_16, false, {screen(1280, 240, 1280, 0, 327680, 0xD0)}},
        {"transparency 8-bit", blt_test_transparency_8, false,
         {screen(160, 120, 640, 0, 256, 0x08), screen(160, 120, 640, 0, 163840, 0x08)}},
        {"transparency 16-bit", blt_test_transparency_16, false,
         {screen(1280, 120, 1280, 0, 179200, 0x08), screen(1280, 120, 1280, 0, 346880, 0x08)}},
        {"pattern 32-bit", blt_test_pattern_32, false, {screen(p76, 240, p76, 0, 524800, 0x70)}},
        {"colour expand 32-bit", blt_test_expand_32, false, {screen(p76, 240, p76, 0, 524800, 0xF0)}},
        {"large 76h", blt_test_large_76, false, {screen(2048, 480, 2048, 0, 614400, 0x00)}},
    };
    for (const BodyCase& c : cases) {
        BitbltBoard board;  // KT-50X, 4 MB: every test runs
        session.host_transfer = c.host_transfer;
        c.test();
        session.host_transfer = 0;
        EXPECT_THAT(transfers(board.logger().log), ElementsAreArray(c.expected)) << c.name;
        EXPECT_EQ(bios_data_byte(0x49), 3) << c.name << " ends in text mode 3";
    }
}

// The colour registers each colour test writes, in the order written.
std::vector<std::string> colour_writes(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const GrWrite& w : gr_writes(log)) {
        const bool colour = w.index <= 0x01 || (w.index >= 0x10 && w.index <= 0x15);
        const bool key = w.index >= 0x34 && w.index <= 0x37;
        if (colour || key || w.index == 0x0B || (w.index == 0x31 && w.value == 0x02)) {
            char text[16];
            std::snprintf(text, sizeof text, "GR%02X=%02X", w.index, w.value);
            out.emplace_back(text);
        }
    }
    return out;
}

TEST(BltTestBodies, ColoursAndTransparencyKeysAroundTheTransfers) {
    struct Case {
        const char* name;
        void (*test)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"colour expand 8-bit",
         blt_test_expand_8,
         {"GR0B=04", "GR00=0F", "GR10=0F", "GR01=04", "GR11=04", "GR12=0F", "GR14=0F", "GR13=04", "GR15=04",
          "GR31=02", "GR0B=00"}},
        {"colour expand 16-bit",
         blt_test_expand_16,
         {"GR0B=04", "GR00=0F", "GR10=0F", "GR01=04", "GR11=04", "GR12=0F", "GR14=0F", "GR13=04", "GR15=04",
          "GR31=02", "GR0B=00"}},
        {"colour expand 32-bit",
         blt_test_expand_32,
         {"GR0B=04", "GR00=FF", "GR10=FF", "GR01=FF", "GR11=00", "GR12=FF", "GR14=FF", "GR13=00", "GR15=00",
          "GR31=02", "GR0B=00"}},
        {"transparency 8-bit",
         blt_test_transparency_8,
         {"GR34=0F", "GR35=0F", "GR36=0F", "GR37=0F", "GR31=02", "GR34=04", "GR35=04", "GR36=04", "GR37=04",
          "GR31=02", "GR34=00", "GR35=00", "GR36=00", "GR37=00"}},
        {"transparency 16-bit",
         blt_test_transparency_16,
         {"GR34=FF", "GR35=FF", "GR36=FF", "GR37=FF", "GR31=02", "GR34=00", "GR35=F8", "GR36=00", "GR37=F8",
          "GR31=02", "GR34=00", "GR35=00", "GR36=00", "GR37=00"}},
    };
    for (const Case& c : cases) {
        BitbltBoard board;  // family 10 and up: four colour bytes, GR36/GR37
        c.test();
        // The mode sets before and after write GR0B too; the test's own
        // writes are those between the mode sets.
        std::vector<std::string> seen = colour_writes(board.logger().log);
        const auto first = std::find(seen.begin(), seen.end(), c.expected.front());
        ASSERT_NE(first, seen.end()) << c.name;
        seen.erase(seen.begin(), first);
        seen.resize(std::min(seen.size(), c.expected.size()));
        EXPECT_THAT(seen, ElementsAreArray(c.expected)) << c.name;
    }
}

// With SR08 bit 6 sampled set, the system-memory tests clear it before
// their transfers and set it again after them; the other tests leave SR08
// alone (with the ports, the mode entry does not touch it either).
TEST(BltTestBodies, Sr08AroundTheSystemMemoryTransfersOnly) {
    struct Case {
        const char* name;
        void (*test)();
        bool host;
    };
    for (const Case& c : {Case{"system to screen 9x4", blt_test_system_9x4, true},
                          Case{"system to screen 160x120", blt_test_system_160x120, true},
                          Case{"screen to system", blt_test_screen_to_system, true},
                          Case{"screen to screen", blt_test_screen_to_screen, false},
                          Case{"raster op", blt_test_raster_op, false}}) {
        for (uint8_t bit6 : {uint8_t{0x00}, uint8_t{0x40}}) {
            BitbltBoard board;
            session.sr08_bit6 = bit6;
            session.host_transfer = c.host;
            c.test();
            session.host_transfer = 0;
            std::vector<std::string> seen;
            for (const std::string& s : board.logger().log)
                if (s.rfind("SR08=", 0) == 0 || s == "GR31=02") seen.push_back(s);
            seen.erase(std::unique(seen.begin(), seen.end()), seen.end());  // one GR31 for a run of starts
            if (bit6 == 0x40 && c.host) {
                EXPECT_THAT(seen, ElementsAre("SR08=00", "GR31=02", "SR08=40")) << c.name;
            } else {
                EXPECT_THAT(seen, ElementsAre("GR31=02")) << c.name << " with bit 6 " << int{bit6};
            }
        }
    }
}

// A board whose BIOS cannot set mode 5Fh: each test of that mode says so
// in text mode 3 and starts no transfer.
TEST(BltTestBodies, RefusedModeIsNamedAndNothingIsDrawn) {
    for (void (*test)() : {blt_test_screen_to_screen, blt_test_overlap, blt_test_offscreen, blt_test_raster_op}) {
        BitbltBoard board({.model = "KT-205", .memory_kb = 256});
        set_bios_mode(0x5F);
        ASSERT_FALSE(bios_mode_is(0x5F)) << "a 256 KB board has no mode 5Fh";
        board.logger().log.clear();
        test();
        EXPECT_THAT(board.pc().console(), HasSubstr("Mode 5Fh is not available to run this test!"));
        const auto& log = board.logger().log;
        EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 0);
        EXPECT_EQ(bios_data_byte(0x49), 3);
    }
}


// Presses a key once `after` engine starts have gone out (a key check
// before that finds none).
class KeyAfterStarts : public ForwardingPlatform {
public:
    KeyAfterStarts(Platform& inner, long after) : ForwardingPlatform(inner), after_(after) {}
    void port_out_word(uint16_t port, uint16_t value) override {
        if (port == 0x3CE && value == 0x0231) ++starts_;
        ForwardingPlatform::port_out_word(port, value);
    }
    bool key_pending() override { return (starts_ >= after_ && !taken_) || ForwardingPlatform::key_pending(); }
    int read_key() override {
        if (starts_ >= after_ && !taken_) {
            taken_ = true;
            return 'q';
        }
        return ForwardingPlatform::read_key();
    }

private:
    long after_;
    long starts_ = 0;
    bool taken_ = false;
};

uint32_t stress_grid(int entry) { return (65u * (entry / 15) + 1) * 1024 + 65u * (entry % 15) + 1; }

bool on_grid(int64_t address) {
    for (int i = 0; i < 180; ++i)
        if (stress_grid(i) == address) return true;
    return false;
}

// One cycle of the stress test (a key came during it): the box kept at
// E0000h, 192 boxes to random grid places, the 180 places in order, then
// black over the first box and over the 180 places.
TEST(BltTestBodies, StressCycleCoversTheGridInItsThreePhases) {
    for (uint8_t source : {uint8_t{0x00}, uint8_t{0x04}}) {
        BitbltBoard board;
        KeyAfterStarts key(platform(), 1);
        session.host_transfer = source == 0x04;
        blt_test_stress(source);
        session.host_transfer = 0;
        const std::vector<Transfer> seen = transfers(board.logger().log);
        const int64_t src = source == 0x04 ? UNWRITTEN : 917504, src_pitch = source == 0x04 ? UNWRITTEN : 1024;
        const auto box = [&](int64_t dst, int64_t rop) { return Transfer{64, 64, 1024, src_pitch, dst, src, source, rop}; };
        std::vector<Transfer> expected;
        size_t first = 0;
        if (source == 0x00) {
            expected.push_back(screen(64, 64, 1024, 0, 917504, 0x00));
            first = 1;
        }
        ASSERT_EQ(seen.size(), first + 192 + 180 + 1 + 180) << "source " << int{source};
        for (size_t i = first; i < first + 192; ++i) {
            EXPECT_TRUE(on_grid(seen[i].dst)) << "random transfer " << i - first << " to " << seen[i].dst;
            expected.push_back(box(seen[i].dst, 0x0D));
        }
        for (int i = 0; i < 180; ++i) expected.push_back(box(stress_grid(i), 0x0D));
        expected.push_back(box(0, 0x00));
        for (int i = 0; i < 180; ++i) expected.push_back(box(stress_grid(i), 0x00));
        EXPECT_THAT(seen, ElementsAreArray(expected)) << "source " << int{source};
        EXPECT_EQ(stress_grid(179), (65u * 11 + 1) * 1024 + 65u * 14 + 1) << "the last row starts at line 716";
    }
}

// The motion test's path up to the first box of its last leg, transfer by
// transfer: a box 160x120 from the store at 80000h to (x, y) with 0Dh,
// then the erase of the strip it left with 00h.
TEST(BltTestBodies, MotionFollowsItsPath) {
    std::vector<Transfer> expected = {screen(160, 120, 640, 0, 524288, 0x00),
                                      screen(160, 120, 640, 524288, 0, 0x00, 0x00)};
    const auto at = [](int64_t x, int64_t y) { return y * 640 + x; };
    const auto step = [&](int64_t x, int64_t y, int64_t ew, int64_t eh, int64_t ex, int64_t ey) {
        expected.push_back(screen(160, 120, 640, 524288, at(x, y), 0x00));
        expected.push_back(screen(ew, eh, 640, 524288, at(ex, ey), 0x00, 0x00));
    };
    for (int64_t x = 0; x <= 479; ++x) step(x, 0, 2, 120, x, 0);
    for (int64_t y = 0; y <= 359; ++y) step(480, y, 160, 2, 480, y);
    for (int64_t x = 480; x >= 1; --x) step(x, 360, 2, 120, x + 159, 360);
    for (int64_t y = 360; y >= 1; --y) step(0, y, 160, 2, 0, y + 119);
    for (int64_t d = 0; d <= 360; ++d) step(d, d, 160, 2, d, d);
    for (int64_t x = 361; x >= 121; --x) step(x, 361, 2, 120, x + 159, 361);
    for (int64_t x = 120, y = 361; x <= 480; ++x, --y) step(x, y, 160, 2, x, y + 119);
    expected.push_back(screen(160, 120, 640, 524288, at(480, 1), 0x00, 0x00));
    expected.push_back(screen(160, 120, 640, 524288, at(0, 0), 0x00));  // leg 8 begins
    BitbltBoard board;
    KeyAfterStarts key(platform(), static_cast<long>(expected.size()));
    blt_test_motion();
    EXPECT_THAT(transfers(board.logger().log), ElementsAreArray(expected));
    EXPECT_EQ(bios_data_byte(0x49), 3);
}

}  // namespace
