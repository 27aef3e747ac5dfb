#include "host/interruption.h"

#include <signal.h>

#include <string>

#include "platform/operator_gone.h"

namespace {

constexpr int WATCHED[] = {SIGINT, SIGTERM, SIGHUP};
int g_ended_by = 0;  // the signal the last OperatorGone of this watch named
volatile sig_atomic_t g_caught = 0;  // a signal came while this watch lives
void (*volatile g_last_words)() = nullptr;
struct sigaction g_previous[3];

void note(int signal) {
    if (g_caught) {
        // The second: the process ends now, as without the watch.
        if (g_last_words != nullptr) g_last_words();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    g_caught = 1;
    interruption_detail::noted_signal = signal;
}

const char* signal_name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace

volatile std::sig_atomic_t interruption_detail::noted_signal = 0;

InterruptionWatch::InterruptionWatch() {
    interruption_detail::noted_signal = 0;
    g_ended_by = 0;
    g_caught = 0;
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

InterruptionWatch::~InterruptionWatch() {
    for (int i = 0; i < 3; ++i) sigaction(WATCHED[i], &g_previous[i], nullptr);
    interruption_detail::noted_signal = 0;
    g_caught = 0;
}

void set_interruption_last_words(void (*last_words)()) { g_last_words = last_words; }

void interruption_detail::throw_noted() {
    const int signal = noted_signal;
    noted_signal = 0;
    g_ended_by = signal;
    throw OperatorGone(std::string(signal_name(signal)) + ": the run was interrupted");
}

int interrupting_signal() { return g_ended_by; }
