// The machine's real I/O ports (needs iopl(3), see enable_raw_port_access).
#pragma once

#include <string>

#include "port_io.h"

namespace hw {

class RawPorts : public PortIo {
public:
    uint8_t in8(uint16_t port) override;
    uint16_t in16(uint16_t port) override;
    uint32_t in32(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    void out16(uint16_t port, uint16_t value) override;
    void out32(uint16_t port, uint32_t value) override;
};

// Raises the I/O privilege level so that every port is reachable. Returns
// an empty string, or a message that says what stands in the way.
std::string enable_raw_port_access();

}  // namespace hw
