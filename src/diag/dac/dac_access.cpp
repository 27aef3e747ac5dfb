#include "diag/dac/dac_access.h"

#include "platform/platform.h"
#include "platform/vga_ports.h"

namespace {
constexpr uint16_t PORT_DAC_READ_INDEX = port::DAC_READ_INDEX;
constexpr uint16_t PORT_DAC_WRITE_INDEX = port::DAC_WRITE_INDEX;
constexpr uint16_t PORT_DAC_DATA = port::DAC_DATA;

DacColor last_readback;
}  // namespace

void write_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    port_out(PORT_DAC_WRITE_INDEX, index);
    port_out(PORT_DAC_DATA, red);
    port_out(PORT_DAC_DATA, green);
    port_out(PORT_DAC_DATA, blue);
}

uint16_t read_dac(uint8_t index) {
    port_out(PORT_DAC_READ_INDEX, index);
    last_readback.red = port_in(PORT_DAC_DATA);
    last_readback.green = port_in(PORT_DAC_DATA);
    last_readback.blue = port_in(PORT_DAC_DATA);
    return static_cast<uint16_t>(last_readback.red + last_readback.green + last_readback.blue);
}

DacColor last_dac_readback() { return last_readback; }
