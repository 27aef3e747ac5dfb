// SIGINT, SIGTERM and SIGHUP as a request to end the run. The handler only
// notes the signal; the platform turns it into OperatorGone at its next
// call, so that the program's own abort restores the start-up mode, closes
// the files and prints its abnormal end before the status 3. A second such
// signal (Ctrl-C under a supervisor that passes it on as well) is only
// noted, so that the abort and the launcher's files still get written; a
// third ends the process at once, as the default would.
//
// A live monitor whose operator went away (the window closed, the terminal
// hung up) asks for the same end through request_operator_gone: it may
// notice in the middle of any bus access, where nothing may be thrown.
#pragma once

#include <csignal>
#include <string>

// Catches the three signals for as long as it lives, those still at their
// default action: one ignored when it came (nohup, a background job of a
// shell) stays ignored, one somebody handles already stays theirs. The
// handlers found come back afterwards. One at a time.
class InterruptionWatch {
public:
    InterruptionWatch();
    ~InterruptionWatch();
    InterruptionWatch(const InterruptionWatch&) = delete;
    InterruptionWatch& operator=(const InterruptionWatch&) = delete;
};

// The same watch for the rest of the process: a signal while the launcher
// writes its files after the program has ended, or while the process
// exits, is noted like any other instead of ending the process by the
// default action.
void watch_interruptions_until_exit();

namespace interruption_detail {
extern volatile std::sig_atomic_t pending;  // a signal or a request waits to be thrown
void throw_pending();
}  // namespace interruption_detail

// A function that the third signal, which ends the process at once, calls
// first: it must be async-signal-safe (a live terminal display puts the
// terminal back). nullptr: none. Stays set until changed.
void set_interruption_last_words(void (*last_words)());

// The operator went away (`why` is the whole message): thrown as
// OperatorGone at the next platform call. Not from a signal handler.
void request_operator_gone(const std::string& why);

// Throws OperatorGone naming the signal ("SIGTERM: the run was
// interrupted"), or the request, if one came since the last call and no
// OperatorGoneHeld lives; once each. Every platform access checks, so the
// check is one load, inline.
inline void throw_if_interrupted() {
    if (interruption_detail::pending != 0) [[unlikely]] interruption_detail::throw_pending();
}

// A signal that came and was never thrown (the program had ended already):
// its message, and from now on it is the one that ended the run; empty if
// none.
std::string take_pending_interruption();

// The signal whose OperatorGone ended the run (0 if none did) since the
// last watch began; it stays known after the watch ends.
int interrupting_signal();
