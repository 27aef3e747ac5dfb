#include "diag/dac/dac_screen.h"

#include "diag/graphics_misc/graphics_helpers.h"
#include "diag/patterns/extended_pictures.h"

// Mode 13h gets the palette bars of the static DAC screens; the extended
// modes their 256-colour picture.
void draw_dac_test_screen(uint8_t mode) {
    if (mode == 0x13) {
        draw_palette_bars();
    } else {
        draw_256color_screen(mode);
    }
}
