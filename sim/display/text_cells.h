// A text mode screen as cells rather than dots: what a character terminal
// needs to show the monitor (the live terminal display), read from the same
// registers and memory as the dot renderer and as side-effect free. Each
// cell holds the character code, its attribute, and the two colours the
// attribute stands for through the palette registers, the PEL mask and the
// DAC as they are now, so a changed palette shows. Blink and the cursor
// follow the frame counter of the virtual clock as on the monitor.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/renderer.h"

namespace sim {

struct TextCell {
    uint8_t code = 0x20;
    uint8_t attribute = 0x07;
    uint32_t foreground = 0;  // 0x00RRGGBB
    uint32_t background = 0;
    bool hidden = false;      // a blinking character in its off phase: background only
    bool underline = false;   // attribute x001 with background 000 and the underline row in the cell
    bool operator==(const TextCell&) const = default;
};

struct TextScreen {
    int columns = 0, rows = 0;
    std::vector<TextCell> cells;  // rows x columns, row by row
    // The hardware cursor, where it shows on this frame (enabled, with a
    // scan line range inside the cell, on a displayed cell); blinking
    // leaves it on.
    bool cursor_shown = false;
    int cursor_row = 0, cursor_column = 0;
    bool cursor_block = false;  // its scan lines fill half the cell or more (else a line)

    const TextCell& at(int row, int column) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

// The cells of the frame shown at `input.now_ns`; false (and `screen`
// untouched) when the chip is not in a text mode. With the screen off
// every cell is a black blank.
bool text_screen(const DisplayInput& input, TextScreen& screen);

}  // namespace sim
