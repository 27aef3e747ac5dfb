// One whole picture of each kind of extended screen, as the monitor shows
// it, against its stored image: planar bands, four-ramp blocks, the 16-bit
// stream, the counting picture, the 24-bit stream and the 24-bit grid. The
// hand-worked bytes are checked in tests/patterns; these catch the rest of
// a picture moving, the monitor's rendering of each format included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/simulated_pc.h"
#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/truecolor_pictures.h"
#include "display/chip_display.h"
#include "display/golden_image.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

namespace {

struct Picture {
    const char* name;
    const char* model;  // 5Fh banks in 4 KB units on a 1 MB board
    uint8_t mode;
    std::function<void()> draw;
};

TEST(ExtendedScreens, MatchTheirExpectedImages) {
    const Picture pictures[] = {
        {"mode58-planar-bands", "KT-50X", 0x58, [] { draw_16color_screen(0x58); }},
        {"mode5f-four-ramps", "KT-205", 0x5F, [] { draw_256color_screen(0x5F); }},
        {"mode6f-16bit-stream", "KT-50X", 0x6F, [] { draw_hicolor_screen(0x6F); }},
        {"mode71-counting", "KT-50X", 0x71, [] { draw_32bit_screen(0x71); }},
        {"mode70-24bit-stream", "KT-50X", 0x70, [] { draw_truecolor_stream(0x70); }},
        {"mode78-24bit-grid", "KT-50X", 0x78, [] { draw_truecolor_grid(0x78, 800, 600); }},
    };
    for (const Picture& p : pictures) {
        SimulatedPc pc({.model = p.model});
        session = TestSession{};
        reset_session();
        identify_chip();
        read_memory_size();
        read_bios_font_addresses();
        set_bios_mode(p.mode);
        ASSERT_EQ(pc.platform().peek_byte(0x40, 0x49), p.mode) << p.name;
        p.draw();
        EXPECT_TRUE(display_test::matches_golden(p.name, sim::monitor_picture(pc.machine().chip(), 0)));
    }
}

}  // namespace
