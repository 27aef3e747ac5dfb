// libvterm as the terminal under test: bytes a program writes become the
// grid of cells a terminal would show, with its modes (cursor, alternate
// screen, mouse) and the lines scrolled into its scrollback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

struct ScreenCell {
    std::string text;  // UTF-8, " " for an empty cell
    uint32_t foreground = 0, background = 0;  // 0x00RRGGBB
    int foreground_index = -1, background_index = -1;  // set as palette colours (0-255), -1 otherwise
    bool underline = false;
};

class VtermScreen {
public:
    VtermScreen(int columns, int rows);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void write(const char* bytes, size_t count);
    void resize(int columns, int rows);
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    // Where the terminal's answers to queries go (none by default).
    void set_answer(std::function<void(const char*, size_t)> answer) { answer_ = std::move(answer); }

    std::string row_text(int row) const;  // trailing blanks removed
    std::string screen_text() const;      // all rows, one a line
    ScreenCell cell(int row, int column) const;
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return alternate_screen_; }
    int mouse_mode() const { return mouse_mode_; }
    int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*: 1 block, 2 underline
    void cursor(int& row, int& column) const;
    // Lines scrolled off the top of the normal screen.
    const std::vector<std::string>& scrollback() const { return scrollback_; }

    // libvterm's callbacks.
    void note_property(int property, bool value, int number);
    void push_line(std::string line) { scrollback_.push_back(std::move(line)); }
    void answer(const char* bytes, size_t count) {
        if (answer_) answer_(bytes, count);
    }

private:
    int columns_, rows_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    int mouse_mode_ = 0;
    int cursor_shape_ = 1;
    std::vector<std::string> scrollback_;
    std::function<void(const char*, size_t)> answer_;
};
