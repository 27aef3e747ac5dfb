/*
 * Shows the refusal in text mode and waits for one key; a zero from the first read means an
 * extended key, whose second byte is read too.
 */
#include "output/no_mouse_driver.h"

#include "output/console.h"
#include "platform/platform.h"
#include "video/bios_modes.h"

void report_no_mouse_driver() {
    set_bios_mode(3);
    console_text("ERROR:  This test requires a Microsoft compatible\n");
    console_text("        mouse driver be loaded first!\n\n");
    console_text("Press almost any key to continue...");
    dos_console_bell();
    operator_wait("read_key", "no mouse driver");
    if (read_key() == 0) read_key();
}
