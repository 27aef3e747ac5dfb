// Graphics modes: planar, CGA interleaved, 256-colour and the extended
// packed formats, the split screen and panning, against hand-worked values.
#include <gtest/gtest.h>

#include "raster/display_setup.h"
#include "display/rgb_image.h"
#include "common/vga_fixture.h"

namespace {

using display_test::StandardMode;
using display_test::VgaBoard;

TEST(GraphicsRender, FrameGeometryOfStandardModes) {
    struct Case {
        StandardMode mode;
        int width, height, dot_width;
    };
    const Case cases[] = {
        {StandardMode::Planar12h, 640, 480, 1},
        {StandardMode::Packed13h, 320, 400, 2},
        {StandardMode::Cga04h, 320, 400, 2},
    };
    for (const Case& c : cases) {
        const sim::RawFrame frame = VgaBoard(c.mode).render();
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
        EXPECT_EQ(frame.dot_width, c.dot_width);
        EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(c.width) * c.height);
    }
}

// Pixel (10, 3) of mode 12h holds 6: palette register 6 is 14h in the
// default EGA palette, and DAC entry 14h is set to (63, 21, 0).
TEST(GraphicsRender, PlanarPixelThroughAttributeControllerAndDac) {
    struct Case {
        const char* what;
        uint8_t ar10, ar12, ar14;
        uint32_t raw, background;
    };
    const Case cases[] = {
        {"palette register 6", 0x01, 0x0F, 0x00, 0x14, 0x00},
        {"colour plane enable drops plane 2: value 2", 0x01, 0x0B, 0x00, 0x02, 0x00},
        {"colour select bits 3-2 give bits 7-6", 0x01, 0x0F, 0x06, 0x54, 0x40},
        {"AR10 bit 7: colour select bits 1-0 replace bits 5-4", 0x81, 0x0F, 0x06, 0x64, 0x60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VgaBoard board(StandardMode::Planar12h);
        board.put_planar_pixel(10, 3, 6);
        board.state.attr[0x10] = c.ar10;
        board.state.attr[0x12] = c.ar12;
        board.state.attr[0x14] = c.ar14;
        const sim::RawFrame frame = board.render();
        EXPECT_EQ(frame.at(10, 3), c.raw);
        EXPECT_EQ(frame.at(9, 3), c.background);
        EXPECT_EQ(frame.at(11, 3), c.background);
    }

    VgaBoard board(StandardMode::Planar12h);
    board.put_planar_pixel(10, 3, 6);
    board.set_dac(0x14, 63, 21, 0);
    board.set_dac(0x04, 0, 0, 42);
    EXPECT_EQ(sim::to_rgb(board.render(), board.state).at(10, 3), 0xFF5500u);
    board.state.pel_mask = 0x0F;  // 14h & 0Fh reaches DAC entry 4
    EXPECT_EQ(sim::to_rgb(board.render(), board.state).at(10, 3), 0x0000AAu);
}

TEST(GraphicsRender, Mode13hPixelIsOneByteShownOnTwoScanLines) {
    VgaBoard board(StandardMode::Packed13h);
    board.put_linear(320 * 7 + 13, 0xA7);
    board.set_dac(0xA7, 10, 20, 30);
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(13, 14), 0xA7u);
    EXPECT_EQ(frame.at(13, 15), 0xA7u);
    EXPECT_EQ(frame.at(13, 13), 0u);
    EXPECT_EQ(frame.at(14, 14), 0u);

    const sim::RgbImage wide = sim::to_rgb(frame, board.state, {.border = 0, .horizontal_repeat = sim::monitor_repeat(frame)});
    ASSERT_EQ(wide.width, 640);
    EXPECT_EQ(wide.at(26, 14), 0x285179u);
    EXPECT_EQ(wide.at(27, 14), 0x285179u);
    EXPECT_EQ(wide.at(28, 14), 0u);

    board.set_start_address(80);  // 80 doublewords = one 320-byte line further on
    EXPECT_EQ(board.render().at(13, 12), 0xA7u);
}

