// Where a point of the window's picture lands in the mouse driver's
// coordinates, for the raster geometries of the standard and extended modes.
#include <gtest/gtest.h>

#include "common/vga_fixture.h"
#include "frontend/live_display.h"

namespace {

using display_test::StandardMode;
using display_test::VgaBoard;

// Each case renders a standard mode on a fresh board and maps a point, given as fractions of the
// picture's width and height, to driver units. The unit range follows the mode and is not always
// the raster size. Fractions are cut, not rounded: 0.999 x 640 = 639.36 gives 639, and 0.999 x 200
// = 199.8 gives 199. The second test covers the width-to-height ratio the picture is shown with.
TEST(MouseMapping, PicturePointToDriverCoordinates) {
    struct Case {
        const char* what;
        StandardMode mode;
        double fx, fy;
        int x, y;
    };
    const Case cases[] = {
        {"text: 8 units per cell, 80 x 25 cells", StandardMode::Text3, 0.5, 0.5, 320, 100},
        {"text: last cell", StandardMode::Text3, 0.999, 0.999, 639, 199},
        {"mode 12h: pixels", StandardMode::Planar12h, 0.25, 0.5, 160, 240},
        {"mode 13h: x counted to 640, y to 200", StandardMode::Packed13h, 0.5, 0.5, 320, 100},
        {"CGA 4-colour: 640 x 200", StandardMode::Cga04h, 0.5, 0.75, 320, 150},
        {"outside the picture is clipped to it", StandardMode::Planar12h, 1.5, -0.2, 639, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const frontend::MousePoint p = frontend::mouse_point(VgaBoard(c.mode).render(), c.fx, c.fy);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

// Mode 13h must give 4:3 although its 320 x 200 pixels alone would give 1.6. The 1280 x 1024 frame
// gives 1.25, so the ratio is not one fixed value.
TEST(MouseMapping, DisplayAspectOfTheMonitor) {
    EXPECT_DOUBLE_EQ(frontend::display_aspect(VgaBoard(StandardMode::Text3).render()), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(frontend::display_aspect(VgaBoard(StandardMode::Packed13h).render()), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(frontend::display_aspect(VgaBoard(StandardMode::Planar12h).render()), 640.0 / 480.0);
    sim::RawFrame tall;
    tall.width = 1280;
    tall.height = 1024;
    EXPECT_DOUBLE_EQ(frontend::display_aspect(tall), 1.25);
    EXPECT_DOUBLE_EQ(frontend::display_aspect(sim::RawFrame{}), 4.0 / 3.0) << "no picture yet";
}

}  // namespace
