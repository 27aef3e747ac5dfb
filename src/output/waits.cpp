/*
 * Polls keyboard, mouse and clock until the operator answers or, under /t, time runs out. A wait
 * is announced by begin_wait, which also sets the session's wait_seconds, and is closed by one
 * operator_wait_over naming what ended it. The /t branches look at keys and the clock but not at
 * the mouse. timed_pause and the plain form of poll_step_key announce nothing.
 */
#include "output/waits.h"

#include "output/mouse.h"
#include "output/program_end.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr uint16_t SCRIPT_DELAY_SECONDS = 2;  // timed out at the third second

// The start of a timed wait: wait_seconds and the clock it counts from.
uint32_t begin_wait(const char* name) {
    session.wait_seconds = session.script_delay ? SCRIPT_DELAY_SECONDS : 0;
    operator_wait_on(name, current_screen());
    // Read after the announcement, so time spent announcing does not count against the wait.
    return time_seconds();
}

// The comparison is strict: with a limit of 2 and a start of 100, 102 still waits and 103 ends it.
// Unsigned subtraction keeps the difference right if the clock value wraps.
bool timed_out(uint32_t start) { return time_seconds() - start > session.wait_seconds; }

// The announced wait ended by `how`; passes `answer` on.
int ended_by(WaitEnd how, int answer) {
    operator_wait_over(how);
    return answer;
}

// Under /t: a key, or `timeout_answer` once the wait has timed out.
int key_or_timeout(uint32_t start, int timeout_answer) {
    for (;;) {
        // Keys are checked before the clock, so a pending key wins over a time-out. Only one byte
        // is taken: an extended key gives 0 and its scan code stays for the caller.
        if (key_pending()) return ended_by(WaitEnd::Key, read_key());
        if (timed_out(start)) return ended_by(WaitEnd::TimedOut, timeout_answer);
    }
}

}  // namespace

int read_keystroke() {
    const int key = read_key();
    // The scan code is dropped and the caller sees just 0. Checking key_pending first keeps a lone
    // 0 from blocking in read_key.
    if (key == 0 && key_pending()) read_key();
    return key;
}

uint32_t begin_timed_wait(const char* name) { return begin_wait(name); }

bool timed_wait_over(uint32_t start) {
    // script_delay must be tested first: without /t wait_seconds is 0, and the clock test alone
    // would end the wait after one second.
    if (!session.script_delay || !timed_out(start)) return false;
    operator_wait_over(WaitEnd::TimedOut);
    return true;
}

int wait_key_or_click() {
    const uint32_t start = begin_wait("wait_key_or_click");
    if (session.script_delay) return key_or_timeout(start, KEY_ESC);
    for (;;) {
        if (mouse_button_clicked(MOUSE_LEFT)) return ended_by(WaitEnd::Click, KEY_ESC);
        if (key_pending()) return ended_by(WaitEnd::Key, read_key());
    }
}

void wait_any_key() {
    // A time-out or click answers 27, so only a real extended key leads to the second read.
    if (wait_key_or_click() == 0 && key_pending()) read_key();
}

int wait_step_key() {
    const uint32_t start = begin_wait("wait_step_key");
    if (session.script_delay) return key_or_timeout(start, STEP_TIMED_OUT);
    for (;;) {
        if (mouse_button_clicked(MOUSE_LEFT)) return ended_by(WaitEnd::Click, KEY_ENTER);
        if (mouse_button_clicked(MOUSE_RIGHT)) return ended_by(WaitEnd::Click, KEY_ESC);
        if (key_pending()) return ended_by(WaitEnd::Key, read_key());
    }
}

int poll_step_key() {
    // Without /t this only looks: nothing is announced, nothing waited for.
    if (session.script_delay) return wait_step_key();
    if (mouse_button_clicked(MOUSE_LEFT)) return KEY_ENTER;
    if (key_pending()) return read_key();
    return 0;
}

void timed_pause(int seconds) {
    const uint32_t start = time_seconds();
    // Keys do not shorten the pause. With `seconds` 3 and a start of 100 it ends when the clock
    // reads 104. An extended key is read in two passes, leaving its scan code in last_key.
    while (time_seconds() - start <= static_cast<uint32_t>(seconds)) {
        if (!key_pending()) continue;
        session.last_key = static_cast<uint8_t>(read_key());
        if (session.last_key == KEY_ESC && !session.menu_mode) operator_abort();
    }
}

void wait_continue() {
    REGS r;
    r.ax = 0x1202;  // 400 scan lines at the next text mode set
    r.bx = 0x0030;
    bios_video(r);

    const uint32_t start = begin_wait("wait_continue");
    if (session.script_delay) {
        for (;;) {
            if (key_pending()) {
                session.last_key = static_cast<uint8_t>(read_keystroke());
                // The wait is closed before the abort is considered, so it is reported over even
                // if operator_abort does not come back.
                operator_wait_over(WaitEnd::Key);
                if (session.last_key == KEY_ESC && !session.menu_mode) operator_abort();
                return;
            }
            if (timed_out(start)) {
                operator_wait_over(WaitEnd::TimedOut);
                return;
            }
        }
    }
    for (;;) {
        if (mouse_button_clicked(MOUSE_LEFT)) {
            operator_wait_over(WaitEnd::Click);
            return;
        }
        // In menu mode the right button is not even queried, so it neither ends the wait nor
        // aborts.
        if (!session.menu_mode && mouse_button_clicked(MOUSE_RIGHT)) {
            operator_wait_over(WaitEnd::Click);
            operator_abort();
        }
        if (key_pending()) {
            session.last_key = static_cast<uint8_t>(read_keystroke());
            operator_wait_over(WaitEnd::Key);
            if (session.last_key == KEY_ESC && !session.menu_mode) operator_abort();
            return;
        }
    }
}
