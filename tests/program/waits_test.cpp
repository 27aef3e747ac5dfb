// The operator waits: what ends each, what it answers, and the /t
// time-out on the program's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake_pc.h"
#include "output/mouse.h"
#include "output/program_end.h"
#include "output/waits.h"

namespace {

// Drives the operator waits with keys and clicks scheduled on a fake clock, then checks the
// answer, the time taken and the session state. Two tables carry most cases: one for the value a
// wait returns, one for whether it ends the program. Their tests build the FakePc first, reset the
// session, set its flags and the mouse, and schedule the input before calling the wait, which
// moves the clock on itself.
struct Input {
    // -1 means no key, because 0 is a real one: the first byte of an extended key. The tests
    // therefore schedule any key that is >= 0.
    int key = -1;           // pressed at `at_ms`
    uint16_t buttons = 0;   // clicked at `at_ms`
    uint32_t at_ms = 100;
};

struct WaitCase {
    const char* title;
    std::function<int()> wait;
    bool script_delay;
    Input input;
    int answer;
};

// GoogleTest finds this by overload and prints the title for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.title; }

class WaitAnswers : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitAnswers, Answer) {
    const WaitCase& c = GetParam();
    FakePc pc;
    reset_session();
    // Set after reset_session, so that the reset cannot undo the choice of the case.
    session.script_delay = c.script_delay;
    mouse_reset();
    if (c.input.key >= 0) pc.press(c.input.key, c.input.at_ms);
    // The button is held for 5 ms; a click counts only once it is released.
    if (c.input.buttons) pc.click(c.input.buttons, c.input.at_ms, 5);
    EXPECT_EQ(c.wait(), c.answer);
}

// The same left click answers 27 in wait_key_or_click but 13 in wait_step_key, and their time-outs
// differ too: 27 against 19. The keys at 2500 and 3500 ms lie on either side of the time-out at
// 3000.
const WaitCase WAIT_CASES[] = {
    {"key_or_click: a key", wait_key_or_click, false, {'a'}, 'a'},
    {"key_or_click: a left click is Esc", wait_key_or_click, false, {-1, MOUSE_LEFT}, 27},
    {"key_or_click /t: a key", wait_key_or_click, true, {'b', 0, 2500}, 'b'},
    {"key_or_click /t: times out as Esc", wait_key_or_click, true, {}, 27},
    {"key_or_click /t: a key after the time-out comes too late", wait_key_or_click, true, {'c', 0, 3500}, 27},
    {"step: left click is Enter", wait_step_key, false, {-1, MOUSE_LEFT}, 13},
    {"step: right click is Esc", wait_step_key, false, {-1, MOUSE_RIGHT}, 27},
    {"step: a key", wait_step_key, false, {'q'}, 'q'},
    {"step /t: times out as 19", wait_step_key, true, {}, 19},
    {"step: an extended key answers its first byte", wait_step_key, false, {0}, 0},
    {"poll: nothing pending answers 0 at once", poll_step_key, false, {'k', 0, 5000}, 0},
    {"poll: a key", poll_step_key, false, {'k', 0, 0}, 'k'},
    {"poll /t: waits like step", poll_step_key, true, {}, 19},
};

INSTANTIATE_TEST_SUITE_P(Table, WaitAnswers, ::testing::ValuesIn(WAIT_CASES));

