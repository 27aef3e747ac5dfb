/*
 * Turns a grid of character cells into the shortest practical run of terminal escapes. The painter
 * remembers what the terminal shows, its pen colours and its cursor, compares each new grid with
 * that and appends only the differences to the caller's string. This works only if all of that
 * output reaches the terminal in order, since the next update builds on it. Colours go out
 * directly or as the nearest palette entry, depending on the depth in the controls.
 */
#include "frontend/terminal_grid.h"

namespace frontend {

namespace {

// Unchanged cells shorter than this between two changed ones are written
// again rather than jumped over: a cursor move costs about as much.
constexpr int GAP_REWRITTEN = 4;

// Digits come out lowest first and are then appended backwards: 207 is stored as 7, 0, 2. Ten
// places hold the largest 32-bit value.
void append_decimal(std::string& out, unsigned value) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) out += digits[--n];
}

// Completes an escape begun by the introducer: 0xFF8000 adds "255;128;0m".
void append_direct(std::string& out, const char* introducer, uint32_t rgb) {
    out += introducer;
    append_decimal(out, rgb >> 16 & 0xFF);
    out += ';';
    append_decimal(out, rgb >> 8 & 0xFF);
    out += ';';
    append_decimal(out, rgb & 0xFF);
    out += 'm';
}

}  // namespace

// Negative sizes count as zero, which gives an empty grid; the old contents are not carried over.
void TerminalGrid::reset(int new_columns, int new_rows) {
    columns = new_columns > 0 ? new_columns : 0;
    rows = new_rows > 0 ? new_rows : 0;
    cells.assign(static_cast<size_t>(columns) * rows, TerminalCell{});
    cursor_shown = false;
    cursor_row = cursor_column = 0;
}

TerminalControls ansi_controls(ColourDepth depth) {
    TerminalControls c;
    c.clear = "\x1b[H\x1b[2J";
    c.attributes_off = "\x1b[0m";
    c.underline_on = "\x1b[4m";
    c.cursor_hidden = "\x1b[?25l";
    c.cursor_shown = "\x1b[?25h";
    c.cursor_block = "\x1b[1 q";
    c.cursor_underline = "\x1b[3 q";
    // Grid positions count from 0 and the terminal's from 1, so row 0, column 0 becomes "1;1".
    c.move = [](int row, int column) {
        std::string s = "\x1b[";
        append_decimal(s, static_cast<unsigned>(row + 1));
        s += ';';
        append_decimal(s, static_cast<unsigned>(column + 1));
        s += 'H';
        return s;
    };
    for (unsigned i = 0; i < 256; ++i) {
        c.foreground_256[i] = "\x1b[38;5;" + std::to_string(i) + "m";
        c.background_256[i] = "\x1b[48;5;" + std::to_string(i) + "m";
    }
    c.depth = depth;
    return c;
}

// Brings the terminal's colours and underline to those of the cell, sending only what differs from
// the remembered pen.
void TerminalPainter::set_pen(const TerminalCell& cell, std::string& out) {
    if (pen_known_ && pen_.foreground == cell.foreground && pen_.background == cell.background &&
        pen_.underline == cell.underline) {
        return;
    }
    // A blank shows only its background: the foreground stays as it is.
    if (pen_known_ && cell.glyph == " " && !cell.underline && !pen_.underline) {
        if (pen_.background == cell.background) return;
        if (controls_.depth == ColourDepth::Direct) {
            append_direct(out, "\x1b[48;2;", cell.background);
        } else {
            out += controls_.background_256[nearest_256(cell.background)];
        }
        // Only the background is recorded. The pen keeps the foreground the terminal really has,
        // so the next visible glyph is compared with the right one.
        pen_.background = cell.background;
        return;
    }
    // Underline goes off only with everything else.
    if (!pen_known_ || (pen_.underline && !cell.underline)) {
        out += controls_.attributes_off;
        // Switching attributes off also resets both colours, so marking the pen unknown makes the
        // steps below send them again.
        pen_known_ = false;
    }
    if (cell.underline && !(pen_known_ && pen_.underline)) out += controls_.underline_on;
    if (!pen_known_ || pen_.foreground != cell.foreground) {
        if (controls_.depth == ColourDepth::Direct) {
            append_direct(out, "\x1b[38;2;", cell.foreground);
        } else {
            out += controls_.foreground_256[nearest_256(cell.foreground)];
        }
    }
    if (!pen_known_ || pen_.background != cell.background) {
        if (controls_.depth == ColourDepth::Direct) {
            append_direct(out, "\x1b[48;2;", cell.background);
        } else {
            out += controls_.background_256[nearest_256(cell.background)];
        }
    }
    pen_ = cell;
    pen_known_ = true;
}

