/*
 * Sets the video mode through the BIOS and confirms it in two ways: by asking the BIOS again, or
 * by reading its data area.
 */
#include "video/bios_modes.h"

#include "platform/bios_data_area.h"
#include "platform/platform.h"

void set_bios_mode(uint8_t mode) {
    REGS r;
    r.ax = mode;
    bios_video(r);
}

bool bios_mode_is(uint16_t mode) { return bios_data_byte(bda::VIDEO_MODE) == mode; }

uint8_t get_bios_mode() {
    REGS r;
    r.ax = 0x0F00;
    bios_video(r);
    return r.al();
}

uint8_t set_mode_checked(uint16_t mode) {
    REGS r;
    r.ax = mode;
    bios_video(r);
    return get_bios_mode() == mode ? 1 : 0;
}
