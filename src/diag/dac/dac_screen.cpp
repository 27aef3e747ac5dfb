#include "diag/dac/dac_screen.h"

#include "platform/platform.h"

namespace {

constexpr uint16_t WINDOW_SEGMENT = 0xA000;
constexpr int MODE13_WIDTH = 320;
constexpr int MODE13_ROWS = 200;

// Mode 13h: on every row the 257 pixels from x = 30 to 286 take the colours
// 1, 2, ..., 255, 0, 1, so each palette entry shows as a column.
void draw_color_bars() {
    for (int row = 0; row < MODE13_ROWS; ++row) {
        for (int x = 30; x <= 286; ++x) {
            const auto offset = static_cast<uint16_t>(MODE13_WIDTH * row + x);
            poke_byte(WINDOW_SEGMENT, offset, static_cast<uint8_t>(x - 29));
        }
    }
}

}  // namespace

void draw_dac_test_screen(uint8_t mode) {
    if (mode == 0x13) draw_color_bars();
}
