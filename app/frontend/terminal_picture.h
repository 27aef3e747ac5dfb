// What the terminal display draws for one frame of the monitor, on a
// terminal of a given size: a text screen cell for cell (code page 437 as
// UTF-8, the attribute colours through the DAC, blink, the hardware
// cursor; the border left out), or a graphics picture scaled into the
// terminal with two pixels per cell (the upper half block in the upper
// pixel's colour on the lower pixel's colour), keeping the mode's aspect.
// Where the screen does not fit, or in graphics, the last terminal row is
// a one-line note.
#pragma once

#include <string>
#include <vector>

#include "display/rgb_image.h"
#include "display/text_cells.h"
#include "frontend/terminal_grid.h"

namespace frontend {

// Where the monitor's picture lies in the terminal, for mapping the mouse.
struct PictureArea {
    int columns = 0, rows = 0;  // cells the picture covers, from the top left
    // A text screen taller than the terminal: its rows first_row onwards
    // are shown, of screen_rows (0: the picture is shown whole).
    int first_row = 0, screen_rows = 0;
};

// What a clipped text screen's view keeps from frame to frame: the first
// row shown, and each cell's character and attribute on the last frame.
struct TextView {
    int first_row = 0;
    std::vector<uint16_t> last_cells;
};

// `text` on a terminal of `columns` x `rows`, into `grid` (resized to the terminal).
PictureArea compose_text(const sim::TextScreen& text, int columns, int rows, TerminalGrid& grid);
// The same for a live display: when the screen has more rows than fit, the
// view scrolls to keep the hardware cursor in sight, or else the rows that
// changed since the last frame (a menu's moving highlight).
PictureArea compose_text(const sim::TextScreen& text, int columns, int rows, TerminalGrid& grid, TextView& view);

// `picture` (as the monitor shows it, `aspect` width / height) likewise.
PictureArea compose_graphics(const sim::RgbImage& picture, double aspect, int columns, int rows,
                             TerminalGrid& grid);

// The text screen's rows as UTF-8 lines without trailing blanks, and
// without the blank rows at its end: what stays in the scrollback.
std::vector<std::string> text_lines(const sim::TextScreen& text);

}  // namespace frontend