TEST(GraphicsRender, Mode13hPanningMovesWholePixels) {
    VgaBoard board(StandardMode::Packed13h);
    board.put_linear(5, 0x42);
    board.state.attr[0x13] = 2;  // two dots: one 8-bit pixel
    EXPECT_EQ(board.render().at(4, 0), 0x42u);
}

TEST(GraphicsRender, UnchainedPlanesShowFourPixelsPerAddress) {
    // Mode 13h reprogrammed to byte mode: pixel x comes from plane x & 3 at
    // offset x / 4, the layout of the unchained 256-colour screens.
    VgaBoard board(StandardMode::Packed13h);
    board.state.crtc[0x14] = 0x00;
    board.state.crtc[0x17] = 0xE3;
    board.plane(1, 2) = 0x77;
    EXPECT_EQ(board.render().at(9, 0), 0x77u);
}

TEST(GraphicsRender, SplitScreenRestartsAtAddressZero) {
    // Top part starts at memory line 100; lines after the compare line show
    // memory from address 0.
    VgaBoard board(StandardMode::Planar12h);
    board.set_start_address(80 * 100);
    board.set_line_compare(199);
    board.put_planar_pixel(0, 299, 3);
    board.put_planar_pixel(0, 0, 1);
    board.put_planar_pixel(0, 300, 2);
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(0, 199), 0x03u) << "line compare line itself is still the top part";
    EXPECT_EQ(frame.at(0, 200), 0x01u);
    EXPECT_EQ(frame.at(0, 201), 0x00u);

    board.set_line_compare(0x3FF);  // beyond the display: no split
    EXPECT_EQ(board.render().at(0, 200), 0x02u);
}

TEST(GraphicsRender, PannedLineAndPanningResetBelowTheSplit) {
    VgaBoard board(StandardMode::Planar12h);
    board.put_planar_pixel(13, 0, 9);
    board.put_planar_pixel(0, 1, 10);  // first pixel of memory line 1 ends panned line 0
    board.put_planar_pixel(13, 0 /* split shows line 0 again */, 9);
    board.state.attr[0x13] = 3;
    sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(10, 0), 0x39u);
    EXPECT_EQ(frame.at(637, 0), 0x3Au);

    board.set_line_compare(99);
    frame = board.render();
    EXPECT_EQ(frame.at(10, 100), 0x39u) << "without AR10 bit 5 the split is panned too";
    board.state.attr[0x10] |= 0x20;
    frame = board.render();
    EXPECT_EQ(frame.at(13, 100), 0x39u) << "AR10 bit 5 ends panning at the split";
    EXPECT_EQ(frame.at(10, 0), 0x39u);
}

