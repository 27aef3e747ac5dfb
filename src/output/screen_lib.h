// A small text-and-graphics drawing library over the video BIOS and the
// video memory: text window, text position, text and background colours,
// drawing colour and the current graphics position. Rows and columns are
// 1-based, pixel coordinates start at 0.
#pragma once

// Sets the mode through the BIOS; resets the window to the whole screen,
// the position to (1, 1) and the colours. -1 puts back the mode that was
// current when the library first set one.
void scr_set_video_mode(int mode);
// 50: the current 80-column text mode becomes 80 x 50 (8-pixel font).
void scr_set_text_rows(int rows);
void scr_set_text_window(int top, int left, int bottom, int right);
// Relative to the text window; also moves the BIOS cursor there.
void scr_set_text_position(int row, int column);
// At the text position in the text and background colours, advancing; in
// graphics modes drawn with the BIOS font.
void scr_out_text(const char* text);
// 0-15; 16-31 blink.
void scr_set_text_color(int colour);
void scr_set_background(int colour);
constexpr int SCR_CLEAR_SCREEN = 0;
constexpr int SCR_CLEAR_WINDOW = 2;
void scr_clear(int area);

void scr_set_color(int colour);
void scr_move_to(int x, int y);
void scr_line_to(int x, int y);
constexpr int SCR_FILL_INTERIOR = 3;
constexpr int SCR_BORDER = 2;
// Corners inclusive.
void scr_rectangle(int fill, int x1, int y1, int x2, int y2);

// Forgets all library state (the start of a run).
void scr_reset();
