/*
 * Takes over the host terminal for the display and gives it back on every handled way out.
 * Entering finds an output descriptor, reads the terminal's description, puts the keys in raw
 * mode, diverts the standard streams and only then switches the screen. A global record holds
 * copies of what a signal handler needs to undo this, because a handler can use neither the
 * object's strings nor stdio. The normal exit disarms that record first and then does the same
 * work with the ordinary means.
 */
#include "frontend/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/interruption.h"

namespace frontend {

namespace {

// Button presses and releases, any motion, in the SGR form (which has no
// limit on the coordinates). No terminfo capability covers these modes.
constexpr const char* MOUSE_ON = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr const char* MOUSE_OFF = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

constexpr int CRASHES[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr size_t CRASH_COUNT = sizeof CRASHES / sizeof CRASHES[0];

// What a signal handler needs to give the terminal back, prepared while
// the display is entered: no allocation, no stdio, only system calls.
struct Emergency {
    volatile sig_atomic_t armed = 0;
    int out_fd = -1;
    char restore[256] = {};
    size_t restore_length = 0;
    const hw::RawTerminal* keys = nullptr;
    int saved_stdout = -1, saved_stderr = -1, held = -1;
    struct sigaction previous[CRASH_COUNT] = {};
    // The last text screen, as leave() would print it.
    char last_screen[32768] = {};
    volatile sig_atomic_t last_screen_length = 0;
};
Emergency g_emergency;

// Carries on after partial writes and interruptions, but gives up on any other error: the callers
// are on their way out and have nobody to report to.
void write_fully(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

// The held standard output and error, back on their own descriptors, and
// what was written to them meanwhile after the rest. Async-signal-safe.
void release_streams(int saved_stdout, int saved_stderr, int held) {
    if (saved_stdout >= 0) ::dup2(saved_stdout, STDOUT_FILENO);
    if (saved_stderr >= 0) ::dup2(saved_stderr, STDERR_FILENO);
    if (held < 0) return;
    // Held text goes to standard output if that was diverted, otherwise to standard error; both
    // streams share one file, so their text comes out in the order it was written.
    const int to = saved_stdout >= 0 ? STDOUT_FILENO : STDERR_FILENO;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        // Reading by explicit offset starts at the beginning of the file, although the writers
        // have left the shared file position at its end.
        const ssize_t n = ::pread(held, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        write_fully(to, buffer, static_cast<size_t>(n));
        at += n;
    }
}

// The last words of a process that ends now.
void emergency_leave() {
    if (!g_emergency.armed) return;
    // Cleared first, so that a second signal during the steps below does not start them again.
    g_emergency.armed = 0;
    write_fully(g_emergency.out_fd, g_emergency.restore, g_emergency.restore_length);
    write_fully(g_emergency.out_fd, g_emergency.last_screen, static_cast<size_t>(g_emergency.last_screen_length));
    if (g_emergency.keys != nullptr) g_emergency.keys->restore();
    release_streams(g_emergency.saved_stdout, g_emergency.saved_stderr, g_emergency.held);
}

const char* crash_name(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "SIGQUIT";
    }
}

// Restores the terminal, names the signal and then raises it again with the default action, so
// that the parent process still sees the true cause of death. The signal is blocked while its
// handler runs, so the raised one takes effect when this returns.
void on_crash(int signal) {
    // Read before the call below clears it. The message is printed only if this handler did the
    // restoring, and by then standard error is back on its own descriptor.
    const bool armed = g_emergency.armed;
    emergency_leave();
    if (armed) {
        const char* name = crash_name(signal);
        write_fully(STDERR_FILENO, "kalvix: crashed (", 17);
        write_fully(STDERR_FILENO, name, std::strlen(name));
        write_fully(STDERR_FILENO, "); the terminal is restored\n", 28);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(std::string& error) {
    std::unique_ptr<TerminalDevice> d(new TerminalDevice);
    if (!d->enter(error)) return nullptr;
    return d;
}

bool TerminalDevice::enter(std::string& error) {
    if (::isatty(STDOUT_FILENO)) {
        // The picture gets its own duplicate, numbered 3 or higher, because standard output itself
        // is about to be pointed at the holding file.
        out_fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        on_stdout_ = out_fd_ >= 0;
    } else {
        out_fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (out_fd_ < 0) {
        error = "--display terminal needs a terminal: standard output is not one, and there is no controlling "
                "terminal";
        return false;
    }
    // Comes before any change to the terminal, so a refusal here has only the descriptor to close.
    if (!read_terminfo(out_fd_, colour_depth_of(std::getenv("COLORTERM")), entry_, error)) return false;

    keys_ = std::make_unique<hw::RawTerminal>();
    if (keys_->is_terminal()) {
        // Ctrl-Z and Ctrl-\ would stop the process or dump it with the
        // terminal still raw: here they are keys like any other.
        struct termios t {};
        if (::tcgetattr(keys_->fd(), &t) == 0) {
            t.c_cc[VSUSP] = _POSIX_VDISABLE;
            t.c_cc[VQUIT] = _POSIX_VDISABLE;
            ::tcsetattr(keys_->fd(), TCSANOW, &t);
        }
    }
    // Has to run before the record below is filled, which copies the descriptors saved here.
    hold_standard_streams();

    const TerminalControls& c = entry_.controls;
    const std::string restore =
        std::string(MOUSE_OFF) + c.attributes_off + entry_.reset_cursor_style + c.cursor_shown + entry_.leave_screen;
    // A sequence that does not fit is not copied at all, so a handler never sends one that is cut
    // off inside an escape.
    if (restore.size() < sizeof g_emergency.restore) {
        std::memcpy(g_emergency.restore, restore.data(), restore.size());
        g_emergency.restore_length = restore.size();
    }
    g_emergency.out_fd = out_fd_;
    g_emergency.keys = keys_.get();
    g_emergency.saved_stdout = saved_stdout_;
    g_emergency.saved_stderr = saved_stderr_;
    g_emergency.held = held_fd_;
    struct sigaction action {};
    action.sa_handler = &on_crash;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < CRASH_COUNT; ++i) sigaction(CRASHES[i], &action, &g_emergency.previous[i]);
    // Armed once the record is complete but before the screen is switched below, so a crash
    // between the two still restores the terminal.
    g_emergency.armed = 1;
    set_interruption_last_words(&emergency_leave);

    entered_ = true;
    write(entry_.enter_screen + c.attributes_off + c.clear + MOUSE_ON);
    return true;
}

void TerminalDevice::hold_standard_streams() {
    held_fd_ = ::memfd_create("kalvix-held-output", MFD_CLOEXEC);
    if (held_fd_ < 0) return;  // then they write where they always did
    // Text buffered so far belongs to the original destinations and must leave before the
    // descriptors are exchanged.
    std::fflush(stdout);
    std::fflush(stderr);
    // Standard output is diverted only when it carries the picture, and standard error only when
    // it is a terminal; output redirected to a file keeps flowing there.
    if (on_stdout_) {
        saved_stdout_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (saved_stdout_ >= 0) ::dup2(held_fd_, STDOUT_FILENO);
    }
    if (::isatty(STDERR_FILENO)) {
        saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (saved_stderr_ >= 0) ::dup2(held_fd_, STDERR_FILENO);
    }
}

void TerminalDevice::release_standard_streams() {
    // Flushed while the streams still point at the holding file, so that the buffered rest is
    // copied back in its place after the earlier text.
    std::fflush(stdout);
    std::fflush(stderr);
    release_streams(saved_stdout_, saved_stderr_, held_fd_);
    for (int* fd : {&saved_stdout_, &saved_stderr_, &held_fd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

TerminalDevice::~TerminalDevice() { leave({}); }

void TerminalDevice::size(int& columns, int& rows) const {
    struct winsize w {};
    if (::ioctl(out_fd_, TIOCGWINSZ, &w) == 0 && w.ws_col > 0 && w.ws_row > 0) {
        columns = w.ws_col;
        rows = w.ws_row;
        return;
    }
    // The size from the terminal's description stands in when the system call fails or reports
    // zero cells.
    columns = entry_.width;
    rows = entry_.height;
}

bool TerminalDevice::write(const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0 && !output_gone_) {
        const ssize_t n = ::write(out_fd_, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // A descriptor in non-blocking mode can be full for a moment: wait up to 100 ms for
            // room, then try the same bytes again.
            struct pollfd pfd {out_fd_, POLLOUT, 0};
            ::poll(&pfd, 1, 100);
        } else {
            output_gone_ = true;  // hung up, or closed under us
        }
    }
    return !output_gone_;
}

size_t TerminalDevice::read(uint8_t* buffer, size_t capacity) {
    if (!keys_ || input_gone_) return 0;
    bool ended = false;
    const size_t n = keys_->read_bytes(buffer, capacity, 0, ended);
    if (ended) input_gone_ = true;  // hung up, or the end of the keys' file
    return n;
}

void TerminalDevice::set_last_screen(const std::vector<std::string>& lines) {
    g_emergency.last_screen_length = 0;  // nothing half-written is printed
    size_t length = 0;
    for (const std::string& line : lines) {
        // Only whole lines are kept, each with its newline. With 32760 bytes stored, a line of 7
        // still fits exactly (32760 + 7 + 1 = 32768); one of 8 ends the copy.
        if (length + line.size() + 1 > sizeof g_emergency.last_screen) break;
        std::memcpy(g_emergency.last_screen + length, line.data(), line.size());
        length += line.size();
        g_emergency.last_screen[length++] = '\n';
    }
    g_emergency.last_screen_length = static_cast<sig_atomic_t>(length);
}

void TerminalDevice::leave(const std::vector<std::string>& last_lines) {
    if (left_) return;
    // Set before the work, so the destructor does nothing after an explicit call.
    left_ = true;
    if (!entered_) {
        if (out_fd_ >= 0) ::close(out_fd_);
        return;  // refused before it touched anything
    }
    // The record points at the key object and the descriptors released below, so it is disarmed
    // and the handlers are taken back before any of them goes away.
    g_emergency.armed = 0;
    g_emergency.last_screen_length = 0;
    set_interruption_last_words(nullptr);
    for (size_t i = 0; i < CRASH_COUNT; ++i) sigaction(CRASHES[i], &g_emergency.previous[i], nullptr);

    if (out_fd_ >= 0) {
        const TerminalControls& c = entry_.controls;
        std::string out =
            std::string(MOUSE_OFF) + c.attributes_off + entry_.reset_cursor_style + c.cursor_shown + entry_.leave_screen;
        // Without an alternate screen the picture is on the normal one.
        if (entry_.leave_screen.empty()) out += c.clear;
        for (const std::string& line : last_lines) out += line + "\n";
        // Sent before the streams are released, so that the held output follows the last text
        // screen and does not land on the alternate screen.
        write(out);
    }
    keys_.reset();  // the terminal's own settings back
    release_standard_streams();
    if (out_fd_ >= 0) ::close(out_fd_);
    out_fd_ = -1;
}

}  // namespace frontend