TEST(WaitTimeOut, TimesOutAtTheThirdSecond) {
    FakePc pc;
    reset_session();
    session.script_delay = 1;
    // Starting in mid-second shows that whole seconds are counted, not elapsed time: the clock
    // reads 10 here, and the wait ends when it reads 13, after only about 2500 ms.
    pc.now_ms = 10'500;
    wait_key_or_click();
    EXPECT_EQ(session.wait_seconds, 2u);
    // More than two whole seconds of time_seconds: 10 -> 13.
    EXPECT_GE(pc.now_ms, 13'000u);
    EXPECT_LT(pc.now_ms, 13'010u);
}

TEST(WaitAnnounce, EachOperatorWaitAnnouncesItselfOncePollingDoesNot) {
    FakePc pc;
    reset_session();
    set_current_test_name("Mode 3 Test Screen");
    pc.press('a');
    wait_key_or_click();
    pc.press('a');
    wait_step_key();
    // No key is left by now, so this returns at once and must add nothing to pc.waits.
    poll_step_key();
    pc.press('a');
    wait_continue();
    EXPECT_EQ(pc.waits, (std::vector<std::string>{"wait_key_or_click", "wait_step_key", "wait_continue"}));
}

TEST(TimedPause, KeysGoToLastKeyAndDoNotEndIt) {
    FakePc pc;
    reset_session();
    pc.press('z', 200);
    timed_pause(1);
    EXPECT_EQ(session.last_key, 'z');
    EXPECT_GE(pc.now_ms, 2000u);  // more than one whole second: 0 -> 2
    EXPECT_TRUE(pc.waits.empty());
}

// Esc (and, in wait_continue, a right click) is the operator's abort
// outside menu mode, and only ends the wait in menu mode.
struct AbortCase {
    const char* title;
    std::function<void()> wait;
    bool script_delay;
    Input input;
    bool menu;
    bool aborts;
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.title; }

class OperatorAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(OperatorAbort, EndsTheRunOnlyOutsideTheMenu) {
    const AbortCase& c = GetParam();
    FakePc pc;
    reset_session();
    session.menu_mode = c.menu;
    session.script_delay = c.script_delay;
    // Mode 7 is a marker: after an abort the BIOS mode byte at 449h must hold it, which shows that
    // the startup mode was set again on the way out. The open report stream serves likewise and
    // must end up null.
    session.startup_mode = 7;
    session.report_stream = pc.open_file("r", "w");
    mouse_reset();
    if (c.input.key >= 0) pc.press(c.input.key, c.input.at_ms);
    if (c.input.buttons) pc.click(c.input.buttons, c.input.at_ms, 5);
    // In menu mode a right click does not end wait_continue; a key does.
    if (c.menu) pc.press('n', 3000);
    // Stays -1 if the wait returns normally; an abort arrives as a ProgramExit exception carrying
    // the exit status.
    int status = -1;
    try {
        c.wait();
    } catch (const ProgramExit& end) {
        status = end.status;
    }
    if (c.aborts) {
        EXPECT_EQ(status, 3);
        EXPECT_EQ(session.report_stream, nullptr);
        EXPECT_EQ(pc.memory[0x449], 7);
    } else {
        EXPECT_EQ(status, -1);
        EXPECT_NE(session.report_stream, nullptr);
    }
}

const AbortCase ABORT_CASES[] = {
    {"continue: Esc", wait_continue, false, {27}, false, true},
    {"continue: right click", wait_continue, false, {-1, MOUSE_RIGHT}, false, true},
    {"continue /t: Esc", wait_continue, true, {27}, false, true},
    {"continue: Esc in the menu", wait_continue, false, {27}, true, false},
    {"continue: right click in the menu", wait_continue, false, {-1, MOUSE_RIGHT}, true, false},
    {"continue: left click", wait_continue, false, {-1, MOUSE_LEFT}, false, false},
    {"pause: Esc", [] { timed_pause(1); }, false, {27}, false, true},
    {"pause: Esc in the menu", [] { timed_pause(1); }, false, {27}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, OperatorAbort, ::testing::ValuesIn(ABORT_CASES));

TEST(WaitContinue, AsksFor400ScanLinesFirst) {
    FakePc pc;
    reset_session();
    pc.press(' ');
    wait_continue();
    ASSERT_FALSE(pc.video_calls.empty());
    // AH 12h with BL 30h selects the scan lines, and AL 2 means 400. The BIOS applies this at the
    // next mode set, so a later call would miss that set.
    EXPECT_EQ(pc.video_calls[0].ax, 0x1202);
    EXPECT_EQ(pc.video_calls[0].bl(), 0x30);
    EXPECT_EQ(session.last_key, ' ');
}

// An extended key (0, then its scan code) ends one screen: its scan code
// must not end the next screen before the operator has seen it. The
// second byte of the keystroke goes with the first.
TEST(WaitContinue, AnExtendedKeyEndsOneScreenNotTwo) {
    for (uint8_t script_delay : {0, 1}) {
        FakePc pc;
        reset_session();
        session.script_delay = script_delay;
        pc.press(0, 100);
        pc.press(0x50, 100);  // Down
        // Comes after the first wait must have ended but before a time-out at 3000 ms, so under /t
        // too the second wait can end by this key. Had the scan code 50h been left over, it would
        // have ended that wait at once.
        pc.press('n', 1500);
        wait_continue();
        EXPECT_EQ(session.last_key, 0);
        EXPECT_LT(pc.now_ms, 1500u);
        wait_continue();
        EXPECT_EQ(session.last_key, 'n') << "script_delay " << int(script_delay);
        EXPECT_GE(pc.now_ms, 1500u);
    }
}

TEST(WaitAnyKey, TakesAnExtendedKeyWhole) {
    FakePc pc;
    reset_session();
    pc.press(0);
    pc.press(0x4D);  // Right
    pc.press('a');
    wait_any_key();
    // Taking only the leading 0 would leave 4Dh to be read here.
    EXPECT_EQ(read_key(), 'a');
}

TEST(Mouse, ResetSetsRangesFromTheTextScreen) {
    FakePc pc;
    mouse_reset();
    EXPECT_EQ(session.mouse_present, 1u);
    pc.mouse_driver = false;
    mouse_reset();
    EXPECT_EQ(session.mouse_present, 0u);
    pc.click(MOUSE_LEFT, 0, 100);
    EXPECT_EQ(mouse_button_clicked(MOUSE_LEFT), 0) << "no driver, no click";
}

TEST(Mouse, ClickReportedOnceAfterRelease) {
    FakePc pc;
    mouse_reset();
    pc.click(MOUSE_LEFT | MOUSE_RIGHT, 0, 50);
    // The call itself waits for the release at 50 ms, hence the clock check. It also uses the
    // click up, so the next question about the left button answers 0.
    EXPECT_EQ(mouse_button_clicked(MOUSE_LEFT | MOUSE_RIGHT), 1);
    EXPECT_GE(pc.now_ms, 50u);
    EXPECT_EQ(mouse_button_clicked(MOUSE_LEFT), 0);
}

}  // namespace