void TerminalPainter::move_to(int row, int column, std::string& out) {
    // A position of -1 matches no cell, so an unknown cursor always gets an explicit move.
    if (row == cursor_row_ && column == cursor_column_) return;
    out += controls_.move(row, column);
    cursor_row_ = row;
    cursor_column_ = column;
}

void TerminalPainter::paint(const TerminalGrid& next, std::string& out) {
    // The string may already hold earlier output; the cursor is hidden from this point on, not
    // from its beginning.
    const size_t start = out.size();
    bool hid_cursor = false;
    const auto hide_cursor = [&] {
        if (hid_cursor || !cursor_visible_) return;
        // Before anything else of this update.
        out.insert(start, controls_.cursor_hidden);
        cursor_visible_ = false;
        hid_cursor = true;
    };

    if (!valid_ || shown_.columns != next.columns || shown_.rows != next.rows) {
        hide_cursor();
        out += controls_.attributes_off;
        out += controls_.clear;
        pen_known_ = false;
        cursor_row_ = cursor_column_ = 0;
        // What the cleared screen holds is known only as "not the grid":
        // every cell is written.
        shown_.reset(next.columns, next.rows);
        for (TerminalCell& c : shown_.cells) c.glyph = {};
        valid_ = true;
    }

    for (int row = 0; row < next.rows; ++row) {
        int column = 0;
        while (column < next.columns) {
            if (next.at(row, column) == shown_.at(row, column)) {
                ++column;
                continue;
            }
            hide_cursor();
            move_to(row, column, out);
            // Write the changed run, and short unchanged gaps inside it.
            int end = column;
            int last_changed = column;
            // A run goes on while the next change is at most 4 columns from the last one. With
            // changes at 10 and 14, columns 11 to 13 are rewritten in one run; with changes at 10
            // and 15, the run stops at 10 and a cursor move follows.
            while (end < next.columns && end - last_changed <= GAP_REWRITTEN) {
                if (!(next.at(row, end) == shown_.at(row, end))) last_changed = end;
                ++end;
            }
            for (int c = column; c <= last_changed; ++c) {
                const TerminalCell& cell = next.at(row, c);
                set_pen(cell, out);
                out += cell.glyph;
                shown_.at(row, c) = cell;
            }
            column = last_changed + 1;
            // Each glyph is taken to advance the cursor by one column, so a run that follows
            // directly needs no move.
            cursor_column_ = column;
            // After the last column the terminal waits to wrap: where its
            // cursor is then differs between terminals.
            if (column >= next.columns) cursor_row_ = cursor_column_ = -1;
        }
    }

    // A cursor outside the grid is treated as hidden.
    const bool show = next.cursor_shown && next.cursor_row >= 0 && next.cursor_row < next.rows &&
                      next.cursor_column >= 0 && next.cursor_column < next.columns;
    if (show) {
        move_to(next.cursor_row, next.cursor_column, out);
        // The remembered style is 1 for a block and 0 for an underline; the shape is sent only
        // when it changes.
        if (cursor_style_ != (next.cursor_block ? 1 : 0)) {
            out += next.cursor_block ? controls_.cursor_block : controls_.cursor_underline;
            cursor_style_ = next.cursor_block ? 1 : 0;
        }
        if (!cursor_visible_) {
            out += controls_.cursor_shown;
            cursor_visible_ = true;
        }
    } else if (cursor_visible_) {
        // Reached when the cursor should vanish and no cell write has hidden it already.
        hide_cursor();
    }
    shown_.cursor_shown = show;
    shown_.cursor_row = next.cursor_row;
    shown_.cursor_column = next.cursor_column;
    shown_.cursor_block = next.cursor_block;
}

}  // namespace frontend