// Mode 4: host byte 0 is pixels 0-3 of line 0, host 2000h pixels 0-3 of
// line 1 (each picture line is two scan lines); two bits per pixel.
TEST(GraphicsRender, CgaFourColourPixels) {
    VgaBoard board(StandardMode::Cga04h);
    board.put_odd_even(0x0000, 0b10'01'11'00);
    board.put_odd_even(0x0001, 0b11'00'00'00);
    board.put_odd_even(0x2000, 0xFF);
    const sim::RawFrame frame = board.render();
    const uint32_t line0[] = {0x15, 0x13, 0x17, 0x00, 0x17, 0x00};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(frame.at(x, 0), line0[x]) << "x=" << x;
        EXPECT_EQ(frame.at(x, 1), line0[x]) << "double scan, x=" << x;
    }
    EXPECT_EQ(frame.at(0, 2), 0x17u) << "picture line 1 from the 8 KB bank";
    EXPECT_EQ(frame.at(0, 3), 0x17u);
    EXPECT_EQ(frame.at(0, 4), 0x00u);
}

TEST(GraphicsRender, ScreenOffAndPaletteSourceBlank) {
    VgaBoard board(StandardMode::Planar12h);
    board.put_planar_pixel(0, 0, 15);
    board.set_dac(0, 63, 63, 63);
    board.state.attr[0x11] = 0x05;
    board.state.seq[0x01] |= 0x20;
    sim::RawFrame frame = board.render();
    EXPECT_TRUE(frame.screen_off);
    const sim::RgbImage image = sim::to_rgb(frame, board.state, {.border = 2});
    EXPECT_EQ(image.at(0, 0), 0u) << "border blanked too";
    EXPECT_EQ(image.at(2, 2), 0u);

    board.state.seq[0x01] &= ~0x20;
    board.state.attr_index = 0x00;  // palette address source cleared: overscan everywhere
    frame = board.render();
    EXPECT_EQ(frame.at(0, 0), 0x05u);
    EXPECT_EQ(frame.at(300, 200), 0x05u);
}

// An extended packed mode made from the mode 13h registers: SR07 bit 0 on,
// one row of memory per scan line, 640 pixels a line.
VgaBoard extended_board(uint8_t hidden_pel, int bytes_per_pixel, uint32_t memory = 1024 * 1024) {
    VgaBoard board(StandardMode::Packed13h, memory);
    board.state.seq[0x07] = 0x01;
    board.state.hidden_pel = hidden_pel;
    board.state.crtc[0x09] = 0x00;
    const int offset = 80 * bytes_per_pixel;  // doublewords x 2 per line = 640 pixels
    board.state.crtc[0x13] = static_cast<uint8_t>(offset);
    board.state.crtc[0x1B] = static_cast<uint8_t>(((offset >> 8) & 1) << 4);
    return board;
}

TEST(GraphicsRender, ExtendedPixelFormats) {
    struct Case {
        const char* what;
        uint8_t hidden_pel;
        int bytes;
        std::vector<uint8_t> memory;  // the pixel's bytes in address order
        uint32_t raw, rgb;
    };
    const Case cases[] = {
        {"8-bit index through the DAC", 0x00, 1, {0x21}, 0x21, 0xFF0000},
        {"5-5-5 red", 0xC2, 2, {0x00, 0x7C}, 0x7C00, 0xFF0000},
        {"5-5-5 ignores bit 15", 0xC2, 2, {0x1F, 0x80}, 0x801F, 0x0000FF},
        {"mixed: bit 15 makes the low byte an index", 0xC0, 2, {0x21, 0x80}, 0x8021, 0xFF0000},
        {"mixed: bit 15 clear is 5-5-5", 0xC0, 2, {0xE0, 0x03}, 0x03E0, 0x00FF00},
        {"5-6-5 green has six bits", 0xC1, 2, {0x20, 0x00}, 0x0020, 0x000400},
        {"5-6-5 white", 0xC1, 2, {0xFF, 0xFF}, 0xFFFF, 0xFFFFFF},
        {"24-bit blue, green, red", 0xC5, 3, {0x11, 0x22, 0x33}, 0x332211, 0x332211},
        {"32-bit blue, green, red, unused", 0xC6, 4, {0x11, 0x22, 0x33, 0x44}, 0x44332211, 0x332211},
        {"8-bit grey ramp", 0xC8, 1, {0x80}, 0x80, 0x808080},
        {"8-bit 3-3-2", 0xC9, 1, {0b101'011'10}, 0b101'011'10, 0xB66DAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VgaBoard board = extended_board(c.hidden_pel, c.bytes);
        board.set_dac(0x21, 63, 0, 0);
        const uint32_t line = 640u * c.bytes;
        const uint32_t at = 3 * line + 5u * c.bytes;  // pixel (5, 3)
        for (size_t i = 0; i < c.memory.size(); ++i) board.put_linear(at + static_cast<uint32_t>(i), c.memory[i]);
        const sim::RawFrame frame = board.render();
        ASSERT_EQ(frame.width, 640);
        EXPECT_EQ(frame.dot_width, 1);
        EXPECT_EQ(frame.at(5, 3), c.raw);
        EXPECT_EQ(frame.at(4, 3), 0u);
        EXPECT_EQ(frame.at(5, 2), 0u);
        EXPECT_EQ(sim::to_rgb(frame, board.state).at(5, 3), c.rgb);
    }
}

TEST(GraphicsRender, ExtendedStartAddressAndPitch) {
    VgaBoard board = extended_board(0x00, 1, 2 * 1024 * 1024);
    board.put_linear(0x40000, 0x99);
    board.put_linear(0x100000 + 2 * 640, 0x98);
    board.state.crtc[0x1B] |= 0x01;  // start address bit 16: doubleword 10000h = byte 40000h
    EXPECT_EQ(board.render().at(0, 0), 0x99u);
    board.state.crtc[0x1B] = static_cast<uint8_t>((board.state.crtc[0x1B] & 0xF0) | 0x04);  // bit 18: byte 100000h
    board.state.seq[0x07] |= 0x08;  // pitch doubled: line 1 starts two lines on
    EXPECT_EQ(board.render().at(0, 1), 0x98u);
}

TEST(GraphicsRender, DirectEightBitDacFormatsApplyToMode13h) {
    VgaBoard board(StandardMode::Packed13h);
    board.put_linear(0, 0x40);
    board.state.hidden_pel = 0xC8;  // grey ramp
    sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.format, sim::PixelFormat::Grey8);
    EXPECT_EQ(sim::to_rgb(frame, board.state).at(0, 0), 0x404040u);
    board.state.hidden_pel = 0xC1;  // 5-6-5 needs packed pixels: mode 13h keeps its palette
    EXPECT_EQ(board.render().format, sim::PixelFormat::Indexed8);
}

TEST(GraphicsRender, LinearLineWrapsAtTheEndOfMemory) {
    VgaBoard board = extended_board(0x00, 1, 256 * 1024);
    board.set_start_address((256 * 1024 - 4) / 4);
    board.put_linear(256 * 1024 - 1, 0x12);
    board.put_linear(0, 0x34);
    const sim::RawFrame frame = board.render();
    EXPECT_EQ(frame.at(3, 0), 0x12u);
    EXPECT_EQ(frame.at(4, 0), 0x34u);
}

TEST(GraphicsRender, GarbageRegistersGiveABoundedFrame) {
    for (uint8_t hidden : {0x00, 0xC6}) {
        VgaBoard board(StandardMode::Packed13h, 256 * 1024);
        std::fill(std::begin(board.state.crtc), std::end(board.state.crtc), 0xFF);
        board.state.seq[0x07] = 0x01;
        board.state.hidden_pel = hidden;
        const sim::RawFrame frame = board.render(~0ull);
        EXPECT_LE(frame.width, sim::MAX_FRAME_WIDTH);
        EXPECT_LE(frame.height, sim::MAX_FRAME_HEIGHT);
        EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * frame.height);
    }
}

