// Every graphics mode of the mode catalogue, set by the video BIOS and
// shown by the display pipeline: the picture has the mode's size and pixel
// format, and a pixel written into memory where the mode keeps it shows up
// at its place.
#include <gtest/gtest.h>

#include "display/chip_display.h"
#include "sim_bios/bios_rig.h"

namespace {

struct ModeRow {
    uint8_t mode;
    int width, height;       // in pixels of the mode
    int bytes_per_pixel;     // 0: planar
    uint32_t pitch;          // bytes per line (planar: per plane)
    sim::PixelFormat format;
};

const ModeRow MODES[] = {
    {0x58, 800, 600, 0, 100, sim::PixelFormat::Indexed8},
    {0x5D, 1024, 768, 0, 128, sim::PixelFormat::Indexed8},
    {0x6C, 1280, 1024, 0, 160, sim::PixelFormat::Indexed8},
    {0x5C, 800, 600, 1, 800, sim::PixelFormat::Indexed8},
    {0x5F, 640, 480, 1, 640, sim::PixelFormat::Indexed8},
    {0x60, 1024, 768, 1, 1024, sim::PixelFormat::Indexed8},
    {0x6D, 1280, 1024, 1, 1280, sim::PixelFormat::Indexed8},
    {0x64, 640, 480, 2, 1280, sim::PixelFormat::Rgb565},
    {0x65, 800, 600, 2, 1600, sim::PixelFormat::Rgb565},
    {0x66, 640, 480, 2, 1280, sim::PixelFormat::Mixed555},
    {0x67, 800, 600, 2, 1600, sim::PixelFormat::Mixed555},
    {0x6F, 320, 200, 2, 640, sim::PixelFormat::Rgb565},
    {0x74, 1024, 768, 2, 2048, sim::PixelFormat::Rgb565},
    {0x75, 1280, 1024, 2, 2560, sim::PixelFormat::Rgb565},
    {0x70, 320, 200, 3, 2048, sim::PixelFormat::Rgb888},
    {0x71, 640, 480, 3, 2048, sim::PixelFormat::Rgb888},
    {0x78, 800, 600, 3, 3072, sim::PixelFormat::Rgb888},
    {0x73, 1024, 768, 4, 4096, sim::PixelFormat::Rgbx8888},
};

TEST(BiosModesOnTheMonitor, SizeFormatAndAPixel) {
    for (const ModeRow& m : MODES) {
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << int(m.mode));
        bios_test::BiosRig rig("KT-50X", 4096);
        rig.set_mode(m.mode);
        ASSERT_EQ(rig.mode(), m.mode) << "the BIOS did not set the mode";
        const int x = 5, y = 3;
        uint32_t expected = 0;
        if (m.bytes_per_pixel == 0) {
            // Planes 0 and 2 through the map mask: colour 5 at (x, y).
            rig.bus.io_write_word(0x3C4, 0x0502);
            rig.bus.mem_write(0xA0000 + y * m.pitch + x / 8, static_cast<uint8_t>(0x80 >> (x % 8)));
            expected = rig.state().attr[5];
        } else {
            const uint32_t at = y * m.pitch + x * static_cast<uint32_t>(m.bytes_per_pixel);
            for (int b = 0; b < m.bytes_per_pixel; ++b) {
                const uint8_t value = static_cast<uint8_t>(0x31 + b * 0x22);
                rig.bus.mem_write(0xA0000 + at + static_cast<uint32_t>(b), value);
                expected |= uint32_t{value} << (8 * b);
            }
        }
        sim::RawFrame frame;
        sim::render_chip(rig.bus.chip, 0, frame);
        const int repeat = m.height <= 200 ? 2 : 1;  // 200-line modes are double scanned
        EXPECT_EQ(frame.width, m.width);
        EXPECT_EQ(frame.width * sim::monitor_repeat(frame), m.width == 320 ? 640 : m.width);
        EXPECT_EQ(frame.height, m.height * repeat);
        EXPECT_EQ(frame.format, m.format);
        const int fx = x * frame.width / m.width;
        EXPECT_EQ(frame.at(fx, y * repeat), expected);
        EXPECT_EQ(frame.at(fx + 1, y * repeat), m.bytes_per_pixel == 0 ? rig.state().attr[0] : 0u);
    }
}

// The standard modes: the raster each one gives, and a pixel the BIOS
// plots (function 0Ch) showing through the mode's own palette registers.
TEST(BiosModesOnTheMonitor, StandardModes) {
    struct Row {
        uint8_t mode;
        int width, height, monitor_width;  // frame pixels, scan lines, as a screenshot shows it
        bool graphics;
    };
    const Row rows[] = {
        {0x01, 360, 400, 720, false}, {0x03, 720, 400, 720, false}, {0x07, 720, 400, 720, false},
        {0x04, 320, 400, 640, true},  {0x06, 640, 400, 640, true},  {0x0D, 320, 400, 640, true},
        {0x0E, 640, 400, 640, true},  {0x10, 640, 350, 640, true},  {0x11, 640, 480, 640, true},
        {0x12, 640, 480, 640, true},  {0x13, 320, 400, 640, true},  {0x55, 1056, 400, 1056, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << int(r.mode));
        bios_test::BiosRig rig;
        rig.set_mode(r.mode);
        ASSERT_EQ(rig.mode(), r.mode);
        if (r.graphics) rig.call(0x0C01, 0, 5, 3);  // colour 1 at (5, 3)
        sim::RawFrame frame;
        sim::render_chip(rig.bus.chip, 0, frame);
        EXPECT_EQ(frame.width, r.width);
        EXPECT_EQ(frame.height, r.height);
        EXPECT_EQ(frame.width * sim::monitor_repeat(frame), r.monitor_width);
        EXPECT_EQ(frame.text, !r.graphics);
        if (!r.graphics) continue;
        const uint32_t colour = r.mode == 0x13 ? 1u : rig.state().attr[1];
        EXPECT_EQ(frame.at(5, 3 * frame.line_repeat), colour);
        EXPECT_EQ(frame.at(6, 3 * frame.line_repeat), r.mode == 0x13 ? 0u : rig.state().attr[0]);
    }
}

}  // namespace
