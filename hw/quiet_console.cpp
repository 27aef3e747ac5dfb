/*
 * Saves the mode of the active virtual terminal, switches it to KD_GRAPHICS and puts the saved
 * mode back in restore().
 */
#include "quiet_console.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace hw {

QuietConsole::QuietConsole() {
    fd_ = ::open("/dev/tty0", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return;
    long mode = 0;
    if (::ioctl(fd_, KDGETMODE, &mode) != 0 || ::ioctl(fd_, KDSETMODE, KD_GRAPHICS) != 0) {
        ::close(fd_);
        // With fd_ at -1, restore() and the destructor leave the console alone.
        fd_ = -1;
        return;
    }
    saved_mode_ = static_cast<int>(mode);
}

QuietConsole::~QuietConsole() {
    restore();
    if (fd_ >= 0) ::close(fd_);
}

void QuietConsole::restore() const {
    if (fd_ >= 0) ::ioctl(fd_, KDSETMODE, saved_mode_);
}

}  // namespace hw
