// Scripted input reaches the program when it waits for the operator, and a
// run that waits for more than the script holds ends instead of hanging.
#include <gtest/gtest.h>

#include "common/simulated_pc.h"
#include "host/key_codes.h"
#include "platform/operator_gone.h"

namespace {

// Polls the way the program's waits do: keys, then the clock, until a key
// arrives or `seconds` have passed. Returns the key, or -1.
int poll_for_key(uint32_t seconds) {
    const uint32_t start = time_seconds();
    while (time_seconds() - start <= seconds) {
        if (key_pending()) return read_key();
    }
    return -1;
}

TEST(ScriptedInput, OneInputPerOperatorWait) {
    SimulatedPc pc({.keys = "a b c"});
    EXPECT_FALSE(key_pending()) << "nothing before the first wait";
    operator_wait("wait_continue", "Mode 3 Test Screen");
    EXPECT_EQ(read_key(), 'a');
    EXPECT_FALSE(key_pending()) << "a test checking for a key in passing gets nothing";
    operator_wait("wait_continue", "Mode 7 Test Screen");
    operator_wait("wait_continue", "Mode 1 Test Screen");
    EXPECT_EQ(read_key(), 'b');
    EXPECT_EQ(read_key(), 'c');
    ASSERT_EQ(pc.waits().size(), 3u);
    EXPECT_EQ(pc.waits()[1], "wait_continue|Mode 7 Test Screen");
}

TEST(ScriptedInput, ReadKeyWithNothingPendingTakesTheNextKey) {
    SimulatedPc pc({.keys = "LeftClick Down"});
    // The click is released on the way; read_key goes on to the key.
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(read_key(), 0x50);
    REGS r;
    r.ax = 5;
    mouse_call(r);
    EXPECT_EQ(r.bx, 1) << "the click happened too";
}

TEST(ScriptedInput, PausesAndTogglesComeWithTheNextInput) {
    SimulatedPc pc({.keys = "Wait:5s NumLock Enter Wait:2s"});
    const uint32_t start = time_seconds();
    operator_wait("wait_step_key", "");
    EXPECT_GE(time_seconds() - start, 5u);
    EXPECT_EQ(keyboard_shift_flags() & 0x20, 0) << "Num Lock toggled off";
    EXPECT_EQ(read_key(), 0x0D);
    // The trailing pause is applied at the next wait; then nothing is left.
    const uint32_t before = time_seconds();
    operator_wait("wait_step_key", "");
    EXPECT_GE(time_seconds() - before, 2u);
    EXPECT_TRUE(pc.machine().input().exhausted());
}

TEST(ScriptedInput, TimedWaitsStillTimeOutWithoutInput) {
    // With /t the waits end by themselves: an empty script is no error.
    SimulatedPc pc;
    operator_wait("wait_key_or_click", "Mode 3 Test Screen");
    EXPECT_EQ(poll_for_key(3), -1);
}

TEST(ScriptedInput, AWaitPastTheScriptEndsTheRunNamingTheWait) {
    SimulatedPc pc({.keys = "Enter"});
    operator_wait("wait_continue", "Mode 12 Test Screen");
    EXPECT_EQ(read_key(), 0x0D);
    operator_wait("wait_continue", "Mode 13 Test Screen");
    try {
        poll_for_key(3600);
        FAIL() << "an endless wait returned";
    } catch (const OperatorGone& e) {
        EXPECT_EQ(e.wait_name(), "wait_continue");
        EXPECT_EQ(e.context(), "Mode 13 Test Screen");
        EXPECT_NE(std::string(e.what()).find("wait_continue (Mode 13 Test Screen)"), std::string::npos);
    }
    // It gave up after about a minute of virtual time, not an hour.
    EXPECT_LT(pc.machine().clock().now_ns(), 70'000'000'000ull);
}

TEST(ScriptedInput, ABlockingReadPastTheScriptEndsAtOnce) {
    SimulatedPc pc;
    operator_wait("report_flush", "CRTC Reg Test");
    EXPECT_THROW(read_key(), OperatorGone);
    REGS r;
    r.ax = 0x0000;
    EXPECT_THROW(bios_keyboard(r), OperatorGone);
}

TEST(ScriptedInput, AnInteractiveRunWaitsForTheOperatorAfterTheScript) {
    SimulatedPc pc({.keys = "a"});
    pc.platform().set_live_operator(true);
    // The operator types 'z' after two virtual minutes of polling.
    sim::Machine& machine = pc.machine();
    pc.platform().set_idle_hook([&machine] {
        if (machine.clock().now_ns() > 120'000'000'000ull && !machine.keyboard().has_key()) {
            machine.keyboard().press(*key_stroke(KeyModifier::None, "z"));
        }
    });
    operator_wait("wait_continue", "");
    EXPECT_EQ(read_key(), 'a');
    operator_wait("wait_continue", "");
    EXPECT_EQ(poll_for_key(3600), 'z') << "no abort after a minute";
    pc.platform().set_idle_hook([&machine] {
        if (!machine.keyboard().has_key()) machine.keyboard().press(*key_stroke(KeyModifier::None, "y"));
    });
    EXPECT_EQ(read_key(), 'y') << "a blocking read waits for the operator's key";
}

TEST(ScriptedInput, AWaitThatNeverAnnouncesItselfStillGetsItsKey) {
    // A polling loop without operator_wait gets the next input after a
    // minute of idle polling rather than hanging.
    SimulatedPc pc({.keys = "Esc"});
    EXPECT_EQ(poll_for_key(3600), 0x1B);
}

TEST(ScriptedInput, TheClickOfAWaitIsSeenByAPollingLoop) {
    SimulatedPc pc({.keys = "LeftClick@10,20"});
    REGS r;
    r.ax = 0;
    mouse_call(r);
    operator_wait("wait_continue", "");
    r.ax = 3;
    mouse_call(r);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 19 * 8);
    EXPECT_EQ(r.dx, 9 * 8);
    while (r.bx != 0) {  // mouse_button_clicked waits for the release
        r.ax = 3;
        mouse_call(r);
    }
}

}  // namespace
