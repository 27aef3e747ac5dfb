#include "frontend/terminal_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cp437.h"

namespace frontend {

namespace {

constexpr std::string_view UPPER_HALF_BLOCK = "\u2580";
constexpr uint32_t NOTE_FOREGROUND = 0x000000;
constexpr uint32_t NOTE_BACKGROUND = 0xAAAAAA;

std::string_view glyph_of(uint8_t code) {
    // The codes the character set draws blank are plain blanks here (the
    // code page table gives FFh as a no-break space).
    if (code == 0x00 || code == 0x20 || code == 0xFF) return " ";
    return cp437_glyph_utf8(code);
}

// The note on the last row, cut to the terminal's width (ASCII only, so
// one byte is one cell).
void put_note(TerminalGrid& grid, const std::string& note) {
    if (grid.rows == 0) return;
    const int row = grid.rows - 1;
    for (int c = 0; c < grid.columns; ++c) {
        TerminalCell& cell = grid.at(row, c);
        cell = TerminalCell{" ", NOTE_FOREGROUND, NOTE_BACKGROUND, false};
        if (static_cast<size_t>(c) < note.size()) {
            const auto code = static_cast<uint8_t>(note[c]);
            cell.glyph = code > 0x20 && code < 0x7F ? cp437_glyph_utf8(code) : " ";
        }
    }
}

uint32_t average(uint64_t r, uint64_t g, uint64_t b, uint64_t n) {
    if (n == 0) return 0;
    return static_cast<uint32_t>((r / n) << 16 | (g / n) << 8 | (b / n));
}

// The rows whose character or attribute changed since the last frame
// (none when there is no last frame of this size); the cells are noted for
// the next frame.
std::vector<int> changed_rows(const sim::TextScreen& text, TextView& view) {
    std::vector<int> rows;
    const size_t cells = static_cast<size_t>(text.rows) * text.columns;
    const bool comparable = view.last_cells.size() == cells;
    view.last_cells.resize(cells);
    for (int r = 0; r < text.rows; ++r) {
        bool changed = false;
        for (int c = 0; c < text.columns; ++c) {
            const sim::TextCell& in = text.at(r, c);
            const auto now = static_cast<uint16_t>(in.attribute << 8 | in.code);
            uint16_t& seen = view.last_cells[static_cast<size_t>(r) * text.columns + c];
            changed = changed || (comparable && seen != now);
            seen = now;
        }
        if (changed) rows.push_back(r);
    }
    return rows;
}

// A highlight that moves changes a row or two (the bar left and the bar
// reached); a new screen changes many, and leaves the view where it is.
constexpr size_t HIGHLIGHT_ROWS = 4;

// The first row to show of a screen of which `shown` rows fit.
int scrolled_first_row(const sim::TextScreen& text, int shown, TextView& view) {
    std::vector<int> focus = changed_rows(text, view);
    if (text.cursor_shown) focus = {text.cursor_row};
    int top = view.first_row;
    if (!focus.empty() && focus.back() - focus.front() < shown) {
        // All of them fit: the least scroll that shows them.
        if (focus.back() >= top + shown) top = focus.back() - shown + 1;
        if (focus.front() < top) top = focus.front();
    } else if (!focus.empty() && focus.size() <= HIGHLIGHT_ROWS) {
        // Far apart (the highlight jumped): the one out of sight is where it went.
        if (focus.back() >= top + shown) {
            top = focus.back() - shown + 1;
        } else if (focus.front() < top) {
            top = focus.front();
        }
    }
    view.first_row = std::clamp(top, 0, std::max(text.rows - shown, 0));
    return view.first_row;
}

PictureArea compose_text_from(const sim::TextScreen& text, int columns, int rows, TerminalGrid& grid,
                              TextView* view) {
    grid.reset(columns, rows);
    const bool fits = text.columns <= columns && text.rows <= rows;
    const int shown_rows = std::max(std::min(text.rows, fits ? rows : rows - 1), 0);
    const int shown_columns = std::min(text.columns, columns);
    const int first_row = fits || view == nullptr ? 0 : scrolled_first_row(text, shown_rows, *view);
    if (view != nullptr && fits) view->first_row = 0;
    for (int r = 0; r < shown_rows; ++r) {
        for (int c = 0; c < shown_columns; ++c) {
            const sim::TextCell& in = text.at(first_row + r, c);
            TerminalCell& out = grid.at(r, c);
            out.glyph = in.hidden ? " " : glyph_of(in.code);
            out.foreground = in.foreground;
            out.background = in.background;
            out.underline = in.underline && !in.hidden;
        }
    }
    const int cursor_row = text.cursor_row - first_row;
    if (text.cursor_shown && cursor_row >= 0 && cursor_row < shown_rows && text.cursor_column < shown_columns) {
        grid.cursor_shown = true;
        grid.cursor_row = cursor_row;
        grid.cursor_column = text.cursor_column;
        grid.cursor_block = text.cursor_block;
    }
    if (!fits) {
        // The long form where the terminal is wide enough for it, else the
        // short one, so that the note is read whole on an 80-column terminal.
        char note[160];
        std::snprintf(note, sizeof note,
                      "The %dx%d text screen is clipped to this %dx%d terminal (rows %d-%d shown): enlarge the "
                      "terminal to see all of it.",
                      text.columns, text.rows, columns, rows, first_row + 1, first_row + shown_rows);
        if (static_cast<int>(std::strlen(note)) > columns) {
            std::snprintf(note, sizeof note, "%dx%d screen, rows %d-%d shown: enlarge the terminal", text.columns,
                          text.rows, first_row + 1, first_row + shown_rows);
        }
        put_note(grid, note);
    }
    return {shown_columns, shown_rows, first_row, fits ? 0 : text.rows};
}

}  // namespace

PictureArea compose_text(const sim::TextScreen& text, int columns, int rows, TerminalGrid& grid) {
    return compose_text_from(text, columns, rows, grid, nullptr);
}

PictureArea compose_text(const sim::TextScreen& text, int columns, int rows, TerminalGrid& grid, TextView& view) {
    return compose_text_from(text, columns, rows, grid, &view);
}

PictureArea compose_graphics(const sim::RgbImage& picture, double aspect, int columns, int rows,
                             TerminalGrid& grid) {
    grid.reset(columns, rows);
    const int picture_rows = rows - 1;  // the last row is the note
    if (picture.width <= 0 || picture.height <= 0 || columns <= 0 || picture_rows <= 0) {
        put_note(grid, "Graphics mode: the terminal is too small to show it.");
        return {};
    }
    // A cell is about twice as high as wide: two pixels of it make a square.
    if (!(aspect > 0)) aspect = 4.0 / 3.0;
    int w = columns;
    int h = static_cast<int>(std::lround(w / aspect / 2.0));
    if (h > picture_rows) {
        h = picture_rows;
        w = static_cast<int>(std::lround(h * 2.0 * aspect));
    }
    w = std::clamp(w, 1, columns);
    h = std::clamp(h, 1, picture_rows);
    // Each terminal pixel is the mean of the picture's pixels it covers, so
    // one-pixel lines do not vanish between samples.
    const int pixel_rows = h * 2;
    std::vector<int> x_edges(static_cast<size_t>(w) + 1);
    for (int x = 0; x <= w; ++x) x_edges[x] = static_cast<int>(static_cast<int64_t>(x) * picture.width / w);
    std::vector<uint32_t> line(static_cast<size_t>(w));
    for (int py = 0; py < pixel_rows; ++py) {
        const int y0 = static_cast<int>(static_cast<int64_t>(py) * picture.height / pixel_rows);
        const int y1 = std::max(static_cast<int>(static_cast<int64_t>(py + 1) * picture.height / pixel_rows), y0 + 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = x_edges[x];
            const int x1 = std::max(x_edges[x + 1], x0 + 1);
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y1 && y < picture.height; ++y) {
                const uint32_t* src = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
                for (int sx = x0; sx < x1 && sx < picture.width; ++sx) {
                    const uint32_t p = src[sx];
                    r += p >> 16 & 0xFF;
                    g += p >> 8 & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            }
            line[x] = average(r, g, b, n);
        }
        for (int x = 0; x < w; ++x) {
            TerminalCell& cell = grid.at(py / 2, x);
            if (py % 2 == 0) {
                cell.foreground = line[x];
            } else {
                cell.background = line[x];
                // One colour in both halves is a blank: fewer bytes to send.
                cell.glyph = cell.foreground == cell.background ? " " : UPPER_HALF_BLOCK;
            }
        }
    }
    char note[200];
    std::snprintf(note, sizeof note,
                  "Graphics %dx%d shown in %dx%d cells; --display window or a screenshot shows it at full "
                  "resolution.",
                  picture.width, picture.height, w, h);
    put_note(grid, note);
    return {w, h};
}

std::vector<std::string> text_lines(const sim::TextScreen& text) {
    std::vector<std::string> lines;
    for (int r = 0; r < text.rows; ++r) {
        std::string line;
        size_t kept = 0;
        for (int c = 0; c < text.columns; ++c) {
            const sim::TextCell& cell = text.at(r, c);
            line += cell.hidden ? " " : glyph_of(cell.code);
            if (!cell.hidden && glyph_of(cell.code) != " ") kept = line.size();
        }
        line.resize(kept);
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace frontend
