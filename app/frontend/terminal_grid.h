// The terminal display's picture as a grid of character cells, and the
// painter that brings a terminal from the grid it shows to the next one
// with as few bytes as it can: only changed cells are written, the pen
// (colours, underline) and the cursor move only when they must, and each
// update goes out as one write with the cursor hidden, so the terminal
// never shows a half-drawn screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/terminal_colour.h"

namespace frontend {

struct TerminalCell {
    // UTF-8 of one character one cell wide, in static storage (the code
    // page 437 table, the block characters).
    std::string_view glyph = " ";
    uint32_t foreground = 0xAAAAAA;  // 0x00RRGGBB
    uint32_t background = 0x000000;
    bool underline = false;
    bool operator==(const TerminalCell&) const = default;
};

struct TerminalGrid {
    int columns = 0, rows = 0;
    std::vector<TerminalCell> cells;  // rows x columns, row by row
    bool cursor_shown = false;
    int cursor_row = 0, cursor_column = 0;
    bool cursor_block = false;  // else an underline

    // Every cell blank, the cursor hidden.
    void reset(int new_columns, int new_rows);
    TerminalCell& at(int row, int column) { return cells[static_cast<size_t>(row) * columns + column]; }
    const TerminalCell& at(int row, int column) const { return cells[static_cast<size_t>(row) * columns + column]; }
};

// The control strings the painter writes, from the terminal's terminfo
// entry (terminal_device.cpp) or, in tests, plain ANSI.
struct TerminalControls {
    std::string clear;             // clear the screen, cursor home
    std::string attributes_off;    // all attributes and colours to the defaults
    std::string underline_on;
    std::string cursor_hidden, cursor_shown;
    // The cursor's shape, blinking, as a block or an underline; empty where
    // the terminal cannot change it.
    std::string cursor_block, cursor_underline;
    std::function<std::string(int row, int column)> move;  // 0-based
    // The 256-colour pen by palette index; unused with direct colour,
    // which terminfo has no capability for: its pen is the ISO 8613-6 form
    // "ESC [ 38;2;r;g;b m" that truecolour terminals take.
    std::array<std::string, 256> foreground_256, background_256;
    ColourDepth depth = ColourDepth::Palette256;
};

// ANSI (ECMA-48) controls, as every terminal the display supports takes them.
TerminalControls ansi_controls(ColourDepth depth);

class TerminalPainter {
public:
    explicit TerminalPainter(TerminalControls controls) : controls_(std::move(controls)) {}

    // Appends to `out` what turns the screen shown into `next`. The first
    // call, and the first after invalidate() or a change of size, clears the
    // screen and writes every cell.
    void paint(const TerminalGrid& next, std::string& out);
    // The terminal's screen is no longer known (resized, written by others).
    void invalidate() { valid_ = false; }

    const TerminalGrid& shown() const { return shown_; }

private:
    void set_pen(const TerminalCell& cell, std::string& out);
    void move_to(int row, int column, std::string& out);

    TerminalControls controls_;
    TerminalGrid shown_;
    bool valid_ = false;
    // The pen and cursor as the terminal has them; unknown after a clear.
    bool pen_known_ = false;
    TerminalCell pen_;
    int cursor_row_ = -1, cursor_column_ = -1;  // -1: unknown
    bool cursor_visible_ = true;
    int cursor_style_ = -1;  // 1 block, 0 underline, -1 not set yet
};

}  // namespace frontend
