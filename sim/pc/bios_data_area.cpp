/*
 * Leaves low memory as a PC's system BIOS would after power-on: interrupt vectors first, then the
 * BIOS data area with ports, equipment, memory size and an empty keyboard buffer.
 */
#include "pc/bios_data_area.h"

#include "pc/bus.h"
#include "pc/system_memory.h"

namespace sim {

namespace {
void set_vector(SystemMemory& m, unsigned vector, uint16_t segment, uint16_t offset) {
    // A vector is four bytes, offset before segment: vector 10h has its offset at 40h and its
    // segment at 42h.
    m.write_word(vector * 4, offset);
    m.write_word(vector * 4 + 2, segment);
}
}  // namespace

void power_on_system_bios(SystemMemory& m, bool mouse_driver) {
    constexpr uint8_t IRET = 0xCF;
    m.write(linear_address(SYSTEM_BIOS_SEGMENT, DUMMY_IRET_OFFSET), IRET);
    // All 256 vectors get the dummy IRET first, so that an unhandled interrupt just returns. The
    // real handlers must be set after this loop, or it would overwrite them.
    for (unsigned v = 0; v < 256; ++v) set_vector(m, v, SYSTEM_BIOS_SEGMENT, DUMMY_IRET_OFFSET);
    set_vector(m, 0x10, SYSTEM_BIOS_SEGMENT, VIDEO_HANDLER_OFFSET);
    set_vector(m, 0x16, SYSTEM_BIOS_SEGMENT, KEYBOARD_HANDLER_OFFSET);
    if (mouse_driver) {
        set_vector(m, 0x33, MOUSE_DRIVER_SEGMENT, 0);
        m.write(linear_address(MOUSE_DRIVER_SEGMENT, 0), IRET);
    } else {
        // Replaces the dummy from the loop with a null vector, which programs commonly test for to
        // see whether a mouse driver is present.
        set_vector(m, 0x33, 0, 0);
    }

    // COM1-COM4 and LPT1-LPT3 base ports.
    const uint16_t com[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
    const uint16_t lpt[3] = {0x378, 0x278, 0x3BC};
    for (unsigned i = 0; i < 4; ++i) m.write_word(bda::linear(bda::COM_PORTS) + 2 * i, com[i]);
    for (unsigned i = 0; i < 3; ++i) m.write_word(bda::linear(bda::LPT_PORTS) + 2 * i, lpt[i]);

    // Equipment: floppy, initial video 80x25 colour (the KT board is the
    // primary adapter even beside a monochrome card), 4 serial, 3 parallel.
    const uint16_t equipment = 0x0001 | (0b10 << 4) | (4 << 9) | (3 << 14);
    // The word comes to 1h + 20h + 800h + C000h = C821h.
    m.write_word(bda::linear(bda::EQUIPMENT), equipment);
    m.write_word(bda::linear(bda::MEMORY_KB), 640);

    m.write(bda::linear(bda::SHIFT_FLAGS), bda::shift::NUM_LOCK);
    m.write(bda::linear(bda::SHIFT_FLAGS_2), 0);
    // Head equal to tail means that no key is waiting.
    m.write_word(bda::linear(bda::KEY_HEAD), bda::DEFAULT_KEY_BUFFER);
    m.write_word(bda::linear(bda::KEY_TAIL), bda::DEFAULT_KEY_BUFFER);
    m.write_word(bda::linear(bda::KEY_BUFFER_START), bda::DEFAULT_KEY_BUFFER);
    m.write_word(bda::linear(bda::KEY_BUFFER_END), bda::DEFAULT_KEY_BUFFER_END);
    m.write(bda::linear(bda::KEYBOARD_STATUS_3), 0x10);  // 101/102-key keyboard
}

}  // namespace sim
