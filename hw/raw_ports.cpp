#include "raw_ports.h"

#include <sys/io.h>

#include <cerrno>
#include <cstring>

namespace hw {

uint8_t RawPorts::in8(uint16_t port) { return inb(port); }
uint16_t RawPorts::in16(uint16_t port) { return inw(port); }
uint32_t RawPorts::in32(uint16_t port) { return inl(port); }
void RawPorts::out8(uint16_t port, uint8_t value) { outb(value, port); }
void RawPorts::out16(uint16_t port, uint16_t value) { outw(value, port); }
void RawPorts::out32(uint16_t port, uint32_t value) { outl(value, port); }

std::string enable_raw_port_access() {
    // iopl rather than ioperm: the board's own BIOS may use ports of its
    // own (extension registers, PCI configuration) that no list can know.
    if (iopl(3) == 0) return {};
    const int err = errno;
    std::string message = "the kernel refused raw I/O port access (iopl: ";
    message += std::strerror(err);
    message += ").";
    if (err == EPERM) {
        message +=
            " Run kalvix as root. If it already runs as root, the kernel is locked down"
            " (Secure Boot lockdown forbids raw ports): turn Secure Boot off or boot with"
            " lockdown=none where the kernel allows it.";
    } else if (err == ENOSYS || err == EINVAL) {
        message += " The kernel was built without I/O privilege support (CONFIG_X86_IOPL_IOPERM).";
    }
    return message;
}

}  // namespace hw
