// The mouse driver behind int 33h.
#include <gtest/gtest.h>

#include "common/simulated_pc.h"

namespace {

// Loads the four registers, makes the call and returns what the driver left in them. The unused
// ones default to 0.
REGS mouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    REGS r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    mouse_call(r);
    return r;
}

TEST(MouseDriver, ResetTellsWhetherADriverIsThere) {
    SimulatedPc with({.mouse_driver = true});
    const REGS r = mouse(0);
    // FFFFh in AX means a driver is installed; 0 means none.
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2) << "two buttons";
}

TEST(MouseDriver, WithoutADriverEveryCallComesBackUnchanged) {
    SimulatedPc pc({.mouse_driver = false});
    // Gives the mouse some button activity that could leak into the answer. The odd register
    // values below then show that nothing was written.
    pc.machine().mouse().click(sim::MouseButton::Left);
    EXPECT_EQ(mouse(0).ax, 0);
    const REGS r = mouse(3, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(r.ax, 3);
    EXPECT_EQ(r.bx, 0x1111) << "no buttons appear to be reported";
    EXPECT_EQ(r.cx, 0x2222);
}

TEST(MouseDriver, ResetCentresThePointerOnTheTextScreen) {
    SimulatedPc pc;
    mouse(0);
    const REGS r = mouse(3);
    EXPECT_EQ(r.bx, 0);
    // The middle of the 640 by 200 virtual screen that text mode uses at 8 units per character
    // cell.
    EXPECT_EQ(r.cx, 320);
    EXPECT_EQ(r.dx, 100);
    EXPECT_FALSE(pc.machine().mouse().pointer_visible()) << "hidden until shown";
}

TEST(MouseDriver, ResetTakesTheVirtualScreenOfTheCurrentMode) {
    SimulatedPc pc;
    struct Case {
        uint8_t mode;
        int width, height;
    };
    // The virtual screen isn't always the pixel size: mode 13h has 320 pixels across and mode 01h
    // has 40 columns, yet both span 640 units.
    const Case cases[] = {{0x03, 640, 200}, {0x12, 640, 480}, {0x10, 640, 350}, {0x13, 640, 200}, {0x01, 640, 200}};
    for (const Case& c : cases) {
        REGS set;
        // AX below 100h leaves AH at 0, the set-mode function of int 10h.
        set.ax = c.mode;
        bios_video(set);
        mouse(0);
        const REGS centre = mouse(3);
        EXPECT_EQ(centre.cx, c.width / 2) << "mode " << int(c.mode);
        EXPECT_EQ(centre.dx, c.height / 2) << "mode " << int(c.mode);
        // Far outside any mode, so the driver must pull it back to the last valid point, which is
        // 639,479 in mode 12h.
        mouse(4, 0, 30000, 30000);
        const REGS corner = mouse(3);
        EXPECT_EQ(corner.cx, c.width - 1) << "mode " << int(c.mode);
        EXPECT_EQ(corner.dx, c.height - 1) << "mode " << int(c.mode);
    }
}

TEST(MouseDriver, RangesClipThePosition) {
    SimulatedPc pc;
    mouse(0);
    struct Case {
        uint16_t ax, cx, dx;
        int want_x, want_y;
    };
    // Each row: one call, then where function 3 says the pointer is.
    const Case cases[] = {
        {4, 600, 150, 600, 150},  // set position
        {7, 0, 400, 400, 150},    // x range 0..400 pulls x in
        {8, 200, 160, 400, 160},  // y range reversed (200..160) is taken as 160..200
        {4, 1000, 0, 400, 160},   // outside both ranges
        {4, 8, 170, 8, 170},
    };
    for (const Case& c : cases) {
        // The rows build on each other, since ranges set by one call stay in force for the later
        // ones. In the fourth row 1000,0 becomes 400,160: x is lowered to its maximum and y raised
        // to its minimum.
        mouse(c.ax, 0, c.cx, c.dx);
        const REGS r = mouse(3);
        EXPECT_EQ(r.cx, c.want_x) << "after function " << c.ax;
        EXPECT_EQ(r.dx, c.want_y) << "after function " << c.ax;
    }
}

TEST(MouseDriver, VisibilityIsACounter) {
    SimulatedPc pc;
    sim::MouseDriver& m = pc.machine().mouse();
    mouse(0);
    mouse(1);
    EXPECT_TRUE(m.pointer_visible());
    mouse(1);  // never above "shown"
    // Had the second show been counted, this one hide would not be enough.
    mouse(2);
    EXPECT_FALSE(m.pointer_visible());
    mouse(2);
    mouse(1);
    EXPECT_FALSE(m.pointer_visible()) << "two hides need two shows";
    mouse(1);
    EXPECT_TRUE(m.pointer_visible());
}

TEST(MouseDriver, AClickIsSeenPressedThenReleasedAndCounted) {
    SimulatedPc pc;
    sim::MouseDriver& m = pc.machine().mouse();
    mouse(0);
    mouse(4, 0, 80, 16);
    m.click(sim::MouseButton::Right);
    EXPECT_EQ(mouse(3).bx, 2) << "right button down";
    // A program polling function 3 sees the button let go in time.
    int polls = 0;
    while (mouse(3).bx != 0 && polls < 1'000'000) ++polls;
    // The loop ends at the release or at the cap, so reaching the cap means that the button never
    // came up. The cap keeps such a failure from hanging the test.
    EXPECT_LT(polls, 1'000'000);
    EXPECT_GT(polls, 100) << "held long enough to be seen by a polling loop";

    // BX selects the button, 1 for the right one. The answer holds the press count in BX and the
    // position of the last press in CX and DX.
    const REGS right = mouse(5, 1);
    EXPECT_EQ(right.bx, 1) << "one right press";
    EXPECT_EQ(right.cx, 80);
    EXPECT_EQ(right.dx, 16);
    EXPECT_EQ(mouse(5, 1).bx, 0) << "the count is cleared by reading it";
    EXPECT_EQ(mouse(5, 0).bx, 0) << "no left press";
    // Releases have their own counter, which the reads of function 5 above have not cleared.
    EXPECT_EQ(mouse(6, 1).bx, 1) << "one right release";
}

TEST(MouseDriver, AModeSetForgetsTheCellUnderThePointer) {
    // The pointer saved the cell it covers; after a mode set clears the
    // screen, hiding the pointer must not paint the old cell back.
    SimulatedPc pc;
    // Row 5, column 10 of an 80-column screen at two bytes per cell, offset 820. The pointer
    // position 80,40 below falls on the same cell: 80 / 8 = 10 and 40 / 8 = 5.
    poke_word(0xB800, (5 * 80 + 10) * 2, 0x1F41);
    mouse(0);
    mouse(4, 0, 80, 40);
    mouse(1);
    EXPECT_NE(peek_word(0xB800, (5 * 80 + 10) * 2), 0x1F41) << "drawn over the cell";
    REGS set;
    set.ax = 0x0003;
    bios_video(set);
    // Hiding is the step that would write the saved 1F41h back if the mode set had not discarded
    // it.
    mouse(2);
    EXPECT_EQ(peek_word(0xB800, (5 * 80 + 10) * 2), 0x0720) << "the cleared screen stays clear";
}

TEST(MouseDriver, PressCountsAccumulateUntilRead) {
    SimulatedPc pc;
    sim::MouseDriver& m = pc.machine().mouse();
    mouse(0);
    for (int i = 0; i < 3; ++i) m.click(sim::MouseButton::Left);
    // Three clicks with no read between them must add up rather than collapse into one.
    EXPECT_EQ(mouse(5, 0).bx, 3);
    mouse(0);
    EXPECT_EQ(mouse(5, 0).bx, 0) << "reset clears the counts";
}

}  // namespace
