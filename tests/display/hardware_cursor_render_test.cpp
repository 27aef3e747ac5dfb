// The hardware cursor on the monitor: a hand-made pattern at a position
// whose low bits ride in the sequencer index, laid over mode 12h and one
// packed mode of each depth, as the raw frame and through the DAC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/chip_display.h"
#include "raster/cursor_overlay.h"
#include "sim_bios/bios_rig.h"

namespace {

using bios_test::BiosRig;

// Pattern row 0: pixels 0-7 transparent, 8-15 inverted, 16-23 colour 0,
// 24-31 colour 1. Row 1: inverted all across. Rows 2-31 transparent.
std::vector<uint8_t> test_pattern_32() {
    std::vector<uint8_t> p(256, 0x00);
    const uint8_t plane0_row0[4] = {0x00, 0xFF, 0x00, 0xFF};
    const uint8_t plane1_row0[4] = {0x00, 0x00, 0xFF, 0xFF};
    for (int i = 0; i < 4; ++i) {
        p[i] = plane0_row0[i];
        p[128 + i] = plane1_row0[i];
        p[4 + i] = 0xFF;  // row 1, plane 0
    }
    return p;
}

constexpr uint16_t X = 101;  // x bits 2-0 = 5 in the index, bits 10-3 = 12 in SR10
constexpr uint16_t Y = 13;   // y bits 2-0 = 5, bits 10-3 = 1

struct ModeCase {
    uint8_t mode;
    int bytes_per_pixel;  // 0: planar
    uint32_t pitch;
    uint32_t invert;
};

const ModeCase CASES[] = {
    {0x12, 0, 80, 0xFF},          // planar, 4 bits through the attribute controller
    {0x5F, 1, 640, 0xFF},         // 8-bit
    {0x64, 2, 1280, 0xFFFF},      // 16-bit 5-6-5
    {0x71, 3, 2048, 0xFFFFFF},    // 24-bit
    {0x76, 4, 2560, 0xFFFFFF},    // 32-bit: the unused byte keeps its value
};

// The picture under the cursor rows: packed modes byte 0 = x, then 5Ah,
// C3h, 77h; mode 12h colour 9 (planes 0 and 3).
uint32_t background(const ModeCase& m, int x, const BiosRig& rig) {
    if (m.bytes_per_pixel == 0) return rig.state().attr[9];
    const uint8_t bytes[4] = {static_cast<uint8_t>(x), 0x5A, 0xC3, 0x77};
    uint32_t v = 0;
    for (int b = 0; b < m.bytes_per_pixel; ++b) v |= uint32_t{bytes[b]} << (8 * b);
    return v;
}

void draw_background(BiosRig& rig, const ModeCase& m) {
    for (uint32_t y = Y; y < Y + 2; ++y) {
        if (m.bytes_per_pixel == 0) {
            rig.bus.io_write_word(0x3C4, 0x0902);
            for (uint32_t b = 0; b < m.pitch; ++b) rig.bus.mem_write(0xA0000 + y * m.pitch + b, 0xFF);
            rig.bus.io_write_word(0x3C4, 0x0F02);
            continue;
        }
        const uint8_t fixed[3] = {0x5A, 0xC3, 0x77};
        for (uint32_t x = 0; x < 200; ++x) {
            const uint32_t at = y * m.pitch + x * static_cast<uint32_t>(m.bytes_per_pixel);
            rig.bus.mem_write(0xA0000 + at, static_cast<uint8_t>(x));
            for (int b = 1; b < m.bytes_per_pixel; ++b) rig.bus.mem_write(0xA0000 + at + b, fixed[b - 1]);
        }
    }
}

// As the cursor tests write a store on a 4 MB board whose cursor memory
// flag is 4: 16 KB bank units, bank 252; planar at F000h (four store bytes
// per window byte, one plane each), packed at C000h.
void write_store(BiosRig& rig, bool planar, const std::vector<uint8_t>& bytes) {
    rig.bus.io_write_word(0x3CE, 0x200B);
    rig.bus.io_write_word(0x3CE, 0xFC09);
    for (size_t j = 0; j < bytes.size(); ++j) {
        if (planar) {
            rig.bus.io_write_word(0x3C4, static_cast<uint16_t>((1u << (j % 4)) << 8 | 0x02));
            rig.bus.mem_write(0xAF000 + static_cast<uint32_t>(j / 4), bytes[j]);
        } else {
            rig.bus.mem_write(0xAC000 + static_cast<uint32_t>(j), bytes[j]);
        }
    }
    rig.bus.io_write_word(0x3CE, 0x0009);
    rig.bus.io_write_word(0x3C4, 0x0F02);
}

void set_cursor_colours(BiosRig& rig, uint8_t attributes) {
    rig.bus.io_write_word(0x3C4, static_cast<uint16_t>((attributes | 0x02) << 8 | 0x12));
    const uint8_t colours[2][4] = {{0x00, 63, 0, 0}, {0x3F, 0, 0, 63}};  // entry, red, green, blue
    for (const auto& c : colours) {
        rig.bus.io_write(0x3C8, c[0]);
        for (int i = 1; i < 4; ++i) rig.bus.io_write(0x3C9, c[i]);
    }
    rig.bus.io_write_word(0x3C4, static_cast<uint16_t>(attributes << 8 | 0x12));
}

void place_cursor(BiosRig& rig, uint16_t x, uint16_t y) {
    rig.bus.io_write_word(0x3C4, static_cast<uint16_t>(x << 5 | 0x10));
    rig.bus.io_write_word(0x3C4, static_cast<uint16_t>(y << 5 | 0x11));
}

sim::RawFrame frame_of(BiosRig& rig) {
    sim::RawFrame f;
    sim::render_chip(rig.bus.chip, 0, f);
    return f;
}

TEST(HardwareCursorOnTheMonitor, HandMadePatternInEachDepth) {
    for (const ModeCase& m : CASES) {
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << int(m.mode));
        BiosRig rig("KT-50X", 4096);
        rig.set_mode(m.mode);
        ASSERT_EQ(rig.mode(), m.mode);
        draw_background(rig, m);
        write_store(rig, m.bytes_per_pixel == 0, test_pattern_32());
        place_cursor(rig, X, Y);
        rig.bus.io_write_word(0x3C4, 0x0013);
        const sim::RawFrame before = frame_of(rig);
        set_cursor_colours(rig, 0x01);
        const sim::RawFrame after = frame_of(rig);

        EXPECT_EQ(sim::cursor_invert_mask(after.format), m.invert);
        for (int x = X - 2; x < X + 34; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << std::dec << x);
            const uint32_t under = background(m, x, rig);
            ASSERT_EQ(before.at(x, Y), under) << "the picture itself";
            const int col = x - X;
            const bool inside = col >= 0 && col < 32;
            const bool inverted = inside && col >= 8 && col < 16;
            EXPECT_EQ(after.at(x, Y), inverted ? (under ^ m.invert) : under);
            EXPECT_EQ(after.cursor_colours.at(x, Y), !inside || col < 16 ? 0 : col < 24 ? 1 : 2);
            EXPECT_EQ(after.at(x, Y + 1), inside ? (under ^ m.invert) : under) << "row 1";
            EXPECT_EQ(after.cursor_colours.at(x, Y + 1), 0);
        }
        // Only the cursor's rows changed.
        for (int y = 0; y < after.height; ++y) {
            if (y == Y || y == Y + 1) continue;
            for (int x = 0; x < after.width; x += 7) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
        }

