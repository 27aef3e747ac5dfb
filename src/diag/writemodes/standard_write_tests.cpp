// The standard write mode 0 screens: the latch functions of GR03 in mode
// 13h and the data rotator in mode 12h.
#include <initializer_list>

#include "diag/writemodes/write_mode_primitives.h"
#include "diag/writemodes/write_mode_tests.h"
#include "session/session.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {


// wait_continue, with the key that ended it (0 for a click or the time-out)
// as the key of the write mode test, so that Esc ends run all here too.
void wait_and_note_key() {
    session.last_key = 0;
    wait_continue();
    session.write_mode_last_key = session.last_key;
}

}  // namespace

// Left in mode 13h with GR03 = 18h: the next screen's mode set puts it back.
void test_raster_ops() {
    set_bios_mode(0x13);
    fill_window_bytes(0x0F);
    vram_read(0);  // the latches: 0Fh in every plane
    fill_window_bytes(0x0F);
    name_screen_step("replace");
    wait_and_note_key();
    struct Step {
        uint8_t function, data;
        const char* name;
    };
    for (const Step step : {Step{0x08, 0x04, "AND"}, Step{0x10, 0x2F, "OR"}, Step{0x18, 0x0E, "XOR"}}) {
        gc_write(gr::ROTATE_FUNCTION, step.function);
        fill_window_bytes(step.data);
        name_screen_step("%s", step.name);
        wait_and_note_key();
    }
}

void test_data_rotator() {
    set_bios_mode(0x12);
    bios_video_bytes(0x10, 0x01, 0x01, 0x00, 0, 0, 0, 0);  // border colour 1
    for (uint8_t count = 0; count < 8; ++count) {
        gc_write(gr::ROTATE_FUNCTION, count);
        fill_window_bytes(0x80);
        name_screen_step("rotate by %u", count);
        wait_and_note_key();
    }
    set_bios_mode(3);
}
