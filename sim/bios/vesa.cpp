// VESA function 4Fh. Only 00h (controller information) is provided; the
// rest report failure (AH = 01h).
#include "bios/rom_image.h"
#include "bios/video_bios.h"

namespace sim {

void VideoBios::vesa_function(REGS& r) {
    if (r.al() != 0x00) {
        r.ax = 0x014F;
        return;
    }
    const uint32_t block = linear_address(r.es, r.di);
    for (uint32_t i = 0; i < 256; ++i) bus_.mem_write(block + i, 0);
    const char signature[4] = {'V', 'E', 'S', 'A'};
    for (uint32_t i = 0; i < 4; ++i) bus_.mem_write(block + i, static_cast<uint8_t>(signature[i]));
    bus_.mem_write_word(block + 0x04, 0x0102);                  // version 1.2
    bus_.mem_write_word(block + 0x06, bios::rom::VESA_OEM);     // OEM string
    bus_.mem_write_word(block + 0x08, bios::rom::SEGMENT);
    bus_.mem_write_word(block + 0x0E, bios::rom::VESA_MODES);   // mode list
    bus_.mem_write_word(block + 0x10, bios::rom::SEGMENT);
    bus_.mem_write_word(block + 0x12, static_cast<uint16_t>(board_.memory_kb / 64));  // 64 KB units
    r.ax = 0x004F;
}

}  // namespace sim
