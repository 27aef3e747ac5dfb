// The chip's side of the serial configuration EEPROM wired to SR08: the
// pins a write of SR08 drives, and the data-out line SR08 bit 7 reads.
#pragma once

#include <cstdint>

namespace sim {

class EepromPins {
public:
    virtual ~EepromPins() = default;
    // Every write of SR08, with the byte as written (all eight bits).
    virtual void drive(uint8_t sr08) = 0;
    // Level of the EEPROM's data output.
    virtual bool data_out() const = 0;
};

}  // namespace sim
