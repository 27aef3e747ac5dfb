/*
 * Fills a rectangle with a background colour and draws a single-line frame over its outer cells,
 * one positioned character at a time. Both box calls hide the mouse pointer, draw through
 * framed_box and show the pointer again; they leave the text window at the whole screen and the
 * box's colours set for text that follows.
 */
#include "output/toolkit/boxes.h"

#include "output/mouse.h"
#include "output/screen_lib.h"
#include "video/bios_calls.h"

namespace {

constexpr char FRAME_TOP_LEFT = '\xDA';
constexpr char FRAME_BOTTOM_LEFT = '\xC0';
constexpr char FRAME_TOP_RIGHT = '\xBF';
constexpr char FRAME_BOTTOM_RIGHT = '\xD9';
constexpr char FRAME_HORIZONTAL = '\xC4';
constexpr char FRAME_VERTICAL = '\xB3';

void frame_char(int row, int column, char c) {
    const char text[2] = {c, 0};
    scr_set_text_position(row, column);
    scr_out_text(text);
}

void framed_box(int top, int left, int bottom, int right, int background, int text_color) {
    scr_set_background(background);
    scr_set_text_window(top, left, bottom, right);
    scr_clear(SCR_CLEAR_WINDOW);
    scr_set_text_color(text_color);
    // The clear needs the box as its window, but frame_char takes screen coordinates, so the
    // window is opened to the whole screen first. The 50 rows are cut to what the mode has.
    scr_set_text_window(1, 1, 50, 80);
    frame_char(top, left, FRAME_TOP_LEFT);
    frame_char(bottom, left, FRAME_BOTTOM_LEFT);
    for (int x = left + 1; x <= right - 1; ++x) {
        frame_char(top, x, FRAME_HORIZONTAL);
        frame_char(bottom, x, FRAME_HORIZONTAL);
    }
    frame_char(top, right, FRAME_TOP_RIGHT);
    frame_char(bottom, right, FRAME_BOTTOM_RIGHT);
    for (int y = top + 1; y <= bottom - 1; ++y) {
        frame_char(y, left, FRAME_VERTICAL);
        frame_char(y, right, FRAME_VERTICAL);
    }
}

}  // namespace

void draw_box(int top, int left, int bottom, int right) {
    mouse_cursor(MOUSE_HIDE);
    cursor_off();
    framed_box(top, left, bottom, right, 7, 0);
    mouse_cursor(MOUSE_SHOW);
}

void popup_box(int top, int left, int bottom, int right, int background, int text_color) {
    mouse_cursor(MOUSE_HIDE);
    framed_box(top, left, bottom, right, background, text_color);
    mouse_cursor(MOUSE_SHOW);
}

void fill_row(int row, uint8_t attribute) {
    for (int column = 1; column <= 80; ++column) {
        scr_set_text_position(row, column);
        bios_put_char(' ', attribute);
    }
}
