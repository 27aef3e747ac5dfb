// Two pattern screens as the monitor shows them, against stored images:
// the mode 3 character-set screen and the mode 13h grid with its ramps.
// The cells and pixels that matter are hand-checked in the pattern tests;
// these catch everything else moving (fonts, palette, rendering).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/simulated_pc.h"
#include "diag/patterns/standard_screens.h"
#include "display/chip_display.h"
#include "display/golden_image.h"
#include "output/screen_lib.h"
#include "session/session.h"

namespace {

struct Screen {
    const char* name;
    void (*test)();
};

TEST(PatternGoldens, MatchTheirExpectedImages) {
    const Screen screens[] = {
        {"pattern-mode03-text", [] { test_text_mode(0x03); }},
        {"pattern-mode13-grid", test_mode_13h},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        SimulatedPc pc;
        session = TestSession{};
        reset_session();
        scr_reset();
        session.script_delay = 1;
        std::optional<sim::RgbImage> shown;
        pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
            // Virtual time 0: blinking cells in their on phase.
            if (!shown) shown = sim::monitor_picture(pc.machine().chip(), 0);
        });
        screen.test();
        ASSERT_TRUE(shown.has_value());
        EXPECT_TRUE(display_test::matches_golden(screen.name, *shown));
    }
}

}  // namespace
