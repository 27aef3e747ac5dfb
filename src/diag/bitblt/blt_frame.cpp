/*
 * Holds the shared opening, transfer and closing steps from which the engine tests are built. A
 * test opens with blt_begin, starts transfers only if that returned true, and closes with an end
 * function that waits and goes back to text mode. Tests call the end function after a refused mode
 * too, so the operator has time to read the refusal.
 */
#include "diag/bitblt/blt_frame.h"

#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_tests.h"
#include "diag/signature/signature_hook.h"
#include "session/session.h"
#include "output/console.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "output/screen_lib.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {
}  // namespace

void blt_back_to_text() {
    blt_enter_mode(3, 0);
    scr_set_video_mode(3);
    scr_set_text_rows(50);
}

bool blt_check_mode(uint8_t mode) {
    if (bios_mode_is(mode)) return true;
    blt_enter_mode(3, 0);
    set_bios_mode(3);
    console_printf("Mode %Xh is not available to run this test!", mode);
    dos_console_bell();
    mark_screen_not_available();
    return false;
}

void blt_end_test() {
    // With pattern_seconds set, last_key is 0 afterwards; otherwise it carries the key that ended
    // the wait.
    if (session.pattern_seconds != 0) {
        wait_continue();
        session.last_key = 0;
    } else {
        session.last_key = static_cast<uint8_t>(wait_step_key());
    }
    blt_back_to_text();
}

void blt_end_large_test(uint8_t mode) {
    if (session.signature_tests) {
        signature_hook(mode);
        blt_back_to_text();
        return;
    }
    blt_end_test();
}

void blt_text_at(int row, int column, const char* text) {
    scr_set_text_position(row, column);
    console_text(text);
}

void blt_transfer(uint32_t width, uint32_t height, uint32_t pitch, uint32_t src, uint32_t dst, uint8_t mode,
                  uint8_t rop) {
    // The engine takes width and height less one: 640 x 480 goes in as 639 and 479, and a width of
    // 0 would wrap to 65535. The structure wants dst before src, the reverse of this function's
    // arguments.
    const BltParams p{static_cast<uint16_t>(width - 1),
                      static_cast<uint16_t>(height - 1),
                      static_cast<uint16_t>(pitch),
                      static_cast<uint16_t>(pitch),
                      dst,
                      src,
                      mode,
                      rop};
    blt_run(p);
}

bool blt_begin(uint8_t mode) {
    blt_enter_mode(mode, 1);
    return blt_check_mode(mode);
}

bool blt_system_buffer_missing(const char* title) {
    if (system_buffer_segment() != 0) return false;
    set_bios_mode(3);
    console_printf("%s not available: no conventional memory for its %u-byte system buffer\n", title,
                   static_cast<unsigned>(SYSTEM_BUFFER_SIZE));
    mark_screen_not_available();
    blt_end_test();
    return true;
}
