#include "host/interruption.h"

#include <signal.h>

#include "platform/operator_gone.h"

namespace {

constexpr int WATCHED[] = {SIGINT, SIGTERM, SIGHUP};
int g_ended_by = 0;  // the signal the last OperatorGone of this watch named
volatile sig_atomic_t g_noted_signal = 0;  // the first signal, until thrown
volatile sig_atomic_t g_signals = 0;       // signals since the watch began
void (*volatile g_last_words)() = nullptr;
struct sigaction g_previous[3];
bool g_until_exit = false;
bool g_requested = false;  // request_operator_gone, until thrown
std::string g_request;

void note(int signal) {
    if (g_signals >= 2) {
        // The third: the process ends now, as without the watch.
        if (g_last_words != nullptr) g_last_words();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_signals = g_signals + 1;
    if (g_signals == 1) {
        g_noted_signal = signal;
        interruption_detail::pending = 1;
    }
}

const char* signal_name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

std::string interrupted_text(int signal) { return std::string(signal_name(signal)) + ": the run was interrupted"; }

void begin_watch() {
    g_noted_signal = 0;
    g_signals = 0;
    g_ended_by = 0;
    interruption_detail::pending = g_requested ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = &note;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(WATCHED[i], nullptr, &g_previous[i]);
        // A signal ignored from the start (nohup, a background job) stays
        // ignored; one with a handler already (the live window's toolkit
        // turns SIGINT and SIGTERM into its quit request) stays with it.
        if (g_previous[i].sa_handler == SIG_DFL) sigaction(WATCHED[i], &action, nullptr);
    }
}

}  // namespace

volatile std::sig_atomic_t interruption_detail::pending = 0;

InterruptionWatch::InterruptionWatch() { begin_watch(); }

InterruptionWatch::~InterruptionWatch() {
    if (g_until_exit) return;
    for (int i = 0; i < 3; ++i) sigaction(WATCHED[i], &g_previous[i], nullptr);
    g_noted_signal = 0;
    g_signals = 0;
    interruption_detail::pending = g_requested ? 1 : 0;
}

void watch_interruptions_until_exit() {
    if (g_until_exit) return;
    begin_watch();
    g_until_exit = true;
}

void set_interruption_last_words(void (*last_words)()) { g_last_words = last_words; }

void request_operator_gone(const std::string& why) {
    if (g_requested) return;  // the first reason stands
    g_request = why;
    g_requested = true;
    interruption_detail::pending = 1;
}

void interruption_detail::throw_pending() {
    if (operator_gone_held()) return;  // at the first call after the hold
    pending = 0;
    if (const int signal = g_noted_signal; signal != 0) {
        g_noted_signal = 0;
        g_ended_by = signal;
        if (g_requested) pending = 1;
        throw OperatorGone(interrupted_text(signal));
    }
    if (g_requested) {
        g_requested = false;
        throw OperatorGone(g_request);
    }
}

std::string take_pending_interruption() {
    const int signal = g_noted_signal;
    if (signal == 0) return {};
    g_noted_signal = 0;
    g_ended_by = signal;
    interruption_detail::pending = g_requested ? 1 : 0;
    return interrupted_text(signal);
}

int interrupting_signal() { return g_ended_by; }
