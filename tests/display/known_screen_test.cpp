// Whole screens as the video BIOS draws them, against stored expected
// images (a hand-worked expectation of a full screen of glyphs is not
// practical). The cells and pixels that matter are hand-checked in the
// render tests; these catch everything else moving.
#include <gtest/gtest.h>

#include <functional>

#include "display/chip_display.h"
#include "display/golden_image.h"
#include "sim_bios/bios_rig.h"

namespace {

void text_screen(bios_test::BiosRig& rig) {
    rig.set_mode(0x03);
    rig.print("KT board monitor check\r\n");
    // A double-line box with a single-line divider: the line characters
    // run on through the ninth dot, letters do not.
    rig.print("\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n\xBA Abc 09 \xBA\r\n\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB6\r\n");
    rig.print("\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n");
    for (uint8_t colour = 0; colour < 16; ++colour) {
        rig.call(0x0200, 0, 0, static_cast<uint16_t>(6 << 8 | colour * 2));  // cursor to row 6
        rig.call(0x09DB, colour, 2);                                        // two full blocks
        rig.call(0x0200, 0, 0, static_cast<uint16_t>(7 << 8 | colour * 2));
        rig.call(0x0941, static_cast<uint16_t>(colour << 4 | (15 - colour)), 2);  // 'A' on each background
    }
    rig.call(0x0200, 0, 0, 9 << 8);
    rig.print("\xB0\xB1\xB2 \xDA\xC2\xBF \xC3\xC5\xB4 \xC0\xC1\xD9");
}

void planar_screen(bios_test::BiosRig& rig) {
    rig.set_mode(0x12);
    for (uint16_t bar = 0; bar < 16; ++bar) {
        for (uint16_t y = 300; y < 340; ++y) {
            for (uint16_t x = bar * 40; x < bar * 40 + 40; x += 1) rig.call(static_cast<uint16_t>(0x0C00 | bar), 0, x, y);
        }
    }
    rig.print("Mode 12h: BIOS text on planes\r\n", 0x0E);
}

TEST(KnownScreens, MatchTheirExpectedImages) {
    struct Screen {
        const char* name;
        std::function<void(bios_test::BiosRig&)> draw;
    };
    const Screen screens[] = {
        {"mode03-bios-text", text_screen},
        {"mode12-bios-bars", planar_screen},
    };
    for (const Screen& screen : screens) {
        bios_test::BiosRig rig;
        screen.draw(rig);
        // Virtual time 0: cursor and blinking characters in their on phase.
        EXPECT_TRUE(display_test::matches_golden(screen.name, sim::monitor_picture(rig.bus.chip, 0)));
    }
}

}  // namespace