// Whatever a program (or a fault) leaves in the registers, the renderer
// stays inside video memory and gives a frame of the size it states.
TEST(GraphicsRender, RandomRegisterStatesStayInsideMemory) {
    uint32_t seed = 0x2545F491;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    const uint32_t sizes[] = {256 * 1024, 512 * 1024, 3 * 1024 * 1024};
    for (int round = 0; round < 40; ++round) {
        VgaBoard board(StandardMode::Text3, sizes[round % 3]);
        for (uint8_t& r : board.state.seq) r = static_cast<uint8_t>(next());
        for (uint8_t& r : board.state.crtc) r = static_cast<uint8_t>(next());
        for (uint8_t& r : board.state.gc) r = static_cast<uint8_t>(next());
        for (uint8_t& r : board.state.attr) r = static_cast<uint8_t>(next());
        board.state.attr_index = static_cast<uint8_t>(next());
        board.state.hidden_pel = static_cast<uint8_t>(next());
        board.state.seq[0x01] &= ~0x20;  // screen on, or nothing is read at all
        for (size_t i = 0; i < board.vram.size(); i += 61) board.vram[i] = static_cast<uint8_t>(next());
        const sim::RawFrame frame = board.render(next());
        ASSERT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * frame.height) << "round " << round;
        (void)sim::to_rgb(frame, board.state, {.border = 3, .horizontal_repeat = sim::monitor_repeat(frame)});
    }
}

TEST(GraphicsRender, NoMemoryAndNoFramePeriodDoNotFault) {
    VgaBoard board(StandardMode::Text3, 0);
    const sim::RawFrame frame = sim::render_frame({board.state, board.vram, 4096, 1000, 0});
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.at(0, 0), 0u);
}

}  // namespace
