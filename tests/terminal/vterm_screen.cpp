/*
 * Feeds program output through libvterm and reads back the screen it produces. Bytes given to
 * write are parsed by libvterm, which calls the static functions here during that call; they
 * recover the VtermScreen from the user pointer and record modes, scrolled-off lines and replies
 * on it. Cell contents and the cursor position are not copied but fetched from libvterm when asked
 * for, so they reflect the bytes written so far.
 */
#include "vterm_screen.h"

#include <vterm.h>

namespace {

// Joins a cell's code points, a base character and any combining marks, up to the first zero. An
// empty cell gives a space so that later text keeps its column. Example: 2500h takes the
// three-byte branch and becomes E2 94 80.
std::string utf8(const uint32_t* chars, int max) {
    std::string s;
    for (int i = 0; i < max && chars[i] != 0; ++i) {
        const uint32_t c = chars[i];
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | c >> 6);
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | c >> 12);
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | c >> 18);
            s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s.empty() ? " " : s;
}

int on_property(VTermProp prop, VTermValue* value, void* user) {
    auto* t = static_cast<VtermScreen*>(user);
    // VTermValue is a union, so the member read must match the property's type; other properties
    // pass false and 0, which note_property ignores.
    const bool flag = prop == VTERM_PROP_CURSORVISIBLE || prop == VTERM_PROP_ALTSCREEN ? value->boolean != 0 : false;
    const int number = prop == VTERM_PROP_MOUSE || prop == VTERM_PROP_CURSORSHAPE ? value->number : 0;
    t->note_property(prop, flag, number);
    return 1;
}

int on_push_line(int columns, const VTermScreenCell* cells, void* user) {
    std::string line;
    for (int c = 0; c < columns; ++c) line += utf8(cells[c].chars, VTERM_MAX_CHARS_PER_CELL);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    static_cast<VtermScreen*>(user)->push_line(line);
    return 1;
}

void on_output(const char* bytes, size_t count, void* user) { static_cast<VtermScreen*>(user)->answer(bytes, count); }

// libvterm keeps the pointer to this table, so it must outlive the terminals; callbacks left null
// are skipped.
const VTermScreenCallbacks CALLBACKS = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &on_property;
    c.sb_pushline = &on_push_line;
    return c;
}();

}  // namespace

// The reset comes last because it reports initial properties through the callbacks, and the
// alternate screen must be enabled before a program can switch to it. libvterm takes rows before
// columns, the reverse of this class.
VtermScreen::VtermScreen(int columns, int rows) : columns_(columns), rows_(rows) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &CALLBACKS, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::write(const char* bytes, size_t count) { vterm_input_write(vt_, bytes, count); }

void VtermScreen::resize(int columns, int rows) {
    vterm_set_size(vt_, rows, columns);
    columns_ = columns;
    rows_ = rows;
}

void VtermScreen::note_property(int property, bool value, int number) {
    if (property == VTERM_PROP_CURSORVISIBLE) cursor_visible_ = value;
    if (property == VTERM_PROP_ALTSCREEN) alternate_screen_ = value;
    if (property == VTERM_PROP_MOUSE) mouse_mode_ = number;
    if (property == VTERM_PROP_CURSORSHAPE) cursor_shape_ = number;
}

ScreenCell VtermScreen::cell(int row, int column) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    ScreenCell out;
    out.text = utf8(c.chars, VTERM_MAX_CHARS_PER_CELL);
    // Palette indexes must be read before the conversion below, which overwrites the colours in
    // place with RGB.
    if (VTERM_COLOR_IS_INDEXED(&c.fg)) out.foreground_index = c.fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&c.bg)) out.background_index = c.bg.indexed.idx;
    vterm_screen_convert_color_to_rgb(screen_, &c.fg);
    vterm_screen_convert_color_to_rgb(screen_, &c.bg);
    out.foreground = uint32_t{c.fg.rgb.red} << 16 | uint32_t{c.fg.rgb.green} << 8 | c.fg.rgb.blue;
    out.background = uint32_t{c.bg.rgb.red} << 16 | uint32_t{c.bg.rgb.green} << 8 | c.bg.rgb.blue;
    out.underline = c.attrs.underline != 0;
    return out;
}

std::string VtermScreen::row_text(int row) const {
    std::string line;
    for (int c = 0; c < columns_; ++c) line += cell(row, c).text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string VtermScreen::screen_text() const {
    std::string text;
    // Blank rows still add their newline, so line r of the text is row r.
    for (int r = 0; r < rows_; ++r) text += row_text(r) + "\n";
    return text;
}

void VtermScreen::cursor(int& row, int& column) const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    row = pos.row;
    column = pos.col;
}
