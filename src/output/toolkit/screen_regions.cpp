/*
 * Swaps a rectangle of text cells between the screen and a save buffer, drawing the dialog's
 * background and shadow in the same pass that saves. A restore needs the same coordinates and
 * buffer as its save, and a second save to that buffer before the restore overwrites the cells.
 */
#include "output/toolkit/screen_regions.h"

#include "output/mouse.h"
#include "output/toolkit/text_cells.h"
#include "platform/platform.h"

namespace {

uint16_t screen_cell(int row, int column) { return cell_offset(row - 1, column - 1); }

uint16_t saved_cell(SaveBuffer buffer, int row, int column) {
    return static_cast<uint16_t>(buffer.offset + screen_cell(row, column));
}

}  // namespace

void save_region(int top, int left, int bottom, int right, SaveBuffer buffer) {
    mouse_cursor(MOUSE_HIDE);  // the pointer must not be saved with the cells
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right + 1; ++column) {
            const uint16_t at = screen_cell(row, column);
            // The whole cell is read before either byte changes, since the blanking and shading
            // below work on the same cell.
            const uint16_t cell = peek_word(TEXT_SCREEN_SEGMENT, at);
            poke_word(buffer.segment, saved_cell(buffer, row, column), cell);
            if (column < right && row < bottom) {
                poke_byte(TEXT_SCREEN_SEGMENT, at, ' ');
            } else {
                // Leaves out the corners that make the shadow look offset. For rows 5 to 8 and
                // columns 10 to 20, cells (8,10), (5,20) and (5,21) keep their colours. Shading
                // changes only the attribute, so the text under it stays readable.
                const bool unshaded =
                    (row == bottom && column == left) || (row == top && column >= right);
                if (!unshaded) poke_byte(TEXT_SCREEN_SEGMENT, static_cast<uint16_t>(at + 1), ATTR_SHADOW);
            }
        }
    }
    mouse_cursor(MOUSE_SHOW);
}

void restore_region(int top, int left, int bottom, int right, SaveBuffer buffer) {
    mouse_cursor(MOUSE_HIDE);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right + 1; ++column) {
            const uint16_t from = saved_cell(buffer, row, column);
            poke_word(TEXT_SCREEN_SEGMENT, screen_cell(row, column), peek_word(buffer.segment, from));
            poke_byte(buffer.segment, from, ' ');
        }
    }
    mouse_cursor(MOUSE_SHOW);
}
