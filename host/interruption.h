// SIGINT, SIGTERM and SIGHUP as a request to end the run. The handler only
// notes the signal; the platform turns it into OperatorGone at its next
// call, so that the program's own abort restores the start-up mode, closes
// the files and prints its abnormal end before the status 3. A second such
// signal while that runs ends the process at once, as the default would.
#pragma once

#include <csignal>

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

namespace interruption_detail {
extern volatile std::sig_atomic_t noted_signal;  // set by the handler
[[noreturn]] void throw_noted();
}  // namespace interruption_detail

// A function that a second signal, which ends the process at once, calls
// first: it must be async-signal-safe (a live terminal display puts the
// terminal back). nullptr: none. Stays set until changed.
void set_interruption_last_words(void (*last_words)());

// Throws OperatorGone naming the signal ("SIGTERM: the run was
// interrupted") if one came since the last call; once per signal. Every
// platform access checks, so the check is one load, inline.
inline void throw_if_interrupted() {
    if (interruption_detail::noted_signal != 0) [[unlikely]] interruption_detail::throw_noted();
}

// The signal whose OperatorGone ended the run (0 if none did) since the
// last watch began; it stays known after the watch ends.
int interrupting_signal();
