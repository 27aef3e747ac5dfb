/*
 * Relies on the DAC stepping through red, green and blue by itself: one index write is followed by
 * three data accesses, whose order must not change.
 */
#include "video/dac_entries.h"

#include "platform/platform.h"
#include "platform/vga_ports.h"

void dac_write_entry(uint8_t index, DacColor color) {
    port_out(port::DAC_WRITE_INDEX, index);
    port_out(port::DAC_DATA, color.red);
    port_out(port::DAC_DATA, color.green);
    port_out(port::DAC_DATA, color.blue);
}

DacColor dac_read_entry(uint8_t index) {
    port_out(port::DAC_READ_INDEX, index);
    DacColor color;
    color.red = port_in(port::DAC_DATA);
    color.green = port_in(port::DAC_DATA);
    color.blue = port_in(port::DAC_DATA);
    return color;
}
