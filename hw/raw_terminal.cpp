/*
 * Picks a descriptor for keys, puts it in raw mode when it is a terminal, and reads bytes and
 * shift state from it. The constructor settles what the descriptor can do, and later calls go by
 * its flags: restore() acts only on saved settings, shift_flags() only on a virtual terminal.
 */
#include "raw_terminal.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace hw {

RawTerminal::RawTerminal() {
    if (::isatty(STDIN_FILENO)) {
        fd_ = STDIN_FILENO;
    } else {
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (tty >= 0) {
            fd_ = tty;
            own_fd_ = true;
        }
    }
    is_terminal_ = ::isatty(fd_) != 0;
    if (is_terminal_ && ::tcgetattr(fd_, &saved_settings_) == 0) {
        saved_ = true;
        struct termios raw = saved_settings_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);  // ISIG kept: Ctrl-C ends the run
        // Without ICRNL Enter arrives as 0Dh, and without IXON Ctrl-S and Ctrl-Q arrive as keys.
        raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
        // With VMIN and VTIME at 0 a read returns at once with whatever is there, which leaves the
        // waiting to poll() in read_bytes().
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(fd_, TCSANOW, &raw);
    }
    long mode = 0;
    is_virtual_terminal_ = is_terminal_ && ::ioctl(fd_, KDGKBMODE, &mode) == 0;
}

RawTerminal::~RawTerminal() {
    restore();
    if (own_fd_) ::close(fd_);
}

void RawTerminal::restore() const {
    if (saved_) ::tcsetattr(fd_, TCSANOW, &saved_settings_);
}

size_t RawTerminal::read_bytes(uint8_t* buffer, size_t capacity, int timeout_ms, bool& ended) {
    struct pollfd p {fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    // Covers a timeout (0) and a failed poll() (-1), for example one cut short by a signal; ended
    // is left as it was.
    if (ready <= 0) return 0;
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n > 0) return static_cast<size_t>(n);
    // A terminal in raw mode reads 0 only without data, unless it was hung
    // up; a pipe or file at its end reads 0 for good.
    if (n == 0 && (!is_terminal_ || (p.revents & POLLHUP) != 0)) ended = true;
    if (n < 0 && errno != EAGAIN && errno != EINTR) ended = true;
    return 0;
}

std::optional<uint8_t> RawTerminal::shift_flags() {
    if (!is_virtual_terminal_) return std::nullopt;
    uint8_t flags = 0;
    char leds = 0;
    if (::ioctl(fd_, KDGKBLED, &leds) == 0) {
        if (leds & K_SCROLLLOCK) flags |= 0x10;
        if (leds & K_NUMLOCK) flags |= 0x20;
        if (leds & K_CAPSLOCK) flags |= 0x40;
    }
    // The kernel takes the subcode from this byte and writes its answer over it.
    char shift_state = 6;  // TIOCLINUX subcode: read the shift state
    if (::ioctl(fd_, TIOCLINUX, &shift_state) == 0) {
        if (shift_state & (1 << KG_SHIFT)) flags |= 0x02;
        if (shift_state & (1 << KG_CTRL)) flags |= 0x04;
        if (shift_state & (1 << KG_ALT)) flags |= 0x08;
    }
    return flags;
}

}  // namespace hw
