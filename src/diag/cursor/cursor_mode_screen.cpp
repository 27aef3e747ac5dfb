/*
 * Chooses a background picture by mode number and stores the numbered cursor patterns in packed
 * form. The pattern size follows cursor_is_64x64, so the variant has to be chosen before the
 * patterns are written.
 */
#include "diag/cursor/cursor_mode_screen.h"

#include "diag/cursor/cursor_patterns.h"
#include "diag/cursor/cursor_registers.h"
#include "diag/patterns/extended_pictures.h"
#include "diag/patterns/standard_pictures.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {
}  // namespace

void draw_cursor_mode_screen(uint8_t mode) {
    switch (mode) {
    case 0x10: draw_planar_grid(mode, 640, 350, "(mode 10)", 0); break;
    case 0x11: draw_planar_grid(mode, 640, 480, "(mode 11)", 0); break;
    case 0x12: draw_planar_grid(mode, 640, 480, "(mode 12)", 0); break;
    case 0x58: case 0x5D: case 0x6A: case 0x6C: draw_16color_screen(mode); break;
    case 0x5C: case 0x5F: case 0x60: case 0x6D: draw_256color_screen(mode); break;
    case 0x64: case 0x65: case 0x66: case 0x67: case 0x74: draw_hicolor_screen(mode); break;
    case 0x71: case 0x72: case 0x73: case 0x75: draw_32bit_screen(mode); break;
    case 0x76: case 0x78: draw_mode76_screen(mode); break;
    default: break;
    }
}

void write_mode_numbered_patterns() {
    if (session.is_60x) {
        // Read first so that only the burst bit changes and the register's other bits keep their
        // values.
        const uint8_t fetch = seq_read(sr::CURSOR_FETCH);
        seq_write(sr::CURSOR_FETCH, static_cast<uint8_t>(cursor_is_64x64() ? fetch | sr::CURSOR_FETCH_BURST_64X64
                                                                            : fetch & ~sr::CURSOR_FETCH_BURST_64X64));
        write_numbered_patterns(false, PACKED_STORE_OFFSET_60X);
        return;
    }
    // The full set is 64 x 256 or 16 x 1024 bytes, 4000h either way, so from C000h it ends exactly
    // at the top of the 64 KB window.
    write_numbered_patterns(false, PACKED_STORE_OFFSET);
}
