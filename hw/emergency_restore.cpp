/*
 * Installs one signal handler for interruptions and crashes for as long as an EmergencyRestore
 * lives. The handler reaches the object through a global pointer, lets restore_now() put the
 * display and terminal back, reports the signal and then ends the process.
 */
#include "emergency_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "quiet_console.h"
#include "raw_terminal.h"

namespace hw {

namespace {

// The one restorer a signal handler can reach.
EmergencyRestore* g_active = nullptr;
// Set once and never cleared: a further signal during the restoration skips it and goes straight
// to ending the process.
volatile sig_atomic_t g_restoring = 0;

constexpr int INTERRUPTIONS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int CRASHES[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void say(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

}  // namespace

EmergencyRestore::EmergencyRestore(RealModeMemory& memory, PortIo& ports, uint8_t startup_mode,
                                   const RawTerminal& terminal, const QuietConsole& console)
    : rescue_(std::make_unique<BiosEmulator>(memory, ports, BiosCallLimits{50'000'000, 5'000})),
      startup_mode_(startup_mode),
      terminal_(terminal),
      console_(console) {
    // Set before the handlers are installed, when the rescue emulator already exists, so a signal
    // finds a complete object.
    g_active = this;
    struct sigaction action {};
    action.sa_handler = &EmergencyRestore::on_signal;
    sigemptyset(&action.sa_mask);
    for (int s : INTERRUPTIONS) sigaction(s, &action, nullptr);
    for (int s : CRASHES) sigaction(s, &action, nullptr);
}

EmergencyRestore::~EmergencyRestore() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : INTERRUPTIONS) sigaction(s, &action, nullptr);
    for (int s : CRASHES) sigaction(s, &action, nullptr);
    // Cleared last, so a signal that arrives while the handlers are being removed still finds the
    // object.
    g_active = nullptr;
}

void EmergencyRestore::restore_now() noexcept {
    try {
        REGS r;
        // The mode is eight bits wide, so AH stays zero: mode 03h gives AX=0003h.
        r.ax = startup_mode_;  // AH=00h set mode
        rescue_->interrupt(0x10, r);
    } catch (...) {
        // A BIOS failure is only reported, so the console and terminal are still restored below.
        say("kalvix: the video BIOS could not restore the start-up mode\n");
    }
    console_.restore();
    terminal_.restore();
}

void EmergencyRestore::on_signal(int signal) {
    const bool crash = signal != SIGINT && signal != SIGTERM && signal != SIGHUP && signal != SIGQUIT;
    if (g_active != nullptr && !g_restoring) {
        g_restoring = 1;
        g_active->restore_now();
        char text[96];
        if (crash) {
            std::snprintf(text, sizeof text, "\nkalvix: crashed (%s); video mode and terminal restored\n",
                          strsignal(signal));
        } else {
            std::snprintf(text, sizeof text, "\nkalvix: %s; video mode and terminal restored\n", strsignal(signal));
        }
        say(text);
    }
    // _exit runs no destructors or atexit handlers. A crash signal is raised again with its
    // default action; being blocked inside its own handler, it takes effect when the handler
    // returns.
    if (!crash) ::_exit(3);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace hw