        // Through the DAC: the cursor colours, not palette entries 00h and 3Fh.
        const sim::RgbImage rgb = sim::to_rgb(after, rig.state());
        EXPECT_EQ(rgb.at(X + 16, Y), 0xFF0000u);
        EXPECT_EQ(rgb.at(X + 31, Y), 0x0000FFu);
        EXPECT_NE(sim::dac_colour(rig.state(), 0x00), 0xFF0000u);
        sim::RawFrame probe = before;  // an inverted pixel is the DAC's colour of the inverted value
        probe.pixels[static_cast<size_t>(Y) * probe.width + X + 8] ^= m.invert;
        EXPECT_EQ(rgb.at(X + 8, Y), sim::to_rgb(probe, rig.state()).at(X + 8, Y));
    }
}

TEST(HardwareCursorOnTheMonitor, ClippedAtTheRightAndBottomEdges) {
    BiosRig rig("KT-50X", 4096);
    rig.set_mode(0x5F);
    std::vector<uint8_t> solid(1024, 0xFF);  // 64x64, colour 1 everywhere
    write_store(rig, false, solid);
    place_cursor(rig, 630, 470);
    set_cursor_colours(rig, 0x05);
    const sim::RawFrame f = frame_of(rig);
    ASSERT_EQ(f.width, 640);
    EXPECT_EQ(f.cursor_colours.size, 64);
    EXPECT_EQ(f.cursor_colours.at(639, 479), 2);
    EXPECT_EQ(f.cursor_colours.at(630, 470), 2);
    EXPECT_EQ(f.cursor_colours.at(629, 470), 0);
    const sim::RgbImage rgb = sim::to_rgb(f, rig.state(), {.border = 3});
    EXPECT_EQ(rgb.at(639 + 3, 479 + 3), 0x0000FFu);
    EXPECT_EQ(rgb.at(642 + 0, 479 + 3 + 1), sim::dac_colour(rig.state(), f.overscan)) << "nothing in the border";

    place_cursor(rig, 2000, 2000);  // wholly off the screen
    const sim::RawFrame off = frame_of(rig);
    EXPECT_EQ(off.cursor_colours.size, 0);
}

TEST(HardwareCursorOnTheMonitor, FaultyBoardsShowABrokenCursor) {
    struct Row {
        const char* fault;
        int column;       // of pattern row 0
        uint8_t expected;  // cursor colour mark there
    };
    const Row rows[] = {
        {"CURSOR.plane0=0", 28, 1},   // colour 1 loses plane 0: colour 0
        {"CURSOR.plane1=0", 20, 0},   // colour 0 loses plane 1: transparent
        {"CURSOR.plane1=1", 2, 1},    // transparent gains plane 1: colour 0
        {"CURSOR.x.3=1", 16 + 8, 1},  // drawn 8 pixels to the right
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        sim::BoardConfig board = preset_board("KT-50X", {}, 4096);
        sim::Fault fault;
        std::string error;
        ASSERT_TRUE(sim::parse_fault(r.fault, fault, error)) << error;
        board.faults.push_back(fault);
        BiosRig rig(board);
        rig.set_mode(0x5F);
        write_store(rig, false, test_pattern_32());
        place_cursor(rig, X, Y);
        set_cursor_colours(rig, 0x01);
        EXPECT_EQ(frame_of(rig).cursor_colours.at(X + r.column, Y), r.expected);
    }
}

TEST(HardwareCursorOnTheMonitor, AModeSetTurnsTheCursorOff) {
    BiosRig rig("KT-50X", 4096);
    rig.set_mode(0x12);
    set_cursor_colours(rig, 0x01);
    ASSERT_TRUE(rig.state().cursor.enabled);
    rig.set_mode(0x03);
    EXPECT_FALSE(rig.state().cursor.enabled);
    EXPECT_EQ(frame_of(rig).cursor_colours.size, 0);
}

}  // namespace
